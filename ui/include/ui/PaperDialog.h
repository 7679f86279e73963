// The window "用紙見積り": for the job last calculated, how much paper each sheet needs and what it
// costs, the cheapest sheet marked. It recalculates as the inputs change, and keeps them for the
// rest of the run.
#pragma once

#include "engine/imposition.h"

#include <QDialog>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace tavrino {

class TPaperDialog : public QDialog {
    Q_OBJECT
public:
    explicit TPaperDialog(QWidget* parent = nullptr);

    // The job and its layouts on those sheets, the mixed ones searched.
    void ShowJob(const JobInput& job, const Catalogue& sheets, const JobGeometry& geometry);

    // The inputs and the table as tab-separated text on the clipboard: each input with its name,
    // then the table's heads and rows.
    void CopyTable();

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

    JobInput Job;
    Catalogue Sheets;
    JobGeometry Geometry;
    QLabel* JobLabel;
    // 部数, 予備 (sheets), 予備 (%), the weight, the price per kg: in the order of NumberInputs.
    std::array<QLineEdit*, 5> Numbers;
    QComboBox* WeightKindBox;
    QComboBox* ReamSizeBox;
    QComboBox* GrainBox;
    QComboBox* CountBox;
    QLabel* ProblemLabel;
    QTableWidget* Table;
};

}  // namespace tavrino
