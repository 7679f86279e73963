// The work window over press sheet lists of other lengths than the standard five: a grid of
// panels of three columns, the inputs in the first cell, every text apart from every other and
// every panel opening its own drawing by a click and by its Alt key.
#include "shopsheets.h"
#include "layoutcatcher.h"
#include "paintedtext.h"

#include "widgets/fonts.h"
#include "tests/widgets/messagecatcher.h"
#include "files/shopfile.h"
#include "ui/SheetsDialog.h"
#include "ui/Unit3.h"
#include "widgets/updownbox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>
#include <tuple>

using namespace tavrino;

namespace {

// The column of 用紙の設定's table headed `head`.
int ColumnHeaded(const QTableWidget& table, const QString& head)
{
    for (int column = 0; column < table.columnCount(); ++column)
        if (table.horizontalHeaderItem(column)->text() == head)
            return column;
    qFatal("no column %s", qPrintable(head));
}

Catalogue First(std::size_t count)
{
    return {ShopSheets.begin(), ShopSheets.begin() + qsizetype(count)};
}

// The drawing keys in the list's order, as a user presses them with Alt.
constexpr Qt::Key ListKeys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,     Qt::Key_6,
                                   Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0, Qt::Key_Minus, Qt::Key_AsciiCircum};

}  // namespace

class CatalogueTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm3> Form;

    template <class T>
    T* Child(const QString& name) const
    {
        T* child = Form->findChild<T*>(name);
        if (!child)
            qFatal("the work window has no %s", qPrintable(name));
        return child;
    }

    void Open(std::size_t count)
    {
        Form = std::make_unique<TForm3>(nullptr, First(count));
        Form->show();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    }

    // The job calculated, with the messages it is to say: none by default.
    void Calculate(const QString& height, const QString& width, const QStringList& said = {})
    {
        for (const auto& [edit, text] : {std::pair{"Edit1", height}, std::pair{"Edit2", width}}) {
            auto* field = Child<QLineEdit>(QString::fromLatin1(edit));
            field->clear();
            QTest::keyClicks(field, text);
        }
        MessageCatcher catcher;
        QTest::mouseClick(Child<QWidget>(QStringLiteral("Button1")), Qt::LeftButton);
        QStringList texts;
        for (const ShownMessage& message : catcher.Messages())
            texts << message.Text;
        QCOMPARE(texts, said);
    }

    // The list in use, as 用紙の設定 shows it: opened and accepted as it stands.
    Catalogue ListInUse() const
    {
        Catalogue shown;
        QTimer::singleShot(0, [&shown] {
            auto* dialog = qobject_cast<TSheetsDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->accept();
            shown = dialog->Sheets();
        });
        Form->EditSheets();
        return shown;
    }

    QFrame* Bevel(std::size_t sheet) const { return Child<QFrame>(QStringLiteral("Bevel%1").arg(sheet + 1)); }

    // Texts less than a blank apart or overlapping, and figures painted beyond their field or
    // their panel's frame.
    QStringList TextsTooClose() const
    {
        struct Painted {
            QString Name;
            QRectF Box;
            bool Figure = false;
        };
        QList<Painted> texts;
        for (const QLabel* label : Form->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            const bool figure = label->objectName().startsWith(QLatin1String("Sheet"));
            texts << Painted{label->objectName().isEmpty() ? label->text() : label->objectName(), PaintedText(*label),
                             figure};
        }
        const double blank = QFontMetricsF(Form->font()).horizontalAdvance(QLatin1Char(' '));
        QStringList close;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const Painted& a = texts[i];
            if (a.Figure) {
                const QLabel* field = Child<QLabel>(a.Name);
                const int sheet = QRegularExpression(QStringLiteral("^Sheet(\\d+)")).match(a.Name).captured(1).toInt();
                if (!QRectF(field->geometry()).contains(a.Box) ||
                    !QRectF(Bevel(std::size_t(sheet - 1))->geometry()).contains(a.Box))
                    close << a.Name + QStringLiteral(" beyond its field");
            }
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                const Painted& b = texts[j];
                const QRectF apart = a.Figure || b.Figure ? a.Box.adjusted(-blank, 0, blank, 0) : a.Box;
                if (apart.intersects(b.Box))
                    close << a.Name + QStringLiteral(" by ") + b.Name;
            }
        }
        return close;
    }

private slots:
    void initTestCase()
    {
        RegisterFontSubstitutions();
        QLocale::setDefault(QLocale::c());
    }

    void cleanup() { Form.reset(); }

    void panelsInAGridOfThree_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        for (const auto& [count, columns, rows] : {std::tuple{1, 2, 1}, {2, 3, 1}, {5, 3, 2}, {7, 3, 3}, {12, 3, 5}})
            QTest::addRow("%d sheets", count) << count << columns << rows;
    }

    // The inputs hold the first cell; the panels follow row by row in the list's order, none on
    // another, all inside the window, which is no larger than they need.
    void panelsInAGridOfThree()
    {
        QFETCH(int, count);
        QFETCH(int, columns);
        QFETCH(int, rows);
        Open(std::size_t(count));
        QVERIFY(!Form->findChild<QFrame*>(QStringLiteral("Bevel%1").arg(count + 1)));
        const QRect inputs = Child<QWidget>(QStringLiteral("Button2"))
                                 ->geometry()
                                 .united(Child<QWidget>(QStringLiteral("Edit2"))->geometry());
        QRect all = inputs;
        QSet<int> lefts;
        QSet<int> tops;
        for (std::size_t s = 0; s < std::size_t(count); ++s) {
            const QRect frame = Bevel(s)->geometry();
            QVERIFY2(!frame.intersects(inputs), qPrintable(Bevel(s)->objectName()));
            for (std::size_t t = 0; t < s; ++t)
                QVERIFY2(!frame.intersects(Bevel(t)->geometry()), qPrintable(Bevel(s)->objectName()));
            if (s > 0) {
                const QRect before = Bevel(s - 1)->geometry();
                QVERIFY(frame.top() > before.top() || (frame.top() == before.top() && frame.left() > before.left()));
            }
            lefts << frame.left();
            tops << frame.top();
            all = all.united(frame);
        }
        QCOMPARE(lefts.size() + (count < 3 ? 1 : 0), columns);  // the inputs' column besides
        QCOMPARE(tops.size(), rows);
        // They stand on one area, which the window shows whole where the screen's available area
        // holds it, and scrolls inside the area where not.
        const auto* area = Child<QWidget>(QStringLiteral("WorkArea"));
        QVERIFY(QRect(QPoint(), area->size()).contains(all));
        QVERIFY(area->width() - all.right() <= 2);
        QVERIFY(area->height() - all.bottom() <= 2);
        const QSize room = Form->screen()->availableGeometry().size();
        if (area->width() <= room.width() && area->height() <= room.height())
            QCOMPARE(Form->size(), area->size());
        else
            QVERIFY(Form->width() <= room.width() && Form->height() <= room.height());
    }

    void textsApart_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        for (const int count : {1, 2, 5, 7, 12}) {
            QTest::addRow("%d sheets, the most pieces", count) << count << "16"
                                                               << "75.1";
            QTest::addRow("%d sheets, the longest lengths", count) << count << "3.402e38"
                                                                   << "3.402e38";
            QTest::addRow("%d sheets, 91 x 55", count) << count << "91"
                                                       << "55";
            QTest::addRow("%d sheets, 297 x 210", count) << count << "297"
                                                         << "210";
        }
    }

    // Four-digit sides, long captions and the widest figures of these sheets stand apart.
    void textsApart()
    {
        QFETCH(int, count);
        QFETCH(QString, height);
        QFETCH(QString, width);
        Open(std::size_t(count));
        QVERIFY2(TextsTooClose().isEmpty(), qPrintable(TextsTooClose().join(QStringLiteral(", "))));
        // Pieces as long as a float can be fit no sheet, which the window says.
        const bool fitsNone = height.toDouble() > MaxSheetSide;
        Calculate(height, width, fitsNone ? QStringList{QStringLiteral("どの用紙にも入りません")} : QStringList());
        QVERIFY(!Child<QLabel>(QStringLiteral("Sheet1Count"))->text().isEmpty());
        QVERIFY2(TextsTooClose().isEmpty(), qPrintable(TextsTooClose().join(QStringLiteral(", "))));
    }

    void everyPanelOpensItsDrawing_data()
    {
        QTest::addColumn<int>("count");
        for (const int count : {1, 2, 5, 7, 12})
            QTest::addRow("%d sheets", count) << count;
    }

    // A click on each panel, and Alt with the keys of the top row in the list's order, open the
    // drawing of that panel's own sheet.
    void everyPanelOpensItsDrawing()
    {
        QFETCH(int, count);
        Open(std::size_t(count));
        Calculate(QStringLiteral("91"), QStringLiteral("55"));
        for (std::size_t s = 0; s < std::size_t(count); ++s) {
            const SheetSpec& sheet = ShopSheets[s];
            const QString head = QStringLiteral("%1 %2 x %3 mm  格子配置")
                                     .arg(QString::fromStdString(sheet.Caption))
                                     .arg(sheet.LongSide)
                                     .arg(sheet.ShortSide);
            for (const bool byKey : {false, true}) {
                // The offscreen platform leaves the closed drawing the active window.
                QApplication::setActiveWindow(Form.get());
                auto* edit = Child<QLineEdit>(QStringLiteral("Edit1"));
                edit->setFocus();
                LayoutCatcher catcher;
                if (byKey)
                    QTest::keyClick(edit, ListKeys[s], Qt::AltModifier);
                else
                    QTest::mouseClick(Bevel(s), Qt::LeftButton, {}, QPoint(Bevel(s)->width() / 2, 3));
                QVERIFY2(catcher.Shown().size() == 1,
                         qPrintable(QStringLiteral("sheet %1 by %2").arg(s + 1).arg(byKey ? "key" : "click")));
                QCOMPARE(catcher.Shown().front().Heading.value(1), head);
            }
            QCOMPARE(Child<QLabel>(QStringLiteral("Bevel%1Key").arg(s + 1))->text(),
                     QKeySequence(Qt::ALT | ListKeys[s]).toString(QKeySequence::NativeText));
        }
    }

    // A list set while the window shows lays its panels anew, clears the figures and sizes the
    // window to it; the standard five come back to their designed places.
    void listChangedInPlace()
    {
        Form = std::make_unique<TForm3>();
        Form->show();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
        Calculate(QStringLiteral("297"), QStringLiteral("210"));
        QCOMPARE(Child<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("4"));
        Form->SetSheets(First(3));
        QVERIFY(!Form->findChild<QLabel*>(QStringLiteral("Label4")));
        QCOMPARE(Child<QLabel>(QStringLiteral("Sheet3Count"))->text(), QString());
        QVERIFY(!Form->findChild<QFrame*>(QStringLiteral("Bevel4")));
        TForm3 fresh(nullptr, First(3));
        fresh.show();
        QCOMPARE(Form->size(), fresh.size());
        Calculate(QStringLiteral("297"), QStringLiteral("210"));
        const JobInput job{.PieceHeight = 297, .PieceWidth = 210};
        const JobReport report = ReportSheets(job, EvaluateSheets(job, First(3)), ".");
        for (std::size_t s = 0; s < 3; ++s)
            QCOMPARE(Child<QLabel>(QStringLiteral("Sheet%1Count").arg(s + 1))->text(),
                     QString::fromStdString(report[s].Count));
        Form->SetSheets(SheetCatalogue);
        QCOMPARE(Form->size(), QSize(609, 386));
        QCOMPARE(Child<QFrame>(QStringLiteral("Bevel3"))->geometry(), QRect(0, 188, 197, 193));
        QCOMPARE(Child<QLabel>(QStringLiteral("Label4"))->text(), QString());
    }

    // The shop's file gives the list in use; 用紙の設定 writes the list changed back into it.
    void shopFileInUse()
    {
        QTemporaryDir folder;
        const std::filesystem::path path = folder.filePath(QStringLiteral("tavrino-shop.INI")).toStdString();
        const Catalogue three{{"四六判半裁", 788, 545, {0, 2}, 12}, ShopSheets[1], ShopSheets[2]};
        const Tariffs prices{std::nullopt, Tariff{2400, 6500, 820, 2000}, Tariff{3000, 7000, 900, 0}};
        WriteShopFile(path, three, prices, GutterRule::AfterEach);
        Form = std::make_unique<TForm3>();
        Form->UseShopFile(path);
        QCOMPARE(ListInUse(), three);
        Form->show();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
        Calculate(QStringLiteral("91"), QStringLiteral("55"));
        const JobInput job{.PieceHeight = 91, .PieceWidth = 55};
        const JobReport report = ReportSheets(job, EvaluateSheets(job, three), ".");
        QCOMPARE(Child<QLabel>(QStringLiteral("Sheet1Count"))->text(), QString::fromStdString(report[0].Count));
        // The 12 mm gripper margin: 545 − (2 + 12) + 0.
        QCOMPARE(Child<QLabel>(QStringLiteral("Sheet1EffectiveShort"))->text(), QStringLiteral("531"));

        // Removing the first sheet in 用紙の設定 and OK: the tariffs shown go with their sheets.
        QStringList shown;
        QTimer::singleShot(0, [&shown] {
            auto* dialog = qobject_cast<TSheetsDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("SheetTable"));
            const int plates = ColumnHeaded(*table, QStringLiteral("版代"));
            for (int row = 0; row < table->rowCount(); ++row)
                shown << table->item(row, plates)->text();
            table->selectRow(0);
            dialog->findChild<QPushButton*>(QStringLiteral("RemoveButton"))->click();
            dialog->accept();
        });
        Form->EditSheets();
        QCOMPARE(shown, (QStringList{"", "2400", "3000"}));
        const Catalogue two{three[1], three[2]};
        QCOMPARE(ListInUse(), two);
        QCOMPARE(ReadShopFile(path).Sheets, two);
        QCOMPARE(ReadShopFile(path).Prices, (Tariffs{prices[1], prices[2]}));

        // A price changed alone changes the file, and leaves the sheets and their result.
        Calculate(QStringLiteral("91"), QStringLiteral("55"));
        const QString count = Child<QLabel>(QStringLiteral("Sheet1Count"))->text();
        QVERIFY(!count.isEmpty());
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<TSheetsDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("SheetTable"));
            table->item(1, ColumnHeaded(*table, QStringLiteral("断裁代")))->setText(QStringLiteral("1500"));
            dialog->accept();
        });
        Form->EditSheets();
        QCOMPARE(ListInUse(), two);
        QCOMPARE(ReadShopFile(path).Prices, (Tariffs{prices[1], Tariff{3000, 7000, 900, 1500}}));
        QCOMPARE(Child<QLabel>(QStringLiteral("Sheet1Count"))->text(), count);
        QVERIFY(!Form->findChild<QFrame*>(QStringLiteral("Bevel3")));
    }

    // The check box of 用紙の設定 is the shop's rule of the gutters: shown as the file has it, kept
    // in the file, and the job shown counted anew; A4 with 3 mm gutters and trim on Ａ判半裁 holds
    // 2 by the system's rule, 4 with the gutters only between pieces.
    void guttersBetweenInUse()
    {
        QTemporaryDir folder;
        const std::filesystem::path path = folder.filePath(QStringLiteral("tavrino-shop.INI")).toStdString();
        WriteShopFile(path, SheetCatalogue, {}, GutterRule::AfterEach);
        Form = std::make_unique<TForm3>();
        Form->UseShopFile(path);
        Form->show();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
        for (const auto& [name, position] : {std::pair{"UpDown1", 3}, std::pair{"UpDown2", 3}, std::pair{"UpDown3", 3}})
            Child<UpDown>(QString::fromLatin1(name))->setPosition(position);
        Calculate(QStringLiteral("297"), QStringLiteral("210"));
        auto* count = Child<QLabel>(QStringLiteral("Label4"));
        QCOMPARE(count->text(), QStringLiteral("2"));
        QCOMPARE(count->toolTip(), QStringLiteral("面付け: ドブは端の片の後ろにも取る"));

        const auto choose = [this](bool between, bool& shown) {
            QTimer::singleShot(0, [between, &shown] {
                auto* dialog = qobject_cast<TSheetsDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("GuttersBetween"));
                QVERIFY(box);
                shown = box->isChecked();
                box->setChecked(between);
                dialog->accept();
            });
            Form->EditSheets();
        };
        bool shown = true;
        choose(true, shown);
        QVERIFY(!shown);
        QCOMPARE(ReadShopFile(path).Gutters, GutterRule::Between);
        QCOMPARE(count->text(), QStringLiteral("4"));
        QCOMPARE(count->toolTip(),
                 QStringLiteral("面付け: ドブは片と片の間だけに取る"));

        choose(false, shown);
        QVERIFY(shown);
        QCOMPARE(ReadShopFile(path).Gutters, GutterRule::AfterEach);
        QCOMPARE(count->text(), QStringLiteral("2"));
    }

    // A file with a wrong line: the standard five, the line told once the window shows, and the
    // file left for its writer to mend.
    void wrongShopFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("tavrino-shop.INI"));
        const QByteArray wrong = "[Sheet1]\nCaption=A\nLong=788\nShort=5450\n";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(wrong);
        }
        Form = std::make_unique<TForm3>();
        Form->UseShopFile(path.toStdString());
        QCOMPARE(ListInUse(), SheetCatalogue);
        MessageCatcher catcher;
        Form->show();
        QTRY_COMPARE(catcher.Messages().size(), 1);
        QCOMPARE(catcher.Messages().front().Text,
                 QStringLiteral(
                     "tavrino-shop.INI の 4 行目 (Short): 短辺は 1 から 2000 までの整数 (mm) で入れましょう。\n"
                     "直すまで標準の用紙で計算します。"));
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<TSheetsDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QTableWidget*>(QStringLiteral("SheetTable"))->selectRow(0);
            dialog->findChild<QPushButton*>(QStringLiteral("RemoveButton"))->click();
            dialog->accept();
        });
        Form->EditSheets();
        QCOMPARE(ListInUse().size(), std::size_t(4));
        QTRY_COMPARE(catcher.Messages().size(), 2);
        QCOMPARE(catcher.Messages().back().Text, QStringLiteral("tavrino-shop.INI に書き込めません"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), wrong);
    }

    // A file that is there but cannot be read, or is not the list's: the standard five, and the
    // window says why once it shows.
    void unreadableShopFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString unreadable = QStringLiteral("tavrino-shop.INI を読めません。\n直すまで標準の用紙で計算します。");
        for (const char* kind : {"directory", "fifo", "loop", "zero", "no permission"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << unreadable;
        QTest::newRow("Shift-JIS") << QStringLiteral("Shift-JIS")
                                   << QStringLiteral("tavrino-shop.INI の 2 行目: UTF-8 の文字ではありません。\n"
                                                     "直すまで標準の用紙で計算します。");
        QTest::newRow("twice") << QStringLiteral("twice")
                               << QStringLiteral("tavrino-shop.INI の 5 行目: [Sheet1] が二度あります。\n"
                                                 "直すまで標準の用紙で計算します。");
    }

    void unreadableShopFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const std::filesystem::path path = folder.filePath(QStringLiteral("tavrino-shop.INI")).toStdString();
        const auto write = [&path](const QByteArray& text) {
            QFile file(QString::fromStdString(path.string()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        };
        if (kind == QLatin1String("directory")) {
            std::filesystem::create_directory(path);
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(mkfifo(path.c_str(), 0600), 0);
        } else if (kind == QLatin1String("loop")) {
            std::filesystem::create_symlink(path, path);
        } else if (kind == QLatin1String("zero")) {
            std::filesystem::create_symlink("/dev/zero", path);
        } else if (kind == QLatin1String("no permission")) {
            if (geteuid() == 0)
                QSKIP("root reads a file of mode 000");
            write("[Sheet1]\nCaption=A\nLong=788\nShort=545\n");
            std::filesystem::permissions(path, std::filesystem::perms::none);
        } else if (kind == QLatin1String("Shift-JIS")) {
            write("[Sheet1]\nCaption=\x8el\x98Z\x94\xbb\nLong=788\nShort=545\n");
        } else {
            write("[Sheet1]\nCaption=A\nLong=788\nShort=545\n[Sheet1]\nCaption=B\nLong=788\nShort=545\n");
        }
        Form = std::make_unique<TForm3>();
        Form->UseShopFile(path);
        QCOMPARE(ListInUse(), SheetCatalogue);
        MessageCatcher catcher;
        Form->show();
        QTRY_COMPARE(catcher.Messages().size(), 1);
        QCOMPARE(catcher.Messages().front().Text, message);
    }

    // The copy lists the job's sheets, each under its own caption.
    void copyListsEverySheet()
    {
        Open(7);
        Calculate(QStringLiteral("297"), QStringLiteral("210"));
        QTest::keyClick(Form.get(), Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2 + 7);
        for (std::size_t s = 0; s < 7; ++s) {
            QVERIFY(
                lines[qsizetype(2 + s)].startsWith(QString::fromStdString(ShopSheets[s].Caption) + QLatin1Char('\t')));
            QCOMPARE(lines[qsizetype(2 + s)].section(QLatin1Char('\t'), 1, 1),
                     Child<QLabel>(QStringLiteral("Sheet%1Count").arg(s + 1))->text());
        }
    }
};

QTEST_MAIN(CatalogueTest)
#include "catalogue_test.moc"
