#include "widgets/application.h"

#include "widgets/messagebox.h"
#include "widgets/qtdialogs.h"

namespace tavrino {

void ShowException(const std::exception& error)
{
    ShowMessage(QApplication::activeWindow(), QString::fromUtf8(error.what()));
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    KeepNoQtSettings();
    InstallQtJapanese(*this);
}

// The report runs a message box of its own, so notify is re-entered while it is up; the event
// that failed counts as not handled.
bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    }
    return false;
}

}  // namespace tavrino
