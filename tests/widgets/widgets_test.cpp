// The widgets the windows are built from.
#include "messagecatcher.h"

#include "widgets/fonts.h"
#include "widgets/label.h"
#include "widgets/lowercaseedit.h"
#include "widgets/messagebox.h"
#include "widgets/updownbox.h"

#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace tavrino;

namespace {

// Sends each character as one key press carrying that text, as a keyboard without an input
// method delivers it (QTest::keyClicks cannot send characters beyond Latin-1).
void TypeText(QWidget* widget, const QString& text)
{
    // Each character is sent as its own press and release with Qt::Key_unknown, so the edit acts
    // on the event's text alone.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Finds the up-down's child tool button with the given arrow; nullptr when there is none, which
// upDownSteps checks before clicking.
QToolButton* Arrow(UpDown& upDown, Qt::ArrowType type)
{
    for (auto* button : upDown.findChildren<QToolButton*>())
        if (button->arrowType() == type)
            return button;
    return nullptr;
}

}  // namespace

class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test function; fontSubstitutions depends on these substitutions being
    // registered.
    void initTestCase() { RegisterFontSubstitutions(); }

    // Each row gives the text typed, the text typed after Home (empty for none), and the text and
    // cursor position expected. For example, "12", then Home, then "X" gives "x12" with the cursor
    // at 1, just after the converted letter.
    void lowerCaseAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("typedAtStart");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("cursor");

        QTest::newRow("exponent letter") << "2.97E2"
                                         << ""
                                         << "2.97e2" << 6;
        QTest::newRow("unit letters") << "297MM"
                                      << ""
                                      << "297mm" << 5;
        QTest::newRow("full-width letters") << "ＡＢ"
                                            << ""
                                            << "ａｂ" << 2;
        QTest::newRow("digits stay") << "0123"
                                     << ""
                                     << "0123" << 4;
        QTest::newRow("letter typed before the text") << "12"
                                                      << "X"
                                                      << "x12" << 1;
        QTest::newRow("full-width digits") << "２９７"
                                           << ""
                                           << "297" << 3;
        // The full-width minus and point become ASCII like the digits, leaving six characters and
        // the cursor at the end.
        QTest::newRow("full-width point and minus") << "－１４８．５"
                                                    << ""
                                                    << "-148.5" << 6;
        QTest::newRow("full-width digit typed before the text") << "97"
                                                                << "２"
                                                                << "297" << 1;
    }

    void lowerCaseAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, typedAtStart);
        QFETCH(QString, shown);
        QFETCH(int, cursor);

        LowerCaseEdit edit;
        TypeText(&edit, typed);
        // An empty typedAtStart skips the Home key, so the cursor stays where the typing left it.
        if (!typedAtStart.isEmpty()) {
            QTest::keyClick(&edit, Qt::Key_Home);
            TypeText(&edit, typedAtStart);
        }
        QCOMPARE(edit.text(), shown);
        QCOMPARE(edit.cursorPosition(), cursor);
    }

    void convertedWhenSet()
    {
        LowerCaseEdit edit;
        edit.setText(QStringLiteral("1E3"));
        QCOMPARE(edit.text(), QStringLiteral("1e3"));
        // Pasted text goes through the same conversion; other full-width signs stay.
        edit.setText(QStringLiteral("１２．５Ｅ＋１"));
        // Full-width digits and the full-width point become ASCII, while Ｅ is only lowercased to
        // the full-width ｅ, and the full-width plus is left as it is.
        QCOMPARE(edit.text(), QStringLiteral("12.5ｅ＋1"));
    }

    void inputMethodOff()
    {
        LowerCaseEdit edit;
        // The edit reports the input method as off, so typing reaches it as plain key events.
        QCOMPARE(edit.inputMethodQuery(Qt::ImEnabled), QVariant(false));
        // Other queries still reach the line edit.
        edit.setText(QStringLiteral("297"));
        QCOMPARE(edit.inputMethodQuery(Qt::ImSurroundingText), QVariant(QStringLiteral("297")));
    }

    // The box shows the up-down's position and does not change with typing: "12" and Backspace
    // leave both the text and the position at 4.
    void valueBoxIgnoresTyping()
    {
        ValueBox box;
        UpDown upDown;
        upDown.setRange(0, 30);
        upDown.setPosition(4);
        upDown.setAssociate(&box);

        QTest::keyClicks(&box, "12");
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QStringLiteral("4"));
        QCOMPARE(upDown.position(), 4);
        QCOMPARE(box.focusPolicy(), Qt::NoFocus);
    }

    // Checks the box's palette: grey base and white text in the active state.
    void valueBoxColours()
    {
        ValueBox box;
        QCOMPARE(box.palette().color(QPalette::Active, QPalette::Base), QColor(0x80, 0x80, 0x80));
        QCOMPARE(box.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::white));
    }

    // Each scenario is added twice, once with a tag ending in "keys" and once in "arrows";
    // upDownSteps chooses how to step from the tag's ending.
    void upDownSteps_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("steps");  // '+' up, '-' down
        QTest::addColumn<int>("end");

        const auto rows = [](const char* via) {
            const auto name = [via](const char* what) { return QByteArray(what) + " by " + via; };
            QTest::newRow(name("up").constData()) << 30 << 5 << "+" << 6;
            QTest::newRow(name("down").constData()) << 30 << 5 << "-" << 4;
            QTest::newRow(name("up to the top").constData()) << 12 << 10 << "++" << 12;
            QTest::newRow(name("up at the top stays").constData()) << 12 << 12 << "+++" << 12;
            QTest::newRow(name("down at the bottom stays").constData()) << 50 << 0 << "--" << 0;
            // From the top, "+" stays at 12 and "-" then gives 11, so going past the top does not
            // wrap to 0.
            QTest::newRow(name("no wrap, back from the top").constData()) << 12 << 12 << "+-" << 11;
        };
        rows("keys");
        rows("arrows");
    }

    void upDownSteps()
    {
        QFETCH(int, max);
        QFETCH(int, start);
        QFETCH(QString, steps);
        QFETCH(int, end);
        const bool byKeys = QByteArray(QTest::currentDataTag()).endsWith("keys");

        UpDown upDown;
        ValueBox box;
        upDown.resize(16, 20);
        upDown.setRange(0, max);
        upDown.setPosition(start);
        upDown.setAssociate(&box);
        QToolButton* up = Arrow(upDown, Qt::UpArrow);
        QToolButton* down = Arrow(upDown, Qt::DownArrow);
        QVERIFY(up && down);

        for (const QChar step : steps) {
            const bool isUp = step == u'+';
            if (byKeys)
                QTest::keyClick(&upDown, isUp ? Qt::Key_Up : Qt::Key_Down);
            else
                QTest::mouseClick(isUp ? up : down, Qt::LeftButton);
        }
        // The associated box must follow every step, so its text is checked as well as the
        // position.
        QCOMPARE(upDown.position(), end);
        QCOMPARE(box.text(), QString::number(end));
    }

    // The range is 0 to 12: -1 is clamped to 0 and 13 to 12.
    void upDownClampsSetPosition_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("shown");
        QTest::newRow("inside") << 7 << 7;
        QTest::newRow("lower limit") << 0 << 0;
        QTest::newRow("upper limit") << 12 << 12;
        QTest::newRow("below") << -1 << 0;
        QTest::newRow("above") << 13 << 12;
    }

    void upDownClampsSetPosition()
    {
        QFETCH(int, set);
        QFETCH(int, shown);
        UpDown upDown;
        ValueBox box;
        upDown.setRange(0, 12);
        upDown.setAssociate(&box);
        // The position is set after setAssociate, so the box must follow a later setPosition as
        // well.
        upDown.setPosition(set);
        QCOMPARE(upDown.position(), shown);
        QCOMPARE(box.text(), QString::number(shown));
    }

    void upDownNarrowedRangeClampsPosition()
    {
        UpDown upDown;
        upDown.setRange(0, 50);
        upDown.setPosition(40);
        // Narrowing the range to 0 to 12 brings the earlier position 40 down to the new maximum,
        // 12.
        upDown.setRange(0, 12);
        QCOMPARE(upDown.min(), 0);
        QCOMPARE(upDown.max(), 12);
        QCOMPARE(upDown.position(), 12);
    }

    void messageBox()
    {
        QWidget owner;
        // The catcher must exist before ShowMessage: the box runs its own loop, and the catcher's
        // timer fires inside it, notes the box and presses OK, so ShowMessage returns.
        MessageCatcher catcher;
        ShowMessage(&owner, QStringLiteral("正しい数値を入力しましょう。"));

        // Exactly one box appeared, with the program's title, no icon and a single OK button.
        QCOMPARE(catcher.Messages().size(), qsizetype(1));
        const ShownMessage& shown = catcher.Messages().front();
        QCOMPARE(shown.Title, QStringLiteral("たぶりの君"));
        QCOMPARE(shown.Text, QStringLiteral("正しい数値を入力しましょう。"));
        QCOMPARE(shown.Icon, QMessageBox::NoIcon);
        QCOMPARE(shown.Buttons, 1);
        QVERIFY(shown.HasOk);
    }

    void fontSubstitutions_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("used");
        // QFontInfo reports the family that was actually matched, so each asked name must resolve
        // to the IPA family through the substitutions registered in initTestCase.
        QTest::newRow("proportional") << QStringLiteral("ＭＳ Ｐゴシック") << "IPAPGothic";
        QTest::newRow("fixed") << QStringLiteral("ＭＳ ゴシック") << "IPAGothic";
    }

    void fontSubstitutions()
    {
        QFETCH(QString, asked);
        QFETCH(QString, used);
        QFont font(asked);
        font.setPixelSize(12);
        QCOMPARE(QFontInfo(font).family(), used);
    }

    void labelSizesToText()
    {
        QWidget owner;
        // The text contains markup, but the label uses plain text, so the tags are shown as
        // written; the label sits at the given point and is sized to its size hint.
        QLabel* label = MakeLabel(&owner, {76, 24}, QStringLiteral("<b>91.57</b>"));
        QCOMPARE(label->pos(), QPoint(76, 24));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->size(), label->sizeHint());
        const int wide = label->width();

        // Setting shorter text keeps the position and resizes the label to its new, narrower size
        // hint.
        SetLabelText(label, QStringLiteral("4"));
        QCOMPARE(label->pos(), QPoint(76, 24));
        QCOMPARE(label->size(), label->sizeHint());
        QVERIFY(label->width() < wide);
    }
};

// The generated main creates the application and runs each private slot, with its _data rows; the
// moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
