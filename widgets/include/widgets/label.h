// Labels: the windows' static texts, which take the size of their text, and the fields their
// figures stand in.
#pragma once

#include <QPoint>

class QLabel;
class QRect;
class QString;
class QWidget;

namespace tavrino {

// A label of `parent` with its top-left corner at `at`, sized to `text`.
QLabel* MakeLabel(QWidget* parent, QPoint at, const QString& text);

// Replaces the text and resizes the label to it; the top-left corner stays.
void SetLabelText(QLabel* label, const QString& text);

// An empty label of `parent` standing at `place` whatever its text, which is aligned right: a
// figure ends at the same place however wide it is.
QLabel* MakeField(QWidget* parent, const QRect& place);

// "ProblemLabel": where a window says, in red, what is wrong with what was typed; empty until then.
QLabel* MakeProblemLabel(QWidget* parent);

}  // namespace tavrino
