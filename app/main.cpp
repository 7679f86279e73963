// The program entry: one copy at a time, the four windows, the message loop.
#include "cmake/identity.h"
#include "widgets/application.h"
#include "widgets/fonts.h"
#include "files/instancelock.h"
#include "widgets/programicon.h"
#include "files/shopfile.h"
#include "ui/AboutBox.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

namespace {

// Another copy holds the lock: end at once, showing nothing. The shell sees 255.
constexpr int AlreadyRunningExit = -1;

// Window positions cannot be set on Wayland; with an X display at hand, the program asks for it.
void PreferX11()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// Creates the windows in their designed order, the launcher first, and runs the message loop
// until the launcher has closed.
void RunWindows()
{
    tavrino::TForm1 Form1;
    tavrino::TForm3 Form3;
    Form3.UseShopFile(tavrino::DefaultShopPath());
    tavrino::TAboutBox AboutBox;
    tavrino::TForm4 Form4(Form1);
    Form1.SetWindows(Form3, AboutBox, Form4);
    Form1.show();
    QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[])
{
    const tavrino::InstanceLock lock;  // held until the process ends
    if (lock.GetStatus() == tavrino::InstanceLock::Status::AlreadyRunning)
        return AlreadyRunningExit;

    PreferX11();
    // The program reads no command line; Qt is handed the program name only, so its own
    // options (-platform, -style, ...) are not read either.
    int qtArgc = argc > 0 ? 1 : 0;
    tavrino::Application application(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("tavrino"));
    QApplication::setApplicationVersion(QString::fromLatin1(tavrino::ProgramVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("tavrino"));
    QApplication::setWindowIcon(tavrino::ProgramIcon());
    tavrino::RegisterFontSubstitutions();

    try {
        RunWindows();
    } catch (const std::exception& error) {
        tavrino::ShowException(error);
    }
    return 0;
}
