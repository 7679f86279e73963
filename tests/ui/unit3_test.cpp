// The work window, driven as a user drives it: typing, clicking and keys; controls are found by
// their component names.
#include "layoutcatcher.h"
#include "paintedtext.h"

#include "widgets/fonts.h"
#include "widgets/updownbox.h"
#include "tests/widgets/messagecatcher.h"
#include "ui/LayoutDialog.h"
#include "ui/LayoutView.h"
#include "ui/PaperDialog.h"
#include "ui/Unit3.h"

#include <QClipboard>
#include <QRadioButton>
#include <QFile>
#include <QRegularExpression>
#include <QShortcut>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTableWidget>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>

using namespace tavrino;

// Notes the pieces per sheet and the job of the paper window when it opens modally, then closes
// it; asked to, it first presses the drawing window's 用紙見積り… and closes the drawing after.
class PaperCatcher {
public:
    // Starts a zero-interval timer at construction, so the catcher must be made before the key or
    // click that opens a modal window. The timer then fires on each pass of that window's nested
    // event loop, and Catch finds the window as QApplication's active modal widget. The timer is a
    // member, so it stops, and its connection ends, when the catcher is destroyed at the end of
    // the test's scope.
    PaperCatcher()
    {
        Timer.setInterval(0);
        QObject::connect(&Timer, &QTimer::timeout, [this] { Catch(); });
        Timer.start();
    }

    // Must be set before the key that opens the drawing. Left false, Catch rejects a drawing
    // window on its first tick without pressing anything in it.
    void PressInDrawing() { FromDrawing = true; }
    // Empty while no paper window has been seen. Each paper window seen appends all its rows, so
    // two openings would give both tables one after the other.
    const QStringList& Counts() const { return SeenCounts; }
    const QString& Job() const { return SeenJob; }

private:
    // Runs on every tick and acts on whichever modal window is on top; with none, both casts fail
    // and nothing happens. With PressInDrawing, Alt+1 goes like this: the drawing appears, a click
    // on ButtonPaper is queued and Pressed is set. Ticks on the drawing do nothing while the click
    // waits. The paper window then opens over the drawing, is read and rejected. Back in the
    // drawing, SeenCounts is no longer empty, so the drawing is rejected too and the key press
    // returns.
    void Catch()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* paper = qobject_cast<TPaperDialog*>(modal)) {
            // Column 1 of PaperTable holds each row's count, read from top to bottom; the paper
            // test expects them in the order of the work window's panels.
            const auto* table = paper->findChild<QTableWidget*>(QStringLiteral("PaperTable"));
            for (int row = 0; row < table->rowCount(); ++row)
                SeenCounts << table->item(row, 1)->text();
            SeenJob = paper->findChild<QLabel*>(QStringLiteral("JobLabel"))->text();
            // Rejecting ends the paper window's modal loop, so the next tick finds either the
            // drawing beneath it or no modal window at all.
            paper->reject();
        } else if (auto* drawing = qobject_cast<TLayoutDialog*>(modal)) {
            // Queued: the paper window's own loop must not run inside this timer's event.
            if (FromDrawing && SeenCounts.isEmpty() && !Pressed)
                Pressed = QMetaObject::invokeMethod(drawing->findChild<QPushButton*>(QStringLiteral("ButtonPaper")),
                                                    &QPushButton::click, Qt::QueuedConnection);
            else if (!FromDrawing || !SeenCounts.isEmpty())
                drawing->reject();
        }
    }

    // A member timer keeps the lambda's captured this valid for exactly as long as the timer can
    // fire.
    QTimer Timer;
    bool FromDrawing = false;
    // Set from invokeMethod's result, which is true once the click is queued. It keeps a second
    // click from being queued on the ticks that run before the paper window opens.
    bool Pressed = false;
    QStringList SeenCounts;
    QString SeenJob;
};

namespace {

// One result panel of the work window and what it must show. Bevel is the object name of the
// panel's frame and also the prefix that MarkName puts before Best, Highlight, Gain and Key.
struct PanelCase {
    const char* Caption;
    // The side texts the panel shows; PanelHead and the drawing's heading repeat them.
    const char* LongSide;
    const char* ShortSide;
    const char* Bevel;
    // The frame's geometry in the window, as controlPlaces checks it.
    QRect Frame;
    // With Alt, the key that opens the drawing: the sheets numbered in the list's order, as
    // --on N numbers them, whatever place their panels take.
    Qt::Key Key;
    // Result fields in this order: count, top-bottom, left-right, usage, effective long,
    // effective short, count along long, count along short, length along long, along short.
    std::array<const char*, 10> Fields;
    // The texts of Fields after 計算 for a 297 × 210 piece at the settings a fresh window opens
    // with. For Ａ判半裁, two pieces of 297 along the long side leave 622 − 594 = 28, and two of 210
    // along the short side leave 438 − 420 = 18. The usage is 4 × 297 × 210 / (622 × 438) = 91.57.
    std::array<const char*, 10> For297x210;
};

// The rows follow the order of Alt+1 to Alt+5, which is not the order of the bevel numbers. In
// every row the effective sides are 4 below the long side and 12 below the short one, for example
// 622 → 618 and 438 → 426. On the ４裁 sheets the piece lies turned: 210 along the long side and 297
// along the short side.
const std::array<PanelCase, 5> Panels{{
    {"Ａ判半裁",
     "622",
     "438",
     "Bevel1",
     {204, 0, 201, 185},
     Qt::Key_1,
     {"Label4", "Label5", "Label6", "Label21", "Label72", "Label73", "Label97", "Label98", "Label93", "Label94"},
     {"4", "18", "28", "91.57", "618", "426", "2", "2", "297", "210"}},
    {"ｷｸ判半裁",
     "633",
     "468",
     "Bevel4",
     {204, 188, 201, 193},
     Qt::Key_2,
     {"Label12", "Label13", "Label14", "Label22", "Label147", "Label148", "Label113", "Label114", "Label109",
      "Label110"},
     {"4", "48", "39", "84.21", "629", "456", "2", "2", "297", "210"}},
    {"Ａ判４裁",
     "438",
     "311",
     "Bevel2",
     {412, 0, 197, 185},
     Qt::Key_3,
     {"Label28", "Label29", "Label30", "Label45", "Label143", "Label144", "Label105", "Label106", "Label101",
      "Label102"},
     {"2", "14", "18", "91.57", "434", "299", "2", "1", "210", "297"}},
    {"ｷｸ判４裁",
     "468",
     "316",
     "Bevel5",
     {412, 188, 197, 193},
     Qt::Key_4,
     {"Label36", "Label37", "Label38", "Label46", "Label152", "Label153", "Label121", "Label122", "Label117",
      "Label118"},
     {"2", "19", "48", "84.35", "464", "304", "2", "1", "210", "297"}},
    {"4/6判４裁",
     "544",
     "392",
     "Bevel3",
     {0, 188, 197, 193},
     Qt::Key_5,
     {"Label51", "Label52", "Label53", "Label60", "Label157", "Label158", "Label129", "Label130", "Label125",
      "Label126"},
     {"2", "95", "124", "58.49", "540", "380", "2", "1", "210", "297"}},
}};

// Places from a panel's corner, fields in the order of PanelCase::Fields: each as wide as the
// widest text it can hold.
constexpr std::array<QRect, 10> FieldPlaces{{
    {76, 24, 31, 13},
    {74, 100, 34, 13},
    {74, 84, 34, 13},
    {70, 164, 34, 13},
    {44, 144, 23, 13},
    {108, 144, 23, 13},
    {117, 48, 31, 13},
    {117, 64, 31, 13},
    {58, 48, 56, 13},
    {58, 64, 56, 13},
}};
// The widest text each can hold: four-digit counts, a length as wide as a float's can be, the
// largest rests and totals the sheets leave, a usage of 99.99, three-digit effective sides.
constexpr std::array<const char*, 10> WidestTexts{"9999", "467.9", "632.9", "99.99",    "633",
                                                  "468",  "9999",  "9999",  "3.403E38", "1.235E4"};
// Only the count and the usage rate are painted red; panelLayout checks this against the palette's
// WindowText colour.
constexpr std::array<bool, 10> FieldIsRed{true, false, false, true, false, false, false, false, false, false};

// The static texts of a panel; "L", "S" and "C" stand for the sheet's sides and caption.
constexpr std::pair<QPoint, const char*> PanelTexts[] = {
    {{12, 4}, "L"},
    {{36, 4}, "x"},
    {{48, 4}, "S"},
    {{20, 24}, "C"},
    {{111, 24}, "面付きです。"},
    {{32, 48}, "L"},
    {{152, 48}, "列"},
    {{32, 64}, "S"},
    {{152, 64}, "列"},
    {{20, 84}, "左右が計"},
    {{112, 84}, "mm余ります。"},
    {{20, 100}, "天地が計"},
    {{112, 100}, "mm余ります。"},
    {{12, 124}, "有効実寸法"},
    {{92, 144}, "x"},
    {{156, 144}, "mm"},
    {{24, 164}, "使用率"},
    {{108, 164}, "％です。"},
};

// One of the four settings beside the size fields, in the order height gutter, width gutter, trim,
// bite, which is also the order of SetSettings' positions. It holds the up-down, the line edit
// that shows its value, its upper limit (the lower one is 0) and the value a freshly opened window
// shows.
struct SettingCase {
    const char* UpDown;
    const char* Box;
    int Max;
    int Initial;
};

// Trim starts at 2 and the others at 0. That is why the 297 × 210 results and the copied job line
// carry 裁ち代 2.
constexpr std::array<SettingCase, 4> Settings{{
    {"UpDown1", "Edit3", 30, 0},
    {"UpDown2", "Edit4", 30, 0},
    {"UpDown3", "Edit5", 50, 2},
    {"UpDown4", "Edit6", 12, 0},
}};

// Expected texts of the boxes 計算 shows: a size that does not parse, a parsed size too small to
// lay, and a job no sheet holds.
const QString NotANumber = QStringLiteral("正しい数値を入力しましょう。");
const QString NotAJob = QStringLiteral("面付けしない寸法です（たて・よこは 15 mm 超、面積は 1200 mm² 超が必要）");
const QString FitsNoSheet = QStringLiteral("どの用紙にも入りません");

// What the drawing window repeats of a panel: the sheet-size line and the count line.
QStringList PanelHead(const PanelCase& panel)
{
    // The count comes from For297x210, so this matches only a drawing opened after the 297 × 210
    // job. The sides are joined by " x ", and the caption and count by two blanks.
    return {QStringLiteral("%1 x %2").arg(panel.LongSide, panel.ShortSide),
            QStringLiteral("%1  %2 面付きです。").arg(panel.Caption, panel.For297x210[0])};
}

// The marks a calculation sets beside a panel's texts, named after its bevel.
QString MarkName(const PanelCase& panel, const char* mark)
{
    // For example, Bevel1 and "Best" give "Bevel1Best". Latin-1 is enough because the bevel names
    // and marks are ASCII.
    return QString::fromLatin1(panel.Bevel) + QString::fromLatin1(mark);
}

}  // namespace

// init gives each test function, and each data row, a new TForm3 that is shown and active under
// the C locale. cleanup destroys it, so no state passes from one test to the next through the
// window.
class Unit3Test : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm3> Form;

    // A name that finds no child stops the whole run with qFatal rather than failing one check,
    // since every later lookup in the same table would fail as well.
    template <class T>
    T* Child(const char* name) const
    {
        T* child = Form->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("the work window has no %s", name);
        return child;
    }

    // Only unnamed labels count, so the static captions are found while the named result fields
    // and marks at the same place are passed over. The position must match exactly, in the
    // coordinates of the label's parent; the first match is returned, or null if there is none.
    QLabel* StaticLabelAt(QPoint at) const
    {
        for (QLabel* label : Form->findChildren<QLabel*>())
            if (label->pos() == at && label->objectName().isEmpty())
                return label;
        return nullptr;
    }

    // Clears the field, then sends each character as a key press, so the text goes through the
    // field's own key handling. acceptedForms uses setText instead, to put characters in as they
    // stand.
    void Type(const char* edit, const QString& text)
    {
        auto* field = Child<QLineEdit>(edit);
        field->clear();
        QTest::keyClicks(field, text);
    }

    // Sets the up-downs directly, not by keys; positions[i] goes to Settings[i].
    void SetSettings(const std::array<int, 4>& positions)
    {
        for (std::size_t i = 0; i < Settings.size(); ++i)
            Child<UpDown>(Settings[i].UpDown)->setPosition(positions[i]);
    }

    // Presses 計算 and gives the texts of the message boxes it showed (each closed with OK).
    QStringList Calculate() { return Press("Button1", {}); }

    // A key or click whose handler may show a message box: with the box closed at once, an
    // unexpected message fails the test instead of blocking it.
    QStringList Press(const char* widget, std::optional<Qt::Key> key)
    {
        // The catcher is made before the event is sent, so it records every box the handler shows
        // while the event is processed.
        MessageCatcher catcher;
        if (key)
            QTest::keyClick(Child<QWidget>(widget), *key);
        else
            QTest::mouseClick(Child<QWidget>(widget), Qt::LeftButton);
        // The full records stay here so that refusedSize can check each box's title and buttons
        // after its Calculate.
        LastMessages = catcher.Messages();
        QStringList texts;
        for (const ShownMessage& message : LastMessages)
            texts << message.Text;
        return texts;
    }

    // Every Press overwrites this, and so does every Calculate.
    QList<ShownMessage> LastMessages;

    // A click or key that may open the drawing window: what each opening showed (each closed
    // at once).
    QList<ShownLayout> OpenDrawing(QWidget* widget, std::optional<QKeyCombination> key)
    {
        LayoutCatcher catcher;
        if (key)
            QTest::keyClick(widget, key->key(), key->keyboardModifiers());
        else
            QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, 3));
        return catcher.Shown();
    }

    // Leaves the settings as they are, so the results match For297x210 only while the settings
    // keep their opening values.
    void Calculate297x210()
    {
        Type("Edit1", "297");
        Type("Edit2", "210");
        QCOMPARE(Calculate(), QStringList());
    }

    // The panels whose best-sheet mark shows, by bevel; the frame and the label go together.
    QStringList BestMarked() const
    {
        QStringList marked;
        for (const PanelCase& panel : Panels) {
            const bool label = Child<QLabel>(MarkName(panel, "Best").toLatin1())->isVisible();
            const bool frame = Child<QFrame>(MarkName(panel, "Highlight").toLatin1())->isVisible();
            if (label != frame)
                qFatal("%s: the mark and the frame disagree", panel.Bevel);
            if (label)
                marked << QString::fromLatin1(panel.Bevel);
        }
        return marked;
    }

    // The panels marked "+k", by bevel and mark.
    QStringList GainMarked() const
    {
        // Each entry joins the bevel name and the mark's text with a blank, for example "Bevel1
        // +2".
        QStringList marked;
        for (const PanelCase& panel : Panels)
            if (auto* mark = Child<QLabel>(MarkName(panel, "Gain").toLatin1()); mark->isVisible())
                marked << QString::fromLatin1(panel.Bevel) + QLatin1Char(' ') + mark->text();
        return marked;
    }

    // Opens the context menu over `widget` and picks its first item if it can; gives the item's
    // text and whether it was enabled.
    std::pair<QString, bool> PickFromMenu(QWidget* widget, int index = 0)
    {
        std::pair<QString, bool> item;
        QTimer::singleShot(0, [&item, index] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* action = menu->actions().value(index);
            if (action)
                item = {action->text(), action->isEnabled()};
            // The keys pass over a disabled item to the next: such an item is only looked at.
            if (action && action->isEnabled()) {
                // From a menu with no active item, index + 1 presses of Down reach the item at
                // index, for example two presses for item 1.
                for (int i = 0; i <= index; ++i)
                    QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            }
            // After Return the menu has already closed. This close covers an item that was
            // disabled or not picked.
            if (menu->isVisible())
                menu->close();
        });
        // The event is sent synchronously at the widget's centre, with the global position mapped
        // from that point.
        const QPoint at(widget->width() / 2, widget->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
        return item;
    }

    // Two job lines, then one row per panel in Panels order. Each row holds the caption, the ten
    // For297x210 texts, and the usage once more as the net usage column, giving the 12
    // tab-separated columns of the heading.
    QString ExpectedCopy297x210() const
    {
        QString text = QStringLiteral(
            "たて\t297\tよこ\t210\tドブ（たて）\t0\tドブ（よこ）\t0\t"
            "裁ち代\t2\t身咥\t0\n"
            "用紙\t面付\t天地が計\t左右が計\t使用率\t有効長辺\t有効短辺\t"
            "長辺列\t短辺列\t長辺寸法\t短辺寸法\t正味使用率\n");
        // Without gutters the pieces' own share is the usage rate.
        for (const PanelCase& panel : Panels)
            text += (QStringList{panel.Caption} + ToList(panel.For297x210) + QStringList{panel.For297x210[3]})
                        .join(QLatin1Char('\t')) +
                    QLatin1Char('\n');
        return text;
    }

    // Where a label paints its text, in the window's coordinates: from its box, its alignment
    // and its font's widths. A badge paints its whole box.
    // The texts shown too close to each other: a figure less than a blank from any other text,
    // or two texts overlapping; and a figure painted beyond its field or its panel's frame.
    QStringList TextsTooClose() const
    {
        // Box is where the text is painted, which can be narrower than the label's geometry.
        struct Painted {
            QString Name;
            QRectF Box;
            const PanelCase* Panel = nullptr;  // for a figure
        };
        QList<Painted> texts;
        for (const QLabel* label : Form->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            Painted text{label->objectName().isEmpty() ? label->text() : label->objectName(), PaintedText(*label)};
            // The panel is found by matching the label's name against every panel's ten field
            // names; static texts and marks keep Panel null.
            for (const PanelCase& panel : Panels)
                for (const char* field : panel.Fields)
                    if (label->objectName() == QLatin1String(field))
                        text.Panel = &panel;
            texts << text;
        }
        // One blank in the window's font: the least horizontal gap a figure must keep from any
        // other text.
        const double blank = QFontMetricsF(Form->font()).horizontalAdvance(QLatin1Char(' '));
        QStringList close;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const Painted& a = texts[i];
            if (a.Panel) {
                // The figure's own label is looked up again by name to get its geometry. The
                // painted text must lie within that geometry and within its panel's bevel.
                const QRectF field(Child<QLabel>(a.Name.toLatin1())->geometry());
                if (!field.contains(a.Box) || !QRectF(Child<QFrame>(a.Panel->Bevel)->geometry()).contains(a.Box))
                    close << a.Name + QStringLiteral(" beyond its field");
            }
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                const Painted& b = texts[j];
                // The blank is added on both sides, horizontally only, when a figure takes part;
                // two static texts fail only when they overlap. Each pair is tested once, since j
                // starts past i.
                const QRectF apart = a.Panel || b.Panel ? a.Box.adjusted(-blank, 0, blank, 0) : a.Box;
                if (apart.intersects(b.Box))
                    close << a.Name + QStringLiteral(" by ") + b.Name;
            }
        }
        return close;
    }

    // Fifty texts, ten per panel in Panels order, so panel p's fields sit at p × 10 to p × 10 + 9,
    // as drawingFromPanel uses them.
    QStringList ResultTexts() const
    {
        QStringList texts;
        for (const PanelCase& panel : Panels)
            for (const char* field : panel.Fields)
                texts << Child<QLabel>(field)->text();
        return texts;
    }

    // fromUtf8, because the expected texts include the UTF-8 Japanese literals of the source.
    static QStringList ToList(const std::array<const char*, 10>& texts)
    {
        QStringList list;
        for (const char* text : texts)
            list << QString::fromUtf8(text);
        return list;
    }

    // Waits until the window is active, so that QApplication::focusWidget is set and key clicks
    // sent to it are delivered.
    void Open()
    {
        Form->show();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    }

    // The state every opening must show: the focus in Edit1, both size fields empty, each setting
    // at its opening value in both its up-down and its box, and all 50 result fields empty.
    void ExpectResetState()
    {
        QCOMPARE(QApplication::focusWidget(), Child<QWidget>("Edit1"));
        QCOMPARE(Child<QLineEdit>("Edit1")->text(), QString());
        QCOMPARE(Child<QLineEdit>("Edit2")->text(), QString());
        for (const SettingCase& setting : Settings) {
            QCOMPARE(Child<UpDown>(setting.UpDown)->position(), setting.Initial);
            QCOMPARE(Child<QLineEdit>(setting.Box)->text(), QString::number(setting.Initial));
        }
        QCOMPARE(ResultTexts(), QStringList(50, QString()));
    }

private slots:
    // The fonts the program registers at start, so that the figures measure as the user sees them.
    void initTestCase() { RegisterFontSubstitutions(); }

    void init()
    {
        // The locale is set back to C before each window is built. localeSeparator and
        // copyFollowsTheLocale set a German default, which would otherwise carry into later tests.
        QLocale::setDefault(QLocale::c());
        Form = std::make_unique<TForm3>();
        Open();
    }

    // Runs after every test function and row, even after a failed check.
    void cleanup() { Form.reset(); }

    // Giving the same size as minimum and maximum keeps the window fixed. Only a minimize button
    // is allowed, and the window colour must equal the button colour.
    void window()
    {
        QCOMPARE(Form->windowTitle(), QStringLiteral("たぶりの君のお仕事"));
        QCOMPARE(Form->size(), QSize(609, 386));
        QCOMPARE(Form->minimumSize(), QSize(609, 386));
        QCOMPARE(Form->maximumSize(), QSize(609, 386));
        QCOMPARE(Form->pos(), QPoint(104, 129));
        QVERIFY(Form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!Form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(Form->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(Form->font().pixelSize(), 12);
        QCOMPARE(Form->palette().color(QPalette::Window), Form->palette().color(QPalette::Button));
        QCOMPARE(Child<QPushButton>("Button1")->text(), QStringLiteral("計算"));
        QCOMPARE(Child<QPushButton>("Button2")->text(), QStringLiteral("閉じる"));
    }

    void controlPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        // Twelve controls by their geometry; the five panel frames follow, with the Frame of each
        // PanelCase.
        const std::pair<const char*, QRect> places[] = {
            {"Edit1", {20, 36, 89, 20}},    {"Edit2", {112, 36, 89, 20}},    {"Edit3", {40, 60, 25, 20}},
            {"Edit4", {132, 60, 25, 20}},   {"Edit5", {64, 84, 25, 20}},     {"Edit6", {64, 108, 25, 20}},
            {"UpDown1", {65, 60, 16, 20}},  {"UpDown2", {157, 60, 16, 20}},  {"UpDown3", {89, 84, 16, 20}},
            {"UpDown4", {89, 108, 16, 20}}, {"Button1", {12, 132, 181, 25}}, {"Button2", {12, 160, 181, 25}},
        };
        for (const auto& [name, place] : places)
            QTest::newRow(name) << QString::fromLatin1(name) << place;
        for (const PanelCase& panel : Panels)
            QTest::newRow(panel.Bevel) << QString::fromLatin1(panel.Bevel) << panel.Frame;
    }

    void controlPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        // geometry() is in the parent's coordinates, so the places are offsets inside the window's
        // client area.
        QCOMPARE(Child<QWidget>(name.toLatin1().constData())->geometry(), place);
    }

    void inputTexts_data()
    {
        // Captions of the inputs, found as unnamed labels at these exact positions.
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("text");
        QTest::newRow("たて") << QPoint(36, 20) << "たて";
        QTest::newRow("よこ") << QPoint(124, 20) << "よこ";
        QTest::newRow("height gutter") << QPoint(20, 64) << "ドブ";
        QTest::newRow("height gutter unit") << QPoint(84, 64) << "mm";
        QTest::newRow("width gutter") << QPoint(112, 64) << "ドブ";
        QTest::newRow("width gutter unit") << QPoint(176, 64) << "mm";
        QTest::newRow("trim") << QPoint(28, 88) << "裁ち代";
        QTest::newRow("trim unit") << QPoint(108, 88) << "mm（左右咥尻）";
        QTest::newRow("bite") << QPoint(28, 112) << "身咥";
        QTest::newRow("bite unit") << QPoint(108, 112) << "mm";
    }

    void inputTexts()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, text);
        QLabel* label = StaticLabelAt(at);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
    }

    void panelLayout_data()
    {
        QTest::addColumn<int>("panel");
        for (std::size_t i = 0; i < Panels.size(); ++i)
            QTest::newRow(Panels[i].Caption) << int(i);
    }

    // Each panel's static texts and result fields stand at the template's offsets from its
    // frame, with its own sheet's texts and field names.
    void panelLayout()
    {
        QFETCH(int, panel);
        const PanelCase& sheet = Panels[std::size_t(panel)];
        // Each static text is expected at the frame's corner plus the template's offset, with "L",
        // "S" and "C" replaced by the sheet's long side, short side and caption.
        const QPoint corner = Child<QFrame>(sheet.Bevel)->pos();

        for (const auto& [offset, text] : PanelTexts) {
            const QString expected = text == QLatin1String("L")   ? sheet.LongSide
                                     : text == QLatin1String("S") ? sheet.ShortSide
                                     : text == QLatin1String("C") ? sheet.Caption
                                                                  : text;
            QLabel* label = StaticLabelAt(corner + offset);
            QVERIFY2(label, qPrintable(expected));
            QCOMPARE(label->text(), expected);
        }

        // The job is calculated first, so the fields are checked with figures in them. Each must
        // sit at its FieldPlaces entry moved by the corner, be right-aligned, and be red only
        // where FieldIsRed says so.
        Type("Edit1", "297");
        Type("Edit2", "210");
        QCOMPARE(Calculate(), QStringList());
        for (std::size_t i = 0; i < sheet.Fields.size(); ++i) {
            auto* field = Child<QLabel>(sheet.Fields[i]);
            QCOMPARE(field->geometry(), FieldPlaces[i].translated(corner));
            QCOMPARE(field->alignment(), Qt::AlignRight | Qt::AlignVCenter);
            const QColor red(Qt::red);
            QCOMPARE(field->palette().color(QPalette::WindowText) == red, FieldIsRed[i]);
        }
    }

    void tabOrder()
    {
        // A fresh window has the focus in Edit1, so eight Tabs visit the seven other controls and
        // come back to Edit1.
        const char* const order[] = {"Edit2",   "UpDown1", "UpDown2", "UpDown3",
                                     "UpDown4", "Button1", "Button2", "Edit1"};
        for (const char* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
        }
    }

    void opensReset_data()
    {
        QTest::addColumn<bool>("calculateFirst");
        QTest::newRow("first opening") << false;
        QTest::newRow("after a calculation with other settings") << true;
    }

    void opensReset()
    {
        QFETCH(bool, calculateFirst);
        // Under these settings (gutters 3, trim 3, bite 5), 91 × 55 gives 42 pieces on Ａ判半裁. 閉じる
        // hides the window, and showing the same TForm3 again must bring back the opening state
        // rather than keep the settings, sizes or results.
        if (calculateFirst) {
            SetSettings({3, 3, 3, 5});
            Type("Edit1", "91");
            Type("Edit2", "55");
            QCOMPARE(Calculate(), QStringList());
            QCOMPARE(Child<QLabel>("Label4")->text(), QStringLiteral("42"));
            QTest::mouseClick(Child<QPushButton>("Button2"), Qt::LeftButton);
            QVERIFY(!Form->isVisible());
            Open();
        }
        ExpectResetState();
    }

    void fills297x210_data()
    {
        QTest::addColumn<int>("panel");
        for (std::size_t i = 0; i < Panels.size(); ++i)
            QTest::newRow(Panels[i].Caption) << int(i);
    }

    void fills297x210()
    {
        QFETCH(int, panel);
        const PanelCase& sheet = Panels[std::size_t(panel)];
        Type("Edit1", "297");
        Type("Edit2", "210");
        // Each panel's ten fields after the 297 × 210 job must equal its For297x210 row.
        QCOMPARE(Calculate(), QStringList());
        QStringList shown;
        for (const char* field : sheet.Fields)
            shown << Child<QLabel>(field)->text();
        QCOMPARE(shown, ToList(sheet.For297x210));
    }

    void refusedSize_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QStringList>("messages");  // what 計算 says
        // Both kinds of refusal show exactly one box; only its text tells them apart.
        const QStringList message{NotANumber};
        const QStringList silence{NotAJob};
        // Not a number: the message.
        QTest::newRow("empty height") << ""
                                      << "210" << message;
        QTest::newRow("empty width") << "297"
                                     << "" << message;
        QTest::newRow("letters for the height") << "abc"
                                                << "210" << message;
        QTest::newRow("letters for the width") << "297"
                                               << "x" << message;
        QTest::newRow("unit after the height") << "297mm"
                                               << "210" << message;
        // The comma is not the decimal separator of the C locale that init sets.
        QTest::newRow("comma in a point locale") << "297"
                                                 << "210,5" << message;
        QTest::newRow("inner blank") << "2 97"
                                     << "210" << message;
        // 1e39 is written as a number but lies beyond the largest single-precision float, so it is
        // refused like letters.
        QTest::newRow("beyond single precision") << "1e39"
                                                 << "210" << message;
        // A number, but no plausible piece: why nothing is laid.
        QTest::newRow("height 15") << "15"
                                   << "100" << silence;
        // A side of exactly 15 is refused: each side must be over 15 mm.
        QTest::newRow("width 15") << "100"
                                  << "15" << silence;
        // 30 × 40 is exactly 1200 mm², and the area must be over 1200.
        QTest::newRow("area 1200") << "30"
                                   << "40" << silence;
        QTest::newRow("negative") << "-297"
                                  << "-210" << silence;
        QTest::newRow("30 x 20") << "30"
                                 << "20" << silence;
        QTest::newRow("zero") << "0"
                              << "0" << silence;
        QTest::newRow("half a millimetre") << "0.5"
                                           << "55" << silence;
    }

    // Either way nothing of the earlier job stays on show: every result field empty, no mark,
    // nothing to copy, no drawing and no 用紙見積り; the sizes typed stay in their fields.
    void refusedSize()
    {
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(QStringList, messages);
        // An accepted 91 × 55 job first fills every panel and sets exactly one best mark, so the
        // checks after the refused job show that it cleared them. The trim is then moved to 9
        // before the refused calculation.
        SetSettings({3, 3, 2, 0});
        Type("Edit1", "91");
        Type("Edit2", "55");
        QCOMPARE(Calculate(), QStringList());
        QCOMPARE(BestMarked().size(), 1);

        Child<UpDown>("UpDown3")->setPosition(9);
        Type("Edit1", height);
        Type("Edit2", width);
        QCOMPARE(Calculate(), messages);
        // Every box must carry the program's title and a single OK button.
        for (const ShownMessage& shown : LastMessages) {
            QCOMPARE(shown.Title, QStringLiteral("たぶりの君"));
            QCOMPARE(shown.Buttons, 1);
            QVERIFY(shown.HasOk);
        }
        QCOMPARE(ResultTexts(), QStringList(50, QString()));
        QCOMPARE(BestMarked(), QStringList());
        QCOMPARE(GainMarked(), QStringList());
        for (const PanelCase& panel : Panels)
            QVERIFY(!Child<QLabel>(MarkName(panel, "Key").toLatin1())->isVisible());
        QCOMPARE(Child<QLineEdit>("Edit1")->text(), height);
        QCOMPARE(Child<QLineEdit>("Edit2")->text(), width);

        // The clipboard is primed with a known text, so an unchanged "before" shows that Ctrl+C
        // copied nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(Child<QWidget>("Button1"), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        // Made before Ctrl+M, so a paper window opened by it would be read and closed; empty
        // counts mean none opened.
        PaperCatcher catcher;
        QTest::keyClick(Child<QWidget>("Button1"), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(catcher.Counts(), QStringList());
        QCOMPARE(OpenDrawing(Child<QWidget>("Button1"), QKeyCombination(Qt::AltModifier, Qt::Key_1)).size(), 0);
    }

    void acceptedForms_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::newRow("blanks around") << "  297 "
                                       << " 210  ";
        QTest::newRow("tabs around") << "\t297"
                                     << "210\t";
        QTest::newRow("sign") << "+297"
                              << "+210";
        QTest::newRow("exponent") << "2.97E2"
                                  << "21e1";
        QTest::newRow("fraction") << "297.0"
                                  << "210.";
        QTest::newRow("full-width digits") << "２９７"
                                           << "２１０．０";
    }

    void acceptedForms()
    {
        QFETCH(QString, height);
        QFETCH(QString, width);
        // setText puts the text in as it stands, so blanks, tabs and full-width characters reach
        // the parser without the field's key handling. Each form must give Ａ判半裁's 297 × 210 row.
        Child<QLineEdit>("Edit1")->setText(height);
        Child<QLineEdit>("Edit2")->setText(width);
        QCOMPARE(Calculate(), QStringList());
        QStringList shown;
        for (const char* field : Panels[0].Fields)
            shown << Child<QLabel>(field)->text();
        QCOMPARE(shown, ToList(Panels[0].For297x210));
    }

    // The settings reach the engine: 91 × 55, gutters 3, trim 3, bite 5.
    void settingsUsed()
    {
        SetSettings({3, 3, 3, 5});
        Type("Edit1", "91");
        Type("Edit2", "55");
        QCOMPARE(Calculate(), QStringList());
        // Only the first eight fields of Ａ判半裁 are checked: 6 × 7 gives the 42 pieces, on 616 × 430
        // effective. 4/6判４裁's count and usage show that the settings reach every panel, not just
        // the first.
        const QStringList first{"42", "35", "61", "83.29", "616", "430", "6", "7"};
        QStringList shown;
        for (std::size_t i = 0; i < 8; ++i)
            shown << Child<QLabel>(Panels[0].Fields[i])->text();
        QCOMPARE(shown, first);
        QCOMPARE(Child<QLabel>("Label51")->text(), QStringLiteral("36"));
        QCOMPARE(Child<QLabel>("Label60")->text(), QStringLiteral("90.88"));
    }

    // Pieces that no sheet holds: every panel shows its nought and the window says so; pieces
    // that one sheet holds say nothing.
    void piecesThatFitNoSheet()
    {
        // 460 × 640 fits none of the five sheets, so every panel shows 0 and one box says so. 430
        // × 615 fits ｷｸ判半裁 once, since its effective 629 × 456 holds 615 by 430. Ａ判半裁's 618 × 426
        // is short of 430, so it shows 0, and no box comes.
        Type("Edit1", "460");
        Type("Edit2", "640");
        QCOMPARE(Calculate(), QStringList{FitsNoSheet});
        for (const PanelCase& panel : Panels)
            QCOMPARE(Child<QLabel>(panel.Fields[0])->text(), QStringLiteral("0"));
        Type("Edit1", "430");
        Type("Edit2", "615");
        QCOMPARE(Calculate(), QStringList());
        QCOMPARE(Child<QLabel>(Panels[0].Fields[0])->text(), QStringLiteral("0"));
        QCOMPARE(Child<QLabel>(Panels[1].Fields[0])->text(), QStringLiteral("1"));
    }

    // Input and figures follow the locale's decimal separator.
    void localeSeparator()
    {
        // Set before typing, so the fields parse with the German comma. 30 × 40,5 lays 15 × 14 =
        // 210 on Ａ判半裁, leaving 622 − 15 × 40.5 = 14.5 across and 438 − 14 × 30 = 18 top to bottom.
        // The point is then refused as a separator.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Type("Edit1", "30");
        Type("Edit2", "40,5");
        QCOMPARE(Calculate(), QStringList());
        const QStringList expected{"210", "18", "14,5", "93,65", "40,5", "30"};
        const QStringList shown{Child<QLabel>("Label4")->text(),  Child<QLabel>("Label5")->text(),
                                Child<QLabel>("Label6")->text(),  Child<QLabel>("Label21")->text(),
                                Child<QLabel>("Label93")->text(), Child<QLabel>("Label94")->text()};
        QCOMPARE(shown, expected);

        Type("Edit2", "40.5");
        QCOMPARE(Calculate(), QStringList{NotANumber});
    }

    void settingLimits_data()
    {
        QTest::addColumn<int>("setting");
        for (std::size_t i = 0; i < Settings.size(); ++i)
            QTest::newRow(Settings[i].UpDown) << int(i);
    }

    // Held arrow keys run into the limits and stay there.
    void settingLimits()
    {
        QFETCH(int, setting);
        const SettingCase& row = Settings[std::size_t(setting)];
        auto* upDown = Child<UpDown>(row.UpDown);
        auto* box = Child<QLineEdit>(row.Box);
        QCOMPARE(upDown->min(), 0);
        QCOMPARE(upDown->max(), row.Max);

        // The focus is set first so that the arrow keys reach the up-down, and it is checked so
        // that a control refusing focus fails here.
        upDown->setFocus();
        QCOMPARE(QApplication::focusWidget(), upDown);
        // Max + 3 presses overrun each limit by three. The box must follow the position at both
        // ends.
        for (int i = 0; i < row.Max + 3; ++i)
            QTest::keyClick(upDown, Qt::Key_Up);
        QCOMPARE(upDown->position(), row.Max);
        QCOMPARE(box->text(), QString::number(row.Max));
        for (int i = 0; i < row.Max + 3; ++i)
            QTest::keyClick(upDown, Qt::Key_Down);
        QCOMPARE(upDown->position(), 0);
        QCOMPARE(box->text(), QStringLiteral("0"));
    }

    void valueBoxesRefuseTyping_data()
    {
        QTest::addColumn<int>("setting");
        for (std::size_t i = 0; i < Settings.size(); ++i)
            QTest::newRow(Settings[i].Box) << int(i);
    }

    void valueBoxesRefuseTyping()
    {
        QFETCH(int, setting);
        const SettingCase& row = Settings[std::size_t(setting)];
        auto* box = Child<QLineEdit>(row.Box);
        // A click, a typed 7 and a Backspace must leave the box and the up-down at their opening
        // value, with the focus still in Edit1, where a fresh window puts it.
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, "7");
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString::number(row.Initial));
        QCOMPARE(Child<UpDown>(row.UpDown)->position(), row.Initial);
        QCOMPARE(QApplication::focusWidget(), Child<QWidget>("Edit1"));
    }

    void inputMethodOff_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("Edit1") << "Edit1";
        QTest::newRow("Edit2") << "Edit2";
    }

    void inputMethodOff()
    {
        QFETCH(QString, edit);
        auto* field = Child<QLineEdit>(edit.toLatin1().constData());
        // Both size fields must report the input method as off, so typing gives plain characters
        // without composition.
        QCOMPARE(field->inputMethodQuery(Qt::ImEnabled), QVariant(false));
    }

    void typedLettersLowerCase()
    {
        // Typed through keys, the upper-case E shows in lower case; the number is unchanged.
        Type("Edit1", "2.97E2");
        QCOMPARE(Child<QLineEdit>("Edit1")->text(), QStringLiteral("2.97e2"));
    }

    void enterCalculates_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("Edit1") << "Edit1";
        QTest::newRow("Edit2") << "Edit2";
    }

    void enterCalculates()
    {
        QFETCH(QString, edit);
        Type("Edit1", "297");
        Type("Edit2", "210");
        auto* field = Child<QLineEdit>(edit.toLatin1().constData());
        field->setFocus();
        // Return in either size field must calculate without a box and leave the window open; Ａ判半裁
        // then shows 4, as for 297 × 210.
        QCOMPARE(Press(edit.toLatin1().constData(), Qt::Key_Return), QStringList());
        QCOMPARE(Child<QLabel>("Label4")->text(), QStringLiteral("4"));
        QVERIFY(Form->isVisible());
    }

    void drawingFromPanel_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("where");
        // Fifteen rows: each panel by its frame, by its caption label and by its count field.
        for (std::size_t i = 0; i < Panels.size(); ++i) {
            for (const char* where : {"frame", "caption", "count"})
                QTest::addRow("%s, %s", Panels[i].Caption, where) << int(i) << where;
        }
    }

    // A click anywhere in a panel, on its frame or on one of its texts, opens that sheet.
    void drawingFromPanel()
    {
        QFETCH(int, panel);
        QFETCH(QString, where);
        const PanelCase& sheet = Panels[std::size_t(panel)];
        Calculate297x210();
        QFrame* bevel = Child<QFrame>(sheet.Bevel);
        // The caption is the unnamed label at the template's "C" offset (20, 24) from the frame,
        // and the count is the panel's first field.
        QWidget* target = where == QLatin1String("frame")     ? bevel
                          : where == QLatin1String("caption") ? StaticLabelAt(bevel->pos() + QPoint(20, 24))
                                                              : Child<QLabel>(sheet.Fields[0]);
        QVERIFY(target);
        const QList<ShownLayout> shown = OpenDrawing(target, std::nullopt);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.front().Title, QStringLiteral("配置図"));
        // The first heading line repeats the job, with gutters 0 / 0, trim 2 and bite 0; the
        // second names the sheet.
        QCOMPARE(shown.front().Heading,
                 (QStringList{
                     "たて 297 × よこ 210 mm  ドブ 0 / 0 mm  裁ち代 2 mm  身咥 0 mm",
                     QStringLiteral("%1 %2 x %3 mm  格子配置").arg(sheet.Caption, sheet.LongSide, sheet.ShortSide)}));
        QCOMPARE(shown.front().Figures.mid(0, 2), PanelHead(sheet));
        // Opening the drawing must leave the panel's ten results as they were.
        QCOMPARE(ResultTexts().mid(panel * 10, 10), ToList(sheet.For297x210));
    }

    void drawingFromKey_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("modifiers");
        const char* const focuses[] = {"Edit1",   "Edit2",   "UpDown1", "UpDown2",
                                       "UpDown3", "UpDown4", "Button1", "Button2"};
        // Nine rows per panel, 45 in all: Alt+digit from each of the eight focusable controls, and
        // once more with the keypad modifier from Edit1. Key − Key_0 gives the digit, since Qt's
        // digit key codes are consecutive.
        for (std::size_t i = 0; i < Panels.size(); ++i) {
            for (const char* focus : focuses)
                QTest::addRow("Alt+%d in %s, %s", Panels[i].Key - Qt::Key_0, focus, Panels[i].Caption)
                    << int(i) << focus << int(Qt::AltModifier);
            QTest::addRow("Alt+keypad %d, %s", Panels[i].Key - Qt::Key_0, Panels[i].Caption)
                << int(i) << "Edit1" << int(Qt::AltModifier | Qt::KeypadModifier);
        }
    }

    // Alt and the panel's number, from every control that takes the focus; in a size field
    // after Enter has calculated, as the focus stays there, without typing into it.
    void drawingFromKey()
    {
        QFETCH(int, panel);
        QFETCH(QString, focus);
        QFETCH(int, modifiers);
        Type("Edit1", "297");
        Type("Edit2", "210");
        auto* widget = Child<QWidget>(focus.toLatin1().constData());
        // A size field is calculated with Return, so the focus stays in it; any other control gets
        // the focus after 計算.
        if (qobject_cast<QLineEdit*>(widget)) {
            widget->setFocus();
            QCOMPARE(Press(focus.toLatin1().constData(), Qt::Key_Return), QStringList());
        } else {
            QCOMPARE(Calculate(), QStringList());
            widget->setFocus();
        }
        QCOMPARE(QApplication::focusWidget(), widget);
        const PanelCase& sheet = Panels[std::size_t(panel)];
        const QKeyCombination key(Qt::KeyboardModifiers(modifiers), sheet.Key);
        const QList<ShownLayout> shown = OpenDrawing(widget, key);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.front().Figures.mid(0, 2), PanelHead(sheet));
        // The size fields must still read 297 and 210, so Alt+digit typed nothing into them.
        QCOMPARE(Child<QLineEdit>("Edit1")->text(), QStringLiteral("297"));
        QCOMPARE(Child<QLineEdit>("Edit2")->text(), QStringLiteral("210"));
    }

    // Each panel with a result shows its key in its corner, and its frame and the key tell what
    // opens the drawing; without a result the key is not shown.
    void keyShown()
    {
        // Before a result no key mark shows. After the job each mark reads "Alt+n", shares its
        // tooltip with the frame and paints inside the frame. Closing and opening the window hides
        // the marks again.
        for (const PanelCase& panel : Panels)
            QVERIFY(!Child<QLabel>(MarkName(panel, "Key").toLatin1())->isVisible());
        Calculate297x210();
        for (const PanelCase& panel : Panels) {
            const QString key = QStringLiteral("Alt+%1").arg(panel.Key - Qt::Key_0);
            auto* mark = Child<QLabel>(MarkName(panel, "Key").toLatin1());
            QVERIFY(mark->isVisible());
            QCOMPARE(mark->text(), key);
            const QString tip = QStringLiteral("クリックまたは %1 で配置図を開きます").arg(key);
            QCOMPARE(mark->toolTip(), tip);
            QCOMPARE(Child<QFrame>(panel.Bevel)->toolTip(), tip);
            QVERIFY(QRectF(Child<QFrame>(panel.Bevel)->geometry()).contains(PaintedText(*mark)));
        }
        QCOMPARE(TextsTooClose().join(QStringLiteral(", ")), QString());
        Form->close();
        Open();
        for (const PanelCase& panel : Panels)
            QVERIFY(!Child<QLabel>(MarkName(panel, "Key").toLatin1())->isVisible());
    }

    // Digits without Alt open nothing, not even where they type nothing; in a size field they
    // are typed, also with results on the panels.
    void digitsStillType()
    {
        Calculate297x210();
        auto* button = Child<QWidget>("Button1");
        // With the focus on 計算, plain digits open nothing.
        button->setFocus();
        for (const PanelCase& panel : Panels)
            QCOMPARE(OpenDrawing(button, QKeyCombination(panel.Key)).size(), 0);
        auto* edit = Child<QLineEdit>("Edit1");
        edit->setFocus();
        // With the cursor at the end of Edit1, typing 1, keypad 1, 5 and keypad 5 turns "297" into
        // "2971155".
        edit->end(false);
        for (Qt::Key digit : {Qt::Key_1, Qt::Key_5}) {
            QCOMPARE(OpenDrawing(edit, QKeyCombination(digit)).size(), 0);
            QCOMPARE(OpenDrawing(edit, QKeyCombination(Qt::KeypadModifier, digit)).size(), 0);
        }
        QCOMPARE(edit->text(), QStringLiteral("2971155"));
    }

    void noDrawingWithoutResult_data()
    {
        QTest::addColumn<bool>("calculateFirst");
        QTest::newRow("first opening") << false;
        QTest::newRow("opened again after a calculation") << true;
    }

    void noDrawingWithoutResult()
    {
        QFETCH(bool, calculateFirst);
        // The window is closed and opened after a result, so an earlier result must not enable the
        // drawing. Neither a click on any frame nor Alt+digit may open it.
        if (calculateFirst) {
            Calculate297x210();
            Form->close();
            Open();
        }
        auto* button = Child<QWidget>("Button1");
        button->setFocus();
        for (const PanelCase& panel : Panels) {
            QCOMPARE(OpenDrawing(Child<QWidget>(panel.Bevel), std::nullopt).size(), 0);
            QCOMPARE(OpenDrawing(button, QKeyCombination(Qt::AltModifier, panel.Key)).size(), 0);
        }
    }

    void bestMark_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        // Four setting positions, in the order of Settings.
        QTest::addColumn<QList<int>>("settings");
        QTest::addColumn<QStringList>("marked");
        // Ａ判半裁 and Ａ判４裁 tie at 91.57; the one with more pieces is best.
        QTest::newRow("297 x 210") << "297"
                                   << "210" << QList<int>{0, 0, 2, 0} << QStringList{"Bevel1"};
        // The settings of settingsUsed, under which 4/6判４裁's usage is 90.88.
        QTest::newRow("91 x 55, 4/6判４裁 at 90.88") << "91"
                                                     << "55" << QList<int>{3, 3, 3, 5} << QStringList{"Bevel3"};
        QTest::newRow("120 x 90, 91.16 over 91.14") << "120"
                                                    << "90" << QList<int>{0, 0, 2, 0} << QStringList{"Bevel3"};
        // ｷｸ判半裁 has the highest usage rate, 89.75, its pieces 56.87 %; ｷｸ判４裁's 56.96 %.
        QTest::newRow("40 x 39, gutters 10: by the pieces' own area")
            << "40"
            << "39" << QList<int>{10, 10, 2, 0} << QStringList{"Bevel5"};
        // 700 × 500 fits no sheet: no mark is shown and the no-sheet box appears.
        QTest::newRow("no sheet holds a piece") << "700"
                                                << "500" << QList<int>{0, 0, 2, 0} << QStringList{};
    }

    void bestMark()
    {
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(QList<int>, settings);
        QFETCH(QStringList, marked);
        // Before the job no panel is marked. After it, exactly the panels in marked are marked,
        // and the best label reads 最適 on every panel, whether shown or not.
        QCOMPARE(BestMarked(), QStringList());
        SetSettings({settings[0], settings[1], settings[2], settings[3]});
        Type("Edit1", height);
        Type("Edit2", width);
        QCOMPARE(Calculate(), marked.isEmpty() ? QStringList{FitsNoSheet} : QStringList());
        QCOMPARE(BestMarked(), marked);
        for (const PanelCase& panel : Panels)
            QCOMPARE(Child<QLabel>(MarkName(panel, "Best").toLatin1())->text(), QStringLiteral("最適"));
    }

    void gainMark_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QStringList>("marked");
        // Ａ判半裁 holds 20 in a grid, 22 in two blocks; Ａ判４裁 9 and 10; ｷｸ判４裁 10, 11 in two
        // blocks and 12 in three.
        QTest::newRow("120 x 90") << "120"
                                  << "90" << QStringList{"Bevel1 +2", "Bevel2 +1", "Bevel5 +2"};
        QTest::newRow("297 x 210") << "297"
                                   << "210" << QStringList{};
    }

    void gainMark()
    {
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(QStringList, marked);
        Type("Edit1", height);
        Type("Edit2", width);
        QCOMPARE(Calculate(), QStringList());
        QCOMPARE(GainMarked(), marked);
        // Ａ判半裁's tooltip gives the larger count and the gain, 22 against 20 in a grid. With no
        // gain anywhere the tooltip is empty.
        QCOMPARE(Child<QLabel>("Bevel1Gain")->toolTip().isEmpty(), marked.isEmpty());
        if (!marked.isEmpty())
            QCOMPARE(Child<QLabel>("Bevel1Gain")->toolTip(), QStringLiteral("最大面付けなら 22 面 (+2)"));
    }

    // A later job moves the marks; a calculation that fails, an implausible size too, and
    // FormShow take them away.
    void marksCleared()
    {
        // The steps: 297 × 210 marks Bevel1 best, with no gains. 120 × 90 marks Bevel3 and three
        // gains. A side of 15 is refused and leaves no marks. 120 × 90 comes again, then letters
        // are refused, leaving no marks and 4/6判４裁's count empty. Last, 120 × 90 followed by close
        // and open leaves no marks.
        Calculate297x210();
        QCOMPARE(BestMarked(), QStringList{"Bevel1"});
        QCOMPARE(GainMarked(), QStringList());
        Type("Edit1", "120");
        Type("Edit2", "90");
        QCOMPARE(Calculate(), QStringList());
        QCOMPARE(BestMarked(), QStringList{"Bevel3"});
        const QStringList gains{"Bevel1 +2", "Bevel2 +1", "Bevel5 +2"};
        QCOMPARE(GainMarked(), gains);
        Type("Edit1", "15");
        Type("Edit2", "100");
        QCOMPARE(Calculate(), QStringList{NotAJob});
        QCOMPARE(BestMarked(), QStringList());
        QCOMPARE(GainMarked(), QStringList());
        Type("Edit1", "120");
        Type("Edit2", "90");
        QCOMPARE(Calculate(), QStringList());
        QCOMPARE(BestMarked(), QStringList{"Bevel3"});
        Type("Edit1", "abc");
        QCOMPARE(Calculate(), QStringList{NotANumber});
        QCOMPARE(BestMarked(), QStringList());
        QCOMPARE(GainMarked(), QStringList());
        QCOMPARE(Child<QLabel>("Label51")->text(), QString());

        Type("Edit1", "120");
        Type("Edit2", "90");
        QCOMPARE(Calculate(), QStringList());
        QCOMPARE(GainMarked(), gains);
        Form->close();
        Open();
        QCOMPARE(BestMarked(), QStringList());
        QCOMPARE(GainMarked(), QStringList());
    }

    void marksCoverNoText_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::newRow("297 x 210") << "297"
                                   << "210";
        QTest::newRow("120 x 90, mixed layouts") << "120"
                                                 << "90";
        QTest::newRow("16 x 80, three-digit counts") << "16"
                                                     << "80";
    }

    // Every mark shown stands inside its panel's frame, on no other text of the window.
    void marksCoverNoText()
    {
        QFETCH(QString, height);
        QFETCH(QString, width);
        Type("Edit1", height);
        Type("Edit2", width);
        QCOMPARE(Calculate(), QStringList());
        // Marks are compared against other labels' full geometries, not their painted boxes, so a
        // mark may not touch even the empty part of a label's box. Each row must show at least one
        // mark.
        QList<QLabel*> marks;
        for (const PanelCase& panel : Panels)
            for (const char* mark : {"Best", "Gain"})
                if (auto* label = Child<QLabel>(MarkName(panel, mark).toLatin1()); label->isVisible()) {
                    QVERIFY(Child<QFrame>(panel.Bevel)->geometry().contains(label->geometry()));
                    marks << label;
                }
        QVERIFY(!marks.isEmpty());
        for (QLabel* mark : marks)
            for (QLabel* other : Form->findChildren<QLabel*>())
                if (other != mark && other->isVisible() && !other->text().isEmpty())
                    QVERIFY2(!mark->geometry().intersects(other->geometry()),
                             qPrintable(mark->objectName() + QStringLiteral(" on ") + other->text()));
    }

    void figuresApart_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QList<int>>("settings");
        QTest::addColumn<bool>("shown");
        // The opening settings: no gutters, trim 2, no bite.
        const QList<int> defaults{0, 0, 2, 0};
        QTest::newRow("148.5 x 105, gutters 3/3, trim 3, bite 5: 148.5 by 4")
            << "148.5"
            << "105" << QList<int>{3, 3, 3, 5} << true;
        // Each side over 15 mm but an area of 1200 mm² or less: no job, the panels stay empty.
        QTest::newRow("60.125 x 16.4, no job") << "60.125"
                                               << "16.4" << defaults << false;
        QTest::newRow("16 x 16, no job") << "16"
                                         << "16" << defaults << false;
        QTest::newRow("60.125 x 20, trim 0: 60.13 by 9, three-digit counts") << "60.125"
                                                                             << "20" << QList<int>{0, 0, 0, 0} << true;
        QTest::newRow("16 x 80: three-digit counts") << "16"
                                                     << "80" << defaults << true;
        QTest::newRow("9999 x 20") << "9999"
                                   << "20" << defaults << true;
        QTest::newRow("10000 x 20.5: 1E4") << "10000"
                                           << "20.5" << defaults << true;
        QTest::newRow("12345 x 20: 1.235E4") << "12345"
                                             << "20" << defaults << true;
    }

    // No figure touches a text beside it, at the scale the test runs at (CTest runs it at 1 and
    // at QT_SCALE_FACTOR=2). A size over MaxSheetSide is longer than any sheet.
    void figuresApart()
    {
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(QList<int>, settings);
        QFETCH(bool, shown);
        // The device pixel ratio must be 2 when QT_SCALE_FACTOR is 2 and 1 otherwise, so the
        // figures are measured at the scale the run was meant for.
        QCOMPARE(Form->devicePixelRatio(), qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2 ? 2.0 : 1.0);
        SetSettings({settings[0], settings[1], settings[2], settings[3]});
        Type("Edit1", height);
        Type("Edit2", width);
        // A job that no sheet holds shows its noughts and says so.
        const bool fitsNone = height.toDouble() > MaxSheetSide;
        // NotAJob for a row with shown false, FitsNoSheet when the height is over MaxSheetSide,
        // and no box otherwise.
        QCOMPARE(Calculate(), !shown ? QStringList{NotAJob} : fitsNone ? QStringList{FitsNoSheet} : QStringList());
        // Any non-empty result field counts as shown; a job that fits no sheet still shows its
        // noughts.
        QCOMPARE(ResultTexts() != QStringList(50, QString()), shown);
        QCOMPARE(TextsTooClose().join(QStringLiteral(", ")), QString());
    }

    // Every field holding the widest text it can, on every panel at once.
    void widestFiguresApart()
    {
        // The texts are set directly, with no calculation and so no marks, and only fields and
        // static texts are measured.
        for (const PanelCase& panel : Panels)
            for (std::size_t i = 0; i < panel.Fields.size(); ++i)
                Child<QLabel>(panel.Fields[i])->setText(QString::fromLatin1(WidestTexts[i]));
        QCOMPARE(TextsTooClose().join(QStringLiteral(", ")), QString());
    }

    void copy_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ctrl+C on 計算") << "key";
        QTest::newRow("Ctrl+C in a size field without a selection") << "field";
        QTest::newRow("context menu") << "menu";
    }

    // The job, the heads and the five sheets as the panels show them, tab-separated.
    void copy()
    {
        QFETCH(QString, how);
        Calculate297x210();
        // The clipboard is primed so that only a copy can change it. The menu route must find
        // 結果をコピー enabled as item 0 of Bevel4's menu.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        if (how == QLatin1String("menu")) {
            const auto [text, enabled] = PickFromMenu(Child<QWidget>("Bevel4"));
            QCOMPARE(text, QStringLiteral("結果をコピー"));
            QVERIFY(enabled);
        } else {
            auto* widget = Child<QWidget>(how == QLatin1String("key") ? "Button1" : "Edit2");
            widget->setFocus();
            QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), ExpectedCopy297x210());
        // Edit2 must still read 210, so Ctrl+C in a field without a selection neither typed nor
        // cut anything.
        QCOMPARE(Child<QLineEdit>("Edit2")->text(), QStringLiteral("210"));
    }

    void paper_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ctrl+M in a size field") << "key";
        QTest::newRow("context menu") << "menu";
        QTest::newRow("the drawing window's button") << "drawing";
    }

    // 用紙見積り opens on the job last calculated, its panels' counts in its table.
    void paper()
    {
        QFETCH(QString, how);
        Calculate297x210();
        // Made before any route opens the paper window. The counts 4, 4, 2, 2, 2 are each panel's
        // 297 × 210 count in Panels order, and the job line matches the drawing's first heading
        // line.
        PaperCatcher catcher;
        if (how == QLatin1String("menu")) {
            const auto [text, enabled] = PickFromMenu(Child<QWidget>("Bevel4"), 1);
            QCOMPARE(text, QStringLiteral("用紙見積り…"));
            QVERIFY(enabled);
        } else if (how == QLatin1String("key")) {
            QTest::keyClick(Child<QWidget>("Edit2"), Qt::Key_M, Qt::ControlModifier);
        } else {
            catcher.PressInDrawing();
            QTest::keyClick(Child<QWidget>("Edit2"), Qt::Key_1, Qt::AltModifier);
        }
        QCOMPARE(catcher.Counts(), (QStringList{"4", "4", "2", "2", "2"}));
        QCOMPARE(catcher.Job(), QStringLiteral("たて 297 × よこ 210 mm  ドブ 0 / 0 mm  裁ち代 2 mm  身咥 0 mm"));
        QCOMPARE(Child<QLineEdit>("Edit2")->text(), QStringLiteral("210"));
    }

    // A row of 見積り's cost table double-clicked opens the drawing of its sheet by its method:
    // over 見積り, or back in the drawing 見積り was opened from. 4/4 at 最安: each sheet's rows
    // 表裏別版, 打ち返し, くわえ返し; Ａ判半裁's 打ち返し second, its くわえ返し third.
    void drawingFromCost_data()
    {
        QTest::addColumn<bool>("fromDrawing");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("method");
        QTest::newRow("over 見積り") << false << 1 << QStringLiteral("打ち返し");
        QTest::newRow("back in the drawing") << true << 2 << QStringLiteral("くわえ返し");
        QTest::newRow("表裏別版: the whole sheet") << false << 0 << QStringLiteral("片面・表裏別版");
    }

    void drawingFromCost()
    {
        QFETCH(bool, fromDrawing);
        QFETCH(int, row);
        QFETCH(QString, method);
        Calculate297x210();
        QString shown;
        bool mirrored = false;
        bool asked = false;
        bool paperSeen = false;
        // One tick handler walks through both routes. Over 見積り: Ctrl+M opens the paper window, the
        // row's double-click is queued, the drawing it opens is read and rejected, and then the
        // paper window, with shown no longer empty, is rejected. In the drawing: Alt+1 opens the
        // drawing, which queues the ButtonPaper click, and the double-click in 見積り brings the
        // result back to a drawing that is read and rejected.
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* paper = qobject_cast<TPaperDialog*>(modal)) {
                if (!asked) {
                    asked = true;
                    paperSeen = true;
                    auto* table = paper->findChild<QTableWidget*>(QStringLiteral("CostTable"));
                    // Queued, so the drawing the double-click opens runs its loop outside this
                    // timer event.
                    QMetaObject::invokeMethod(
                        table, [table, row] { emit table->cellDoubleClicked(row, 0); }, Qt::QueuedConnection);
                } else if (!shown.isEmpty()) {
                    paper->reject();
                }
            } else if (auto* drawing = qobject_cast<TLayoutDialog*>(modal)) {
                // The first tick on the drawing queues its ButtonPaper click once. paperSeen is
                // set at that point, so later ticks on this drawing, with asked still false,
                // return and wait for 見積り.
                if (fromDrawing && !paperSeen) {
                    if (!asked)
                        QMetaObject::invokeMethod(drawing->findChild<QPushButton*>(QStringLiteral("ButtonPaper")),
                                                  &QPushButton::click, Qt::QueuedConnection);
                    paperSeen = true;
                    return;
                }
                if (!asked)
                    return;
                // The checked method's radio button gives the text to compare with method.
                for (const MethodView& view : MethodViews())
                    if (drawing->findChild<QRadioButton*>(view.Button)->isChecked())
                        shown = view.Text;
                // A mirror is expected for rows 1 and 2, and none for 表裏別版 at row 0.
                mirrored = drawing->Picture().Mirror.has_value();
                drawing->reject();
            }
        });
        timer.start();
        if (fromDrawing)
            QTest::keyClick(Child<QWidget>("Edit2"), Qt::Key_1, Qt::AltModifier);
        else
            QTest::keyClick(Child<QWidget>("Edit2"), Qt::Key_M, Qt::ControlModifier);
        // Stopped once the key press returns, with every window closed.
        timer.stop();
        QCOMPARE(shown, method);
        QCOMPARE(mirrored, row != 0);
    }

    // Before a result there is no job to estimate: the item is off and the key opens nothing.
    void noPaperWithoutResult()
    {
        PaperCatcher catcher;
        // Item 1 of Bevel4's menu shows 用紙見積り… but disabled, and Ctrl+M in Edit1 opens no paper
        // window.
        const auto [text, enabled] = PickFromMenu(Child<QWidget>("Bevel4"), 1);
        QCOMPARE(text, QStringLiteral("用紙見積り…"));
        QVERIFY(!enabled);
        QTest::keyClick(Child<QWidget>("Edit1"), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(catcher.Counts(), QStringList());
    }

    // With a selection in a size field, Ctrl+C copies the selection as ever.
    void copySelectedText()
    {
        Calculate297x210();
        auto* edit = Child<QLineEdit>("Edit1");
        edit->setFocus();
        // The selection from index 1, length 2, of "297" is "97"; the window's copy of results
        // must not take over.
        edit->setSelection(1, 2);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("97"));
    }

    // Before a result, and after FormShow, there is nothing to copy.
    void copyNothing()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // With no result, Ctrl+C on 計算 and the disabled menu item both leave the primed text in
        // place.
        QTest::keyClick(Child<QWidget>("Button1"), Qt::Key_C, Qt::ControlModifier);
        const auto [text, enabled] = PickFromMenu(Child<QWidget>("Bevel1"));
        QCOMPARE(text, QStringLiteral("結果をコピー"));
        QVERIFY(!enabled);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }

    // The figures as the panels show them, with the locale's separator, and the sizes too.
    void copyFollowsTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Type("Edit1", "30");
        Type("Edit2", "40,5");
        QCOMPARE(Calculate(), QStringList());
        QTest::keyClick(Child<QWidget>("Button1"), Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0),
                 QStringLiteral("たて\t30\tよこ\t40,5\tドブ（たて）\t0\tドブ（よこ）\t0\t裁ち代\t2\t身咥\t0"));
        QCOMPARE(lines.value(2), QStringLiteral("Ａ判半裁\t210\t18\t14,5\t93,65\t618\t426\t15\t14\t40,5\t30\t93,65"));
        QCOMPARE(lines.size(), 8);  // seven lines, each ended
    }

    // The keys with Ctrl or Alt that the manual page lists for the work window are the window's
    // own: its shortcuts, and Ctrl+C, which it takes from any control.
    void keysInTheManual()
    {
        Open();
        // TAVRINO_PROGRAM_PAGE is the manual page's path, passed in by the build. The section runs
        // from its heading to the next line that starts with #.
        QFile page(QStringLiteral(TAVRINO_PROGRAM_PAGE));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(page.readAll());
        const qsizetype start = text.indexOf(QStringLiteral("## Keys of the work window"));
        QVERIFY(start >= 0);
        const QString section = text.mid(start, text.indexOf(QStringLiteral("\n#"), start + 1) - start);
        QStringList listed;
        // Matches whole lines such as *Ctrl+C*, or a range such as *Alt+1* to *Alt+5*. Group 1 is
        // the first key, and group 2 the last key of a range.
        static const QRegularExpression entry(
            QStringLiteral("^\\*((?:Ctrl|Alt)\\+.)\\*(?: to \\*(?:Ctrl|Alt)\\+(.)\\*)?$"),
            QRegularExpression::MultilineOption);
        for (const QRegularExpressionMatch& match : entry.globalMatch(section)) {
            const QString first = match.captured(1);
            const QChar last = match.captured(2).isEmpty() ? first.back() : match.captured(2).front();
            // A range is expanded one character at a time: *Alt+1* to *Alt+5* gives Alt+1, Alt+2,
            // Alt+3, Alt+4 and Alt+5.
            for (QChar key = first.back(); key <= last; key = QChar(key.unicode() + 1))
                listed << first.chopped(1) + key;
        }
        // The standard Copy sequence stands for Ctrl+C. Portable text spells the window's
        // shortcuts and actions the way the page spells them, for example Ctrl+M and Alt+1.
        QStringList own{QKeySequence(QKeySequence::Copy).toString(QKeySequence::PortableText)};
        for (const QShortcut* shortcut : Form->findChildren<QShortcut*>())
            own << shortcut->key().toString(QKeySequence::PortableText);
        for (const QAction* action : Form->actions())
            own << action->shortcut().toString(QKeySequence::PortableText);
        // Both lists are sorted, so the page's order does not matter, while a key listed twice on
        // either side still counts.
        listed.sort();
        own.sort();
        QCOMPARE(listed, own);
    }

    void closes_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("閉じる") << false;
        QTest::newRow("Escape") << true;
    }

    void closes()
    {
        QFETCH(bool, byEscape);
        // Escape goes to whichever control holds the focus, which is Edit1 in a fresh window;
        // either route must hide the window.
        if (byEscape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(Child<QPushButton>("Button2"), Qt::LeftButton);
        QVERIFY(!Form->isVisible());
    }
};

// QTEST_MAIN builds the application object and runs every private slot in turn. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(Unit3Test)
#include "unit3_test.moc"
