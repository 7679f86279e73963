/*
 * Lets the user build a gang-run plan: an editable table of items, choices of sheet, form limit
 * and printing method, and the plan shown as a list of forms, an outcome table, summary lines and
 * a drawing of the chosen form. The constructor builds the widgets, fills the sheet box through
 * ShowSettings, reads saved rows through LoadItems and ends with ClearPlan. Solve reads and checks
 * the rows through ReadItems, saves them, calls PlanGang with Options and, if it succeeds, stores
 * Planned and PlannedItems together. ShowForm, CopyPlan, PaintPages and ExportPdfs all read that
 * pair, so they do nothing useful until a Solve succeeds, and ClearPlan empties both again. The
 * rows are written to the profile on each Solve and when the dialog ends through done.
 */
#include "ui/GangDialog.h"

#include "cli/gang.h"
#include "cli/gangimpose.h"
#include "cli/gangitems.h"
#include "engine/format.h"
#include "files/error.h"
#include "files/profilefile.h"
#include "ui/EngineText.h"
#include "ui/GangPainter.h"
#include "ui/Words.h"
#include "widgets/formlook.h"
#include "widgets/messagebox.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>
#include <set>
#include <string>

namespace tavrino {

// The drawing of the template chosen.
class GangFormView : public QWidget {
public:
    explicit GangFormView(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("FormView"));
        setMinimumSize(360, 250);
    }

    // Copies the sheet and form into its own optionals, so the view never points into a plan that
    // is later cleared; a null for either leaves the view blank, since paintEvent draws only when
    // both are set.
    void Show(const SheetSpec* sheet, const GangForm* form, std::vector<QString> names)
    {
        Sheet = sheet ? std::optional<SheetSpec>(*sheet) : std::nullopt;
        Form = form ? std::optional<GangForm>(*form) : std::nullopt;
        Names = std::move(names);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        // Draws inside an 8-pixel margin on every side.
        if (Sheet && Form)
            PaintGangForm(painter, QRectF(rect()).adjusted(8, 8, -8, -8), *Sheet, *Form, Names);
    }

private:
    std::optional<SheetSpec> Sheet;
    std::optional<GangForm> Form;
    std::vector<QString> Names;
};

namespace {

// The items table's columns, in the items file's order, and what a new row starts with.
struct ItemColumn {
    const char* Head;
    const char* Initial;
};
// Rows are joined with tabs in this column order and handed to ParseGangLine, so the order must
// match the fields that parser expects; AddRow starts each new row with the Initial texts.
constexpr ItemColumn ItemColumns[] = {
    {"品名", ""}, {"たて (mm)", ""}, {"よこ (mm)", ""}, {"部数", ""},  {"最少", "0%"},
    {"最多", "+10%"}, {"回転", "1"}, {"色数", "4/0"},    {"PDF", ""},
};
constexpr int ItemCells = int(std::size(ItemColumns));

constexpr char Section[] = "Gang";  // the profile file's: Items, then Item1, Item2, …
constexpr char CountKey[] = "Items";
// Rows read back at most, past the most a gang plans, so that no row typed is lost; a bound on
// what a file edited by hand can ask for.
constexpr int MostRowsKept = 1000;
// "Item1" for the first row. Built by appending: GCC 12 warns falsely (-Wrestrict) on "Item" +
// std::string.
std::string ItemKey(int row)
{
    // ItemKey(3) gives "Item3"; rows are numbered from 1 in the file.
    return std::string("Item").append(std::to_string(row));
}

constexpr char Anything[] = "すべて";
constexpr char Cheapest[] = "最安";
constexpr char NoLimit[] = "制限なし";

// Digits in threes: "1,867,600".
QString Grouped(std::uint64_t value)
{
    // Inserts a comma every three digits, counting from the right. For 1867600 the size is 7: a
    // comma goes in at 4 ("1867,600"), then at 1 ("1,867,600"), and at -2 the loop stops. Values
    // under 1000 start at 0 or below and get no comma.
    QString digits = QString::number(value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

QString YenText(const std::optional<std::uint64_t>& yen)
{
    // A missing amount shows as a dash instead of a number.
    return yen ? Grouped(*yen) + QStringLiteral(" 円") : QStringLiteral("—");
}

QString ColoursText(Colours inks)
{
    // Front 4 and Back 0 give "4/0".
    return QStringLiteral("%1/%2").arg(inks.Front).arg(inks.Back);
}

QStringList Heads()
{
    QStringList heads;
    for (const ItemColumn& column : ItemColumns)
        heads << QString::fromUtf8(column.Head);
    return heads;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Keeps these buttons from becoming the dialog's default, which Enter would otherwise press
    // while the user types in the table.
    button->setAutoDefault(false);
    return button;
}

// "版 1  Ａ判半裁  片面  4/0  通し 2,500 枚".
QString FormText(std::size_t number, const GangForm& form, const Catalogue& sheets)
{
    return QStringLiteral("版 %1  %2  %3  %4  通し %5 枚")
        .arg(number)
        .arg(EngineText(sheets[form.Sheet].Caption))
        .arg(EngineText(NameOf(form.Of).Text))
        .arg(ColoursText(form.Inks))
        .arg(Grouped(form.PressSheets));
}

// Where the plan stands against its bound, the gap's yen in threes.
QString StandingText(const GangPlan& plan)
{
    if (plan.Proven)
        return EngineText(ProvenText);
    // When the plan has no total, value_or makes the gap 0. With a total of 120000 and a bound of
    // 100000 the text carries "20,000".
    const std::uint64_t gap = plan.Cost.TotalYen.value_or(plan.BoundYen) - plan.BoundYen;
    return EngineText(FillText(GapPattern, {Grouped(gap).toStdString()}));
}

}  // namespace

TGangDialog::TGangDialog(std::filesystem::path profile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Profile(std::move(profile))
{
    setObjectName(QStringLiteral("GangDialog"));
    setWindowTitle(QString::fromUtf8(Words::GangWindow));
    setFont(PixelFont(ProportionalFontName(), 12));
    FillWithButtonFace(*this);

    // Starts with no rows; LoadItems and AddRow add them.
    ItemsTable = new QTableWidget(0, ItemCells, this);
    ItemsTable->setObjectName(QStringLiteral("ItemsTable"));
    ItemsTable->setHorizontalHeaderLabels(Heads());
    ItemsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ItemsTable->horizontalHeader()->setStretchLastSection(true);
    ItemsTable->setMinimumHeight(160);
    auto* rowButtons = new QHBoxLayout;
    QPushButton* add = MakeButton(this, "AddButton", QStringLiteral("追加"));
    QPushButton* remove = MakeButton(this, "RemoveButton", QStringLiteral("削除"));
    QPushButton* paste = MakeButton(this, "PasteButton", QStringLiteral("貼り付け"));
    connect(add, &QPushButton::clicked, this, &TGangDialog::AddRow);
    connect(remove, &QPushButton::clicked, this, &TGangDialog::RemoveRows);
    connect(paste, &QPushButton::clicked, this, &TGangDialog::PasteRows);
    for (QPushButton* button : {add, remove, paste})
        rowButtons->addWidget(button);
    rowButtons->addStretch(1);

    SheetBox = new QComboBox(this);
    SheetBox->setObjectName(QStringLiteral("SheetBox"));
    MaxFormsBox = new QSpinBox(this);
    MaxFormsBox->setObjectName(QStringLiteral("MaxFormsBox"));
    // 0 is shown as the no-limit text, and Options then leaves MaxForms unset.
    MaxFormsBox->setRange(0, int(MaxGangItems));
    MaxFormsBox->setSpecialValueText(QString::fromUtf8(NoLimit));
    MethodBox = new QComboBox(this);
    MethodBox->setObjectName(QStringLiteral("MethodBox"));
    // The printing methods come first and the cheapest choice last, selected by default; Options
    // treats any index past PrintingMethods as "no method chosen".
    for (const PrintingMethod& method : PrintingMethods)
        MethodBox->addItem(EngineText(method.Text));
    MethodBox->addItem(QString::fromUtf8(Cheapest));
    MethodBox->setCurrentIndex(MethodBox->count() - 1);
    auto* choices = new QFormLayout;
    choices->addRow(QStringLiteral("用紙"), SheetBox);
    choices->addRow(QStringLiteral("版の種類 (K)"), MaxFormsBox);
    choices->addRow(QString::fromUtf8(Words::Method), MethodBox);
    QPushButton* solve = MakeButton(this, "SolveButton", QStringLiteral("計算"));
    connect(solve, &QPushButton::clicked, this, &TGangDialog::Solve);

    ProblemLabel = new QLabel(this);
    ProblemLabel->setObjectName(QStringLiteral("ProblemLabel"));
    ProblemLabel->setWordWrap(true);
    FormsList = new QListWidget(this);
    FormsList->setObjectName(QStringLiteral("FormsList"));
    // Choosing a form in the list redraws it through ShowForm.
    connect(FormsList, &QListWidget::currentRowChanged, this, &TGangDialog::ShowForm);
    FormView = new GangFormView(this);
    OutcomeTable = new QTableWidget(0, 4, this);
    OutcomeTable->setObjectName(QStringLiteral("OutcomeTable"));
    OutcomeTable->setHorizontalHeaderLabels({QStringLiteral("品名"), QStringLiteral("部数"), QStringLiteral("製作数"),
                                             QStringLiteral("過不足")});
    OutcomeTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SummaryLabel = new QLabel(this);
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    BoundLabel = new QLabel(this);
    BoundLabel->setObjectName(QStringLiteral("BoundLabel"));

    CopyButton = MakeButton(this, "CopyButton", QStringLiteral("TSV でコピー"));
    PrintButton = MakeButton(this, "PrintButton", QStringLiteral("印刷…"));
    ImposeButton = MakeButton(this, "ImposeButton", QStringLiteral("面付けPDF…"));
    QPushButton* close = MakeButton(this, "CloseButton", QString::fromUtf8(Words::Close));
    connect(CopyButton, &QPushButton::clicked, this, &TGangDialog::CopyPlan);
    connect(PrintButton, &QPushButton::clicked, this, &TGangDialog::PrintPlan);
    connect(ImposeButton, &QPushButton::clicked, this, &TGangDialog::ImposePlan);
    // accept goes through done, which saves the rows.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    auto* items = new QVBoxLayout;
    items->addWidget(ItemsTable, 1);
    items->addLayout(rowButtons);
    top->addLayout(items, 3);
    auto* side = new QVBoxLayout;
    side->addLayout(choices);
    side->addWidget(solve);
    side->addStretch(1);
    top->addLayout(side, 1);
    auto* plan = new QHBoxLayout;
    auto* forms = new QVBoxLayout;
    forms->addWidget(FormsList, 1);
    forms->addWidget(OutcomeTable, 1);
    plan->addLayout(forms, 1);
    plan->addWidget(FormView, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CopyButton);
    buttons->addWidget(PrintButton);
    buttons->addWidget(ImposeButton);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 2);
    all->addWidget(ProblemLabel);
    all->addLayout(plan, 3);
    all->addWidget(SummaryLabel);
    all->addWidget(BoundLabel);
    all->addLayout(buttons);

    // Here the sheet box is still empty, so its count never equals the catalogue size plus one:
    // the list never counts as the same, index 0 ("anything") is chosen and the plan is cleared.
    ShowSettings(Settings, Sheets, Prices);
    LoadItems();
    ClearPlan();
}

void TGangDialog::ShowSettings(const JobInput& settings, const Catalogue& sheets, const Tariffs& prices)
{
    Settings = settings;
    // The choice is kept only when the catalogue is unchanged and the box already lists it after
    // the "anything" entry. Otherwise the box goes back to index 0 and the plan is dropped,
    // because its forms hold sheet indexes into the old catalogue.
    const bool sameList = sheets == Sheets && SheetBox->count() == int(sheets.size()) + 1;
    const int chosen = sameList ? SheetBox->currentIndex() : 0;
    Sheets = sheets;
    Prices = prices;
    SheetBox->clear();
    SheetBox->addItem(QString::fromUtf8(Anything));
    for (const SheetSpec& sheet : Sheets)
        SheetBox->addItem(EngineText(sheet.Caption));
    SheetBox->setCurrentIndex(chosen);
    if (!sameList)
        ClearPlan();
}

void TGangDialog::AppendRow(const QStringList& cells)
{
    const int row = ItemsTable->rowCount();
    ItemsTable->insertRow(row);
    // Extra cells past the ninth are dropped, and missing ones are filled with empty text; every
    // cell is trimmed.
    for (int c = 0; c < ItemCells; ++c)
        ItemsTable->setItem(row, c, new QTableWidgetItem(c < cells.size() ? cells[c].trimmed() : QString()));
}

void TGangDialog::AddRow()
{
    QStringList cells;
    for (const ItemColumn& column : ItemColumns)
        cells << QString::fromUtf8(column.Initial);
    AppendRow(cells);
    // Puts the cursor on the new row's first cell so typing can start there.
    ItemsTable->setCurrentCell(ItemsTable->rowCount() - 1, 0);
}

void TGangDialog::RemoveRows()
{
    // A set, because several selected cells in one row give that row once.
    std::set<int> rows;
    for (const QTableWidgetItem* item : ItemsTable->selectedItems())
        rows.insert(item->row());
    // With nothing selected, the current row is removed, if there is one.
    if (rows.empty() && ItemsTable->currentRow() >= 0)
        rows.insert(ItemsTable->currentRow());
    // Removing from the highest row down keeps the lower indexes valid: rows {1, 3} remove 3
    // first, then 1.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        ItemsTable->removeRow(*row);
}

void TGangDialog::PasteRows()
{
    // Splits on line feeds and chops a trailing carriage return, so text copied from a spreadsheet
    // with CRLF line ends pastes the same way; blank lines add no row.
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            AppendRow(line.split(QLatin1Char('\t')));
    }
}

QStringList TGangDialog::RowLines() const
{
    QStringList lines;
    for (int row = 0; row < ItemsTable->rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < ItemCells; ++c) {
            const QTableWidgetItem* item = ItemsTable->item(row, c);
            cells << (item ? item->text().trimmed() : QString());
        }
        // Drops trailing empty cells, so a row with an empty PDF column joins as 8 fields, and a
        // fully empty row becomes an empty line, which ReadItems skips.
        while (!cells.isEmpty() && cells.back().isEmpty())
            cells.removeLast();
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines;
}

std::optional<std::vector<GangItem>> TGangDialog::ReadItems()
{
    std::vector<GangItem> items;
    std::set<std::string> names;
    const QStringList lines = RowLines();
    // Shows the row as 1-based and returns nullopt, so each check can end ReadItems in one
    // statement.
    const auto fault = [this](int row, const QString& what) {
        ProblemLabel->setText(QStringLiteral("%1 行目: %2").arg(row + 1).arg(what));
        return std::nullopt;
    };
    for (int row = 0; row < lines.size(); ++row) {
        if (lines[row].isEmpty())
            continue;
        // Each cell one field of the items file: none empty before a filled one, none with a blank.
        const QStringList cells = lines[row].split(QLatin1Char('\t'));
        // RowLines has already dropped trailing empty cells, so any empty cell found here lies
        // before a filled one.
        for (int c = 0; c < cells.size(); ++c) {
            if (cells[c].isEmpty())
                return fault(row, QStringLiteral("%1 が空です").arg(QString::fromUtf8(ItemColumns[c].Head)));
            if (cells[c].contains(QLatin1Char(' ')) || cells[c].contains(QChar(0x3000)))
                return fault(row, QStringLiteral("%1 に空白は入れられません").arg(QString::fromUtf8(ItemColumns[c].Head)));
        }
        // The parser decides whether the line is an item, one to skip without error, or a
        // malformed line whose problem text is shown.
        const GangLine line = ParseGangLine(lines[row].toStdString());
        if (line.What == GangLine::Kind::Malformed)
            return fault(row, EngineText(line.Problem));
        if (line.What == GangLine::Kind::Skip)
            continue;
        // insert reports false for a name already seen, so a second row with the same name stops
        // the read.
        if (!names.insert(line.Item.Name).second)
            return fault(row, QStringLiteral("品名 %1 が二度あります").arg(EngineText(line.Item.Name)));
        items.push_back(line.Item);
    }
    if (items.empty()) {
        ProblemLabel->setText(QStringLiteral("品目を入れましょう。"));
        return std::nullopt;
    }
    // Too many items is refused here, before any planning.
    if (items.size() > MaxGangItems) {
        ProblemLabel->setText(QStringLiteral("品目は %1 までです。").arg(MaxGangItems));
        return std::nullopt;
    }
    return items;
}

GangOptions TGangDialog::Options() const
{
    GangOptions options;
    options.Settings = Settings;
    // Index 0 is "anything" and leaves On unset; any other index is shifted down one into the
    // catalogue, so index 2 picks sheet 1.
    if (SheetBox->currentIndex() > 0)
        options.On = std::size_t(SheetBox->currentIndex() - 1);
    if (MethodBox->currentIndex() < int(PrintingMethods.size()))
        options.Way = PrintingMethods[std::size_t(MethodBox->currentIndex())].Of;
    if (MaxFormsBox->value() > 0)
        options.MaxForms = std::uint32_t(MaxFormsBox->value());
    // The window's work is counted, never timed: one table gives one plan on any machine.
    options.Budget = GangWindowBudget;
    return options;
}

void TGangDialog::Solve()
{
    // Clearing first means a failed read or plan leaves no old plan on screen and the output
    // buttons disabled.
    ClearPlan();
    const std::optional<std::vector<GangItem>> items = ReadItems();
    if (!items)
        return;
    // The rows are saved once they read without fault, before planning, so they are kept even if
    // planning fails.
    SaveItems();
    GangPlan plan = PlanGang(*items, Options(), Sheets, Prices);
    if (plan.Fault != GangFault::None) {
        ProblemLabel->setText(EngineText(GangFaultText(plan, *items)));
        return;
    }
    // Both are set before ShowPlan, which reads them together.
    PlannedItems = *items;
    Planned = std::move(plan);
    ShowPlan();
}

void TGangDialog::ClearPlan()
{
    Planned.reset();
    PlannedItems.clear();
    ProblemLabel->clear();
    FormsList->clear();
    OutcomeTable->setRowCount(0);
    SummaryLabel->clear();
    BoundLabel->clear();
    FormView->Show(nullptr, nullptr, {});
    for (QPushButton* button : {CopyButton, PrintButton, ImposeButton})
        button->setEnabled(false);
}

void TGangDialog::ShowPlan()
{
    const GangPlan& plan = *Planned;
    for (std::size_t f = 0; f < plan.Forms.size(); ++f)
        FormsList->addItem(FormText(f + 1, plan.Forms[f], Sheets));
    OutcomeTable->setRowCount(int(PlannedItems.size()));
    for (std::size_t i = 0; i < PlannedItems.size(); ++i) {
        // The outcome at index i is read for the item at index i.
        const GangOutcome& outcome = plan.Items[i];
        // The sign and the grouped magnitude are built apart: -250 gives "-250", 1500 gives
        // "+1,500" and 0 gives "0".
        const QString overs =
            (outcome.Overs > 0 ? QStringLiteral("+") : outcome.Overs < 0 ? QStringLiteral("-") : QString()) +
            Grouped(std::uint64_t(outcome.Overs < 0 ? -outcome.Overs : outcome.Overs));
        const QStringList cells{EngineText(PlannedItems[i].Name), Grouped(PlannedItems[i].Quantity),
                                Grouped(outcome.Produced), overs};
        for (int c = 0; c < cells.size(); ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            // Every column but the name holds a number and is right-aligned.
            if (c > 0)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            OutcomeTable->setItem(int(i), c, cell);
        }
    }
    QString summary = QStringLiteral("版 %1 枚  通し %2 枚  %3    単独: 版 %4 枚  通し %5 枚  %6")
                          .arg(plan.Plates)
                          .arg(Grouped(plan.PressSheets))
                          .arg(YenText(plan.Cost.TotalYen))
                          .arg(plan.Alone.Plates)
                          .arg(Grouped(plan.Alone.PressSheets))
                          .arg(YenText(plan.Alone.TotalYen));
    // The saving is added only when SavingYen yields a value.
    if (const std::optional<std::uint64_t> saving = plan.SavingYen())
        summary += QStringLiteral("  (%1 円安い)").arg(Grouped(*saving));
    SummaryLabel->setText(summary);
    BoundLabel->setText(QStringLiteral("下限 %1 円  %2").arg(Grouped(plan.BoundYen)).arg(StandingText(plan)));
    for (QPushButton* button : {CopyButton, PrintButton, ImposeButton})
        button->setEnabled(true);
    // Selecting the first row sends currentRowChanged, which has ShowForm draw that form.
    FormsList->setCurrentRow(0);
}

void TGangDialog::ShowForm(int form)
{
    // The list reports -1 when it is cleared; an out-of-range row or no plan blanks the view.
    if (!Planned || form < 0 || form >= int(Planned->Forms.size())) {
        FormView->Show(nullptr, nullptr, {});
        return;
    }
    std::vector<QString> names;
    for (const GangItem& item : PlannedItems)
        names.push_back(EngineText(item.Name));
    const GangForm& shown = Planned->Forms[std::size_t(form)];
    FormView->Show(&Sheets[shown.Sheet], &shown, std::move(names));
}

void TGangDialog::CopyPlan()
{
    if (!Planned)
        return;
    std::string text;
    // Writes the TSV for the planned items, plan and catalogue into a string, then puts it on the
    // clipboard.
    WriteGangTsv(text, {PlannedItems, *Planned, Sheets});
    QApplication::clipboard()->setText(EngineText(text));
}

void TGangDialog::PaintPages(QPagedPaintDevice& device) const
{
    if (!Planned)
        return;
    QPainter painter(&device);
    std::vector<QString> names;
    for (const GangItem& item : PlannedItems)
        names.push_back(EngineText(item.Name));
    // The text line height is a fortieth of the page and the font 0.8 of that; each line's
    // baseline sits one line below the last.
    const QRectF page = painter.viewport();
    const double line = page.height() / 40;
    for (std::size_t f = 0; f < Planned->Forms.size(); ++f) {
        // Each form gets its own page, so a new page comes before every form after the first.
        if (f > 0)
            device.newPage();
        const GangForm& form = Planned->Forms[f];
        QFont font = painter.font();
        font.setPixelSize(int(line * 0.8));
        painter.setFont(font);
        QStringList lines{windowTitle(), FormText(f + 1, form, Sheets)};
        // Lists only items that appear on this form, bounded by both the counts and the names.
        for (std::size_t i = 0; i < form.Counts.size() && i < names.size(); ++i)
            if (form.Counts[i] > 0)
                lines << QStringLiteral("%1 × %2").arg(names[i]).arg(form.Counts[i]);
        // The printed page repeats the summary and bound lines the window shows.
        lines << SummaryLabel->text() << BoundLabel->text();
        for (int k = 0; k < lines.size(); ++k)
            painter.drawText(QPointF(page.left(), page.top() + line * (k + 1)), lines[k]);
        // The drawing starts one empty line below the text: with 5 lines it begins 6 lines down
        // and takes the rest of the page.
        const double below = line * (lines.size() + 1);
        PaintGangForm(painter, QRectF(page.left(), page.top() + below, page.width(), page.height() - below),
                      Sheets[form.Sheet], form, names);
    }
}

void TGangDialog::PrintPlan()
{
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PaintPages(printer);
}

void TGangDialog::ImposePlan()
{
    // The title tells the user that one file is written per form, with -1, -2 and so on added to
    // the name.
    QFileDialog dialog(this, QStringLiteral("面付けPDF (版ごとに -1, -2 … を付けて保存)"),
                       LastFolder.isEmpty() ? QDir::homePath() : LastFolder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();
    // The folder is remembered so the next save opens there.
    LastFolder = QFileInfo(path).absolutePath();
    ShowMessage(this, ExportPdfs(path));
}

QString TGangDialog::ExportPdfs(const QString& path)
{
    if (!Planned)
        return QString();
    // Refused when no item names a PDF.
    if (std::none_of(PlannedItems.begin(), PlannedItems.end(), [](const GangItem& item) { return !item.Pdf.empty(); }))
        return QStringLiteral("面付けする PDF がありません。品目の PDF の欄にファイルを入れましょう。");
    // The path is converted to the local file-name encoding, and the texts that come back are
    // decoded with fromLocal8Bit to match.
    const std::string out = QFile::encodeName(path).toStdString();
    // Checked before any file is written; a non-empty string names the problem and nothing is
    // written.
    const std::string problem = GangPdfProblem(out, Planned->Forms.size(), "-", PlannedItems);
    if (!problem.empty())
        return QStringLiteral("面付けPDFを作れません。\n%1").arg(QString::fromLocal8Bit(problem.c_str()));
    try {
        // An Error from the writer is shown as a message and does not end the dialog.
        const std::string lines = WriteGangPdfs(out, PlannedItems, *Planned, Sheets, Settings, false);
        return QStringLiteral("面付けPDFを書きました。\n%1").arg(QString::fromLocal8Bit(lines.c_str()).trimmed());
    } catch (const Error& error) {
        return QStringLiteral("面付けPDFを作れません。\n%1").arg(QString::fromLocal8Bit(error.what()));
    }
}

void TGangDialog::LoadItems()
{
    const ProfileFile file(Profile);
    // A missing count reads as 0, and the count is held between 0 and MostRowsKept.
    const int rows = std::clamp(file.ReadInteger(Section, CountKey, 0), 0, MostRowsKept);
    for (int row = 1; row <= rows; ++row) {
        // A missing key reads as empty text, which gives a row of empty cells.
        AppendRow(QString::fromStdString(file.ReadString(Section, ItemKey(row), "")).split(QLatin1Char('\t')));
    }
}

// The rows as they stand, one key a row; keys of rows beyond the count are left and never read.
void TGangDialog::SaveItems()
{
    const QStringList lines = RowLines();
    std::vector<std::string> keys;
    // The count goes first, then Item1 up to ItemN, one entry for each row shown.
    std::vector<ProfileEntry> entries{ProfileEntry::Integer(Section, CountKey, int(lines.size()))};
    keys.reserve(std::size_t(lines.size()));
    for (int row = 0; row < lines.size(); ++row)
        keys.push_back(ItemKey(row + 1));
    for (int row = 0; row < lines.size(); ++row)
        entries.push_back({Section, keys[std::size_t(row)], lines[row].toStdString()});
    // A write failure is shown as a message, and the dialog carries on.
    try {
        ProfileFile(Profile).Write(entries);
    } catch (const Error& error) {
        ShowMessage(this, QString::fromUtf8(error.what()));
    }
}

void TGangDialog::done(int result)
{
    // Both accept and reject end here, so the rows are saved however the dialog closes.
    SaveItems();
    QDialog::done(result);
}

}  // namespace tavrino
