// The work window: the user types a piece size, sets gutters, trim allowance and gripper bite,
// and reads on five sheet panels how the piece imposes on each catalogue sheet.
#pragma once

#include "ui/SheetPanel.h"

#include <QDialog>

#include <array>
#include <optional>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QPushButton;

namespace tavrino {

class LowerCaseEdit;
class TLayoutDialog;
class UpDown;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    // Every showing starts from the same state: focus in Edit1, settings at their defaults,
    // sizes and results empty.
    void FormShow();
    // 計算: converts both sizes, evaluates the job and fills the panels.
    void Button1Click();
    // 閉じる.
    void Button2Click();

    // The drawing window for a catalogue sheet, when the panels show a result.
    void OpenLayout(std::size_t sheet);
    // The job and the five sheets as the panels show them, as tab-separated text on the
    // clipboard; nothing before the first result.
    void CopyResults();

protected:
    void showEvent(QShowEvent* event) override;
    // Keys 1–5 (also with Alt) open the drawing of a sheet where the focused control does not
    // take the digit; Ctrl+C copies the results.
    void keyPressEvent(QKeyEvent* event) override;
    // A click in a panel opens its drawing.
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // In a size field, Alt+1–5, and Ctrl+C without a selection, act as in the rest of the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool WindowKey(const QKeyEvent& key);
    // The best sheet, and the sheets a guillotine layout fills better than the grid.
    void MarkSheets(const JobFigures& figures);
    void ClearMarks();

    LowerCaseEdit* Edit1;
    LowerCaseEdit* Edit2;
    // UpDown1–UpDown4: height gutter, width gutter, trim allowance, gripper bite.
    std::array<UpDown*, 4> UpDowns;
    QPushButton* Button1;
    QPushButton* Button2;
    std::vector<SheetPanel> Panels;  // in SheetCatalogue order
    // The last calculation that filled the panels, evaluated once for the panels, the marks,
    // the drawings and the copy; none after FormShow.
    struct Result {
        JobInput Job;
        JobReport Report;
        JobGeometry Geometry;
    };
    std::optional<Result> Last;
    TLayoutDialog* LayoutDialog;
    QMenu* ResultMenu;
    QAction* CopyAction;
};

}  // namespace tavrino
