// The launcher: its buttons, the windows they open, and the position it reopens at.
#include "windows.h"

#include "files/error.h"
#include "tests/widgets/modal.h"
#include "tests/files/scratch.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <csignal>

#include <sys/resource.h>

namespace tavrino::test {
namespace {

// Each test gets its own scratch directory, so a profile written by one test never reaches
// another.
class LauncherTest : public testing::Test {
protected:
    // Declared before Profile, which is built from its path; members are initialised in
    // declaration order.
    ScratchDirectory Scratch;
    // Under a directory that does not exist yet: the first write makes it.
    std::filesystem::path Profile = Scratch.Path() / "config" / "tavrino.INI";
};

// Looks a button up by object name. A missing one is recorded as a failure but still returned as
// null, so each caller asserts before using it.
QPushButton* Button(QWidget& window, const char* name)
{
    auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

TEST_F(LauncherTest, IsASmallFixedWindowWithThreePictureButtons)
{
    Windows windows(Profile);
    TForm1& form = windows.Form1;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("たぶりの君"));
    EXPECT_EQ(form.size(), QSize(142, 80));
    // Equal minimum and maximum sizes mean the user cannot resize the launcher.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form.font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(form.font().pixelSize(), 12);

    struct Expected {
        const char* Name;
        QRect Place;
        const char* ToolTip;
        QSize Picture;
    };
    // The two top buttons overlap by one column at x 72, and the bottom button overlaps both by
    // one row at y 44.
    const std::array<Expected, 3> buttons{{
        {"BitBtn1", {0, 0, 73, 45}, "お仕事", {33, 35}},
        {"BitBtn2", {72, 0, 69, 45}, "おしまい", {43, 43}},
        {"BitBtn3", {0, 44, 141, 37}, "について", {66, 20}},
    }};
    QWidget* previous = nullptr;
    for (const Expected& expected : buttons) {
        QPushButton* button = Button(form, expected.Name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->geometry(), expected.Place) << expected.Name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(expected.ToolTip)) << expected.Name;
        // The buttons show only pictures, so their text is empty.
        EXPECT_EQ(button->text(), QString()) << expected.Name;
        EXPECT_EQ(button->iconSize(), expected.Picture) << expected.Name;
        // actualSize never exceeds the size asked for, so equality shows the icon really has a
        // picture that large and not only a smaller one.
        EXPECT_EQ(button->icon().actualSize(expected.Picture), expected.Picture) << expected.Name;
        if (previous) {
            // Tab must move through the buttons in the order the array lists them.
            EXPECT_EQ(previous->nextInFocusChain(), button) << expected.Name;
        }
        previous = button;
    }
}

// Each button, by mouse and by keyboard, opens its window modally and returns to the launcher
// when that window closes.
TEST_F(LauncherTest, EachButtonOpensItsWindowModally)
{
    Windows windows(Profile);
    windows.Form1.show();
    // Key and mouse events reach only an exposed window, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.Form1));

    struct Case {
        const char* Button;
        QWidget* Opens;
    };
    const std::array<Case, 3> cases{{
        {"BitBtn1", &windows.Form3},
        {"BitBtn2", &windows.Form4},
        {"BitBtn3", &windows.AboutBox},
    }};
    enum class Press { Mouse, Return, Space };
    for (const Case& c : cases) {
        for (const Press press : {Press::Mouse, Press::Return, Press::Space}) {
            // The trace prints the press as its number: 0 for mouse, 1 for Return, 2 for Space.
            SCOPED_TRACE(testing::Message() << c.Button << " pressed by " << int(press));
            QPushButton* button = Button(windows.Form1, c.Button);
            ASSERT_NE(button, nullptr);
            bool launcherShownMeanwhile = false;
            const QWidget* const modal = WhileModal(
                [&] {
                    if (press == Press::Mouse)
                        QTest::mouseClick(button, Qt::LeftButton);
                    else
                        QTest::keyClick(button, press == Press::Return ? Qt::Key_Return : Qt::Key_Space);
                },
                [&](QWidget& window) {
                    // Read while the opened window is still up, so it records whether the launcher
                    // stayed visible behind it.
                    launcherShownMeanwhile = windows.Form1.isVisible();
                    window.close();
                });
            // Every press must open the button's own window, not merely some modal window.
            EXPECT_EQ(modal, c.Opens);
            EXPECT_TRUE(launcherShownMeanwhile);
            EXPECT_FALSE(c.Opens->isVisible());
            EXPECT_TRUE(windows.Form1.isVisible());
        }
    }
    // FileText gives nullopt when the file cannot be opened, so this fails if opening or closing
    // any of the windows wrote the profile.
    EXPECT_FALSE(FileText(Profile)) << "nothing is saved while the launcher stays";
}

// The start waits only for the launcher: the other three windows exist from the start, in their
// designed order, but make their controls, texts and pictures when the user first opens them.
TEST_F(LauncherTest, TheWindowsBehindTheButtonsMakeTheirContentsWhenFirstOpened)
{
    Windows windows(Profile);
    windows.Form1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.Form1));
    // Lets queued events run first. Contents made by a deferred step after the launcher shows
    // would then already exist and fail the emptiness check below.
    QApplication::processEvents();

    struct Case {
        const char* Button;
        QWidget* Opens;
        const char* Part;
    };
    const std::array<Case, 3> cases{{
        {"BitBtn1", &windows.Form3, "Edit1"},
        {"BitBtn2", &windows.Form4, "BitBtn1"},
        {"BitBtn3", &windows.AboutBox, "Panel1"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        // No child widgets at all before the first opening.
        EXPECT_TRUE(c.Opens->findChildren<QWidget*>().isEmpty());
        QPushButton* button = Button(windows.Form1, c.Button);
        ASSERT_NE(button, nullptr);
        bool made = false;
        const QWidget* const modal =
            WhileModal([&] { QTest::mouseClick(button, Qt::LeftButton); },
                       [&](QWidget& window) {
                           // Checked while the window is up, since the part must exist by the time
                           // the window is shown.
                           made = window.findChild<QWidget*>(QString::fromLatin1(c.Part)) != nullptr;
                           window.close();
                       });
        EXPECT_EQ(modal, c.Opens);
        EXPECT_TRUE(made);
    }
}

// One start of the launcher against one profile text, with the place it must open at.
struct PlaceCase {
    const char* Name;
    std::optional<std::string> Profile;  // nullopt: no file
    // Top-left position the launcher must stand at after construction.
    QPoint Expected;
};

// On the offscreen platform's one screen, 800 x 800 at (0, 0).
const std::array<PlaceCase, 14> PlaceCases{{
    {"first start, no file", std::nullopt, {550, 36}},
    {"saved place", "[PST]\r\nX=100\r\nY=200\r\n", {100, 200}},
    {"hex, names in other case, blanks", "; note\n[pst]\n x = 0x10 \n", {16, 36}},
    {"not a number", "[PST]\nX=abc\nY=120\n", {550, 120}},
    {"one pixel showing at the bottom right", "[PST]\nX=799\nY=799\n", {550, 36}},
    {"one pixel showing at the top left", "[PST]\nX=-141\nY=-79\n", {550, 36}},
    {"the top buttons whole at the bottom", "[PST]\nX=100\nY=755\n", {100, 755}},
    {"the right-hand button whole at the left", "[PST]\nX=-72\nY=100\n", {-72, 100}},
    {"the largest integer", "[PST]\nX=2147483647\nY=2147483647\n", {550, 36}},
    {"the smallest integer", "[PST]\nX=-2147483648\nY=-2147483648\n", {550, 36}},
    {"just left of the screen", "[PST]\nX=-142\nY=36\n", {550, 36}},
    {"just right of the screen", "[PST]\nX=800\nY=100\n", {550, 36}},
    {"just above the screen", "[PST]\nX=100\nY=-80\n", {550, 36}},
    {"far away", "[PST]\nX=5000\nY=5000\n", {550, 36}},
}};

// Read with the table above. Each edge falls back alone to X 550 or Y 36 when it is missing or not
// a number, so X=0x10 with no Y gives (16, 36). Both edges fall back when the 142 x 80 launcher
// would not keep its top buttons whole on the screen. Y=755 leaves 45 rows, the buttons' height,
// and is kept, while X=799 leaves one pixel and is not.
TEST_F(LauncherTest, OpensAtTheSavedPlaceWhenThatIsWithinReachOnAScreen)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    // Every expected place assumes exactly this screen.
    ASSERT_EQ(screen->geometry(), QRect(0, 0, 800, 800));
    for (const PlaceCase& c : PlaceCases) {
        SCOPED_TRACE(c.Name);
        // Removes the whole config directory, so each case starts without the file and the nullopt
        // case really has none.
        std::filesystem::remove_all(Profile.parent_path());
        if (c.Profile)
            WriteText(Profile, *c.Profile);
        // Built alone, without the other windows and without being shown: the place is settled in
        // the constructor.
        const TForm1 form(Profile);
        EXPECT_EQ(form.pos(), c.Expected);
        // Also proves that a start with no file does not create one.
        EXPECT_EQ(FileText(Profile), c.Profile) << "reading leaves the file alone";
    }
}

// Closing writes the place the launcher stands at, keeping the rest of the file; the next start
// opens there.
TEST_F(LauncherTest, ClosingSavesThePlaceForTheNextStart)
{
    // [PST] has a Y but no X, and another section holds its own X. The expected text then shows
    // which keys are replaced and which are added.
    WriteText(Profile, "[Other]\nX=1\n\n[PST]\nY=5\nZ=9\n");
    {
        Windows windows(Profile);
        windows.Form1.show();
        windows.Form1.move(100, 200);
        // close() returns true only when the launcher accepted being closed.
        EXPECT_TRUE(windows.Form1.close());
        EXPECT_FALSE(windows.Form1.isVisible());
    }
    // [Other] and Z are left as they were, Y is rewritten in place, and the missing X is added at
    // the end of [PST].
    EXPECT_EQ(FileText(Profile), "[Other]\nX=1\n\n[PST]\nY=200\nZ=9\nX=100\n");
    const TForm1 next(Profile);
    EXPECT_EQ(next.pos(), QPoint(100, 200));
}

// Both edges go in one write: a write refused part way, where the file may grow by the first
// edge but not by both, changes neither.
TEST_F(LauncherTest, AWriteRefusedPartWayChangesNeitherEdge)
{
    // 14 bytes: "[PST]\n" plus "X=1\n" plus "Y=2\n".
    const std::string before = "[PST]\nX=1\nY=2\n";
    WriteText(Profile, before);
    TForm1 form(Profile);
    form.move(100, 200);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ ends the process by default. Ignoring it makes a write past the limit fail with an
    // error instead, which FormClose can turn into an Error.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The limit becomes 17 bytes. "X=100" with "Y=2" makes 16 bytes and fits; "X=100" with "Y=200"
    // makes 18 and does not.
    rlimit small = old;
    small.rlim_cur = before.size() + 3;  // room for X=100, not for Y=200 too
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool refused = false;
    try {
        // Called directly, so an Error it throws reaches this catch.
        form.FormClose();
    } catch (const Error&) {
        refused = true;
    }
    // The limit and the handler are put back before any check, so FileText below and later tests
    // run without them.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(refused);
    // The file must still hold its old bytes, not a version with X=100 alone.
    EXPECT_EQ(FileText(Profile), before);
}

// The profile file cannot be written (its directory is a plain file): the message shows, and
// the launcher closes all the same, so the program ends.
TEST_F(LauncherTest, ARefusedWriteIsReportedAndTheLauncherStillCloses)
{
    // A plain file stands where the profile's directory should be, so nothing can be created under
    // it.
    WriteText(Scratch.Path() / "config", "not a directory");
    Windows windows(Profile);
    // With nothing readable, the launcher takes its default place.
    EXPECT_EQ(windows.Form1.pos(), QPoint(550, 36));
    windows.Form1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.Form1));

    QString title;
    QString text;
    bool launcherShownMeanwhile = false;
    const QWidget* modal = nullptr;
    // ended records what EndsTheProgram reports about the closing done inside it.
    const bool ended = EndsTheProgram([&] {
        modal = WhileModal([&] { windows.Form1.close(); },
                           [&](QWidget& window) {
                               // The window that comes up must be a message box. ASSERT inside a
                               // lambda returns only from the lambda.
                               auto* box = qobject_cast<QMessageBox*>(&window);
                               ASSERT_NE(box, nullptr);
                               title = box->windowTitle();
                               text = box->text();
                               // The launcher is still up while the message shows, so it is hidden
                               // only after the user answers.
                               launcherShownMeanwhile = windows.Form1.isVisible();
                               // Pressing Ok lets the close go on.
                               box->button(QMessageBox::Ok)->click();
                           });
    });
    EXPECT_NE(modal, nullptr);
    EXPECT_EQ(title, QStringLiteral("たぶりの君"));
    EXPECT_EQ(text, QStringLiteral("tavrino.INI に書き込めません"));
    EXPECT_TRUE(launcherShownMeanwhile);
    // The launcher is hidden even though the write was refused.
    EXPECT_FALSE(windows.Form1.isVisible());
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace tavrino::test
