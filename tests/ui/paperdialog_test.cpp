// The paper window on its own: the figures per sheet, the cheapest marked, bad input, the copy.
#include "ui/PaperDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace tavrino;

namespace {

JobGeometry GeometryOf(const JobInput& job)
{
    return PlaceSheets(job, EvaluateSheets(job), Layouts::Optimal);
}

}  // namespace

class PaperDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TPaperDialog> Dialog;

    template <typename T>
    T* Child(const char* name)
    {
        T* child = Dialog->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }

    void Set(const char* field, const QString& text) { Child<QLineEdit>(field)->setText(text); }

    QStringList Row(int row)
    {
        QStringList texts;
        const QTableWidget* table = Child<QTableWidget>("PaperTable");
        for (int column = 0; column < table->columnCount(); ++column)
            texts << table->item(row, column)->text();
        return texts;
    }

    void ShowJob(const JobInput& job, const Tariffs& prices = {})
    {
        Dialog->ShowJob(job, SheetCatalogue, GeometryOf(job), prices);
    }

    QStringList CostRow(int row)
    {
        QStringList texts;
        const QTableWidget* table = Child<QTableWidget>("CostTable");
        for (int column = 0; column < table->columnCount(); ++column)
            texts << table->item(row, column)->text();
        return texts;
    }

    // 10,000 A4 on the worked example's paper, Ａ判半裁 priced: plates 2,400 円, 6,500 円 a colour
    // for a make-ready's first 1,000, 820 円 a colour for each further 1,000, cutting 2,000 円.
    void PriceFirstSheet(int front, int back, const QString& method)
    {
        ShowJob({.PieceHeight = 297, .PieceWidth = 210}, Tariffs{Tariff{2400, 6500, 820, 2000}});
        Set("QuantityEdit", QStringLiteral("10000"));
        Set("WeightEdit", QStringLiteral("42"));
        Child<QComboBox>("ReamSizeBox")->setCurrentIndex(2);  // A判
        Set("PriceEdit", QStringLiteral("200"));
        Child<QSpinBox>("FrontColoursBox")->setValue(front);
        Child<QSpinBox>("BackColoursBox")->setValue(back);
        Child<QComboBox>("MethodBox")->setCurrentText(method);
    }

private slots:
    void init()
    {
        Dialog = std::make_unique<TPaperDialog>();
        ShowJob({.PieceHeight = 297, .PieceWidth = 210});
    }

    void cleanup() { Dialog.reset(); }

    // 10,000 A4 on A判 paper of 42 kg at 200 円/kg: an A判 sheet gives eight.
    void workedExample()
    {
        Set("QuantityEdit", QStringLiteral("10000"));
        Set("WeightEdit", QStringLiteral("42"));
        Child<QComboBox>("ReamSizeBox")->setCurrentIndex(2);  // A判
        Set("PriceEdit", QStringLiteral("200"));
        QCOMPARE(Child<QLabel>("ProblemLabel")->text(), QString());
        QCOMPARE(Row(0), (QStringList{"Ａ判半裁", "4", "2500", "A判 880×625 の 1/2", "1250", "42", "1.250", "52.5",
                                      "10500", "よこ", "用紙代最安"}));
        // The mark names what it compares, in its column's head too.
        QCOMPARE(Child<QTableWidget>("PaperTable")->horizontalHeaderItem(10)->text(), QStringLiteral("用紙代最安"));
        // 42 kg A判 is 45.5 kg 菊判 and 65.5 kg 四六判.
        QCOMPARE(Row(1), (QStringList{"ｷｸ判半裁", "4", "2500", "菊判 939×636 の 1/2", "1250", "45.5", "1.250", "56.9",
                                      "11375", "よこ", ""}));
        QCOMPARE(Row(4)[5], QStringLiteral("65.5"));
        // Ａ判４裁 costs the same with as many parent sheets: the first keeps the mark.
        QCOMPARE(Row(2)[8], QStringLiteral("10500"));
        QCOMPARE(Row(2)[10], QString());
    }

    void badInputSaysWhyAndKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no pieces") << "QuantityEdit"
                                   << "0"
                                   << "部数は 1 から 1000000000 までの整数で入れましょう。";
        // Grouped, as "10,000" is taken, but over the most.
        QTest::newRow("grouped quantity over the most") << "QuantityEdit"
                                                        << "1,000,000,001"
                                                        << "部数は 1 から 1000000000 までの整数で入れましょう。";
        QTest::newRow("spare past a million") << "SpareEdit"
                                              << "1000001"
                                              << "予備の枚数は 0 から 1000000 までの整数で入れましょう。";
        QTest::newRow("negative weight") << "WeightEdit"
                                         << "-70"
                                         << "紙の重さは 0 より大きい数（小数 1 桁）で入れましょう。";
        QTest::newRow("weight in words") << "WeightEdit"
                                         << "重い"
                                         << "紙の重さは 0 より大きい数（小数 1 桁）で入れましょう。";
        QTest::newRow("over 100 %") << "SparePercentEdit"
                                    << "100.1"
                                    << "予備の割合は 0 から 100 まで（小数 1 桁）で入れましょう。";
        QTest::newRow("price to a tenth of a sen") << "PriceEdit"
                                                   << "1.005"
                                                   << "kg 単価は 0 から 100000 円まで（小数 2 桁）で入れましょう。";
    }

    void badInputSaysWhyAndKeepsWhatWasTyped()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        Set(field.toLatin1().constData(), text);
        QCOMPARE(Child<QLabel>("ProblemLabel")->text(), problem);
        QCOMPARE(Row(0).mid(1, 9), QStringList(9, QStringLiteral("—")));
        QCOMPARE(Row(0)[10], QString());
        QCOMPARE(Child<QLineEdit>(field.toLatin1().constData())->text(), text);
        // Mended, the figures come back.
        Set(field.toLatin1().constData(), QStringLiteral("100"));
        QCOMPARE(Child<QLabel>("ProblemLabel")->text(), QString());
        QVERIFY(Row(0)[1] == QStringLiteral("4"));
    }

    // The inputs by their labels, in their order: the numbers' column, then the choices'.
    void labelsTheInputs()
    {
        const QList<QFormLayout*> forms = Dialog->findChildren<QFormLayout*>();
        QCOMPARE(forms.size(), 2);
        QStringList labels;
        for (const QFormLayout* form : forms)
            for (int row = 0; row < form->rowCount(); ++row)
                labels << qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget())->text();
        QCOMPARE(labels, (QStringList{"部数", "予備（枚）", "予備（％）", "紙の重さ", "kg 単価（円）", "紙の目",
                                      "面付け数", "色数", "方式"}));
    }

    // The layouts to count on, named as the drawing names them.
    void offersTheLayoutsByTheDrawingsNames()
    {
        const QComboBox* box = Child<QComboBox>("CountBox");
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, (QStringList{"格子配置", "混合配置", "最大面付け", "抜き型配置"}));
    }

    // The count follows the layout chosen; the inputs stay for the next job.
    void recalculatesAndKeepsTheInputs()
    {
        Set("QuantityEdit", QStringLiteral("220"));
        ShowJob({.PieceHeight = 120, .PieceWidth = 90});
        QCOMPARE(Row(0).mid(1, 2), (QStringList{"20", "11"}));
        Child<QComboBox>("CountBox")->setCurrentIndex(1);  // 混合配置
        QCOMPARE(Row(0).mid(1, 2), (QStringList{"22", "10"}));
        QCOMPARE(Row(0)[9], QStringLiteral("混在"));
        Child<QComboBox>("GrainBox")->setCurrentIndex(1);  // Y目
        Child<QComboBox>("CountBox")->setCurrentIndex(0);
        QCOMPARE(Row(0)[9], QStringLiteral("たて"));
        // 米坪 81.4 g/m² is 70 kg 四六判.
        Child<QComboBox>("WeightKindBox")->setCurrentIndex(1);
        Set("WeightEdit", QStringLiteral("81.4"));
        QCOMPARE(Row(4)[5], QStringLiteral("70"));
        QVERIFY(!Child<QComboBox>("ReamSizeBox")->isEnabled());
    }

    // A sheet that holds no piece says so and is never the cheapest.
    void noPieceNoPaper()
    {
        ShowJob({.PieceHeight = 400, .PieceWidth = 400});
        QCOMPARE(Row(2), (QStringList{"Ａ判４裁", "0", "—", "—", "—", "—", "—", "—", "—", "—", ""}));
        // Without a price the least weight is marked, and called so.
        QCOMPARE(Row(0)[10], QStringLiteral("最軽量"));
        QCOMPARE(Child<QTableWidget>("PaperTable")->horizontalHeaderItem(10)->text(), QStringLiteral("最軽量"));
    }

    // From anywhere in the window, an input too: the inputs by name, then the table.
    void copiesTheTable()
    {
        Set("PriceEdit", QString());
        Child<QLineEdit>("QuantityEdit")->setFocus();
        QTest::keyClick(Child<QLineEdit>("QuantityEdit"), Qt::Key_C, Qt::ControlModifier);
        QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
        // The inputs, the paper's heading and five sheets, the cost's heading and five sheets by
        // the three methods that print 4/4.
        QCOMPARE(lines.size(), 8 + 1 + 5 + 1 + 15 + 1);
        QCOMPARE(lines.mid(0, 8), (QStringList{"部数\t1000", "予備（枚）\t0", "予備（％）\t0", "連量 (kg)\t70\t四六判",
                                               "kg 単価（円）\t", "紙の目\tT目", "色数\t4/4", "方式\t最安"}));
        lines.removeAt(6);
        lines.removeAt(6);
        QCOMPARE(lines[6],
                 QStringLiteral(
                     "用紙\t面付\t通し枚数\t全紙\t全紙枚数\t連量 (kg)\t連数\t重さ (kg)\t金額 (円)\t紙の目\t最軽量"));
        // 1,000 pieces, 70 kg 四六判: without a price the least weight is marked.
        QCOMPARE(lines[7],
                 QStringLiteral("Ａ判半裁\t4\t250\tA判 880×625 の 1/2\t125\t44.5\t0.125\t5.6\t—\tよこ\t最軽量"));
        QCOMPARE(
            lines[12],
            QStringLiteral("用紙\t方式\t面数\t通し\t版数\t印刷数\t用紙代\t版代\t印刷代\t面付代\t断裁代\t合計\t単価\t総額最安"));
        // No tariff, no price: the counts alone.
        QCOMPARE(lines[13], QStringLiteral("Ａ判半裁\t表裏別版\t4\t250\t8\t500\t—\t—\t—\t—\t—\t—\t—\t"));
        QCOMPARE(lines[28], QString());
    }

    // 4/4 表裏別版 on Ａ判半裁: 2,500 press sheets, two make-readies of 2,500 impressions each.
    // Plates 8 × 2,400 = 19,200; printing 2 × 4 × (6,500 + 2 × 820) = 65,120; paper 10,500;
    // total 10,500 + 19,200 + 65,120 + 2,000 = 96,820, 9.682 円 a piece.
    void costsSheetwise()
    {
        PriceFirstSheet(4, 4, QStringLiteral("表裏別版"));
        QCOMPARE(Child<QTableWidget>("CostTable")->rowCount(), 5);
        QCOMPARE(CostRow(0), (QStringList{"Ａ判半裁", "表裏別版", "4", "2500", "8", "5000", "10500", "19200", "65120",
                                          "0", "2000", "96820", "9.68", "総額最安"}));
        // No tariff: the paper alone, never the cheapest, and the way to give one said.
        QCOMPARE(CostRow(1),
                 (QStringList{"ｷｸ判半裁", "表裏別版", "4", "2500", "8", "5000", "11375", "—", "—", "—", "—", "—", "—", ""}));
        QVERIFY(!Child<QLabel>("TariffLabel")->isHidden());
        QCOMPARE(Child<QLabel>("TariffLabel")->text(),
                 QStringLiteral("「—」の用紙には料金がありません（お仕事の「用紙の設定…」で入れます）。"
                                "行のダブルクリックで、その用紙と方式の配置図を開きます。"));
        Child<QLineEdit>("PriceEdit")->clear();
        QCOMPARE(Child<QLabel>("TariffLabel")->text(),
                 QStringLiteral("「—」の用紙には料金がありません（お仕事の「用紙の設定…」で入れます）。"
                                "合計には kg 単価が要ります。行のダブルクリックで、その用紙と方式の配置図を開きます。"));
    }

    // 片面 with back colours prints nothing: said, no rows.
    void oneSidedWithABackSaysSo()
    {
        PriceFirstSheet(4, 1, QStringLiteral("片面"));
        QCOMPARE(Child<QLabel>("ProblemLabel")->text(), QStringLiteral("片面は裏の色数を 0 にしましょう。"));
        QCOMPARE(Child<QTableWidget>("CostTable")->rowCount(), 0);
        Child<QSpinBox>("BackColoursBox")->setValue(0);
        QCOMPARE(Child<QLabel>("ProblemLabel")->text(), QString());
        QCOMPARE(Child<QTableWidget>("CostTable")->rowCount(), 5);
    }

    // 連量 ↔ 米坪 states the number typed the other way: 90 kg of 四六判 is 104.7 g/m².
    void weightKindConverts()
    {
        Set("WeightEdit", QStringLiteral("90"));
        Child<QComboBox>("WeightKindBox")->setCurrentIndex(1);
        QCOMPARE(Child<QLineEdit>("WeightEdit")->text(), QStringLiteral("104.7"));
        Child<QComboBox>("WeightKindBox")->setCurrentIndex(0);
        QCOMPARE(Child<QLineEdit>("WeightEdit")->text(), QStringLiteral("90"));
        QCOMPARE(Row(4)[5], QStringLiteral("90"));
    }

    // A count with its thousands marked.
    void groupedQuantity()
    {
        Set("QuantityEdit", QStringLiteral("10,000"));
        QCOMPARE(Row(0)[2], QStringLiteral("2500"));
    }

    // Tab goes through the inputs in the order they are read.
    void tabOrder()
    {
        Dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(Dialog.get()));
        Child<QLineEdit>("QuantityEdit")->setFocus();
        QStringList order;
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order, (QStringList{"SpareEdit", "SparePercentEdit", "WeightKindBox", "WeightEdit", "ReamSizeBox",
                                     "PriceEdit", "GrainBox", "CountBox"}));
    }
};

QTEST_MAIN(PaperDialogTest)
#include "paperdialog_test.moc"
