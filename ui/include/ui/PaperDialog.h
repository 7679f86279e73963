// The window "見積り": for the job last calculated, how much paper each sheet needs and what it
// costs, the cheapest sheet marked; then, for the colours and the way of printing chosen, what
// the job costs on each sheet with its plates, printing and cutting at the shop's tariff, the
// cheapest marked. It recalculates as the inputs change, and keeps them for the
// rest of the run.
#pragma once

#include "engine/cost.h"
#include "engine/imposition.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace tavrino {

class TPaperDialog : public QDialog {
    Q_OBJECT
public:
    explicit TPaperDialog(QWidget* parent = nullptr);

    // The job and its layouts on those sheets, the mixed ones searched; the sheets' tariffs.
    void ShowJob(const JobInput& job, const Catalogue& sheets, const JobGeometry& geometry, const Tariffs& prices);

    // The inputs and the tables as tab-separated text on the clipboard: each input with its name,
    // then each table's heads and rows.
    void CopyTable();

    // The method 方式 asks for; none for 最安.
    std::optional<Method> ChosenMethod() const;

signals:
    // A row of the cost table was double-clicked: the drawing of its sheet by its method.
    void DrawingAsked(std::size_t sheet, tavrino::Method method);

protected:
    // Each showing sizes the window to its table, inside the screen.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The order as the inputs give it; none, with the reason shown, where one is not a value.
    std::optional<PaperOrder> ReadOrder();
    // One row for each sheet, its caption in the first column.
    void SetRows();
    void Recalculate();
    // The weight typed, stated as the kind `kind` now chosen (0 連量, 1 米坪) says.
    void ConvertWeight(int kind);
    void FillTable(const JobPaper& paper);
    void ClearTable();
    // The cost table's rows for the order: each sheet by the method chosen, or by each method
    // that prints the colours where 最安 is chosen; none, with the reason shown, where the method
    // does not print them.
    void FillCosts(const PaperOrder& order);

    // The cost table's rows as the heading and the cells of the copy.
    QStringList CostLines() const;
    void CostRowChosen(int row);
    void ClearCosts();
    // The hint below the tables: where the figures shown as "—" come from, and what works here.
    void ShowHint(const PaperOrder& order);

    JobInput Job;
    Catalogue Sheets;
    Tariffs Prices;
    JobFigures Figures;
    JobGeometry Geometry;
    QLabel* JobLabel;
    // 部数, 予備 (sheets), 予備 (%), the weight, the price per kg: in the order of NumberInputs.
    std::array<QLineEdit*, 5> Numbers;
    QComboBox* WeightKindBox;
    QComboBox* ReamSizeBox;
    QComboBox* GrainBox;
    QComboBox* CountBox;
    QSpinBox* FrontColoursBox;
    QSpinBox* BackColoursBox;
    // PrintingMethods' methods, then 最安.
    QComboBox* MethodBox;
    QLabel* ProblemLabel;
    QTableWidget* Table;
    QTableWidget* CostTable;
    // Each cost row's sheet and method.
    std::vector<std::size_t> CostSheets;
    std::vector<Method> CostMethods;
    // What the tables lack and where it is given (a tariff, the kg price), and what works on them.
    QLabel* TariffLabel;
};

}  // namespace tavrino
