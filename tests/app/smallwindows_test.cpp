// The quit confirmation and the About window, opened from the launcher as the user opens them.
#include "windows.h"

#include "tests/widgets/modal.h"
#include "tests/files/scratch.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <array>

namespace tavrino::test {
namespace {

// Every test starts with the launcher shown, as the user sees it, and owns a fresh set of windows.
class SmallWindowsTest : public testing::Test {
protected:
    SmallWindowsTest()
    {
        // Shown in the constructor so that every click made through Open reaches an exposed
        // launcher.
        windows.Form1.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&windows.Form1));
    }

    // Presses a launcher button and hands the window it opened to `whileUp`.
    const QWidget* Open(const char* launcherButton, const std::function<void(QWidget&)>& whileUp)
    {
        auto* button = windows.Form1.findChild<QPushButton*>(QString::fromLatin1(launcherButton));
        EXPECT_NE(button, nullptr);
        // Whatever WhileModal returns is handed back, for the caller to compare with the window
        // expected.
        return WhileModal([button] { QTest::mouseClick(button, Qt::LeftButton); }, whileUp);
    }

    // Declaration order matters: Scratch comes before Profile, which uses its path, and Profile
    // comes before windows, which is built with it.
    ScratchDirectory Scratch;
    std::filesystem::path Profile = Scratch.Path() / "tavrino.INI";
    Windows windows{Profile};
};

// Finds a child of the given widget type by object name. A missing one is recorded as a failure
// and returned as null.
template <typename Widget>
Widget* Part(QWidget& window, const char* name)
{
    auto* part = window.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(part, nullptr) << name;
    return part;
}

// Clicks only when Part found the button, so a missing button fails the test once, through Part.
void Click(QWidget& window, const char* button)
{
    if (auto* part = Part<QPushButton>(window, button))
        QTest::mouseClick(part, Qt::LeftButton);
}

// Escape goes to the window itself, not to a button inside it.
void PressEscape(QWidget& window)
{
    QTest::keyClick(&window, Qt::Key_Escape);
}

// True only when the window has a system menu and a close box but neither a minimise nor a
// maximise button.
bool OffersOnlyTheSystemMenu(const QWidget& window)
{
    const Qt::WindowFlags flags = window.windowFlags();
    return flags.testFlag(Qt::WindowSystemMenuHint) && flags.testFlag(Qt::WindowCloseButtonHint) &&
           !flags.testFlag(Qt::WindowMinimizeButtonHint) && !flags.testFlag(Qt::WindowMaximizeButtonHint);
}

// Both windows make their contents when first shown: they are looked at as the launcher opens
// them.
TEST_F(SmallWindowsTest, TheQuitConfirmationHasTwoPictureButtonsAndNoCaption)
{
    const QWidget* modal = Open("BitBtn2", [](QWidget& form) {
        // trimmed lets a title made only of blanks count as no caption.
        EXPECT_EQ(form.windowTitle().trimmed(), QString());
        EXPECT_EQ(form.size(), QSize(104, 73));
        EXPECT_EQ(form.minimumSize(), form.maximumSize());
        EXPECT_EQ(form.pos(), QPoint(323, 252));
        EXPECT_TRUE(OffersOnlyTheSystemMenu(form));

        struct Expected {
            const char* Name;
            QRect Place;
            QSize Picture;
        };
        // The two buttons are stacked and share row 52.
        for (const Expected& expected : std::array<Expected, 2>{{
                 {"BitBtn1", {0, 0, 101, 53}, {75, 46}},
                 {"BitBtn2", {0, 52, 101, 21}, {75, 17}},
             }}) {
            auto* button = Part<QPushButton>(form, expected.Name);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->geometry(), expected.Place) << expected.Name;
            EXPECT_EQ(button->text(), QString()) << expected.Name;
            EXPECT_EQ(button->iconSize(), expected.Picture) << expected.Name;
            EXPECT_EQ(button->icon().actualSize(expected.Picture), expected.Picture) << expected.Name;
        }
        // Closing ends the modal run, so Open can return.
        form.close();
    });
    EXPECT_EQ(modal, &windows.Form4);
}

TEST_F(SmallWindowsTest, NoAndTheCloseBoxReturnToTheLauncher)
{
    struct Way {
        const char* Name;
        std::function<void(QWidget&)> Leave;
    };
    // PressEscape is passed as it is, since it already takes a QWidget reference.
    const std::array<Way, 3> ways{{
        {"No.", [](QWidget& form) { Click(form, "BitBtn2"); }},
        {"close box", [](QWidget& form) { form.close(); }},
        {"Escape", PressEscape},
    }};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        // Starts true, so a Leave that never ran, or one that left the window up, fails the check.
        bool leftOpen = true;
        const QWidget* modal = nullptr;
        // Each of these ways must leave the program running, unlike BitBtn1 in the next test.
        const bool ended = EndsTheProgram([&] {
            modal = Open("BitBtn2", [&](QWidget& form) {
                way.Leave(form);
                leftOpen = form.isVisible();
            });
        });
        EXPECT_FALSE(ended);
        EXPECT_EQ(modal, &windows.Form4);
        EXPECT_FALSE(leftOpen);
        EXPECT_TRUE(windows.Form1.isVisible());
    }
    // None of these ways writes the profile, since the launcher never closes.
    EXPECT_FALSE(FileText(Profile));
}

// "close" closes the confirmation, then the launcher, which saves its place first.
TEST_F(SmallWindowsTest, CloseEndsTheProgramAfterSavingThePlace)
{
    // A place other than the default, so the file shows the launcher's own place was saved.
    windows.Form1.move(120, 340);
    std::optional<std::string> savedWhileConfirming;
    const QWidget* modal = nullptr;
    const bool ended = EndsTheProgram([&] {
        modal = Open("BitBtn2", [&](QWidget& form) {
            // Read while the confirmation is up: nothing may be written before the user chooses.
            savedWhileConfirming = FileText(Profile);
            Click(form, "BitBtn1");
        });
    });
    EXPECT_EQ(modal, &windows.Form4);
    EXPECT_EQ(savedWhileConfirming, std::nullopt);
    EXPECT_FALSE(windows.Form4.isVisible());
    EXPECT_FALSE(windows.Form1.isVisible());
    EXPECT_TRUE(ended);
    // No file existed before, so the file holds only the [PST] section, with X before Y.
    EXPECT_EQ(FileText(Profile), "[PST]\nX=120\nY=340\n");
}

// What the About window holds once it is up.
void ExpectAboutWindowParts(QWidget& about)
{
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.size(), QSize(395, 131));
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    EXPECT_TRUE(OffersOnlyTheSystemMenu(about));

    auto* panel = Part<QWidget>(about, "Panel1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 393, 101));
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::white));
    // The picture and the bevel share one rectangle inside the panel.
    for (const char* framed : {"ProgramIcon", "Bevel1"}) {
        auto* part = Part<QWidget>(about, framed);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->parentWidget(), panel) << framed;
        EXPECT_EQ(part->geometry(), QRect(4, 4, 189, 89)) << framed;
    }
    const QPixmap logo = Part<QLabel>(about, "ProgramIcon")->pixmap();
    // The logo fills its label exactly.
    EXPECT_EQ(logo.size(), QSize(189, 89));

    // A value stands at its designed place or, where the substituted font runs wider, further
    // right: never on its caption, and inside the panel's four-pixel border.
    struct Text {
        const char* Name;
        QPoint At;
        const char* Shown;
        const char* Font;
        const char* Follows;
    };
    // Each value sits on its caption's row (12, 32 or 56) to its right. Only VersionText uses
    // another font family.
    const std::array<Text, 6> texts{{
        {"ProductName", {200, 12}, "Product Name", "ＭＳ Ｐゴシック", nullptr},
        {"Version", {200, 32}, "Version", "ＭＳ Ｐゴシック", nullptr},
        {"Copyright", {200, 56}, "Copyright(C)", "ＭＳ Ｐゴシック", nullptr},
        {"ProductNameText", {292, 12}, "Tavrino-kun", "ＭＳ Ｐゴシック", "ProductName"},
        {"VersionText", {300, 32}, "1.0.2.b", "ＭＳ ゴシック", "Version"},
        {"CopyrightText", {268, 56}, "2026 Tavrino team", "ＭＳ Ｐゴシック", "Copyright"},
    }};
    // For the 393 x 101 panel this gives the area from (4, 4) to (388, 96), 385 x 93, which every
    // label must fit in.
    const QRect inside = panel->rect().adjusted(4, 4, -4, -4);
    for (const Text& text : texts) {
        auto* label = Part<QLabel>(about, text.Name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget(), panel) << text.Name;
        EXPECT_EQ(label->text(), QString::fromUtf8(text.Shown)) << text.Name;
        EXPECT_EQ(label->font().family(), QString::fromUtf8(text.Font)) << text.Name;
        EXPECT_EQ(label->font().pixelSize(), 12) << text.Name;
        EXPECT_TRUE(inside.contains(label->geometry())) << text.Name;
        // Rows are exact; only a value's x may move.
        EXPECT_EQ(label->y(), text.At.y()) << text.Name;
        if (!text.Follows) {
            EXPECT_EQ(label->x(), text.At.x()) << text.Name;
            continue;
        }
        const QLabel* caption = Part<QLabel>(about, text.Follows);
        ASSERT_NE(caption, nullptr);
        EXPECT_GE(label->x(), text.At.x()) << text.Name;
        // right() + 1 is the first column past the caption, so at least one empty column must
        // separate them. A caption ending at 250 needs the value at 252 or beyond.
        EXPECT_GT(label->x(), caption->geometry().right() + 1) << text.Name;
    }

    auto* ok = Part<QPushButton>(about, "BitBtn1");
    ASSERT_NE(ok, nullptr);
    // The OK button sits below the panel, across the same width.
    EXPECT_EQ(ok->geometry(), QRect(0, 104, 393, 25));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    // 13 pixels, one more than the labels use.
    EXPECT_EQ(ok->font().pixelSize(), 13);
    EXPECT_EQ(ok->palette().color(QPalette::ButtonText), QColor(Qt::white));
}

TEST_F(SmallWindowsTest, TheAboutWindowShowsTheProductAndVersion)
{
    const QWidget* modal = Open("BitBtn3", [](QWidget& about) {
        ExpectAboutWindowParts(about);
        about.close();
    });
    EXPECT_EQ(modal, &windows.AboutBox);
}

// The frame centred on the 800 x 800 offscreen screen wherever the launcher is, also after the user moved
// it on an earlier showing; OK, the close box and Escape all return to the launcher.
TEST_F(SmallWindowsTest, TheAboutWindowOpensCentredAndReturns)
{
    // The centring check below uses 800 directly, so it needs exactly this available area.
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
    struct Visit {
        QPoint Launcher;
        std::function<void(QWidget&)> Leave;
    };
    const std::array<Visit, 3> visits{{
        {{550, 36}, [](QWidget& about) { Click(about, "BitBtn1"); }},
        {{0, 0}, [](QWidget& about) { about.close(); }},
        {{600, 500}, PressEscape},
    }};
    for (const Visit& visit : visits) {
        SCOPED_TRACE(testing::Message() << "launcher at " << visit.Launcher.x() << ", " << visit.Launcher.y());
        // The launcher is moved before each opening, so the test shows the About window does not
        // follow it.
        windows.Form1.move(visit.Launcher);
        QRect shownAt;
        bool leftOpen = true;
        const QWidget* const modal = Open("BitBtn3", [&](QWidget& about) {
            // The frame includes the title bar, so centring is checked on the whole frame.
            shownAt = about.frameGeometry();
            // Moved away before leaving, so the next visit shows the window is centred again
            // rather than reopened where the user left it.
            about.move(10, 10);
            visit.Leave(about);
            leftOpen = about.isVisible();
        });
        EXPECT_EQ(modal, &windows.AboutBox);
        // Integer division: a frame 397 wide must stand at x 201.
        EXPECT_EQ(shownAt.topLeft(), QPoint((800 - shownAt.width()) / 2, (800 - shownAt.height()) / 2));
        EXPECT_FALSE(leftOpen);
        EXPECT_TRUE(windows.Form1.isVisible());
    }
}

}  // namespace
}  // namespace tavrino::test
