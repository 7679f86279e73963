// The gang window on its own: rows pasted from a spreadsheet and planned, the worked case's
// figures, rows refused with their fault, the table kept in the profile file, the copy, the
// pages printed and the drawing's colours.
#include "ui/GangDialog.h"
#include "ui/GangPainter.h"
#include "ui/Unit3.h"

#include "files/profilefile.h"
#include "tests/pdf/testpdf.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

using namespace tavrino;

namespace {

// 菊全 and a shop's tariff: 版代 2,400, 基本料金 6,500, 通し料金 820 a colour, no cutting.
const Catalogue Kiku{{"菊全", 939, 636, {1, 1}}};
const Tariffs KikuTariff{Tariff{2400, 6500, 820, 0}};

QString CellText(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

void Paste(TGangDialog& dialog, const QString& rows)
{
    QApplication::clipboard()->setText(rows);
    dialog.findChild<QPushButton*>(QStringLiteral("PasteButton"))->click();
}

// The number of pages pdfinfo finds in the file.
int PdfPages(const QString& path)
{
    const std::string command = "pdfinfo '" + path.toStdString() + "' | sed -n 's/^Pages: *//p'";
    FILE* pipe = popen(command.c_str(), "r");
    int pages = -1;
    if (pipe && std::fscanf(pipe, "%d", &pages) != 1)
        pages = -1;
    if (pipe)
        pclose(pipe);
    return pages;
}

}  // namespace

class GangDialogTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Scratch;

    std::filesystem::path Profile() const { return std::filesystem::path(Scratch.path().toStdString()) / "tavrino.INI"; }

private slots:
    void init() { std::filesystem::remove(Profile()); }

    // X and Y, A4 10,000 each at 4/0 on 菊全, pasted as two rows of a spreadsheet: one template
    // of 4 + 4, 4 plates and 2,500 press sheets against 8 plates apart, proven.
    void workedCasePlanned()
    {
        TGangDialog dialog(Profile());
        dialog.ShowSettings(JobInput{}, Kiku, KikuTariff);
        Paste(dialog, QStringLiteral("X\t297\t210\t10000\t0%\t+10%\t1\t4/0\r\nY\t297\t210\t10000\n"));
        auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("ItemsTable"));
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(CellText(table, 1, 0), QStringLiteral("Y"));
        QCOMPARE(CellText(table, 1, 4), QString());
        dialog.findChild<QPushButton*>(QStringLiteral("SolveButton"))->click();
        QVERIFY(dialog.Plan());
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("ProblemLabel"))->text(), QString());
        auto* forms = dialog.findChild<QListWidget*>(QStringLiteral("FormsList"));
        QCOMPARE(forms->count(), 1);
        QCOMPARE(forms->item(0)->text(), QStringLiteral("版 1  菊全  片面  4/0  通し 2,500 枚"));
        auto* outcome = dialog.findChild<QTableWidget*>(QStringLiteral("OutcomeTable"));
        QCOMPARE(outcome->rowCount(), 2);
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(CellText(outcome, row, 1), QStringLiteral("10,000"));
            QCOMPARE(CellText(outcome, row, 2), QStringLiteral("10,000"));
            QCOMPARE(CellText(outcome, row, 3), QStringLiteral("0"));
        }
        // Plates and base 4 × 2,400 + 4 × 6,500 once, not twice.
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("SummaryLabel"))->text(),
                 QStringLiteral("版 4 枚  通し 2,500 枚  42,160 円    単独: 版 8 枚  通し 2,500 枚  77,760 円  "
                                "(35,600 円安い)"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("BoundLabel"))->text(),
                 QStringLiteral("下限 42,160 円  最適（証明済み）"));

        // The copy is the command's TSV: the template's line first.
        dialog.findChild<QPushButton*>(QStringLiteral("CopyButton"))->click();
        QVERIFY2(QApplication::clipboard()->text().startsWith(QStringLiteral("form\t1\t菊全\t")),
                 qPrintable(QApplication::clipboard()->text()));

        // A page a template.
        const QString pdf = Scratch.filePath(QStringLiteral("plan.pdf"));
        {
            QPdfWriter writer(pdf);
            dialog.PaintPages(writer);
        }
        QCOMPARE(PdfPages(pdf), 1);

        // No item has a PDF to lay.
        QCOMPARE(dialog.ExportPdfs(Scratch.filePath(QStringLiteral("plates.pdf"))),
                 QStringLiteral("面付けする PDF がありません。品目の PDF の欄にファイルを入れましょう。"));
        QVERIFY(!QFile::exists(Scratch.filePath(QStringLiteral("plates-1.pdf"))));
    }

    // An item's PDF where its pieces lie; the file named as the PDF itself refused.
    void platesOfItemsPdfs()
    {
        const QString card = Scratch.filePath(QStringLiteral("x-1.pdf"));
        tavrino::test::WriteTestCard({297, 210, 3}, card.toStdString());
        TGangDialog dialog(Profile());
        dialog.ShowSettings(JobInput{}, Kiku, KikuTariff);
        Paste(dialog, QStringLiteral("X\t297\t210\t10000\t0%\t+10%\t1\t4/0\t") + card +
                          QStringLiteral("\nY\t297\t210\t10000\n"));
        dialog.findChild<QPushButton*>(QStringLiteral("SolveButton"))->click();
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("ImposeButton"))->isEnabled());
        QCOMPARE(dialog.ExportPdfs(Scratch.filePath(QStringLiteral("x.pdf"))),
                 QStringLiteral("面付けPDFを作れません。\n--impose: ") + card + QStringLiteral(" is the PDF of X"));
        QCOMPARE(dialog.ExportPdfs(Scratch.filePath(QStringLiteral("ok.pdf"))),
                 QStringLiteral("面付けPDFを書きました。\n面付け    ") + Scratch.filePath(QStringLiteral("ok-1.pdf")));
        QCOMPARE(PdfPages(Scratch.filePath(QStringLiteral("ok-1.pdf"))), 1);
    }

    // A row that is not an item names itself and its fault, and nothing is planned.
    void badRowsNamed()
    {
        const struct {
            QString Rows;
            QString Problem;
        } cases[] = {
            {QStringLiteral("A\t91\t55\t1000\nB\tabc\t55\t1000\n"), QStringLiteral("2 行目: height is not a number")},
            {QStringLiteral("A\t91\t\t1000\n"), QStringLiteral("1 行目: よこ (mm) が空です")},
            {QStringLiteral("名 刺\t91\t55\t1000\n"), QStringLiteral("1 行目: 品名 に空白は入れられません")},
            {QStringLiteral("A\t91\t55\t1000\nA\t100\t50\t500\n"), QStringLiteral("2 行目: 品名 A が二度あります")},
            {QStringLiteral("A\t91\t55\t1000\t-5%\n"), QStringLiteral("1 行目: MAX is missing after MIN")},
            {QString(), QStringLiteral("品目を入れましょう。")},
        };
        for (const auto& c : cases) {
            TGangDialog dialog(Profile());
            dialog.ShowSettings(JobInput{}, Kiku, KikuTariff);
            Paste(dialog, c.Rows);
            dialog.findChild<QPushButton*>(QStringLiteral("SolveButton"))->click();
            QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("ProblemLabel"))->text(), c.Problem);
            QVERIFY(!dialog.Plan());
            QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("CopyButton"))->isEnabled());
        }
    }

    // The rows as they stood at closing, back in the next run's window; added and removed rows too.
    void tableKeptBetweenRuns()
    {
        {
            TGangDialog dialog(Profile());
            Paste(dialog, QStringLiteral("A\t91\t55\t1000\nB\t100\t148\t500\t400\t*\t0\t4/4\tb.pdf\nC\t10\t10\t1\n"));
            auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("ItemsTable"));
            table->setCurrentCell(2, 0);
            dialog.findChild<QPushButton*>(QStringLiteral("RemoveButton"))->click();
            dialog.findChild<QPushButton*>(QStringLiteral("AddButton"))->click();
            table->item(2, 0)->setText(QStringLiteral("名刺"));
            dialog.accept();
        }
        const ProfileFile file(Profile());
        QCOMPARE(file.ReadInteger("Gang", "Items", -1), 3);
        QCOMPARE(QString::fromStdString(file.ReadString("Gang", "Item2", "")),
                 QStringLiteral("B\t100\t148\t500\t400\t*\t0\t4/4\tb.pdf"));
        TGangDialog again(Profile());
        auto* table = again.findChild<QTableWidget*>(QStringLiteral("ItemsTable"));
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(CellText(table, 0, 3), QStringLiteral("1000"));
        QCOMPARE(CellText(table, 1, 8), QStringLiteral("b.pdf"));
        // The added row with the new row's starting cells.
        const QStringList added{QStringLiteral("名刺"), {}, {}, {}, QStringLiteral("0%"), QStringLiteral("+10%"),
                                QStringLiteral("1"), QStringLiteral("4/0"), {}};
        for (int c = 0; c < added.size(); ++c)
            QCOMPARE(CellText(table, 2, c), added[c]);
    }

    // Each item's pieces in a colour of its own, up to the most a gang takes.
    void itemsDrawnInColoursOfTheirOwn()
    {
        std::set<QRgb> colours;
        for (std::size_t i = 0; i < MaxGangItems; ++i)
            colours.insert(ItemColour(i).rgb());
        QCOMPARE(colours.size(), MaxGangItems);

        const SheetSpec sheet{"S", 600, 400, {}, 10};
        GangForm form;
        form.Pieces = {{0, {50, 50, 200, 100}, false}, {1, {300, 50, 100, 200}, true}};
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            PaintGangForm(painter, QRectF(0, 0, 600, 400), sheet, form, {QString(), QString()});
        }
        // 1 px a mm, y up from the gripper edge: each piece's middle in its item's colour.
        QCOMPARE(image.pixel(150, 400 - 100), ItemColour(0).rgb());
        QCOMPARE(image.pixel(350, 400 - 150), ItemColour(1).rgb());
        QCOMPARE(image.pixel(500, 400 - 300), QColor(Qt::white).rgb());
    }

    // The work window opens it by its menu's entry and by Ctrl+G, with its list of sheets.
    void openedFromTheWorkWindow()
    {
        qputenv("XDG_CONFIG_HOME", Scratch.path().toUtf8());
        TForm3 form3;
        form3.show();
        QVERIFY(QTest::qWaitForWindowActive(&form3));
        auto* action = form3.findChild<QAction*>(QStringLiteral("OpenGang"));
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("付け合わせ…"));
        QString opened;
        int sheets = 0;
        // Looks, once the window is open and its own loop runs, at what it opened, and closes it.
        QTimer look;
        connect(&look, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            look.stop();
            opened = modal->objectName();
            if (auto* box = modal->findChild<QComboBox*>(QStringLiteral("SheetBox")))
                sheets = box->count();
            modal->close();
        });
        look.start(0);
        QTest::keyClick(&form3, Qt::Key_G, Qt::ControlModifier);
        look.stop();
        QCOMPARE(opened, QStringLiteral("GangDialog"));
        QCOMPARE(sheets, int(SheetCatalogue.size()) + 1);  // すべて and the standard five
    }
};

QTEST_MAIN(GangDialogTest)
#include "gangdialog_test.moc"
