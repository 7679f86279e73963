// The window 「用紙の設定」: the list of press sheets the windows lay jobs on, 1 to 12 of them, each
// with its caption, sides, gripper margin, the parent it is cut from and its tariff (the prices
// of TariffFields, or none; 通し単価 and the optional ones of the selected row below the table).
// Sheets are added from the parents' full, half and quarter sheets, removed, moved, and the
// standard five brought back, all without a tariff; the list changes only when the window is
// closed with OK and every row is a sheet with a whole tariff or none.
#pragma once

#include "engine/cost.h"
#include "engine/imposition.h"

#include <QDialog>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace tavrino {

class TSheetsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSheetsDialog(QWidget* parent = nullptr);

    // The list to edit, as it is in use, with each sheet's tariff of `prices` (beside `sheets`;
    // none past its end), and the shop's rule of the gutters.
    void ShowSheets(const Catalogue& sheets, const Tariffs& prices, GutterRule gutters);
    // The list as OK accepted it, its tariffs beside it, and the rule.
    const Catalogue& Sheets() const { return Accepted; }
    const Tariffs& Prices() const { return AcceptedPrices; }
    GutterRule Gutters() const { return AcceptedGutters; }

    // OK: the rows as a list of sheets and tariffs, or the window stays open and names the row
    // that is not one and why.
    void accept() override;

protected:
    // Each showing sizes the window to its table, inside the screen.
    void showEvent(QShowEvent* event) override;

private:
    // A row as it reads: a sheet and its tariff.
    struct Row {
        SheetSpec Sheet;
        std::optional<Tariff> Price;
    };
    // The rows as sheets and tariffs, into Accepted and AcceptedPrices; false, with the reason
    // shown and nothing changed, where a row is not one.
    bool AcceptRows();
    // The rows for `sheets`, each with its tariff of `prices`.
    void FillRows(const Catalogue& sheets, const Tariffs& prices);
    void AppendRow(const SheetSpec& sheet, const std::optional<Tariff>& price = std::nullopt);
    void SetRow(int row, const SheetSpec& sheet, const std::optional<Tariff>& price);
    std::optional<Row> ReadRow(int row, QString& problem) const;
    // The row's tariff, none for four empty cells; nothing, with `problem` set, where it is
    // partial or a price is not whole yen in range.
    std::optional<std::optional<Tariff>> ReadTariff(int row, QString& problem) const;
    void RemoveRow();
    void MoveRow(int by);
    // Adding, removing and moving as the count and the selection allow; the selected row's
    // 通し単価 and optional prices below the table.
    void OfferChanges();
    // A price typed below the table: into the selected row.
    void PriceTyped(QTableWidgetItem* item);

    QTableWidget* Table;
    QTableWidget* PriceTable;
    QPushButton* AddButton;
    QPushButton* RemoveButton;
    QPushButton* UpButton;
    QPushButton* DownButton;
    QLabel* ProblemLabel;
    QCheckBox* GuttersBox;
    Catalogue Accepted = SheetCatalogue;
    Tariffs AcceptedPrices = Tariffs(SheetCatalogue.size());
    GutterRule AcceptedGutters = GutterRule::AfterEach;
};

}  // namespace tavrino
