// The program's short message: one text, one OK button, titled with the program's name.
#pragma once

class QString;
class QWidget;

namespace tavrino {

// Shows the message modally over `parent` and returns when it is dismissed.
void ShowMessage(QWidget* parent, const QString& text);

}  // namespace tavrino
