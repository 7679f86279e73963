// The window 「用紙の設定」, driven as a shop sets up its sheets: picking ready-made ones, typing
// sheets and tariffs, removing, moving, bringing back the standard five, and OK refused with the
// row that is wrong.
#include "widgets/fonts.h"
#include "files/shopfile.h"
#include "ui/SheetWords.h"
#include "ui/SheetsDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

using namespace tavrino;

// Each case drives a fresh TSheetsDialog that init builds with the standard catalogue, no tariffs
// and gutters after each sheet, and that cleanup destroys, so no edit carries from one case to the
// next.
class SheetsDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TSheetsDialog> Dialog;

    // Finds a child by object name and stops the whole run with qFatal if it is missing, so a
    // renamed widget fails loudly instead of giving a null pointer.
    template <class T>
    T* Child(const char* name) const
    {
        T* child = Dialog->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("the window has no %s", name);
        return child;
    }

    // Looked up afresh on each call rather than kept, so it follows whatever table the dialog
    // holds at the time.
    QTableWidget* Table() const { return Child<QTableWidget>("SheetTable"); }

    // The column-0 text of each row in table order, which is how the cases check the effect of
    // picks, removals and moves.
    QStringList Captions() const
    {
        QStringList captions;
        for (int row = 0; row < Table()->rowCount(); ++row)
            captions << Table()->item(row, 0)->text();
        return captions;
    }

    // Triggers the first picker action whose text begins with the caption and then a space, so a
    // caption that is the start of a longer one does not pick the longer sheet; if none matches,
    // the case is failed.
    void Pick(const QString& caption)
    {
        for (QAction* action : Child<QMenu>("SheetPicker")->actions())
            if (action->text().startsWith(caption + QLatin1Char(' '))) {
                action->trigger();
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no %1 to pick").arg(caption)));
    }

    // Writes the cell's item text directly, as a finished edit would leave it; the item must
    // already exist.
    void SetCell(int row, int column, const QString& text) { Table()->item(row, column)->setText(text); }
    // The column headed `head`.
    int ColumnHeaded(const QString& head) const
    {
        for (int column = 0; column < Table()->columnCount(); ++column)
            if (Table()->horizontalHeaderItem(column)->text() == head)
                return column;
        qFatal("no column %s", qPrintable(head));
    }
    // The tariff's cells of a row: 版代, 基本料金, 通し料金, 断裁代.
    int PlateColumn() const { return ColumnHeaded(QStringLiteral("版代")); }
    // Fills the four tariff cells from the 版代 column onwards in the order 版代, 基本料金, 通し料金, 断裁代;
    // texts must hold at least four entries.
    void SetTariff(int row, const QStringList& texts)
    {
        for (int f = 0; f < 4; ++f)
            SetCell(row, PlateColumn() + f, texts[f]);
    }
    QStringList TariffTexts(int row) const
    {
        QStringList texts;
        for (int f = 0; f < 4; ++f)
            texts << Table()->item(row, PlateColumn() + f)->text();
        return texts;
    }
    // The selected row's optional price of that label, beside the table.
    QTableWidgetItem* PriceItem(const QString& label) const
    {
        // The optional prices are found by their vertical header label, and each value sits in
        // column 0.
        const auto* prices = Child<QTableWidget>("PriceTable");
        for (int row = 0; row < prices->rowCount(); ++row)
            if (prices->verticalHeaderItem(row)->text() == label)
                return prices->item(row, 0);
        qFatal("no price %s", qPrintable(label));
    }
    // Column 4 holds a combo box rather than an item; index 0 means no parent, and index k + 1 is
    // the parent that FindParent returns as k.
    QComboBox* ParentBox(int row) const { return static_cast<QComboBox*>(Table()->cellWidget(row, 4)); }

    // A real mouse click through QTest, so the button reacts as it would to a user.
    void Click(const char* button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }
    // The call through &QDialog::accept is virtual, so the dialog's own accept runs; it may
    // refuse, leaving the window shown with ProblemLabel set.
    void PressOk() { QMetaObject::invokeMethod(Dialog.get(), &QDialog::accept); }

private slots:
    // Registered once for the whole run, before any window is built.
    void initTestCase() { RegisterFontSubstitutions(); }

    // The dialog is shown straight away, so the cases that check isVisible after a refused OK see
    // a real window.
    void init()
    {
        Dialog = std::make_unique<TSheetsDialog>();
        Dialog->ShowSheets(SheetCatalogue, {}, GutterRule::AfterEach);
        Dialog->show();
    }

    void cleanup() { Dialog.reset(); }

    // Each opening sizes the window to its table afresh: as wide the fifth time as the first.
    void opensAtOneSizeEveryTime()
    {
        // The first size is taken only after the window is exposed, and the loop then opens it
        // four more times, five openings in all, each compared exactly with the first.
        QVERIFY(QTest::qWaitForWindowExposed(Dialog.get()));
        const QSize first = Dialog->size();
        for (int opening = 0; opening < 4; ++opening) {
            Dialog->hide();
            Dialog->ShowSheets(SheetCatalogue, {}, GutterRule::AfterEach);
            Dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(Dialog.get()));
            QCOMPARE(Dialog->size(), first);
        }
    }

    void showsTheListInUse()
    {
        // Opening with an empty tariff list gives one empty tariff per sheet, and the PriceTable
        // stays disabled until a row is selected.
        QCOMPARE(Captions(), (QStringList{"Ａ判半裁", "ｷｸ判半裁", "Ａ判４裁", "ｷｸ判４裁", "4/6判４裁"}));
        const QStringList row{Table()->item(4, 1)->text(), Table()->item(4, 2)->text(), Table()->item(4, 3)->text(),
                              ParentBox(4)->currentText(), Table()->item(4, 5)->text()};
        // The fifth row's values read across: long 544, short 392, gripper 10, parent 四六判 from the
        // combo box, 4 cuts.
        QCOMPARE(row, (QStringList{"544", "392", "10", "四六判", "4"}));
        QCOMPARE(Dialog->Sheets(), SheetCatalogue);
        QCOMPARE(Dialog->Prices(), Tariffs(SheetCatalogue.size()));
        QStringList heads;
        // Hidden columns are skipped, so only the headings a user sees are compared.
        for (int column = 0; column < Table()->columnCount(); ++column)
            if (!Table()->isColumnHidden(column))
                heads << Table()->horizontalHeaderItem(column)->text();
        QCOMPARE(heads, (QStringList{"用紙名", "長辺 (mm)", "短辺 (mm)", "咥え代 (mm)", "全紙", "取り数", "版代",
                                     "基本料金", "通し料金", "断裁代"}));
        const auto* prices = Child<QTableWidget>("PriceTable");
        QStringList labels;
        for (int row = 0; row < prices->rowCount(); ++row)
            labels << prices->verticalHeaderItem(row)->text();
        QCOMPARE(labels, (QStringList{"通し単価", "最低料金", "予備紙/色", "予備率 (%)", "加工予備率 (%)", "予備の単位", "面付代",
                                      "特色割増 (%)", "薄紙 (g/m²)", "薄紙割増 (%)", "厚紙 (g/m²)",
                                      "厚紙割増 (%)"}));
        QVERIFY(!prices->isEnabled());
        QCOMPARE(TariffTexts(0), (QStringList{"", "", "", ""}));
    }

    // A shop's three sheets: a picked half trimmed to its own with a 12 mm gripper margin, a
    // full sheet bought as it is, and one standard sheet kept with the tariff typed on it, moved
    // to the end with its tariff.
    void pickTrimRemoveAndMove()
    {
        // The run price is typed with spaces around it: the cell keeps " 820 " as typed, but the
        // tariff read on OK is 820.
        SetTariff(0, {QStringLiteral("2400"), QStringLiteral("6500"), QStringLiteral(" 820 "), QStringLiteral("0")});
        // Picked sheets are added at the end, as rows 5 and 6, with empty tariffs.
        Pick(QStringLiteral("四六判半裁"));
        Pick(QStringLiteral("菊判全判"));
        QCOMPARE(Captions().mid(5), (QStringList{"四六判半裁", "菊判全判"}));
        QCOMPARE(TariffTexts(5), (QStringList{"", "", "", ""}));
        SetCell(5, 3, QStringLiteral("12"));
        // Index 0 gives the full sheet no parent, which comes back as Source {nullopt, 1}.
        ParentBox(6)->setCurrentIndex(0);
        SetCell(6, 0, QStringLiteral("菊全（仕入れ）"));
        // Removing row 1 four times drops ｷｸ判半裁, Ａ判４裁, ｷｸ判４裁 and 4/6判４裁 in turn, because each
        // removal shifts the next row up into row 1.
        for (int keep = 0; keep < 4; ++keep) {
            Table()->selectRow(1);
            Click("RemoveButton");
        }
        QCOMPARE(Captions(), (QStringList{"Ａ判半裁", "四六判半裁", "菊全（仕入れ）"}));
        // Two Downs carry Ａ判半裁 from row 0 to the last row, where Down is disabled; Up, Up, Down
        // then leave it in row 1.
        Table()->selectRow(0);
        Click("DownButton");
        Click("DownButton");
        QCOMPARE(Captions(), (QStringList{"四六判半裁", "菊全（仕入れ）", "Ａ判半裁"}));
        QVERIFY(!Child<QPushButton>("DownButton")->isEnabled());
        Click("UpButton");
        Click("UpButton");
        Click("DownButton");
        QCOMPARE(Captions(), (QStringList{"四六判半裁", "Ａ判半裁", "菊全（仕入れ）"}));
        // The parent combo and the tariff cells move with their row, so 菊全（仕入れ） still has no
        // parent and Ａ判半裁 keeps the typed tariff.
        QCOMPARE(ParentBox(2)->currentIndex(), 0);
        QCOMPARE(TariffTexts(1), (QStringList{"2400", "6500", " 820 ", "0"}));
        QCOMPARE(TariffTexts(2), (QStringList{"", "", "", ""}));
        PressOk();
        QCOMPARE(Dialog->result(), int(QDialog::Accepted));
        // Ａ判半裁 keeps its standard parent index 2 and 2 cuts, while 四六判半裁 has the 12 mm gripper
        // typed at row 5.
        const Catalogue expected{
            {"四六判半裁", 788, 545, {0, 2}, 12},
            {"Ａ判半裁", 622, 438, {2, 2}, 10},
            {"菊全（仕入れ）", 939, 636, {std::nullopt, 1}, 10},
        };
        QCOMPARE(Dialog->Sheets(), expected);
        QCOMPARE(Dialog->Prices(), (Tariffs{std::nullopt, Tariff{2400, 6500, 820, 0}, std::nullopt}));
    }

    // The list in use shows its tariffs; one cleared of its four prices is no tariff, another
    // mended stays the sheet's.
    void tariffsShownChangedAndCleared()
    {
        // Three tariffs for five sheets: the rows beyond the list show empty cells, and 10,000,000
        // is accepted as the largest price.
        const Tariffs prices{Tariff{2400, 6500, 820, 2000}, std::nullopt, Tariff{3000, 7000, 900, 10'000'000}};
        Dialog->ShowSheets(SheetCatalogue, prices, GutterRule::AfterEach);
        QCOMPARE(TariffTexts(0), (QStringList{"2400", "6500", "820", "2000"}));
        QCOMPARE(TariffTexts(1), (QStringList{"", "", "", ""}));
        QCOMPARE(TariffTexts(2), (QStringList{"3000", "7000", "900", "10000000"}));
        QCOMPARE(TariffTexts(3), (QStringList{"", "", "", ""}));
        // All four cells blank, one holding only a space, makes row 0 no tariff at all, while row
        // 2 keeps its tariff with 基本料金 changed to 7,500.
        SetTariff(0, {"", "", " ", ""});
        SetCell(2, PlateColumn() + 1, QStringLiteral("7500"));
        PressOk();
        QCOMPARE(Dialog->result(), int(QDialog::Accepted));
        QCOMPARE(Dialog->Prices(), (Tariffs{std::nullopt, std::nullopt, Tariff{3000, 7500, 900, 10'000'000},
                                            std::nullopt, std::nullopt}));
    }

    // A tariff of fewer than four prices, or a price not whole yen up to 10,000,000, is refused
    // with its row; the list and its tariffs stay as they were until it is mended.
    void badTariffs_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("texts");
        // Messages carry a 1-based row number, so an error on row index 1 reads "2 行目".
        const QString missing =
            QStringLiteral("行目: 料金は版代と断裁代に、基本料金と通し料金か通し単価を添えて入れるか、すべて空にしましょう。");
        const QString yen = QStringLiteral("は 0 から 10000000 までの整数 (円) で入れましょう。");
        QTest::addColumn<QString>("problem");
        // 通し料金 is left out while 基本料金 is given, with no 通し単価.
        QTest::newRow("partial") << 1 << QStringList{"2400", "6500", "", "2000"} << QStringLiteral("2 ") + missing;
        // 断裁代 given alone, even at 0, still counts as a partial tariff.
        QTest::newRow("one alone") << 4 << QStringList{"", "", "", "0"} << QStringLiteral("5 ") + missing;
        QTest::newRow("10,000,001") << 0 << QStringList{"2400", "10000001", "820", "0"}
                                    << QStringLiteral("1 行目: 基本料金") + yen;
        // 0.82 is refused because prices are whole yen.
        QTest::newRow("sen") << 2 << QStringList{"2400", "6500", "0.82", "0"} << QStringLiteral("3 行目: 通し料金") + yen;
        QTest::newRow("negative") << 3 << QStringList{"-1", "6500", "820", "0"} << QStringLiteral("4 行目: 版代") + yen;
    }

    // A refused OK keeps the window open, keeps the typed text, makes the faulty row current and
    // leaves Sheets and Prices as they were shown; once the row is mended, only that row gets a
    // tariff.
    void badTariffs()
    {
        QFETCH(int, row);
        QFETCH(QStringList, texts);
        QFETCH(QString, problem);
        SetTariff(row, texts);
        PressOk();
        QVERIFY(Dialog->isVisible());
        QCOMPARE(Child<QLabel>("ProblemLabel")->text(), problem);
        QCOMPARE(TariffTexts(row), texts);
        QCOMPARE(Table()->currentRow(), row);
        QCOMPARE(Dialog->Sheets(), SheetCatalogue);
        QCOMPARE(Dialog->Prices(), Tariffs(SheetCatalogue.size()));
        SetTariff(row, {"2400", "6500", "820", "0"});
        PressOk();
        QCOMPARE(Dialog->result(), int(QDialog::Accepted));
        Tariffs expected(SheetCatalogue.size());
        expected[std::size_t(row)] = Tariff{2400, 6500, 820, 0};
        QCOMPARE(Dialog->Prices(), expected);
    }

    // 通し単価 in place of 基本料金 and 通し料金 and the optional prices, typed below the table for the
    // row selected, follow their row when it moves; both kinds of run price on a row are refused.
    void runPerSheetAndOptionalPrices()
    {
        // 版代 and 断裁代 with 基本料金 and 通し料金 blank is allowed when 通し単価 is given.
        SetTariff(1, {"2400", "", "", "2000"});
        Table()->selectRow(1);
        QVERIFY(Child<QTableWidget>("PriceTable")->isEnabled());
        // "1.2,5000:0.95" reads as 1.2 円 a sheet from 0 sheets and 0.95 円 from 5,000, stored in
        // hundredths as {0, 120} and {5000, 95}; 1.88 % likewise becomes SpareHundredths 188.
        PriceItem(QStringLiteral("通し単価"))->setText(QStringLiteral("1.2,5000:0.95"));
        PriceItem(QStringLiteral("最低料金"))->setText(QStringLiteral("5500"));
        PriceItem(QStringLiteral("予備率 (%)"))->setText(QStringLiteral("1.88"));
        // Up moves the selected row to row 0 and the selection follows it, so its 最低料金 of 5,500 is
        // still shown; row 1, now the former row 0, shows none.
        Click("UpButton");
        QCOMPARE(PriceItem(QStringLiteral("最低料金"))->text(), QStringLiteral("5500"));
        Table()->selectRow(1);
        QCOMPARE(PriceItem(QStringLiteral("最低料金"))->text(), QString());
        // A 基本料金 beside 通し単価 on the same row is refused until it is cleared.
        SetCell(0, PlateColumn() + 1, QStringLiteral("6500"));
        PressOk();
        QCOMPARE(Child<QLabel>("ProblemLabel")->text(),
                 QStringLiteral("1 行目: 基本料金は通し単価と一緒には入れられません。どちらかを空にしましょう。"));
        SetCell(0, PlateColumn() + 1, QString());
        PressOk();
        QCOMPARE(Dialog->result(), int(QDialog::Accepted));
        Tariff expected{.PlateYen = 2400, .CuttingYen = 2000, .RunPerSheet = {{0, 120}, {5000, 95}}};
        expected.MinimumYen = 5500;
        expected.SpareHundredths = 188;
        QCOMPARE(Dialog->Prices()[0], std::optional(expected));
        // Reopening with what was accepted gives back the typed texts, so the run prices and the
        // percentage survive the round trip unchanged.
        Dialog->ShowSheets(Dialog->Sheets(), Dialog->Prices(), Dialog->Gutters());
        Table()->selectRow(0);
        QCOMPARE(PriceItem(QStringLiteral("予備率 (%)"))->text(), QStringLiteral("1.88"));
        QCOMPARE(PriceItem(QStringLiteral("通し単価"))->text(), QStringLiteral("1.2,5000:0.95"));
    }

    // No fewer than one sheet and no more than twelve.
    void oneToTwelve()
    {
        // Picks until MaxSheets rows exist, when Add is disabled; removing while Remove is enabled
        // stops at one row, and Add is enabled again.
        while (Table()->rowCount() < int(MaxSheets))
            Pick(QStringLiteral("A判４裁"));
        QVERIFY(!Child<QPushButton>("AddButton")->isEnabled());
        Table()->selectRow(0);
        while (Child<QPushButton>("RemoveButton")->isEnabled())
            Click("RemoveButton");
        QCOMPARE(Table()->rowCount(), 1);
        QVERIFY(Child<QPushButton>("AddButton")->isEnabled());
        PressOk();
        QCOMPARE(Dialog->Sheets().size(), std::size_t(1));
    }

    void standardBringsBackTheFive()
    {
        // Standard restores the five catalogue sheets and drops every tariff, including the one
        // opened with and the one typed.
        Dialog->ShowSheets(SheetCatalogue, {Tariff{2400, 6500, 820, 2000}}, GutterRule::AfterEach);
        Pick(QStringLiteral("B判全判"));
        SetCell(0, 0, QStringLiteral("自社"));
        SetTariff(1, {"1", "2", "3", "4"});
        Click("StandardButton");
        QCOMPARE(TariffTexts(0), (QStringList{"", "", "", ""}));
        PressOk();
        QCOMPARE(Dialog->Sheets(), SheetCatalogue);
        QCOMPARE(Dialog->Prices(), Tariffs(SheetCatalogue.size()));
    }

    void badValues_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // A parent of -1 leaves the combo box as it is; otherwise the combo is set to that index
        // before the cell is typed.
        QTest::addColumn<int>("parent");  // -1: as it is
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty caption") << 1 << 0 << "  " << -1 << "2 行目: 用紙名は 1 行の文字で、前後に空白を置かずに入れましょう。";
        QTest::newRow("long side 2001") << 2 << 1 << "2001" << -1
                                        << "3 行目: 長辺は 1 から 2000 までの整数 (mm) で入れましょう。";
        QTest::newRow("short side in decimals")
            << 0 << 2 << "437.5" << -1 << "1 行目: 短辺は 1 から 2000 までの整数 (mm) で入れましょう。";
        // The parent is set to index 0, no parent, before the short side of 700 is typed against a
        // long side of 622.
        QTest::newRow("short longer") << 0 << 2 << "700" << 0 << "1 行目: 短辺は長辺より長くできません。";
        QTest::newRow("gripper 51") << 3 << 3 << "51" << -1
                                    << "4 行目: 咥え代は 0 から 50 までの整数 (mm) で入れましょう。";
        QTest::newRow("no cuts") << 4 << 5 << "" << -1 << "5 行目: 取り数は 1 から 64 までの整数で入れましょう。";
        // A long side of 900 exceeds A判's 880 mm.
        QTest::newRow("larger than its parent")
            << 0 << 1 << "900" << -1 << "1 行目: 用紙が全紙 A判 より大きくなっています。";
    }

    // OK is refused with the row and the reason; what was typed stays, the list stays as it was,
    // and once mended OK takes the list.
    void badValues()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(int, parent);
        QFETCH(QString, problem);
        if (parent >= 0)
            ParentBox(row)->setCurrentIndex(parent);
        // The text before the edit is kept so that the case can restore it and check that OK then
        // accepts.
        const QString before = Table()->item(row, column)->text();
        SetCell(row, column, text);
        PressOk();
        QVERIFY(Dialog->isVisible());
        QCOMPARE(Child<QLabel>("ProblemLabel")->text(), problem);
        QCOMPARE(Table()->item(row, column)->text(), text);
        QCOMPARE(Table()->currentRow(), row);
        QCOMPARE(Dialog->Sheets(), SheetCatalogue);
        // Source.Parent + 1 turns the catalogue's parent back into a combo index, because index 0
        // means no parent: Ａ判半裁's parent 2 becomes index 3.
        if (parent >= 0)
            ParentBox(row)->setCurrentIndex(int(*SheetCatalogue[std::size_t(row)].Source.Parent) + 1);
        SetCell(row, column, before);
        PressOk();
        QCOMPARE(Dialog->result(), int(QDialog::Accepted));
        QCOMPARE(Child<QLabel>("ProblemLabel")->text(), QString());
    }

    // One record, three readers: the command's --sheet, the shop's file and this window's row
    // give one verdict, the same sheet or the same field at fault. A field not given is left out
    // of the text, the section and the row alike.
    void threeReadersOneVerdict()
    {
        // Texts follows the order of SheetFields, and nullopt means the field is not given; a
        // Verdict of nullopt means the record is a valid sheet.
        struct Record {
            const char* Name;
            std::array<std::optional<std::string_view>, SheetFields.size()> Texts;  // in the order of SheetFields
            std::optional<SheetError> Verdict;  // none: the sheet
        };
        using F = SheetField;
        const auto rule = [](SheetField field) { return SheetError{SheetFault::Rule, field}; };
        // The last record has both a short side longer than the long side and a gripper of 99, and
        // expects only the gripper's rule fault.
        const Record records[] = {
            {"a half with its parent", {"四六判半裁", "788", "545", "12", "四六判", "2"}, std::nullopt},
            {"bought as it is", {"菊全", "939", "636", std::nullopt, std::nullopt, std::nullopt}, std::nullopt},
            {"no gripper margin", {"Roll", "900", "600", "0", std::nullopt, std::nullopt}, std::nullopt},
            {"a tab in the caption", {"A\tB", "788", "545", std::nullopt, std::nullopt, std::nullopt}, rule(F::Caption)},
            {"long 2001", {"A", "2001", "545", std::nullopt, std::nullopt, std::nullopt}, rule(F::Long)},
            {"long in hex", {"A", "0x314", "545", std::nullopt, std::nullopt, std::nullopt}, rule(F::Long)},
            {"long with a sign", {"A", "+788", "545", std::nullopt, std::nullopt, std::nullopt}, rule(F::Long)},
            {"long in decimals", {"A", "788.0", "545", std::nullopt, std::nullopt, std::nullopt}, rule(F::Long)},
            {"no short side", {"A", "788", std::nullopt, std::nullopt, std::nullopt, std::nullopt}, rule(F::Short)},
            {"short longer", {"A", "545", "788", std::nullopt, std::nullopt, std::nullopt},
             SheetError{SheetFault::ShortLonger, F::Short}},
            {"gripper 51", {"A", "788", "545", "51", std::nullopt, std::nullopt}, rule(F::Gripper)},
            {"gripper below 0", {"A", "788", "545", "-1", std::nullopt, std::nullopt}, rule(F::Gripper)},
            {"a parent without cuts", {"A", "760", "540", std::nullopt, "B判", std::nullopt}, rule(F::Cuts)},
            {"cuts 65", {"A", "760", "540", std::nullopt, "B判", "65"}, rule(F::Cuts)},
            {"larger than its parent", {"A", "1090", "540", std::nullopt, "B判", "2"},
             SheetError{SheetFault::LargerThanParent, F::Parent}},
            {"a field wrong before the sheet is", {"A", "545", "788", "99", std::nullopt, std::nullopt},
             rule(F::Gripper)},
        };
        // A field that is not given is read as an empty string, so the window's cell for it is
        // left empty.
        const auto text = [](const Record& record, SheetField field) {
            return std::string(record.Texts[std::size_t(field)].value_or(""));
        };
        for (const Record& record : records) {
            const auto given = [&record](SheetField field) { return record.Texts[std::size_t(field)].has_value(); };
            // --sheet: CAPTION=LONGxSHORT[@PARENT/CUTS][:GRIPPER]
            std::string option = text(record, F::Caption);
            // Builds, for example, "四六判半裁=788x545@四六判/2:12"; the marks are appended in the fixed
            // order x, @, /, : and only for the fields given.
            option.append("=").append(text(record, F::Long));
            for (const auto& [mark, field] : {std::pair{"x", F::Short}, std::pair{"@", F::Parent},
                                              std::pair{"/", F::Cuts}, std::pair{":", F::Gripper}})
                if (given(field))
                    option.append(mark).append(text(record, field));
            const SheetOption byOption = ReadSheetOption(option);

            // The same record as one [Sheet1] section, with a Key=value line for each field given.
            std::string section = "[Sheet1]\n";
            for (const SheetFieldRule& field : SheetFields)
                if (given(field.Of))
                    section += std::string(field.Key) + "=" + text(record, field.Of) + "\n";
            const ShopList byFile = ReadShopText(section);

            // Each record starts from a one-row list and overwrites every cell; the column used is
            // the field's enum value, and Parent is skipped because it is a combo box.
            Dialog->ShowSheets({SheetCatalogue.front()}, {}, GutterRule::AfterEach);
            for (const SheetFieldRule& field : SheetFields)
                if (field.Of != F::Parent)
                    SetCell(0, int(field.Of), QString::fromStdString(text(record, field.Of)));
            // The parent name is resolved with FindParent; an absent or unknown name gives nullopt
            // and so index 0.
            const std::optional<std::size_t> parent =
                given(F::Parent) ? FindParent(text(record, F::Parent)) : std::nullopt;
            ParentBox(0)->setCurrentIndex(parent ? int(*parent) + 1 : 0);
            PressOk();

            // For a valid record, the option, the file and the window must all produce the very
            // same single sheet, with no problem shown.
            if (!record.Verdict) {
                QVERIFY2(byOption.Sheet, record.Name);
                const Catalogue sheet{*byOption.Sheet};
                QCOMPARE(byFile.Sheets, sheet);
                QCOMPARE(Child<QLabel>("ProblemLabel")->text(), QString());
                QCOMPARE(Dialog->Sheets(), sheet);
                continue;
            }
            const SheetError& verdict = *record.Verdict;
            // For a faulty record, both readers must report the same fault and field, the file's
            // error must be of the Record kind, and the window's message must be the row prefix
            // followed by SheetErrorWords for the same verdict and parent.
            QVERIFY2(byOption.Error && byFile.Error, record.Name);
            QCOMPARE(std::pair(byOption.Error->Fault, byOption.Error->Field), std::pair(verdict.Fault, verdict.Field));
            QCOMPARE(byFile.Error->Of, ShopFileError::Kind::Record);
            QCOMPARE(std::pair(byFile.Error->Record.Fault, byFile.Error->Record.Field),
                     std::pair(verdict.Fault, verdict.Field));
            QCOMPARE(Child<QLabel>("ProblemLabel")->text(),
                     QStringLiteral("1 行目: ") + SheetErrorWords(verdict, parent));
        }
    }

    // Cancel keeps the list in use whatever was changed.
    void cancelKeepsTheList()
    {
        Pick(QStringLiteral("菊判半裁"));
        // Reject is invoked directly, and Sheets still gives the catalogue it was opened with.
        QMetaObject::invokeMethod(Dialog.get(), &QDialog::reject);
        QCOMPARE(Dialog->Sheets(), SheetCatalogue);
    }
};

// QTEST_MAIN creates the application and runs the private slots in their declared order, each one
// between init and cleanup.
QTEST_MAIN(SheetsDialogTest)
#include "sheetsdialog_test.moc"
