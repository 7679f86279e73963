// The work window: the user types a piece size, sets gutters, trim allowance and gripper bite,
// and reads on one panel per press sheet how the piece imposes on each sheet of its catalogue.
#pragma once

#include "widgets/deferreddialog.h"
#include "ui/SheetPanel.h"

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QPushButton;
class QScrollArea;

namespace tavrino {

class LowerCaseEdit;
class TGangDialog;
class TLayoutDialog;
class TPaperDialog;
class TSheetsDialog;
class UpDown;

class TForm3 : public DeferredDialog {
    Q_OBJECT
public:
    // The window itself for the sheets of `sheets` (1 to 12), the standard five in their
    // designed places; its controls and panels are made when it is first shown, and the
    // handlers below act on them from then on.
    explicit TForm3(QWidget* parent = nullptr, Catalogue sheets = SheetCatalogue);

    // Every showing starts from the same state: focus in Edit1, settings at their defaults,
    // sizes and results empty.
    void FormShow();
    // 計算: converts both sizes, evaluates the job and fills the panels.
    void Button1Click();
    // 閉じる.
    void Button2Click();

    // The drawing window for the sheet with index `sheet` of the catalogue, when the panels
    // show a result.
    void OpenLayout(std::size_t sheet);
    // The job and every sheet as the panels show them, as tab-separated text on the
    // clipboard; nothing before the first result.
    void CopyResults();
    // 用紙見積り for the job last calculated, when the panels show a result.
    void OpenPaper();
    // The drawing of a sheet by a method, asked from 見積り: over it, or, where 見積り was opened
    // from the drawing, back in the drawing.
    void OpenMethodLayout(std::size_t sheet, Method method);
    // 付け合わせ…, also Ctrl+G: the gang window with the settings and the list in use.
    void OpenGang();

    // The press sheets the panels show: once the window has been shown, the panels are laid
    // anew and the window sized to them, results cleared; before, at the first showing.
    void SetSheets(Catalogue sheets);
    // 用紙の設定 (Ctrl+L, the context menu): the list edited, in use once OK is pressed, and
    // kept in the shop's file where UseShopFile named one.
    void EditSheets();
    // The shop's list kept at `path`: in use now, or the standard five where the file holds none
    // or has a wrong line, which the window tells when it next shows.
    void UseShopFile(std::filesystem::path path);

protected:
    void showEvent(QShowEvent* event) override;
    // Ctrl+C copies the results.
    void keyPressEvent(QKeyEvent* event) override;
    // A click in a panel opens its drawing.
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // In a size field, Ctrl+C without a selection copies the results too.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls, the panels, the drawing window and the menu, made on the first showing.
    void MakeContents() override;
    void LayPanels();
    // The window sized to the inputs and panels within the screen's available area.
    void FitToScreen();
    // The best sheet, and the sheets a guillotine layout fills better than the grid.
    void MarkSheets(const JobFigures& figures);
    void ClearMarks();
    // The panels, the marks and the last result, as before any calculation.
    void ClearResult();
    // The copy and 用紙見積り are offered once there is a result.
    void OfferResult();

    LowerCaseEdit* Edit1 = nullptr;
    LowerCaseEdit* Edit2 = nullptr;
    // UpDown1, UpDown2, …: one for each of JobSettings, in its order.
    std::array<UpDown*, JobSettings.size()> UpDowns{};
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    Catalogue Sheets;
    PanelShape Shape;                 // of every panel, for the widest figures of the sheets
    QScrollArea* Scroller = nullptr;  // the whole window, scrolling Content where the screen is smaller
    QWidget* Content = nullptr;       // the grid's size: the inputs and PanelArea
    QWidget* PanelArea = nullptr;     // the panels' widgets, under the inputs
    bool Designed = true;             // the standard five in their places, never scrolled
    std::optional<std::filesystem::path> ShopPath;
    Tariffs Prices;                  // the shop file's, beside Sheets
    GutterRule Gutters = GutterRule::AfterEach;  // the shop file's, for every job
    QString ShopProblem;             // told on the next showing
    std::vector<SheetPanel> Panels;  // in the catalogue's order
    // The last calculation that filled the panels, evaluated once for the panels, the marks,
    // the drawings and the copy; none after FormShow.
    struct Result {
        JobInput Job;
        JobFigures Figures;
        JobReport Report;
        JobGeometry Geometry;
    };
    std::optional<Result> Last;
    TLayoutDialog* LayoutDialog = nullptr;
    TPaperDialog* PaperDialog = nullptr;
    TSheetsDialog* SheetsDialog = nullptr;
    TGangDialog* GangDialog = nullptr;
    QMenu* ResultMenu = nullptr;
    QAction* CopyAction = nullptr;
    QAction* PaperAction = nullptr;  // also Ctrl+M anywhere in the window
};

}  // namespace tavrino
