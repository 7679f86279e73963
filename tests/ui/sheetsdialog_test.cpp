// The window 「用紙の設定」, driven as a shop sets up its sheets: picking ready-made ones, typing,
// removing, moving, bringing back the standard five, and OK refused with the row that is wrong.
#include "platform/fonts.h"
#include "ui/SheetsDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace tavrino;

class SheetsDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TSheetsDialog> Dialog;

    template <class T>
    T* Child(const char* name) const
    {
        T* child = Dialog->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("the window has no %s", name);
        return child;
    }

    QTableWidget* Table() const { return Child<QTableWidget>("SheetTable"); }

    QStringList Captions() const
    {
        QStringList captions;
        for (int row = 0; row < Table()->rowCount(); ++row)
            captions << Table()->item(row, 0)->text();
        return captions;
    }

    void Pick(const QString& caption)
    {
        for (QAction* action : Child<QMenu>("SheetPicker")->actions())
            if (action->text().startsWith(caption + QLatin1Char(' '))) {
                action->trigger();
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no %1 to pick").arg(caption)));
    }

    void SetCell(int row, int column, const QString& text) { Table()->item(row, column)->setText(text); }
    QComboBox* ParentBox(int row) const { return static_cast<QComboBox*>(Table()->cellWidget(row, 4)); }

    void Click(const char* button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }
    void PressOk() { QMetaObject::invokeMethod(Dialog.get(), &QDialog::accept); }

private slots:
    void initTestCase() { RegisterFontSubstitutions(); }

    void init()
    {
        Dialog = std::make_unique<TSheetsDialog>();
        Dialog->ShowSheets(SheetCatalogue);
        Dialog->show();
    }

    void cleanup() { Dialog.reset(); }

    void showsTheListInUse()
    {
        QCOMPARE(Captions(), (QStringList{"Ａ判半裁", "ｷｸ判半裁", "Ａ判４裁", "ｷｸ判４裁", "4/6判４裁"}));
        const QStringList row{Table()->item(4, 1)->text(), Table()->item(4, 2)->text(), Table()->item(4, 3)->text(),
                              ParentBox(4)->currentText(), Table()->item(4, 5)->text()};
        QCOMPARE(row, (QStringList{"544", "392", "10", "四六判", "4"}));
        QCOMPARE(Dialog->Sheets(), SheetCatalogue);
    }

    // A shop's three sheets: a picked half trimmed to its own with a 12 mm gripper margin, a
    // full sheet bought as it is, and one standard sheet kept, moved to the end.
    void pickTrimRemoveAndMove()
    {
        Pick(QStringLiteral("四六判半裁"));
        Pick(QStringLiteral("菊判全判"));
        QCOMPARE(Captions().mid(5), (QStringList{"四六判半裁", "菊判全判"}));
        SetCell(5, 3, QStringLiteral("12"));
        ParentBox(6)->setCurrentIndex(0);
        SetCell(6, 0, QStringLiteral("菊全（仕入れ）"));
        for (int keep = 0; keep < 4; ++keep) {
            Table()->selectRow(1);
            Click("RemoveButton");
        }
        QCOMPARE(Captions(), (QStringList{"Ａ判半裁", "四六判半裁", "菊全（仕入れ）"}));
        Table()->selectRow(0);
        Click("DownButton");
        Click("DownButton");
        QCOMPARE(Captions(), (QStringList{"四六判半裁", "菊全（仕入れ）", "Ａ判半裁"}));
        QVERIFY(!Child<QPushButton>("DownButton")->isEnabled());
        Click("UpButton");
        Click("UpButton");
        Click("DownButton");
        QCOMPARE(Captions(), (QStringList{"四六判半裁", "Ａ判半裁", "菊全（仕入れ）"}));
        QCOMPARE(ParentBox(2)->currentIndex(), 0);
        PressOk();
        QCOMPARE(Dialog->result(), int(QDialog::Accepted));
        const Catalogue expected{
            {"四六判半裁", 788, 545, {0, 2}, 12},
            {"Ａ判半裁", 622, 438, {2, 2}, 10},
            {"菊全（仕入れ）", 939, 636, {std::nullopt, 1}, 10},
        };
        QCOMPARE(Dialog->Sheets(), expected);
        using Origin = std::optional<std::size_t>;
        QCOMPARE(Dialog->Origins(), (std::vector<Origin>{std::nullopt, Origin{0}, std::nullopt}));
    }

    // No fewer than one sheet and no more than twelve.
    void oneToTwelve()
    {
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
        Pick(QStringLiteral("B判全判"));
        SetCell(0, 0, QStringLiteral("自社"));
        Click("StandardButton");
        PressOk();
        QCOMPARE(Dialog->Sheets(), SheetCatalogue);
        QCOMPARE(Dialog->Origins(), std::vector<std::optional<std::size_t>>(SheetCatalogue.size()));
    }

    void badValues_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("parent");  // -1: as it is
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty caption") << 1 << 0 << "  " << -1 << "2 行目: 用紙名を 1 行の文字で入れましょう。";
        QTest::newRow("long side 2001") << 2 << 1 << "2001" << -1
                                        << "3 行目: 長辺と短辺は 1 から 2000 までの整数 (mm) で入れましょう。";
        QTest::newRow("short side in decimals")
            << 0 << 2 << "437.5" << -1 << "1 行目: 長辺と短辺は 1 から 2000 までの整数 (mm) で入れましょう。";
        QTest::newRow("short longer") << 0 << 2 << "700" << 0 << "1 行目: 短辺は長辺より長くできません。";
        QTest::newRow("gripper 51") << 3 << 3 << "51" << -1
                                    << "4 行目: 咥え代は 0 から 50 までの整数 (mm) で入れましょう。";
        QTest::newRow("no cuts") << 4 << 5 << "" << -1 << "5 行目: 取り数は 1 から 64 までの整数で入れましょう。";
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
        const QString before = Table()->item(row, column)->text();
        SetCell(row, column, text);
        PressOk();
        QVERIFY(Dialog->isVisible());
        QCOMPARE(Child<QLabel>("ProblemLabel")->text(), problem);
        QCOMPARE(Table()->item(row, column)->text(), text);
        QCOMPARE(Table()->currentRow(), row);
        QCOMPARE(Dialog->Sheets(), SheetCatalogue);
        if (parent >= 0)
            ParentBox(row)->setCurrentIndex(int(*SheetCatalogue[std::size_t(row)].Source.Parent) + 1);
        SetCell(row, column, before);
        PressOk();
        QCOMPARE(Dialog->result(), int(QDialog::Accepted));
        QCOMPARE(Child<QLabel>("ProblemLabel")->text(), QString());
    }

    // Cancel keeps the list in use whatever was changed.
    void cancelKeepsTheList()
    {
        Pick(QStringLiteral("菊判半裁"));
        QMetaObject::invokeMethod(Dialog.get(), &QDialog::reject);
        QCOMPARE(Dialog->Sheets(), SheetCatalogue);
    }
};

QTEST_MAIN(SheetsDialogTest)
#include "sheetsdialog_test.moc"
