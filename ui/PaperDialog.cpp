/*
 * A quoting dialog for one job. ShowJob stores the job, the sheet catalogue, its geometry and its
 * prices, and works out the per-sheet figures once. Recalculate then runs on every edit, spin or
 * choice. It reads the typed order and either clears both tables or fills the paper table (one row
 * per sheet), the cost table (one row per sheet and method) and the hint below them. CostSheets
 * and CostMethods keep each cost row's sheet and method, so a double-click emits DrawingAsked for
 * that row. Ctrl+C, whether caught by the event filter or by keyPressEvent, copies the inputs and
 * both tables to the clipboard as tab-separated text.
 */
#include "ui/PaperDialog.h"

#include "widgets/formlook.h"
#include "widgets/label.h"
#include "widgets/lowercaseedit.h"
#include "widgets/screenplace.h"
#include "files/texttofixed.h"
#include "ui/EngineText.h"
#include "ui/Marks.h"
#include "ui/Words.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QLocale>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace tavrino {

namespace {

// One number of the order: its field, the text it starts with and the order's number it holds
// (the weight's holds the 米坪 in place of the 連量 where WeightKindBox says so).
struct NumberInput {
    const char* Name;
    const char* Initial;
    OrderNumber Holds;
};

// Entry i drives Numbers[i], so the order here is fixed elsewhere: ConvertWeight reaches the
// weight as index 3, and the tab order names Numbers[1] to Numbers[4] in this order. Price starts
// empty, and ReadOrder skips an empty entry only where its field is Optional.
constexpr std::array<NumberInput, 5> NumberInputs{{
    {"QuantityEdit", "1000", OrderNumber::Quantity},
    {"SpareEdit", "0", OrderNumber::SpareSheets},
    {"SparePercentEdit", "0", OrderNumber::SparePercent},
    {"WeightEdit", "70", OrderNumber::ReamWeight},
    {"PriceEdit", "", OrderNumber::Price},
}};

// Words said twice here: the sheet's head of both tables, the weight as a column and as a choice,
// the grain as a column and as a choice.
constexpr char SheetHead[] = "用紙";
constexpr char ReamWeightText[] = "連量 (kg)";
constexpr char GrainText[] = "紙の目";

// The marks of the two tables, each naming what it compares: the sheet whose paper costs least,
// or without a price weighs least; the sheet and method whose whole cost is least.
constexpr char PaperCheapest[] = "用紙代最安";
constexpr char Lightest[] = "最軽量";
constexpr char TotalCheapest[] = "総額最安";

// The table's columns; the first names the sheet, the last marks the cheapest paper (its head
// the mark shown). Figures stand right-aligned.
struct TableColumn {
    const char* Head;
    bool Figure;
};
constexpr TableColumn TableColumns[] = {
    {SheetHead, false},  {"面付", true},          {"通し枚数", true}, {Words::Parent, false},
    {"全紙枚数", true},  {ReamWeightText, true},  {"連数", true},     {"重さ (kg)", true},
    {"金額 (円)", true}, {GrainText, false},      {PaperCheapest, false},
};
constexpr int Columns = int(std::size(TableColumns));
// With the 11 entries above, Columns is 11 and MarkColumn is 10. FillTable rewrites that column's
// head on every fill.
constexpr int MarkColumn = Columns - 1;

// The heads a table shows now.
QStringList ShownHeads(const QTableWidget& table)
{
    QStringList heads;
    for (int column = 0; column < table.columnCount(); ++column)
        heads << table.horizontalHeaderItem(column)->text();
    return heads;
}

QStringList Heads()
{
    QStringList heads;
    // The designed heads, set once at construction; the mark column starts headed PaperCheapest.
    for (const TableColumn& column : TableColumns)
        heads << QString::fromUtf8(column.Head);
    return heads;
}

// The cost table: the sheet, the engine's cost columns, the mark of the cheapest.
constexpr int CostTableColumns = int(CostColumns.size()) + 2;
// Columns 0 and 1 and this one stand left in FillCosts; every column between 1 and this one is
// right-aligned.
constexpr int CostMarkColumn = CostTableColumns - 1;

QStringList CostHeadTexts()
{
    // Both the table's head and CostLines use this list, so the copied head always matches the
    // columns.
    QStringList heads{QString::fromUtf8(SheetHead)};
    for (const Column& column : CostColumns)
        heads << EngineText(column.Head);
    return heads << QString::fromUtf8(TotalCheapest);
}

QSpinBox* MakeColours(QWidget* parent, const char* name, int least, int initial)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Front boxes start from 1 and back boxes from 0; both stop at MaxColours.
    box->setRange(least, int(MaxColours));
    box->setValue(initial);
    return box;
}

// Why the method chosen cannot print the colours; empty where it prints them.
QString MethodProblemText(Method method, Colours colours)
{
    // ColoursFault::None falls through to the empty return, which FillCosts never asks for,
    // because it calls this only when MethodPrints fails.
    switch (FaultOf(method, colours)) {
        case ColoursFault::None:
            break;
        case ColoursFault::BackGiven:
            return EngineText(NameOf(method).Text) + QStringLiteral("は裏の色数を 0 にしましょう。");
        case ColoursFault::BackMissing:
            return EngineText(NameOf(method).Text) + QStringLiteral("は裏の色数を 1 以上にしましょう。");
    }
    return {};
}

QComboBox* MakeChoice(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// "A判 880×625 の 1/2", or the press sheet itself where it is bought as it is.
QString SourceText(const PaperSource& source)
{
    // No parent index means the press sheet is bought as it is, with no cut to state.
    if (!source.Parent)
        return QString::fromUtf8(Words::BoughtAsItIs);
    // *source.Parent indexes ParentSheets; with Cuts 2 the text reads "<name> <long>×<short> の
    // 1/2".
    const ParentSheet& parent = ParentSheets[*source.Parent];
    return QStringLiteral("%1 %2×%3 の 1/%4")
        .arg(EngineText(parent.Name))
        .arg(parent.LongSide)
        .arg(parent.ShortSide)
        .arg(source.Cuts);
}

// The job in one line, as the drawing and the command's table head it.
QString JobText(const JobInput& job)
{
    std::string text;
    // The current locale's decimal point is passed in, so decimals in the heading read as the
    // user's locale writes them.
    AppendJobHeading(text, job, QLocale().decimalPoint().toStdString());
    return QString::fromStdString(text);
}

}  // namespace

TPaperDialog::TPaperDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PaperDialog"));
    setWindowTitle(QStringLiteral("見積り"));
    setFont(PixelFont(ProportionalFontName(), 12));
    FillWithButtonFace(*this);

    JobLabel = new QLabel(this);
    JobLabel->setObjectName(QStringLiteral("JobLabel"));

    auto* form = new QFormLayout;
    // The edit's text is set before its textChanged is connected, so the starting text does not
    // call Recalculate before the tables exist.
    for (std::size_t i = 0; i < NumberInputs.size(); ++i) {
        const NumberInput& input = NumberInputs[i];
        const QString label = EngineText(FieldOf(input.Holds).Label);
        Numbers[i] = new LowerCaseEdit(this);
        Numbers[i]->setObjectName(QString::fromLatin1(input.Name));
        Numbers[i]->setText(QString::fromLatin1(input.Initial));
        connect(Numbers[i], &QLineEdit::textChanged, this, &TPaperDialog::Recalculate);
        // Only the weight row gets the two choices. WeightKindBox and ReamSizeBox are created here
        // and nowhere else, and every later use of them relies on NumberInputs holding a
        // ReamWeight entry.
        if (input.Holds != OrderNumber::ReamWeight) {
            form->addRow(label, Numbers[i]);
            continue;
        }
        // The weight as 連量 of a parent size, or as 米坪.
        WeightKindBox = MakeChoice(this, "WeightKindBox");
        // Index 0 is 連量 and 1 is 米坪; ReadOrder, ConvertWeight, CopyTable and the enabling lambda
        // all test for index 0.
        WeightKindBox->addItem(QString::fromUtf8(ReamWeightText));
        WeightKindBox->addItem(QStringLiteral("米坪 (g/m²)"));
        ReamSizeBox = MakeChoice(this, "ReamSizeBox");
        // The box's index equals the ParentSheets index; ReadOrder stores it as
        // order.Weight.ReamSize.
        for (const ParentSheet& parent : ParentSheets)
            ReamSizeBox->addItem(EngineText(parent.Name));
        auto* row = new QHBoxLayout;
        row->addWidget(WeightKindBox);
        row->addWidget(Numbers[i], 1);
        row->addWidget(ReamSizeBox);
        form->addRow(label, row);
    }
    // The numbers in one column, the choices in a second beside it, so that the form is half as
    // tall and leaves the height of a small screen to the tables below it.
    auto* choices = new QFormLayout;
    GrainBox = MakeChoice(this, "GrainBox");
    // Index 0 reads as Grain::T in ReadOrder; any other index reads as Grain::Y.
    GrainBox->addItem(QStringLiteral("T目"));
    GrainBox->addItem(QStringLiteral("Y目"));
    choices->addRow(QString::fromUtf8(GrainText), GrainBox);
    CountBox = MakeChoice(this, "CountBox");
    // The box's index picks the LayoutNames entry whose Kind Recalculate and FillCosts pass on.
    for (const LayoutName& layout : LayoutNames)
        CountBox->addItem(EngineText(layout.Title));
    choices->addRow(QStringLiteral("面付け数"), CountBox);
    FrontColoursBox = MakeColours(this, "FrontColoursBox", 1, 4);
    BackColoursBox = MakeColours(this, "BackColoursBox", 0, 4);
    auto* colours = new QHBoxLayout;
    colours->addWidget(new QLabel(QString::fromUtf8(Words::Front), this));
    colours->addWidget(FrontColoursBox);
    colours->addWidget(new QLabel(QString::fromUtf8(Words::Back), this));
    colours->addWidget(BackColoursBox);
    colours->addStretch(1);
    choices->addRow(QStringLiteral("色数"), colours);
    MethodBox = MakeChoice(this, "MethodBox");
    for (const PrintingMethod& method : PrintingMethods)
        MethodBox->addItem(EngineText(method.Text));
    // The last item lets every method compete; ChosenMethod turns it into nullopt.
    MethodBox->addItem(EngineText(CheapestText));
    // Starts on that last item, whose index equals PrintingMethods.size().
    MethodBox->setCurrentIndex(int(PrintingMethods.size()));
    choices->addRow(QString::fromUtf8(Words::Method), MethodBox);
    for (QSpinBox* box : {FrontColoursBox, BackColoursBox})
        connect(box, &QSpinBox::valueChanged, this, &TPaperDialog::Recalculate);
    connect(MethodBox, &QComboBox::currentIndexChanged, this, &TPaperDialog::Recalculate);
    // The number typed stated the other way first, so that the table is made once for it.
    connect(WeightKindBox, &QComboBox::currentIndexChanged, this, &TPaperDialog::ConvertWeight);
    for (QComboBox* box : {WeightKindBox, ReamSizeBox, GrainBox, CountBox})
        connect(box, &QComboBox::currentIndexChanged, this, &TPaperDialog::Recalculate);
    // The ream size only matters for 連量, so the box is greyed for 米坪, though ReadOrder still
    // stores its index. With ReamSizeBox as the context object, the connection ends when the box
    // is destroyed.
    connect(WeightKindBox, &QComboBox::currentIndexChanged, ReamSizeBox,
            [this](int kind) { ReamSizeBox->setEnabled(kind == 0); });

    // Tab in the order the inputs are read; Ctrl+C in any of them copies the table.
    QWidget* previous = Numbers[0];
    for (QWidget* next :
         {static_cast<QWidget*>(Numbers[1]), static_cast<QWidget*>(Numbers[2]), static_cast<QWidget*>(WeightKindBox),
          static_cast<QWidget*>(Numbers[3]), static_cast<QWidget*>(ReamSizeBox), static_cast<QWidget*>(Numbers[4]),
          static_cast<QWidget*>(GrainBox), static_cast<QWidget*>(CountBox), static_cast<QWidget*>(FrontColoursBox),
          static_cast<QWidget*>(BackColoursBox), static_cast<QWidget*>(MethodBox)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    // The filter sees Ctrl+C before these widgets handle it themselves, so there it copies the
    // tables rather than the selected text.
    for (QLineEdit* edit : Numbers)
        edit->installEventFilter(this);
    for (QSpinBox* box : {FrontColoursBox, BackColoursBox})
        box->installEventFilter(this);

    ProblemLabel = MakeProblemLabel(this);

    Table = new QTableWidget(0, Columns, this);
    Table->setObjectName(QStringLiteral("PaperTable"));
    Table->setHorizontalHeaderLabels(Heads());
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Asks for every row and column, so that the window opens on all of them where they fit.
    Table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Rows a line of text high with a little room, not the style's wider default, so that a long
    // list of sheets stands whole on a small screen.
    const int rowHeight = Table->fontMetrics().height() + 6;
    Table->verticalHeader()->setMinimumSectionSize(rowHeight);
    Table->verticalHeader()->setDefaultSectionSize(rowHeight);

    // Starts empty; FillCosts sets the row count on every successful recalculation.
    CostTable = new QTableWidget(0, CostTableColumns, this);
    CostTable->setObjectName(QStringLiteral("CostTable"));
    CostTable->setHorizontalHeaderLabels(CostHeadTexts());
    CostTable->verticalHeader()->hide();
    CostTable->verticalHeader()->setMinimumSectionSize(rowHeight);
    CostTable->verticalHeader()->setDefaultSectionSize(rowHeight);
    CostTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CostTable->setToolTip(QStringLiteral("行をダブルクリックすると、その用紙と%1の%2を開きます")
                              .arg(QString::fromUtf8(Words::Method), QString::fromUtf8(Words::LayoutWindow)));
    // The signal also carries the column; CostRowChosen takes only the row, which Qt allows.
    connect(CostTable, &QTableWidget::cellDoubleClicked, this, &TPaperDialog::CostRowChosen);

    TariffLabel = new QLabel(this);
    TariffLabel->setObjectName(QStringLiteral("TariffLabel"));
    TariffLabel->setWordWrap(true);

    auto* column = new QVBoxLayout(this);
    column->addWidget(JobLabel);
    auto* inputs = new QHBoxLayout;
    inputs->addLayout(form, 1);
    inputs->addSpacing(12);
    inputs->addLayout(choices, 1);
    column->addLayout(inputs);
    column->addWidget(ProblemLabel);
    // The paper table stands whole; the cost table, of a row for each method too, takes the rest
    // and scrolls where the screen is too small for it.
    Table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    column->addWidget(Table);
    column->addWidget(CostTable, 1);
    column->addWidget(TariffLabel);
}

void TPaperDialog::showEvent(QShowEvent* event)
{
    // Only a show the program asks for sizes and places the window; a spontaneous one from the
    // window system leaves its size and place alone.
    if (!event->spontaneous())
        SizeToContents(*this);
    QDialog::showEvent(event);
    if (!event->spontaneous())
        KeepInScreen(*this);
}

void TPaperDialog::ShowJob(const JobInput& job, const Catalogue& sheets, const JobGeometry& geometry,
                           const Tariffs& prices)
{
    Job = job;
    Sheets = sheets;
    Prices = prices;
    // Pads with empty tariffs, or trims, so that Prices[i] always belongs to Sheets[i]; a padded
    // sheet counts as having no price in ShowHint.
    Prices.resize(Sheets.size());
    // These figures depend only on the job and the catalogue, so they are made once here and
    // reused by every FillCosts.
    Figures = EvaluateSheets(job, Sheets);
    Geometry = geometry;
    // Must come before Recalculate: FillTable and ClearTable only set text on items SetRows
    // created.
    SetRows();
    JobLabel->setText(JobText(job));
    Recalculate();
}

std::optional<PaperOrder> TPaperDialog::ReadOrder()
{
    // With 米坪 chosen, the weight entry is parsed and stored through the BasisWeight field instead
    // of ReamWeight.
    const bool basis = WeightKindBox->currentIndex() != 0;
    PaperOrder order;
    for (std::size_t i = 0; i < NumberInputs.size(); ++i) {
        const OrderNumber held = NumberInputs[i].Holds;
        const OrderField& field = FieldOf(held == OrderNumber::ReamWeight && basis ? OrderNumber::BasisWeight : held);
        QString typed = Numbers[i]->text().trimmed();
        // Commas go only from the quantity: "10,000" is read as 10000.
        if (held == OrderNumber::Quantity)
            typed.remove(QLatin1Char(','));  // "10,000": a count has no decimals
        const std::string text = typed.toStdString();
        // An empty optional entry leaves that part of the order as PaperOrder's default.
        if (field.Optional && text.empty())
            continue;
        const std::optional<std::uint64_t> value = TextToFixed(text, field.Decimals, field.Max);
        // The first bad entry stops the read: the problem label names its field and the entries
        // after it are not read.
        if (!value || !field.Allows(*value)) {
            ProblemLabel->setText(EngineText(ProblemText(field)));
            return std::nullopt;
        }
        field.Store(order, *value);
    }
    ProblemLabel->clear();
    // Stored whichever weight kind is chosen.
    order.Weight.ReamSize = std::size_t(ReamSizeBox->currentIndex());
    order.Of = GrainBox->currentIndex() == 0 ? Grain::T : Grain::Y;
    return order;
}

void TPaperDialog::SetRows()
{
    // One row per catalogue sheet, with every item made anew. Column 0 gets the caption here only,
    // as FillTable and ClearTable start at column 1.
    Table->setRowCount(int(Sheets.size()));
    for (int row = 0; row < Table->rowCount(); ++row) {
        for (int column = 0; column < Columns; ++column) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignVCenter | (TableColumns[column].Figure ? Qt::AlignRight : Qt::AlignLeft));
            Table->setItem(row, column, item);
        }
        Table->item(row, 0)->setText(EngineText(Sheets[std::size_t(row)].Caption));
    }
}

void TPaperDialog::Recalculate()
{
    const std::optional<PaperOrder> order = ReadOrder();
    // A bad order keeps the rows and captions but blanks the figures. The hint keeps its last
    // text, since ShowHint is skipped.
    if (!order) {
        ClearTable();
        ClearCosts();
        return;
    }
    FillTable(EvaluateJobPaper(*order, Geometry, LayoutNames[std::size_t(CountBox->currentIndex())].Kind, Sheets));
    // FillCosts may set the problem label again, after ReadOrder has cleared it.
    FillCosts(*order);
    ShowHint(*order);
}

void TPaperDialog::ShowHint(const PaperOrder& order)
{
    // What the cost table lacks and where it is given, then what works on it here.
    QStringList hint;
    // Any sheet padded or given without a tariff adds the sentence on where prices are entered.
    if (std::ranges::any_of(Prices, [](const std::optional<Tariff>& t) { return !t; }))
        hint << QStringLiteral("「—」の用紙には料金がありません（%1の「%2」で入れます）。")
                    .arg(QString::fromUtf8(Words::WorkWindow), Words::Opening(Words::SheetsWindow));
    if (!order.PriceSen)
        hint << QStringLiteral("合計には %1が要ります。").arg(EngineText(FieldOf(OrderNumber::Price).Subject));
    hint << QStringLiteral("行のダブルクリックで、その用紙と%1の%2を開きます。")
                .arg(QString::fromUtf8(Words::Method), QString::fromUtf8(Words::LayoutWindow));
    // Joined with no separator, as each sentence ends in 。.
    TariffLabel->setText(hint.join(QString()));
}

void TPaperDialog::FillCosts(const PaperOrder& order)
{
    const Colours colours{std::uint32_t(FrontColoursBox->value()), std::uint32_t(BackColoursBox->value())};
    const std::optional<Method> chosen = ChosenMethod();
    // Checked only for a single chosen method. With the cheapest choice, CostsByMethod gets
    // nullopt and the paper table stays filled whatever the colours.
    if (chosen && !MethodPrints(*chosen, colours)) {
        ProblemLabel->setText(MethodProblemText(*chosen, colours));
        ClearCosts();
        return;
    }
    const std::vector<MethodPieces> pieces =
        PiecesByMethod(Job, Figures, Geometry, LayoutNames[std::size_t(CountBox->currentIndex())].Kind, Sheets);
    const CostsShown shown = CostsByMethod(order, pieces, Sheets, Prices, colours, chosen);
    const std::vector<MethodCost>& rows = shown.Rows;
    // Kept parallel to the rows, so a double-clicked row index finds its sheet and method.
    CostSheets.clear();
    CostMethods.clear();
    for (const MethodCost& row : rows) {
        CostSheets.push_back(row.Sheet);
        CostMethods.push_back(row.Of);
    }
    CostTable->setRowCount(int(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        QStringList texts{EngineText(Sheets[rows[r].Sheet].Caption)};
        const SheetRow row{.Cost = rows[r].Cost ? &*rows[r].Cost : nullptr};
        for (const Column& column : CostColumns)
            texts << QString::fromStdString(CellOf(CostPart, column, row).Text);
        // A row with no cost shows its method's name in the first cost column instead of a blank
        // figure.
        if (!rows[r].Cost)
            texts[1] = EngineText(NameOf(rows[r].Of).Text);
        // Only the row CostsByMethod marks as cheapest gets the mark and the light background.
        texts << (shown.Cheapest == r ? QString::fromUtf8(TotalCheapest) : QString());
        const QBrush background = shown.Cheapest == r ? QBrush(BestColour.lighter(170)) : QBrush();
        for (int column = 0; column < CostTableColumns; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setTextAlignment(Qt::AlignVCenter |
                                   (column > 1 && column < CostMarkColumn ? Qt::AlignRight : Qt::AlignLeft));
            item->setBackground(background);
            CostTable->setItem(int(r), column, item);
        }
    }
}

void TPaperDialog::ClearCosts()
{
    CostTable->setRowCount(0);
    CostSheets.clear();
    CostMethods.clear();
}

void TPaperDialog::CostRowChosen(int row)
{
    // A row outside the stored list emits nothing, even if a double-click arrives after
    // ClearCosts.
    if (row >= 0 && std::size_t(row) < CostSheets.size())
        emit DrawingAsked(CostSheets[std::size_t(row)], CostMethods[std::size_t(row)]);
}

std::optional<Method> TPaperDialog::ChosenMethod() const
{
    const auto chosen = std::size_t(MethodBox->currentIndex());
    // An index past the methods is the cheapest entry, which means no single method.
    return chosen < PrintingMethods.size() ? std::optional<Method>(PrintingMethods[chosen].Of) : std::nullopt;
}

QStringList TPaperDialog::CostLines() const
{
    // The head line first, then each row, with cells split by tabs.
    QStringList lines{CostHeadTexts().join(QLatin1Char('\t'))};
    for (int row = 0; row < CostTable->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < CostTableColumns; ++column)
            cells << CostTable->item(row, column)->text();
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines;
}

void TPaperDialog::FillTable(const JobPaper& paper)
{
    const std::optional<std::size_t> cheapest = CheapestSheet(paper);
    // When the cheapest sheet has no price, the mark and its head become Lightest. Otherwise,
    // including when no sheet is marked, they are PaperCheapest.
    const QString mark = QString::fromUtf8(cheapest && !paper[*cheapest]->Yen ? Lightest : PaperCheapest);
    Table->horizontalHeaderItem(MarkColumn)->setText(mark);
    for (std::size_t s = 0; s < paper.size(); ++s) {
        const int row = int(s);
        QStringList texts;
        // A sheet that holds the job gives nine texts, for columns 1 to 9.
        if (const std::optional<PaperFigures>& f = paper[s]) {
            texts << EngineText(IntegerText(f->Pieces)) << EngineText(IntegerText(f->PressSheets))
                  << SourceText(Sheets[s].Source) << EngineText(IntegerText(f->ParentCount))
                  << EngineText(TenthsText(f->ReamTenths)) << EngineText(ReamsText(f->ParentCount))
                  << EngineText(TenthsText(f->KgTenths))
                  << (f->Yen ? EngineText(IntegerText(*f->Yen)) : EngineText(NoPaperText))
                  << EngineText(NameOf(f->GrainOfPiece).Text);
        } else {
            // A sheet the job does not fit shows 0 in 面付; dashes then fill until nine texts stand,
            // MarkColumn − 1.
            texts << QStringLiteral("0");
            while (texts.size() < MarkColumn - 1)
                texts << EngineText(NoPaperText);
        }
        // The tenth text is the mark, so columns 1 to 10 each take texts[column − 1].
        texts << (cheapest == s ? mark : QString());
        for (int column = 1; column < Columns; ++column)
            Table->item(row, column)->setText(texts[column - 1]);
        const QBrush background = cheapest == s ? QBrush(BestColour.lighter(170)) : QBrush();
        for (int column = 0; column < Columns; ++column)
            Table->item(row, column)->setBackground(background);
    }
    // Widths follow the figures after every fill.
    Table->resizeColumnsToContents();
}

void TPaperDialog::ClearTable()
{
    for (int row = 0; row < Table->rowCount(); ++row) {
        for (int column = 1; column < Columns; ++column) {
            // The mark head keeps whatever FillTable last set.
            Table->item(row, column)->setText(column == MarkColumn ? QString() : EngineText(NoPaperText));
            Table->item(row, column)->setBackground(QBrush());
        }
    }
}

void TPaperDialog::ConvertWeight(int kind)
{
    // Quantity, spare, spare percent, then the weight at 3.
    const std::size_t weight = 3;  // NumberInputs' 連量
    // kind is the new choice, so the number still states the other kind: switching to 連量 (0)
    // parses it as 米坪.
    const OrderField& from = FieldOf(kind == 0 ? OrderNumber::BasisWeight : OrderNumber::ReamWeight);
    const std::optional<std::uint64_t> tenths =
        TextToFixed(Numbers[weight]->text().trimmed().toStdString(), from.Decimals, from.Max);
    // An unreadable or disallowed weight is left as typed.
    if (!tenths || !from.Allows(*tenths))
        return;
    const auto size = std::size_t(ReamSizeBox->currentIndex());
    const auto stated = std::uint32_t(*tenths);
    // Stops setText from calling Recalculate; the WeightKindBox connection runs it once afterwards
    // with the converted number.
    const QSignalBlocker quiet(Numbers[weight]);
    Numbers[weight]->setText(
        EngineText(TenthsText(kind == 0 ? ReamWeightOfBasis(stated, size) : BasisWeightTenths(stated, size))));
}

void TPaperDialog::CopyTable()
{
    // The inputs, one a line, its name and its value; the 連量 with its size.
    QStringList lines;
    for (std::size_t i = 0; i < NumberInputs.size(); ++i) {
        const bool weight = NumberInputs[i].Holds == OrderNumber::ReamWeight;
        // The weight line is headed by its kind's text. Only a 連量 line adds its size, as in "連量
        // (kg)\t70\t<size>".
        QStringList cells{weight ? WeightKindBox->currentText() : EngineText(FieldOf(NumberInputs[i].Holds).Label),
                          Numbers[i]->text().trimmed()};
        if (weight && WeightKindBox->currentIndex() == 0)
            cells << ReamSizeBox->currentText();
        lines << cells.join(QLatin1Char('\t'));
    }
    lines << QStringLiteral("紙の目\t") + GrainBox->currentText()
          << QStringLiteral("色数\t%1/%2").arg(FrontColoursBox->value()).arg(BackColoursBox->value())
          << QStringLiteral("方式\t") + MethodBox->currentText() << ShownHeads(*Table).join(QLatin1Char('\t'));
    for (int row = 0; row < Table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < Columns; ++column)
            cells << Table->item(row, column)->text();
        lines << cells.join(QLatin1Char('\t'));
    }
    lines << CostLines();
    // A final newline follows the last line.
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

bool TPaperDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        CopyTable();
        // Returning true consumes the key, so the watched widget never copies its own selection.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPaperDialog::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+C reaching the dialog itself copies as well.
    if (event->matches(QKeySequence::Copy)) {
        CopyTable();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace tavrino
