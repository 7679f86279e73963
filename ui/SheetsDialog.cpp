/*
 * A dialog for editing the shop's sheets, their prices and its gutter rule. ShowSheets fills Table
 * with one row per sheet. Each SheetField gets a cell in that row, the parent as a combo box, and
 * each TariffField gets a text cell. The PerSheet and Optional prices sit in hidden columns and
 * are edited through PriceTable, which mirrors the selected row and writes typed text back.
 * Nothing is checked until OK: AcceptRows reads the rows in order, stops at the first faulty one
 * with its message and selection, and stores Accepted, AcceptedPrices and AcceptedGutters only
 * when every row reads.
 */
#include "ui/SheetsDialog.h"

#include "widgets/formlook.h"
#include "widgets/label.h"
#include "widgets/screenplace.h"
#include "ui/EngineText.h"
#include "ui/SheetWords.h"
#include "ui/Words.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QShowEvent>
#include <QTableWidget>

#include <algorithm>
#include <ranges>
#include <array>
#include <string>

namespace tavrino {

namespace {

// A column for each of SheetFields, in their order, then one for each of TariffFields: the
// prices beside Plate, Base, Run and Cutting first, hidden (PriceTable shows the selected row's),
// then those four.
constexpr int ColumnOf(SheetField field)
{
    // Relies on SheetField's values running from 0 in SheetFields' order; ReadRow indexes its
    // cells by the same values.
    return int(field);
}
constexpr int CaptionColumn = ColumnOf(SheetField::Caption);
constexpr int ParentColumn = ColumnOf(SheetField::Parent);
// The price columns start right after the last sheet field.
constexpr int TariffColumn = int(SheetFields.size());
constexpr int Columns = TariffColumn + int(TariffFields.size());

// The PerSheet and Optional prices are the ones edited in PriceTable rather than in the list.
constexpr bool Below(const TariffField& field)
{
    return field.Need == TariffNeed::PerSheet || field.Need == TariffNeed::Optional;
}
constexpr bool Below(std::size_t f)
{
    return Below(TariffFields[f]);
}
// Those prices, in their order: PriceTable's rows.
constexpr std::size_t BelowCount =
    std::size_t(std::ranges::count_if(TariffFields, [](const TariffField& field) { return Below(field); }));
// Collects the indices of those prices in ascending order at compile time; n ends at BelowCount.
constexpr std::array<std::size_t, BelowCount> BelowPrices = [] {
    std::array<std::size_t, BelowCount> prices{};
    std::size_t n = 0;
    for (std::size_t f = 0; f < TariffFields.size(); ++f)
        if (Below(f))
            prices[n++] = f;
    return prices;
}();
// Takes BelowPrices' columns first, then the rest, each in TariffFields' order. E.g. with four
// fields whose Below pattern is no, yes, no, yes and TariffColumn T, field 1 lands on T, field 3
// on T+1, field 0 on T+2 and field 2 on T+3.
constexpr int PriceColumn(std::size_t f)
{
    int column = TariffColumn + (Below(f) ? 0 : int(BelowPrices.size()));
    for (std::size_t g = 0; g < f; ++g)
        column += Below(g) == Below(f);
    return column;
}

// The parent's choice: bought as it is, then the parents in the order of ParentSheets.
const QString BoughtAsItIs = QString::fromUtf8(Words::BoughtAsItIs);

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// What the window says of a row that is wrong, the row numbered from 1.
QString RowText(int row, const QString& words)
{
    // row + 1 turns the table's 0-based index into the number the user sees.
    return QStringLiteral("%1 行目: %2").arg(row + 1).arg(words);
}

}  // namespace

TSheetsDialog::TSheetsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SheetsDialog"));
    setWindowTitle(QString::fromUtf8(Words::SheetsWindow));
    setFont(PixelFont(ProportionalFontName(), 12));
    FillWithButtonFace(*this);

    Table = new QTableWidget(0, Columns, this);
    Table->setObjectName(QStringLiteral("SheetTable"));
    QStringList heads;
    for (const SheetFieldRule& rule : SheetFields)
        heads << EngineText(rule.Column);
    // Every price header is blank at first so that PriceColumn can place each label in any order.
    for (int column = TariffColumn; column < Columns; ++column)
        heads << QString();
    for (std::size_t f = 0; f < TariffFields.size(); ++f)
        heads[PriceColumn(f)] = EngineText(TariffFields[f].Label);
    Table->setHorizontalHeaderLabels(heads);
    // Hidden columns keep their text; ReadTariff still reads them and PriceTyped writes them.
    for (const std::size_t f : BelowPrices)
        Table->setColumnHidden(PriceColumn(f), true);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->horizontalHeader()->setSectionResizeMode(CaptionColumn, QHeaderView::Stretch);
    // Asks for every row and column, so that the window opens on all of them where they fit.
    Table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Every change of selection refreshes the buttons and PriceTable's mirror of the row.
    connect(Table, &QTableWidget::itemSelectionChanged, this, &TSheetsDialog::OfferChanges);

    // The selected row's prices of BelowPrices, a row each.
    PriceTable = new QTableWidget(int(BelowPrices.size()), 1, this);
    PriceTable->setObjectName(QStringLiteral("PriceTable"));
    PriceTable->setHorizontalHeaderLabels({QStringLiteral("選んだ用紙の料金")});
    QStringList labels;
    for (const std::size_t f : BelowPrices)
        labels << EngineText(TariffFields[f].Label);
    PriceTable->setVerticalHeaderLabels(labels);
    PriceTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Every PriceTable cell gets its item once, here; OfferChanges and PriceTyped expect one in
    // each row.
    for (int r = 0; r < PriceTable->rowCount(); ++r) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignVCenter | Qt::AlignRight);
        PriceTable->setItem(r, 0, item);
    }
    // OfferChanges blocks this signal while it fills the cells, so only the user's typing is
    // written back.
    connect(PriceTable, &QTableWidget::itemChanged, this, &TSheetsDialog::PriceTyped);

    // 追加 offers the parents' full, half and quarter sheets, to trim to the shop's own.
    AddButton = MakeButton(this, "AddButton", QStringLiteral("追加"));
    auto* picker = new QMenu(AddButton);
    picker->setObjectName(QStringLiteral("SheetPicker"));
    for (const SheetSpec& sheet : ReadyMadeSheets()) {
        QAction* pick = picker->addAction(
            QStringLiteral("%1  %2 × %3").arg(EngineText(sheet.Caption)).arg(sheet.LongSide).arg(sheet.ShortSide));
        // The sheet is captured by value; the new row is selected, so PriceTable shows its prices
        // and the buttons follow.
        connect(pick, &QAction::triggered, this, [this, sheet] {
            AppendRow(sheet);
            Table->selectRow(Table->rowCount() - 1);
            OfferChanges();
        });
    }
    AddButton->setMenu(picker);
    RemoveButton = MakeButton(this, "RemoveButton", QStringLiteral("削除"));
    connect(RemoveButton, &QPushButton::clicked, this, &TSheetsDialog::RemoveRow);
    UpButton = MakeButton(this, "UpButton", QStringLiteral("上へ"));
    connect(UpButton, &QPushButton::clicked, this, [this] { MoveRow(-1); });
    DownButton = MakeButton(this, "DownButton", QStringLiteral("下へ"));
    connect(DownButton, &QPushButton::clicked, this, [this] { MoveRow(1); });
    QPushButton* standard = MakeButton(this, "StandardButton", QStringLiteral("標準に戻す"));
    // With no prices every row gets empty price cells, because FillRows gives a price only while s
    // < prices.size(); the gutter box is left as it is.
    connect(standard, &QPushButton::clicked, this, [this] { FillRows(SheetCatalogue, {}); });

    ProblemLabel = MakeProblemLabel(this);

    // The shop's rule for every job and layout; the tooltip says the system's own.
    GuttersBox = new QCheckBox(QString::fromUtf8(Words::GuttersBetween), this);
    GuttersBox->setObjectName(QStringLiteral("GuttersBetween"));
    // The tooltip names the Between rule, then the AfterEach rule that applies when the box is
    // unchecked.
    GuttersBox->setToolTip(EngineText(NameOf(GutterRule::Between).Text) + QLatin1Char('\n') +
                           QStringLiteral("外すと: ") + EngineText(NameOf(GutterRule::AfterEach).Text));

    auto* answer = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    answer->setObjectName(QStringLiteral("Answer"));
    connect(answer, &QDialogButtonBox::accepted, this, &TSheetsDialog::accept);
    connect(answer, &QDialogButtonBox::rejected, this, &TSheetsDialog::reject);

    auto* changes = new QVBoxLayout;
    for (QPushButton* button : {AddButton, RemoveButton, UpButton, DownButton, standard})
        changes->addWidget(button);
    changes->addStretch(1);
    // The selected row's optional prices below the list, a few rows high, scrolled.
    auto* tables = new QVBoxLayout;
    tables->addWidget(Table, 1);
    tables->addWidget(PriceTable);
    // Caps PriceTable at about six text lines, so the list keeps most of the height.
    PriceTable->setMaximumHeight(PriceTable->fontMetrics().height() * 6);
    auto* body = new QHBoxLayout;
    body->addLayout(tables, 1);
    body->addLayout(changes);
    auto* column = new QVBoxLayout(this);
    column->addLayout(body, 1);
    column->addWidget(GuttersBox);
    column->addWidget(ProblemLabel);
    column->addWidget(answer);
}

void TSheetsDialog::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system; only the program's own showing
    // re-measures the window.
    if (!event->spontaneous()) {
        // Measured with the caption column at its contents, not as wide as the last showing
        // stretched it, and with the layout asking the table afresh, so that every opening sizes
        // the window alike.
        QHeaderView* header = Table->horizontalHeader();
        header->setSectionResizeMode(CaptionColumn, QHeaderView::ResizeToContents);
        Table->resizeColumnsToContents();
        layout()->invalidate();
        layout()->activate();
        SizeToContents(*this);
        // After measuring, the caption column stretches again and takes the spare width.
        header->setSectionResizeMode(CaptionColumn, QHeaderView::Stretch);
    }
    QDialog::showEvent(event);
    // Run after the base class has shown the window, so the placement uses its shown size.
    if (!event->spontaneous())
        KeepInScreen(*this);
}

void TSheetsDialog::ShowSheets(const Catalogue& sheets, const Tariffs& prices, GutterRule gutters)
{
    FillRows(sheets, prices);
    // Any rule but Between leaves the box unchecked, and AcceptRows turns unchecked into
    // AfterEach.
    GuttersBox->setChecked(gutters == GutterRule::Between);
}

void TSheetsDialog::FillRows(const Catalogue& sheets, const Tariffs& prices)
{
    // Drops every row together with its combo box before refilling.
    Table->setRowCount(0);
    for (std::size_t s = 0; s < sheets.size(); ++s)
        AppendRow(sheets[s], s < prices.size() ? prices[s] : std::nullopt);
    ProblemLabel->clear();
    // Nothing is selected afterwards, so OfferChanges empties and disables PriceTable and turns
    // Remove, Up and Down off.
    Table->clearSelection();
    OfferChanges();
}

void TSheetsDialog::AppendRow(const SheetSpec& sheet, const std::optional<Tariff>& price)
{
    const int row = Table->rowCount();
    Table->insertRow(row);
    for (int column = 0; column < Columns; ++column) {
        // The parent cell holds a combo box and no item, so item(row, ParentColumn) is null;
        // SetRow and ReadRow skip that column.
        if (column == ParentColumn)
            continue;
        auto* item = new QTableWidgetItem;
        if (column != CaptionColumn)
            item->setTextAlignment(Qt::AlignVCenter | Qt::AlignRight);
        Table->setItem(row, column, item);
    }
    auto* parent = new QComboBox(Table);
    // Index 0 is bought as it is and index i + 1 is ParentSheets[i]; SetRow and ReadRow apply the
    // same offset.
    parent->addItem(BoughtAsItIs);
    for (const ParentSheet& p : ParentSheets)
        parent->addItem(EngineText(p.Name));
    Table->setCellWidget(row, ParentColumn, parent);
    SetRow(row, sheet, price);
}

void TSheetsDialog::SetRow(int row, const SheetSpec& sheet, const std::optional<Tariff>& price)
{
    for (const SheetFieldRule& rule : SheetFields) {
        if (rule.Of == SheetField::Parent)
            continue;
        // A sheet bought as it is has no cuts to show.
        const bool shown = rule.Of != SheetField::Cuts || sheet.Source.Parent;
        Table->item(row, ColumnOf(rule.Of))->setText(shown ? EngineText(FieldText(sheet, rule.Of)) : QString());
    }
    auto* parent = static_cast<QComboBox*>(Table->cellWidget(row, ParentColumn));
    parent->setCurrentIndex(sheet.Source.Parent ? int(*sheet.Source.Parent) + 1 : 0);
    for (std::size_t f = 0; f < TariffFields.size(); ++f)
        Table->item(row, PriceColumn(f))->setText(price ? EngineText(TariffText(*price, TariffFields[f])) : QString());
}

// An empty outer value means an error, described in problem; otherwise the inner value is what
// ReadTariffFields read as the price.
std::optional<std::optional<Tariff>> TSheetsDialog::ReadTariff(int row, QString& problem) const
{
    std::array<std::string, TariffFields.size()> cells;
    TariffTexts texts;
    for (std::size_t f = 0; f < TariffFields.size(); ++f) {
        // Trimmed text; a blank cell leaves its field unset in texts.
        cells[f] = Table->item(row, PriceColumn(f))->text().trimmed().toStdString();
        if (!cells[f].empty())
            texts[f] = cells[f];
    }
    const TariffRead read = ReadTariffFields(texts);
    if (read.Error) {
        problem = RowText(row, SheetErrorWords(*read.Error));
        return std::nullopt;
    }
    return std::optional(read.Price);
}

// The row's cells as the record's texts: an empty cell is a field not given, the parent's
// choice its name.
std::optional<TSheetsDialog::Row> TSheetsDialog::ReadRow(int row, QString& problem) const
{
    std::array<std::string, SheetFields.size()> cells;
    SheetTexts texts;
    // Index 0 gives an empty cell, so Parent counts as not given.
    const int parent = static_cast<const QComboBox*>(Table->cellWidget(row, ParentColumn))->currentIndex();
    for (const SheetFieldRule& rule : SheetFields) {
        std::string& cell = cells[std::size_t(rule.Of)];
        cell = rule.Of == SheetField::Parent
                   ? (parent > 0 ? std::string(ParentSheets[std::size_t(parent - 1)].Name) : std::string())
                   : Table->item(row, ColumnOf(rule.Of))->text().trimmed().toStdString();
        if (!cell.empty())
            texts[std::size_t(rule.Of)] = cell;
    }
    const SheetRead read = ReadSheetFields(texts);
    if (read.Error) {
        // The chosen parent's index lets a LargerThanParent message name it.
        problem = RowText(row, SheetErrorWords(*read.Error, parent > 0 ? std::optional(std::size_t(parent - 1))
                                                                        : std::nullopt));
        return std::nullopt;
    }
    // Prices are read only after the sheet's fields pass, so a row's sheet error is reported
    // before its price error.
    const std::optional<std::optional<Tariff>> price = ReadTariff(row, problem);
    if (!price)
        return std::nullopt;
    return Row{*read.Sheet, *price};
}

bool TSheetsDialog::AcceptRows()
{
    Catalogue sheets;
    Tariffs prices;
    // Stops at the first faulty row; the rows read so far are dropped and the Accepted values keep
    // what they held before.
    for (int row = 0; row < Table->rowCount(); ++row) {
        QString problem;
        const std::optional<Row> read = ReadRow(row, problem);
        if (!read) {
            ProblemLabel->setText(problem);
            Table->selectRow(row);
            return false;
        }
        sheets.push_back(read->Sheet);
        prices.push_back(read->Price);
    }
    ProblemLabel->clear();
    Accepted = std::move(sheets);
    AcceptedPrices = std::move(prices);
    AcceptedGutters = GuttersBox->isChecked() ? GutterRule::Between : GutterRule::AfterEach;
    return true;
}

void TSheetsDialog::accept()
{
    // On failure the dialog stays open, showing the problem and the faulty row.
    if (AcceptRows())
        QDialog::accept();
}

void TSheetsDialog::RemoveRow()
{
    const int row = Table->currentRow();
    // Needs a current row, and the list always keeps at least one.
    if (row < 0 || Table->rowCount() <= 1)
        return;
    Table->removeRow(row);
    // Selects the row that moved into the gap, or the new last row: removing index 2 of 3 selects
    // min(2, 1) = 1.
    Table->selectRow(std::min(row, Table->rowCount() - 1));
    OfferChanges();
}

// A row's texts and choice change places with its neighbour's, as typed, valid or not.
void TSheetsDialog::MoveRow(int by)
{
    const int from = Table->currentRow();
    const int to = from + by;
    if (from < 0 || to < 0 || to >= Table->rowCount())
        return;
    for (int column = 0; column < Columns; ++column) {
        // The combo boxes stay in their cells and only their indices swap.
        if (column == ParentColumn) {
            auto* a = static_cast<QComboBox*>(Table->cellWidget(from, column));
            auto* b = static_cast<QComboBox*>(Table->cellWidget(to, column));
            const int index = a->currentIndex();
            a->setCurrentIndex(b->currentIndex());
            b->setCurrentIndex(index);
            continue;
        }
        // Taking both items out and setting them back swaps them without deleting either.
        QTableWidgetItem* a = Table->takeItem(from, column);
        Table->setItem(from, column, Table->takeItem(to, column));
        Table->setItem(to, column, a);
    }
    Table->selectRow(to);
    OfferChanges();
}

void TSheetsDialog::OfferChanges()
{
    const int rows = Table->rowCount();
    const int row = Table->currentRow();
    // currentRow can stay set after clearSelection, so an empty selection also counts as none.
    const bool selected = row >= 0 && !Table->selectedItems().isEmpty();
    // Add stops at MaxSheets rows.
    AddButton->setEnabled(std::size_t(rows) < MaxSheets);
    RemoveButton->setEnabled(selected && rows > 1);
    UpButton->setEnabled(selected && row > 0);
    DownButton->setEnabled(selected && row + 1 < rows);
    // Without the blocker, the setText calls below would fire PriceTyped and write the texts back
    // into the list.
    const QSignalBlocker quiet(PriceTable);
    PriceTable->setEnabled(selected);
    for (std::size_t r = 0; r < BelowPrices.size(); ++r)
        PriceTable->item(int(r), 0)->setText(selected ? Table->item(row, PriceColumn(BelowPrices[r]))->text() : QString());
}

void TSheetsDialog::PriceTyped(QTableWidgetItem* item)
{
    // item->row() indexes BelowPrices, which gives the hidden column of the current row that the
    // text belongs to.
    const int row = Table->currentRow();
    if (row >= 0)
        Table->item(row, PriceColumn(BelowPrices[std::size_t(item->row())]))->setText(item->text());
}

}  // namespace tavrino
