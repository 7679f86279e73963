#include "ui/Unit3.h"

#include "cmake/identity.h"
#include "widgets/formlook.h"
#include "widgets/label.h"
#include "widgets/lowercaseedit.h"
#include "files/error.h"
#include "widgets/messagebox.h"
#include "widgets/screenplace.h"
#include "files/shopfile.h"
#include "files/texttofloat.h"
#include "widgets/updownbox.h"
#include "ui/EngineText.h"
#include "engine/halves.h"
#include "ui/LayoutDialog.h"
#include "files/profilefile.h"
#include "ui/GangDialog.h"
#include "ui/PaperDialog.h"
#include "ui/SheetWords.h"
#include "ui/SheetsDialog.h"
#include "ui/Words.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace tavrino {

namespace {

// Where one setting's value box, up-down and texts stand, in the order of JobSettings.
struct SettingPlace {
    const char* Box;
    const char* Arrows;
    QPoint NameAt;
    QPoint BoxAt;
    QPoint ArrowsAt;
    QPoint UnitAt;
};

constexpr std::array<SettingPlace, JobSettings.size()> SettingPlaces{{
    {"Edit3", "UpDown1", {20, 64}, {40, 60}, {65, 60}, {84, 64}},
    {"Edit4", "UpDown2", {112, 64}, {132, 60}, {157, 60}, {176, 64}},
    {"Edit5", "UpDown3", {28, 88}, {64, 84}, {89, 84}, {108, 88}},
    {"Edit6", "UpDown4", {28, 112}, {64, 108}, {89, 108}, {108, 112}},
}};
// A setting added to JobSettings needs its place here: an entry left out would lay its box over
// another's.
static_assert(std::ranges::none_of(SettingPlaces, [](const SettingPlace& place) { return place.Box == nullptr; }),
              "a place in SettingPlaces for every entry of JobSettings");

constexpr QSize ValueBoxSize{25, 20};
constexpr QSize UpDownSize{16, 20};

// The standard sheets' panels, in SheetCatalogue order, where the window was designed for them.
struct DesignedPlacement {
    const char* Bevel;
    QRect Frame;
    const char* Fields;  // in the order of the SheetReport texts, separated by blanks
};

constexpr std::array<DesignedPlacement, 5> DesignedPlacements{{
    {"Bevel1", {204, 0, 201, 185}, "Label4 Label5 Label6 Label21 Label72 Label73 Label97 Label98 Label93 Label94"},
    {"Bevel4",
     {204, 188, 201, 193},
     "Label12 Label13 Label14 Label22 Label147 Label148 Label113 Label114 Label109 Label110"},
    {"Bevel2",
     {412, 0, 197, 185},
     "Label28 Label29 Label30 Label45 Label143 Label144 Label105 Label106 Label101 Label102"},
    {"Bevel5",
     {412, 188, 197, 193},
     "Label36 Label37 Label38 Label46 Label152 Label153 Label121 Label122 Label117 Label118"},
    {"Bevel3",
     {0, 188, 197, 193},
     "Label51 Label52 Label53 Label60 Label157 Label158 Label129 Label130 Label125 Label126"},
}};
constexpr QSize DesignedSize{609, 386};

// Any other list: three columns of cells, the inputs in the first, the panels after them in the
// list's order, each as wide as its figures need.
constexpr int GridColumns = 3;
constexpr int InputWidth = 204;
constexpr int PanelHeight = 185;
constexpr QSize CellGap{7, 3};

struct Placements {
    std::vector<PanelPlacement> Panels;  // in the list's order
    QSize Window;
    bool Designed = false;  // the standard five's window, which keeps its size on any screen
};

Placements PlacePanels(const Catalogue& sheets, const PanelShape& shape)
{
    Placements out;
    if (sheets == SheetCatalogue && sheets.size() == DesignedPlacements.size()) {
        for (const DesignedPlacement& designed : DesignedPlacements)
            out.Panels.push_back({QString::fromLatin1(designed.Bevel), designed.Frame,
                                  QString::fromLatin1(designed.Fields).split(QLatin1Char(' '))});
        out.Window = DesignedSize;
        out.Designed = true;
        return out;
    }
    const int pitch = std::max(InputWidth, shape.Width + CellGap.width());
    const int cells = int(sheets.size()) + 1;
    const int columns = std::min(cells, GridColumns);
    const int rows = (cells + GridColumns - 1) / GridColumns;
    for (int cell = 1; cell < cells; ++cell) {
        const QString name = QStringLiteral("Sheet%1").arg(cell);
        out.Panels.push_back({QStringLiteral("Bevel%1").arg(cell),
                              {cell % GridColumns * pitch, cell / GridColumns * (PanelHeight + CellGap.height()),
                               shape.Width, PanelHeight},
                              SheetPanel::FieldNames(name)});
    }
    out.Window = {(columns - 1) * pitch + (columns == 1 ? InputWidth : shape.Width),
                  rows * (PanelHeight + CellGap.height()) - CellGap.height()};
    return out;
}

// With Alt, the keys of the top row in turn, as on a Japanese keyboard: one for each panel a list
// can have.
constexpr std::array<Qt::Key, 12> PanelKeys{Qt::Key_1, Qt::Key_2, Qt::Key_3,     Qt::Key_4,
                                            Qt::Key_5, Qt::Key_6, Qt::Key_7,     Qt::Key_8,
                                            Qt::Key_9, Qt::Key_0, Qt::Key_Minus, Qt::Key_AsciiCircum};
static_assert(PanelKeys.size() == MaxSheets, "a key in PanelKeys for every panel up to MaxSheets");

LowerCaseEdit* MakeSizeEdit(QWidget* form, const char* name, QRect place)
{
    auto* edit = new LowerCaseEdit(form);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(place);
    return edit;
}

QPushButton* MakeButton(QWidget* form, const char* name, const QString& text, QRect place)
{
    auto* button = new QPushButton(text, form);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    return button;
}

UpDown* MakeSetting(QWidget* form, const Setting& setting, const SettingPlace& place)
{
    MakeLabel(form, place.NameAt, EngineText(setting.Label));
    MakeLabel(form, place.UnitAt, EngineText(setting.Unit));

    auto* box = new ValueBox(form);
    box->setObjectName(QString::fromLatin1(place.Box));
    box->setGeometry({place.BoxAt, ValueBoxSize});

    auto* arrows = new UpDown(form);
    arrows->setObjectName(QString::fromLatin1(place.Arrows));
    arrows->setGeometry({place.ArrowsAt, UpDownSize});
    arrows->setRange(setting.Min, setting.Max);
    arrows->setAssociate(box);
    return arrows;
}

}  // namespace

TForm3::TForm3(QWidget* parent, Catalogue sheets)
    : DeferredDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                                 Qt::MSWindowsFixedSizeDialogHint),
      Sheets(std::move(sheets))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QString::fromUtf8(ProgramName) + QStringLiteral("の") + QString::fromUtf8(Words::WorkWindow));
    move(104, 129);

    setFont(PixelFont(ProportionalFontName(), 12));
    FillWithButtonFace(*this);
    // The designed size; a list of other sheets is measured when the panels are laid.
    setFixedSize(DesignedSize);
}

void TForm3::MakeContents()
{
    // The inputs and the panels stand on one area of the grid's size, which scrolls inside the
    // window where the screen holds less; the frameless area adds nothing where it holds all.
    Scroller = new QScrollArea(this);
    Scroller->setObjectName(QStringLiteral("WorkScroll"));
    Scroller->setFrameShape(QFrame::NoFrame);
    // The tab order runs through the inputs only.
    Scroller->setFocusPolicy(Qt::NoFocus);
    Content = new QWidget;
    Content->setObjectName(QStringLiteral("WorkArea"));
    Content->resize(size());
    Scroller->setWidget(Content);

    MakeLabel(Content, {36, 20}, EngineText(HeightLabel));
    MakeLabel(Content, {124, 20}, EngineText(WidthLabel));
    Edit1 = MakeSizeEdit(Content, "Edit1", {20, 36, 89, 20});
    Edit2 = MakeSizeEdit(Content, "Edit2", {112, 36, 89, 20});
    for (std::size_t i = 0; i < UpDowns.size(); ++i)
        UpDowns[i] = MakeSetting(Content, JobSettings[i], SettingPlaces[i]);
    Button1 = MakeButton(Content, "Button1", QStringLiteral("計算"), {12, 132, 181, 25});
    Button2 = MakeButton(Content, "Button2", QString::fromUtf8(Words::Close), {12, 160, 181, 25});
    // Enter in a size field presses 計算; Escape closes through QDialog like 閉じる.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);

    // Tab: the sizes, the settings in the order of JobSettings, the buttons.
    std::vector<QWidget*> tabOrder{Edit1, Edit2};
    tabOrder.insert(tabOrder.end(), UpDowns.begin(), UpDowns.end());
    tabOrder.insert(tabOrder.end(), {Button1, Button2});
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    LayPanels();

    LayoutDialog = new TLayoutDialog(this);
    ResultMenu = new QMenu(this);
    ResultMenu->setObjectName(QStringLiteral("ResultMenu"));
    CopyAction = ResultMenu->addAction(QStringLiteral("結果をコピー"));
    CopyAction->setObjectName(QStringLiteral("CopyResults"));
    connect(CopyAction, &QAction::triggered, this, &TForm3::CopyResults);
    PaperDialog = new TPaperDialog(this);
    PaperAction = ResultMenu->addAction(Words::Opening(Words::PaperWindow));
    PaperAction->setObjectName(QStringLiteral("OpenPaper"));
    PaperAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    addAction(PaperAction);
    connect(PaperAction, &QAction::triggered, this, &TForm3::OpenPaper);
    connect(LayoutDialog, &TLayoutDialog::PaperAsked, this, &TForm3::OpenPaper);
    connect(PaperDialog, &TPaperDialog::DrawingAsked, this, &TForm3::OpenMethodLayout);
    QAction* sheetsAction = ResultMenu->addAction(Words::Opening(Words::SheetsWindow));
    sheetsAction->setObjectName(QStringLiteral("EditSheets"));
    sheetsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    addAction(sheetsAction);
    connect(sheetsAction, &QAction::triggered, this, &TForm3::EditSheets);
    QAction* gangAction = ResultMenu->addAction(Words::Opening(Words::GangWindow));
    gangAction->setObjectName(QStringLiteral("OpenGang"));
    gangAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    addAction(gangAction);
    connect(gangAction, &QAction::triggered, this, &TForm3::OpenGang);
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
}

void TForm3::SetSheets(Catalogue sheets)
{
    Sheets = std::move(sheets);
    if (PanelArea) {
        LayPanels();
        OfferResult();
    }
}

// The panels stand on an area of their own under the inputs, made anew for every list.
void TForm3::LayPanels()
{
    delete PanelArea;
    Panels.clear();
    Last.reset();
    // Measured here, at the first showing, so that the program's start loads no font for it.
    Shape = PanelShape::Of(Sheets, font());
    const Placements placements = PlacePanels(Sheets, Shape);
    Content->resize(placements.Window);
    Designed = placements.Designed;
    FitToScreen();
    PanelArea = new QWidget(Content);
    PanelArea->setObjectName(QStringLiteral("PanelArea"));
    PanelArea->setGeometry({{0, 0}, placements.Window});
    PanelArea->lower();

    // Alt+1, Alt+2 … open the drawings from wherever the focus is, the size fields too; the
    // digits are the size fields' own. The sheets are numbered in the list's order, as --on N
    // and 見積り's rows number them, whatever place their panels take.
    std::vector<QKeySequence> keys(Sheets.size());
    for (std::size_t sheet = 0; sheet < Sheets.size(); ++sheet) {
        keys[sheet] = QKeySequence(Qt::ALT | PanelKeys[sheet]);
        connect(new QShortcut(keys[sheet], PanelArea), &QShortcut::activated, this,
                [this, sheet] { OpenLayout(sheet); });
    }
    Panels.reserve(Sheets.size());
    for (std::size_t i = 0; i < Sheets.size(); ++i)
        Panels.emplace_back(PanelArea, Sheets[i], placements.Panels[i], Shape, keys[i]);
    PanelArea->show();
}

// The window as large as the grid where the screen's available area holds it; else as large as
// the area allows, with room for the scroll bars the grid then needs inside it. The standard
// five's window stays as designed.
void TForm3::FitToScreen()
{
    const QSize grid = Content->size();
    const QSize room = Designed ? grid : FittingSize(*this, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const int bar = Scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Scroller->verticalScrollBar());
    // A bar across takes height, one down takes width: each may bring on the other.
    bool down = false;
    bool across = false;
    for (int pass = 0; pass < 2; ++pass) {
        down = grid.height() + (across ? bar : 0) > room.height();
        across = grid.width() + (down ? bar : 0) > room.width();
    }
    const QSize window = QSize(grid.width() + (down ? bar : 0), grid.height() + (across ? bar : 0)).boundedTo(room);
    setFixedSize(window);
    Scroller->setGeometry({{0, 0}, window});
}

void TForm3::EditSheets()
{
    if (!SheetsDialog)
        SheetsDialog = new TSheetsDialog(this);
    SheetsDialog->ShowSheets(Sheets, Prices, Gutters);
    if (SheetsDialog->exec() != QDialog::Accepted)
        return;
    // The standard list in use has no tariffs to hold; the window gives one, none, for each sheet.
    Tariffs shown = Prices;
    shown.resize(Sheets.size());
    const bool sheetsChanged = SheetsDialog->Sheets() != Sheets;
    const bool rulesChanged = SheetsDialog->Gutters() != Gutters;
    if (!sheetsChanged && !rulesChanged && SheetsDialog->Prices() == shown)
        return;
    Prices = SheetsDialog->Prices();
    Gutters = SheetsDialog->Gutters();
    // New prices alone leave the panels and their result standing; 用紙見積り reads them anew.
    if (sheetsChanged)
        SetSheets(SheetsDialog->Sheets());
    // Another rule counts the job shown anew, from the sizes as they stand.
    else if (rulesChanged && Last)
        Button1Click();
    if (!ShopPath)
        return;
    try {
        WriteShopFile(*ShopPath, Sheets, Prices, Gutters);
    } catch (const Error& error) {
        // The list stays in use for this run; the file is the person's to mend or free.
        ShowMessage(this, QString::fromUtf8(error.what()));
    }
}

void TForm3::UseShopFile(std::filesystem::path path)
{
    const ShopList shop = ReadShopFile(path);
    ShopProblem =
        shop.Error ? ShopFileProblem(QString::fromStdString(path.filename().string()), *shop.Error) : QString();
    Prices = shop.Sheets.empty() ? Tariffs{} : shop.Prices;
    Gutters = shop.Gutters;
    SetSheets(shop.Sheets.empty() ? SheetCatalogue : shop.Sheets);
    ShopPath = std::move(path);
}

// A spontaneous show is the window system restoring a minimized window: not a new visit.
void TForm3::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
    // A window of many panels can stand out of the screen at its designed place; its frame is
    // known from here on.
    if (!event->spontaneous()) {
        FitToScreen();
        KeepInScreen(*this);
    }
    if (!ShopProblem.isEmpty()) {
        // Once the window stands, so that the message is the window's.
        QTimer::singleShot(0, this,
                           [this, problem = std::exchange(ShopProblem, QString())] { ShowMessage(this, problem); });
    }
}

void TForm3::FormShow()
{
    Edit1->setFocus();
    for (std::size_t i = 0; i < UpDowns.size(); ++i)
        UpDowns[i]->setPosition(JobSettings[i].Default());
    Edit1->clear();
    Edit2->clear();
    ClearResult();
}

void TForm3::ClearResult()
{
    for (SheetPanel& panel : Panels)
        panel.Clear();
    Last.reset();
    OfferResult();
    ClearMarks();
}

void TForm3::Button1Click()
{
    const std::string separator = QLocale().decimalPoint().toStdString();
    const auto convert = [&separator](const LowerCaseEdit* edit) {
        return TextToFloat(edit->text().toStdString(), separator);
    };
    const std::optional<float> height = convert(Edit1);
    const std::optional<float> width = height ? convert(Edit2) : std::nullopt;
    // A calculation that lays nothing leaves no earlier job on show: neither in the panels nor
    // in the marks, the drawings, the copy or 用紙見積り. The sizes typed stay.
    if (!width) {
        ClearResult();
        ShowMessage(this, QStringLiteral("正しい数値を入力しましょう。"));
        return;
    }

    JobInput job{.PieceHeight = *height, .PieceWidth = *width, .Gutters = Gutters};
    for (std::size_t i = 0; i < UpDowns.size(); ++i)
        job.*JobSettings[i].Member = UpDowns[i]->position();
    if (!IsPlausible(job)) {
        ClearResult();
        ShowMessage(this, EngineText(ImplausibleJobText()));
        return;
    }
    const JobFigures figures = EvaluateSheets(job, Sheets);
    Last.emplace(
        Result{job, figures, ReportSheets(job, figures, separator), PlaceSheets(job, figures, Layouts::Any, Sheets)});
    OfferResult();
    for (std::size_t i = 0; i < Panels.size(); ++i)
        Panels[i].Show(Last->Report[i], Last->Job, Sheets[i]);
    MarkSheets(figures);
    // The panels' noughts stand; the message says what they add up to.
    if (!BestSheet(figures))
        ShowMessage(this, QString::fromUtf8(Words::FitsNoSheet));
}

void TForm3::Button2Click()
{
    close();
}

void TForm3::OpenLayout(std::size_t sheet)
{
    if (!Last)
        return;
    LayoutDialog->ShowJob(Last->Job);
    LayoutDialog->ShowSheet(Sheets[sheet], Last->Report[sheet], Last->Geometry[sheet]);
    LayoutDialog->exec();
}

void TForm3::CopyResults()
{
    if (!Last)
        return;
    const std::string separator = QLocale().decimalPoint().toStdString();
    std::string text;
    AppendNamedCells(text, JobPart, {.Job = &Last->Job, .DecimalSeparator = separator}, '\t');
    text += '\n';
    const ColumnPart* const parts[] = {&SheetPart, &NetUsagePart};
    AppendHeads(text, parts, '\t');
    text += '\n';
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        AppendCells(text, parts,
                    {.Sheet = &Sheets[i],
                     .Report = &Last->Report[i],
                     .Figures = &Last->Figures[i],
                     .DecimalSeparator = separator},
                    '\t');
        text += '\n';
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void TForm3::MarkSheets(const JobFigures& figures)
{
    const std::optional<std::size_t> best = BestSheet(figures);
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        Panels[i].SetBest(best == i);
        const std::optional<OptimalLayout>& optimal = Last->Geometry[i].Optimal;
        Panels[i].SetGain(optimal ? &*optimal : nullptr);
    }
}

void TForm3::ClearMarks()
{
    for (SheetPanel& panel : Panels) {
        panel.SetBest(false);
        panel.SetGain(nullptr);
    }
}

void TForm3::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy))
        CopyResults();
    else
        QDialog::keyPressEvent(event);
}

bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    // Only the size fields are watched: Ctrl+C on a selection is theirs.
    if (event->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
        !static_cast<const QLineEdit*>(watched)->hasSelectedText()) {
        CopyResults();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        for (std::size_t i = 0; i < Panels.size(); ++i) {
            // The panels' frames are on the area that scrolls.
            if (Panels[i].Contains(PanelArea->mapFrom(this, event->position().toPoint()))) {
                OpenLayout(i);
                return;
            }
        }
    }
    QDialog::mousePressEvent(event);
}

void TForm3::OpenPaper()
{
    if (!Last)
        return;
    // The drawing was opened from 見積り: back to it.
    if (PaperDialog->isVisible()) {
        LayoutDialog->accept();
        return;
    }
    PaperDialog->ShowJob(Last->Job, Sheets, Last->Geometry, Prices);
    PaperDialog->exec();
    // Back in the drawing it came from, the drawing shows the sheet as 方式 asked it printed.
    if (LayoutDialog->isVisible())
        if (const std::optional<Method> method = PaperDialog->ChosenMethod())
            LayoutDialog->ShowMethod(method);
}

void TForm3::OpenGang()
{
    if (!GangDialog)
        GangDialog = new TGangDialog(DefaultProfilePath(), this);
    // The gang takes the settings as they stand, the sizes being its items'.
    JobInput settings;
    for (std::size_t i = 0; i < UpDowns.size(); ++i)
        settings.*JobSettings[i].Member = UpDowns[i]->position();
    GangDialog->ShowSettings(settings, Sheets, Prices);
    GangDialog->exec();
}

void TForm3::OpenMethodLayout(std::size_t sheet, Method method)
{
    if (!Last || sheet >= Sheets.size())
        return;
    const std::optional<Method> halves = LaysHalves(method) ? std::optional<Method>(method) : std::nullopt;
    if (LayoutDialog->isVisible()) {
        PaperDialog->accept();
        LayoutDialog->ShowSheet(Sheets[sheet], Last->Report[sheet], Last->Geometry[sheet]);
        LayoutDialog->ShowMethod(halves);
        return;
    }
    LayoutDialog->ShowMethod(halves);
    OpenLayout(sheet);
}

void TForm3::OfferResult()
{
    CopyAction->setEnabled(Last.has_value());
    PaperAction->setEnabled(Last.has_value());
}

void TForm3::contextMenuEvent(QContextMenuEvent* event)
{
    ResultMenu->exec(event->globalPos());
}

}  // namespace tavrino
