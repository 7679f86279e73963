// The window 「用紙の設定」: the list of press sheets the windows lay jobs on, 1 to 12 of them, each
// with its caption, sides, gripper margin and the parent it is cut from. Sheets are added from
// the parents' full, half and quarter sheets, removed, moved, and the standard five brought
// back; the list changes only when the window is closed with OK and every row is a sheet.
#pragma once

#include "engine/imposition.h"

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tavrino {

class TSheetsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSheetsDialog(QWidget* parent = nullptr);

    // The list to edit, as it is in use.
    void ShowSheets(const Catalogue& sheets);
    // The list as OK accepted it.
    const Catalogue& Sheets() const { return Accepted; }
    // For each of its sheets, the index in the list shown that it came from; none for a sheet
    // picked or brought back here. What the window does not edit follows a sheet by it.
    const std::vector<std::optional<std::size_t>>& Origins() const { return AcceptedOrigins; }

    // OK: the rows as a list of sheets, or the window stays open and names the row that is not
    // one and why.
    void accept() override;

protected:
    // Each showing sizes the window to its table, inside the screen.
    void showEvent(QShowEvent* event) override;

private:
    // The rows as sheets; none, with the reason shown, where a row is not one.
    std::optional<Catalogue> ReadSheets();
    // The rows for `sheets`, of the list shown (`shown`) or new.
    void FillRows(const Catalogue& sheets, bool shown);
    // A row for the sheet; `origin` its index in the list shown, none for a new one.
    void AppendRow(const SheetSpec& sheet, std::optional<std::size_t> origin = std::nullopt);
    void SetRow(int row, const SheetSpec& sheet);
    std::optional<SheetSpec> ReadRow(int row, QString& problem) const;
    void RemoveRow();
    void MoveRow(int by);
    // Adding, removing and moving as the count and the selection allow.
    void OfferChanges();

    QTableWidget* Table;
    QPushButton* AddButton;
    QPushButton* RemoveButton;
    QPushButton* UpButton;
    QPushButton* DownButton;
    QLabel* ProblemLabel;
    Catalogue Accepted = SheetCatalogue;
    std::vector<std::optional<std::size_t>> AcceptedOrigins;
};

}  // namespace tavrino
