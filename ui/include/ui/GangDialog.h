// The window "付け合わせ": several items ganged on shared press sheets. A table of items (added,
// removed, or pasted from a spreadsheet as rows of tab-separated cells in the items file's order),
// the sheet or all of them, the most templates and the method; 計算 plans them within the
// engine's counted work for a window, and shows the templates, each drawn with its items in
// colours of their own, its press sheets, what each item gets, the plates and the cost against
// printing each alone, and the bound. The items are kept in the profile file between runs.
#pragma once

#include "engine/gang.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPagedPaintDevice;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tavrino {

class GangFormView;

class TGangDialog : public QDialog {
    Q_OBJECT
public:
    explicit TGangDialog(std::filesystem::path profile, QWidget* parent = nullptr);

    // The work window's settings (gutters, trim, bite) and the list in use with its tariffs.
    void ShowSettings(const JobInput& settings, const Catalogue& sheets, const Tariffs& prices);

    void AddRow();
    // Removes the rows with a selected cell.
    void RemoveRows();
    // Rows from the clipboard's text, one a line, cells parted by tabs, after the last row.
    void PasteRows();
    void Solve();
    // The plan as the command's TSV on the clipboard.
    void CopyPlan();
    // A page a template: its drawing and its lines.
    void PaintPages(QPagedPaintDevice& device) const;
    void PrintPlan();
    // 面付けPDF…: asks where, then writes a PDF per template (cli/gangimpose.h).
    void ImposePlan();
    // Writes them from `path` ("plates.pdf": plates-1.pdf, …); what the window says of it, the
    // files written or why none was.
    QString ExportPdfs(const QString& path);

    const std::optional<GangPlan>& Plan() const { return Planned; }

protected:
    void done(int result) override;

private:
    // The items of the table; none, with the row and its fault shown, where a row is not one.
    std::optional<std::vector<GangItem>> ReadItems();
    // The table's rows as the lines of the items file (trailing empty cells left out).
    QStringList RowLines() const;
    void AppendRow(const QStringList& cells);
    void LoadItems();
    void SaveItems();
    GangOptions Options() const;
    void ShowPlan();
    void ShowForm(int form);
    void ClearPlan();

    std::filesystem::path Profile;
    JobInput Settings;
    Catalogue Sheets = SheetCatalogue;
    Tariffs Prices;
    std::vector<GangItem> PlannedItems;
    std::optional<GangPlan> Planned;

    QTableWidget* ItemsTable;
    QComboBox* SheetBox;
    QSpinBox* MaxFormsBox;
    QComboBox* MethodBox;
    QLabel* ProblemLabel;
    QListWidget* FormsList;
    GangFormView* FormView;
    QTableWidget* OutcomeTable;
    QLabel* SummaryLabel;
    QLabel* BoundLabel;
    QPushButton* CopyButton;
    QPushButton* PrintButton;
    QPushButton* ImposeButton;
    QString LastFolder;  // where 面付けPDF… last saved, for this run
};

}  // namespace tavrino
