// Labels that take the size of their text, as the windows' static texts and result fields do.
#pragma once

#include <QPoint>

class QLabel;
class QString;
class QWidget;

namespace tavrino {

// A label of `parent` with its top-left corner at `at`, sized to `text`.
QLabel* MakeLabel(QWidget* parent, QPoint at, const QString& text);

// Replaces the text and resizes the label to it; the top-left corner stays.
void SetLabelText(QLabel* label, const QString& text);

}  // namespace tavrino
