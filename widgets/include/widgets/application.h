// The application object of the windows: an exception that escapes an event handler is caught
// here and shown with the standard error report instead of reaching Qt's event loop; Qt's own
// dialogs speak Japanese and keep nothing between runs.
#pragma once

#include <QApplication>

#include <exception>

namespace tavrino {

// The standard error report: the exception's message in the program's message box, over the
// active window.
void ShowException(const std::exception& error);

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace tavrino
