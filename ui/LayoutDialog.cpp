/*
 * Shows a sheet layout as a drawing and exports it as PNG, SVG, PDF, cut data or die data, prints
 * it, or imposes a piece PDF onto the sheet. ShowJob and ShowSheet hand it the job, sheet, report
 * and geometry, and ShowSheet, the view buttons and the method buttons each rebuild Current
 * through ShowPicture; the canvas paints Current by reference. Each export asks for a path through
 * AskPath, which keeps the last folder in LastFolder, then writes its bytes through Save, which
 * reports failure through CannotWrite. Imposing opens and checks the piece PDF in PrepareImposed
 * before it asks where to write, then WriteImposed runs preflight and writes.
 */
#include "ui/LayoutDialog.h"

#include "cmake/identity.h"
#include "engine/format.h"
#include "engine/cff2.h"
#include "engine/impose.h"
#include "engine/ppf.h"
#include "files/error.h"
#include "files/replacefile.h"
#include "files/samefile.h"
#include "pdf/imposedpdf.h"
#include "widgets/formlook.h"
#include "widgets/messagebox.h"
#include "widgets/screenplace.h"
#include "ui/EngineText.h"
#include "ui/ImposeWords.h"
#include "ui/LayoutTexts.h"
#include "ui/SvgText.h"
#include "ui/Words.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStandardPaths>
#include <QSvgGenerator>

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace tavrino {

namespace {

constexpr double MmPerInch = 25.4;
constexpr int SvgUnitsPerMm = 10;  // the SVG's coordinates are tenths of a millimetre

// The drawing, fitted to the widget whatever its size.
class LayoutCanvas : public QWidget {
public:
    // The canvas keeps a reference to the dialog's Current, so each picture ShowPicture builds
    // appears at the next repaint. Current must outlive the canvas.
    LayoutCanvas(const LayoutPicture& picture, QWidget* parent) : QWidget(parent), Picture(picture)
    {
        setObjectName(QStringLiteral("LayoutView"));
        // Expanding takes all the room the scroll area gives; ShowPicture's minimum size makes the
        // area scroll instead of shrinking the drawing further.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // PaintLayout picks the scale that fits the picture to the widget's current rectangle.
        PaintLayout(painter, rect(), Picture);
    }

private:
    const LayoutPicture& Picture;
};

// One row for each export button. Export is the member function called with the chosen path; it
// returns whether the file was written.
struct ExportKind {
    const char* Button;
    const char* Text;
    const char* Filter;
    const char* Suffix;
    QStandardPaths::StandardLocation Folder;  // where the dialog first opens
    bool (TLayoutDialog::*Export)(const QString&);
};

struct ViewKind {
    const char* Button;
    Layouts View;
};

// In the order of Layouts; each named as the drawing states it.
constexpr std::array<ViewKind, LayoutNames.size()> ViewKinds{{
    {"GridView", Layouts::Grid},
    {"MixedView", Layouts::Mixed},
    {"OptimalView", Layouts::Optimal},
    {"AnyView", Layouts::Any},
}};
// Checked at compile time: the constructor and ViewToggled use the index i both for Views and as a
// Layouts value, so each entry must name a button and sit at its view's position.
static_assert(
    [] {
        for (std::size_t i = 0; i < ViewKinds.size(); ++i)
            if (ViewKinds[i].Button == nullptr || ViewKinds[i].View != static_cast<Layouts>(i))
                return false;
        return true;
    }(),
    "a view in ViewKinds for every kind of LayoutNames, in its order");

// The order matters: button i in the constructor calls row i, and PdfKind must index the PDF row.
const std::array<ExportKind, 5> ExportKinds{{
    {"ButtonPng", "PNG で保存…", "PNG 画像 (*.png)", "png", QStandardPaths::PicturesLocation,
     &TLayoutDialog::ExportPng},
    {"ButtonSvg", "SVG で保存…", "SVG 画像 (*.svg)", "svg", QStandardPaths::DocumentsLocation,
     &TLayoutDialog::ExportSvg},
    {"ButtonPdf", "PDF で保存…", "PDF 文書 (*.pdf)", "pdf", QStandardPaths::DocumentsLocation,
     &TLayoutDialog::ExportPdf},
    {"ButtonCutData", "裁断データ…", "CIP3 PPF 裁断データ (*.ppf)", "ppf", QStandardPaths::DocumentsLocation,
     &TLayoutDialog::ExportCutData},
    {"ButtonDie", "抜型データ…", "CFF2 抜型データ (*.cf2)", "cf2", QStandardPaths::DocumentsLocation,
     &TLayoutDialog::ExportDie},
}};

// The imposed sheet is saved as the PDF export is.
constexpr std::size_t PdfKind = 2;

// The folder a file dialog opens in: the one last picked during this run, else the user's
// folder `location`, else home.
QString StartFolder(const QString& last, QStandardPaths::StandardLocation location)
{
    // A folder picked earlier in this run wins over the standard location.
    if (!last.isEmpty())
        return last;
    const QString folder = QStandardPaths::writableLocation(location);
    // The standard folder may not exist on disk, for example when there is no Pictures folder, so
    // home is used in its place.
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

// The file picked in `dialog`, its folder kept in `last`; empty when cancelled.
QString Picked(QFileDialog& dialog, QString& last)
{
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string rather than failing when nothing is selected.
    const QString path = dialog.selectedFiles().value(0);
    // The folder is remembered as soon as a file is picked, even if writing it later fails.
    last = QFileInfo(path).absolutePath();
    return path;
}

QPushButton* MakeButton(QWidget* parent, QBoxLayout* row, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Off, so that no export button becomes the dialog's default button and takes the Enter key.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

QSize Pixels(QSizeF mm, double perMm)
{
    // Rounded to whole units: 297 mm at 10 units per millimetre gives 2970.
    return {qRound(mm.width() * perMm), qRound(mm.height() * perMm)};
}

}  // namespace

TLayoutDialog::TLayoutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("LayoutDialog"));
    setWindowTitle(QString::fromUtf8(Words::LayoutWindow));
    setFont(PixelFont(ProportionalFontName(), 12));
    FillWithButtonFace(*this);
    setSizeGripEnabled(true);
    setMinimumSize(560, 360);
    resize(900, 560);

    // The drawing scrolls where the window is too small for the sheet at its smallest beside its
    // figures: no line of them is cut.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("LayoutScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    // The canvas paints whatever Current holds, so before the first ShowSheet it paints Current as
    // default-constructed.
    View = new LayoutCanvas(Current, scroller);
    scroller->setWidget(View);
    // The views on a row of their own above the buttons, so that a narrow screen cuts neither;
    // the methods beside them, or under them where the window is too narrow for both.
    auto* views = new QHBoxLayout;
    // toggled fires both for the button that gains the check and for the one that loses it.
    // ViewToggled therefore looks at every button, not only the sender.
    for (std::size_t i = 0; i < Views.size(); ++i) {
        Views[i] = new QRadioButton(EngineText(NameOf(ViewKinds[i].View).Title), this);
        Views[i]->setObjectName(QString::fromLatin1(ViewKinds[i].Button));
        connect(Views[i], &QRadioButton::toggled, this, &TLayoutDialog::ViewToggled);
        views->addWidget(Views[i]);
    }
    // LayChoices switches this between one row and two as the width changes.
    Choices = new QBoxLayout(QBoxLayout::LeftToRight);
    Choices->addLayout(views);
    MethodRow = new QHBoxLayout;
    Choices->addLayout(MethodRow);
    Choices->addStretch();
    // Each row as long as its buttons, on two rows as on one.
    Choices->setAlignment(views, Qt::AlignLeft);
    Choices->setAlignment(MethodRow, Qt::AlignLeft);
    MethodRow->addWidget(new QLabel(QString::fromUtf8(Words::Method), this));
    // In a group, so that they and the views are each one choice.
    Methods = new QButtonGroup(this);
    const std::vector<MethodView>& methods = MethodViews();
    for (std::size_t i = 0; i < methods.size(); ++i) {
        auto* button = new QRadioButton(methods[i].Text, this);
        button->setObjectName(methods[i].Button);
        // Checked before the connect below, so MethodChosen does not run for this first check.
        button->setChecked(i == 0);
        // The ids are indices into MethodViews(); MethodChosen and ShowMethod both rely on that.
        Methods->addButton(button, int(i));
        MethodRow->addWidget(button);
    }
    connect(Methods, &QButtonGroup::idToggled, this, &TLayoutDialog::MethodChosen);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (std::size_t i = 0; i < ExportKinds.size(); ++i) {
        QPushButton* button = MakeButton(this, buttons, ExportKinds[i].Button, QString::fromUtf8(ExportKinds[i].Text));
        // An empty path means the dialog was cancelled. The export's result is not used here,
        // because a failure has already shown its own message.
        connect(button, &QPushButton::clicked, this, [this, i] {
            const QString path = AskPath(i, windowTitle());
            if (!path.isEmpty())
                (this->*ExportKinds[i].Export)(path);
        });
    }
    // The box is read only when an imposed PDF is written, in WriteImposed.
    CheckColourBar = new QCheckBox(QStringLiteral("カラーバー"), this);
    CheckColourBar->setObjectName(QStringLiteral("CheckColourBar"));
    buttons->addWidget(CheckColourBar);
    connect(MakeButton(this, buttons, "ButtonImpose", QStringLiteral("面付けPDF…")), &QPushButton::clicked, this,
            &TLayoutDialog::ButtonImposeClick);
    connect(MakeButton(this, buttons, "ButtonPrint", QStringLiteral("印刷…")), &QPushButton::clicked, this,
            &TLayoutDialog::ButtonPrintClick);
    connect(MakeButton(this, buttons, "ButtonPaper", Words::Opening(Words::PaperWindow)), &QPushButton::clicked, this,
            &TLayoutDialog::PaperAsked);
    connect(MakeButton(this, buttons, "ButtonClose", QString::fromUtf8(Words::Close)), &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(scroller, 1);
    column->addLayout(Choices);
    column->addLayout(buttons);
    // Laid out once for the starting width; resizeEvent repeats this for every later size.
    LayChoices();
}

// The methods stay beside the views only where the whole row fits. For example, views 300 px wide,
// spacing 6 and methods 250 px need 300 + 16 + 6 + 250 = 572 px, so a room of 560 px puts the
// methods below.
void TLayoutDialog::LayChoices()
{
    // Beside the views, the methods stand 16 px further off than the row's own spacing.
    const QMargins margins = layout()->contentsMargins();
    // The room is the dialog's width inside the main layout's margins.
    const int room = width() - margins.left() - margins.right();
    const bool beside =
        room >= Choices->itemAt(0)->sizeHint().width() + 16 + Choices->spacing() + MethodRow->sizeHint().width();
    Choices->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The extra 16 px goes only on the side-by-side row, so that stacked rows line up at the left.
    MethodRow->setContentsMargins(beside ? 16 : 0, 0, 0, 0);
}

void TLayoutDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Decided again on every resize, so the methods move back beside the views when the window
    // widens.
    LayChoices();
}

void TLayoutDialog::ShowJob(const JobInput& job)
{
    // Only stored: the picture is rebuilt at the next ShowSheet, view change or method change.
    Job = job;
}

void TLayoutDialog::ShowSheet(const SheetSpec& sheet, const SheetReport& report, const SheetGeometry& geometry)
{
    Sheet = sheet;
    // The locale's decimal mark is passed to the engine texts, so sizes use the user's separator.
    Separator = QLocale().decimalPoint().toStdString();
    Report = report;
    Geometry = geometry;
    // A choice only where there is more than the grid to see.
    bool more = false;
    // Index 0, the grid, is skipped here. isHidden reads the explicit state, which still holds
    // while the dialog is not yet on screen, unlike isVisible.
    for (std::size_t i = 1; i < Views.size(); ++i) {
        Views[i]->setVisible(HasView(Geometry, ViewKinds[i].View));
        more = more || !Views[i]->isHidden();
    }
    // The grid button shows only when some other view exists, so a lone choice is never offered.
    Views.front()->setVisible(more);
    // The view last chosen, where this sheet has it; else the grid, the choice kept for the next.
    Shown = HasView(Geometry, Chosen) ? Chosen : Layouts::Grid;
    // Signals are blocked so that checking this button, and the auto-exclusive unchecking of the
    // others, does not run ViewToggled. That would overwrite Chosen and draw the picture twice.
    for (QRadioButton* view : Views)
        view->blockSignals(true);
    Views[static_cast<std::size_t>(Shown)]->setChecked(true);
    for (QRadioButton* view : Views)
        view->blockSignals(false);
    ShowPicture();
}

void TLayoutDialog::showEvent(QShowEvent* event)
{
    // Only on a show the program asks for, not on one from the window system such as a restore, is
    // the dialog resized by FittingSize and then kept on screen.
    if (!event->spontaneous())
        resize(FittingSize(*this, size()));
    QDialog::showEvent(event);
    if (!event->spontaneous())
        KeepInScreen(*this);
}

void TLayoutDialog::ViewToggled()
{
    // A checked button counts only when this geometry has its view; otherwise Shown and Chosen
    // keep their values.
    for (std::size_t i = 0; i < Views.size(); ++i)
        if (Views[i]->isChecked() && HasView(Geometry, ViewKinds[i].View))
            Chosen = Shown = ViewKinds[i].View;
    ShowPicture();
}

// An empty method, or one not found in MethodViews, selects the first row. Checking a button that
// is already checked emits nothing, so the picture is then left as it is.
void TLayoutDialog::ShowMethod(std::optional<Method> method)
{
    const std::vector<MethodView>& methods = MethodViews();
    std::size_t index = 0;
    for (std::size_t i = 0; i < methods.size(); ++i)
        if (method && methods[i].Of == method)
            index = i;
    Methods->button(int(index))->setChecked(true);
}

void TLayoutDialog::MethodChosen(int id, bool checked)
{
    // idToggled also fires for the button that loses the check; only the newly checked one acts.
    if (!checked)
        return;
    // Halved takes the chosen row's Of, which may be empty; the canvas, file names and imposition
    // all follow it.
    Halved = MethodViews()[std::size_t(id)].Of;
    ShowPicture();
}

void TLayoutDialog::ShowPicture()
{
    // The heading is replaced after either builder runs, so both kinds of picture carry the
    // heading made for the shown layout.
    Current = Halved ? MethodPictureOf(Job, Sheet, Report, Geometry, Shown, *Halved, Separator)
                     : PictureOf(Job, Sheet, Report, Geometry, Shown, Separator);
    Current.Heading = HeadingLines(Job, Sheet, ShownLayout(), Separator);
    // The smallest size at the least scale: below it the scroll area scrolls rather than cutting
    // lines of figures.
    View->setMinimumSize(LeastPictureSize(Current));
    View->update();
}

const LayoutName& TLayoutDialog::ShownLayout() const
{
    return NameOf(Shown);
}

bool TLayoutDialog::ExportPng(const QString& path)
{
    // The dots per millimetre follow from PngDotsPerInch; 300 dpi would give about 11.81 per
    // millimetre, recorded below as 11811 per metre.
    const double dotsPerMm = PngDotsPerInch / MmPerInch;
    QImage image(Pixels(PageSizeMm(Current), dotsPerMm), QImage::Format_RGB32);
    // Recorded in the file, so that a viewer prints it at true scale too.
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintPage(painter, Current, dotsPerMm);
    }
    // The image is encoded in memory first, so the file on disk is replaced only once the whole
    // PNG is ready.
    QBuffer file;
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG"))
        return CannotWrite(path);
    return Save(path, file.data());
}

bool TLayoutDialog::ExportSvg(const QString& path)
{
    const QSize size = Pixels(PageSizeMm(Current), SvgUnitsPerMm);
    QSvgGenerator svg;
    // 10 units per millimetre times 25.4 gives 254 per inch; so a page 300 mm wide, 3000 units, is
    // stated as 300 mm.
    svg.setResolution(qRound(SvgUnitsPerMm * MmPerInch));  // gives the size in millimetres
    svg.setSize(size);
    // The view box equals the size, so one user unit stays a tenth of a millimetre.
    svg.setViewBox(QRect(QPoint(), size));
    svg.setTitle(windowTitle());
    // The generator sets each run of one script as a text of its own, placed by this program's
    // font; the texts are written apart instead.
    QBuffer shapes;
    svg.setOutputDevice(&shapes);
    std::vector<PlacedText> texts;
    QPainter painter;
    if (!painter.begin(&svg))
        return CannotWrite(path);
    // The texts are collected into `texts` rather than painted; WithTexts merges them into the SVG
    // bytes with the layout's font.
    PaintPage(painter, Current, SvgUnitsPerMm, &texts);
    if (!painter.end())
        return CannotWrite(path);
    return Save(path, WithTexts(shapes.data(), texts, LayoutFont()));
}

bool TLayoutDialog::ExportPdf(const QString& path)
{
    QBuffer file;
    if (!file.open(QIODevice::WriteOnly))
        return CannotWrite(path);
    QPdfWriter pdf(&file);
    pdf.setTitle(windowTitle());
    pdf.setCreator(QString::fromUtf8(ProgramName));
    // Exactly this size: a near standard size must not be taken in its place.
    pdf.setPageSize(QPageSize(PageSizeMm(Current), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    // No margins, so the painter starts at the page's corner; PaintPage adds its own 10 mm margin.
    pdf.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&pdf))
        return CannotWrite(path);
    PaintPage(painter, Current, pdf.resolution() / MmPerInch);
    if (!painter.end())
        return CannotWrite(path);
    return Save(path, file.data());
}

bool TLayoutDialog::Print(QPrinter& printer)
{
    // A document name already set, such as the one set before the print dialog, is kept.
    if (printer.docName().isEmpty())
        printer.setDocName(PrintName());
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowMessage(this, QStringLiteral("印刷できません"));
        return false;
    }
    // The paint rectangle is the printable area inside the printer's margins.
    const QSizeF paper = printer.pageLayout().paintRect(QPageLayout::Millimeter).size();
    const QSizeF page = PageSizeMm(Current);
    // A page that fits whole is printed at true scale. A larger one, for example 420 x 300 mm on a
    // 297 x 210 mm printable area, is shrunk to fit and states its reduction.
    if (page.width() <= paper.width() && page.height() <= paper.height()) {
        PaintPage(painter, Current, printer.resolution() / MmPerInch);
    } else {
        PaintShrunkPage(painter, Current, printer.resolution() / MmPerInch, paper);
    }
    // end() reports whether the job was finished; ButtonPrintClick does not use the result.
    return painter.end();
}

void TLayoutDialog::ButtonPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    // Landscape to start, since the drawing lays the sheet's long side across.
    printer.setPageOrientation(QPageLayout::Landscape);
    // Before the dialog, which offers a file of this name where the print goes to a file.
    printer.setDocName(PrintName());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        Print(printer);
}

QString TLayoutDialog::FileName(const QString& title, const char* suffix) const
{
    // With a method the name gains an underscore and the method's name before the suffix, e.g.
    // "name_method.pdf".
    QString name = DrawingFileName(title, Job, Sheet, ShownLayout(), Separator);
    if (Halved)
        name += QLatin1Char('_') + EngineText(NameOf(*Halved).Text);
    return name + QLatin1Char('.') + QString::fromLatin1(suffix);
}

QString TLayoutDialog::PrintName() const
{
    // The PDF suffix, so a print sent to a file gets a .pdf name.
    return FileName(windowTitle(), ExportKinds[PdfKind].Suffix);
}

QString TLayoutDialog::AskPath(std::size_t kind, const QString& title)
{
    const ExportKind& format = ExportKinds[kind];
    const QString name = FileName(title, format.Suffix);
    // LastFolder is shared by every file dialog here, the piece PDF's included, and Picked updates
    // it.
    QFileDialog dialog(this, title, StartFolder(LastFolder, format.Folder));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QString::fromUtf8(format.Filter));
    // Added when the user types a name without a suffix.
    dialog.setDefaultSuffix(QString::fromLatin1(format.Suffix));
    dialog.selectFile(name);
    return Picked(dialog, LastFolder);
}

QString TLayoutDialog::AskPiecePdf()
{
    QFileDialog dialog(this, QStringLiteral("面付けする PDF"), StartFolder(LastFolder, ExportKinds[PdfKind].Folder));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    return Picked(dialog, LastFolder);
}

void TLayoutDialog::ButtonImposeClick()
{
    // The piece is opened and checked before the output path is asked for, so a mismatch is
    // reported first.
    const QString piecePdf = AskPiecePdf();
    if (piecePdf.isEmpty())
        return;
    // PrepareImposed has already shown why, where it returns nothing.
    std::optional<Imposable> ready = PrepareImposed(piecePdf);
    if (!ready)
        return;
    const QString path = AskPath(PdfKind, QStringLiteral("面付け"));
    if (!path.isEmpty())
        WriteImposed(std::move(*ready), piecePdf, path);
}

bool TLayoutDialog::ExportImposed(const QString& piecePdf, const QString& path)
{
    std::optional<Imposable> ready = PrepareImposed(piecePdf);
    return ready && WriteImposed(std::move(*ready), piecePdf, path);
}

std::optional<TLayoutDialog::Imposable> TLayoutDialog::PrepareImposed(const QString& piecePdf)
{
    const auto mm = [this](float size) { return EngineText(SizeText(size, Separator)); };
    try {
        // encodeName gives the path in the file system's own byte encoding.
        PiecePdf pdf = PiecePdf::Open(QFile::encodeName(piecePdf).toStdString());
        const std::vector<PiecePage>& pages = pdf.Pages();
        const PageTurns upright = TurnsOfPages(pages, Job);
        // Mismatched is a page number counted from 1, and 0 when every page matches; e.g. 3 names
        // pages[2].
        if (upright.Mismatched != 0) {
            // The page's trim as shown, to 0.01 mm as the job's fields hold sizes.
            const JobInput page = JobOfPage(Job, pages[std::size_t(upright.Mismatched - 1)]);
            ShowMessage(this,
                        QStringLiteral("%1 の %2 ページ目の仕上がりは %3 x %4 mm (たて x よこ) で、"
                                       "仕事の %5 x %6 mm と合いません。")
                            .arg(QFileInfo(piecePdf).fileName(), QString::number(upright.Mismatched),
                                 mm(page.PieceHeight), mm(page.PieceWidth), mm(Job.PieceHeight), mm(Job.PieceWidth)));
            return std::nullopt;
        }
        MethodImposition laid = ImposeByMethod(Job, Sheet, Geometry, Shown, Halved, pages, upright.Turns);
        // Every fault shows its own message and stops; only None goes on to the result.
        switch (laid.Fault) {
            case ImposeFault::None:
                break;
            case ImposeFault::NoBackPage:
                ShowMessage(this, QStringLiteral("%1 は表と裏を刷ります。%2 には裏のページがありません。")
                                      .arg(EngineText(NameOf(*Halved).Text), QFileInfo(piecePdf).fileName()));
                return std::nullopt;
            case ImposeFault::NoPiece:
                SayNoPiece();
                return std::nullopt;
        }
        // The open PDF moves into the result, so it stays open until WriteImposed uses it.
        return Imposable{std::move(pdf), std::move(*laid.Sheet)};
    } catch (const Error& error) {
        // An Error from opening or reading the PDF ends here, and its text is shown in the local
        // 8-bit encoding.
        ShowMessage(this, QStringLiteral("面付けPDFを作れません。\n%1").arg(QString::fromLocal8Bit(error.what())));
        return std::nullopt;
    }
}

bool TLayoutDialog::WriteImposed(Imposable ready, const QString& piecePdf, const QString& path)
{
    const std::string input = QFile::encodeName(piecePdf).toStdString();
    const std::string output = QFile::encodeName(path).toStdString();
    // Writing over the piece PDF is refused before any work is done.
    if (SameFile(input, output)) {
        ShowMessage(this, QStringLiteral("%1 は面付けする PDF そのものです。面付けPDFは別の名前で保存しましょう。")
                              .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    try {
        // The colour bar box is read at this moment, together with the page count and the input
        // path.
        const SheetLabel label =
            LabelOf(Job, Sheet, Halved, ready.Pdf.Pages().size(), input, CheckColourBar->isChecked());
        // Preflight must come before the write, because WriteImposed consumes the moved PDF; the
        // warnings are shown only after the write succeeds.
        const std::vector<PreflightWarning> warnings = ready.Pdf.Preflight(Job, ready.Sheet, label);
        std::move(ready.Pdf).WriteImposed(ready.Sheet, label, output);
        ShowMessage(this, ImposedWords(path, ready.Sheet.Cramped, warnings));
        return true;
    } catch (const Error& error) {
        ShowMessage(this, QStringLiteral("面付けPDFを作れません。\n%1").arg(QString::fromLocal8Bit(error.what())));
        return false;
    }
}

// The message names the sheet's caption and the piece as height x width.
void TLayoutDialog::SayNoPiece()
{
    const auto mm = [this](float size) { return EngineText(SizeText(size, Separator)); };
    ShowMessage(this, QStringLiteral("%1 には %2 x %3 mm が 1 面も入りません。")
                          .arg(EngineText(Sheet.Caption), mm(Job.PieceHeight), mm(Job.PieceWidth)));
}

// Lays blank pages made from the job, two with a method and one without, with no turns, so that
// cut and die data need no piece PDF.
bool TLayoutDialog::ExportCut(const QString& path, std::string (*text)(const CutSheet&))
{
    // Turn and tumble lay a front and a back; the other methods' backs lie behind the fronts.
    const MethodImposition laid =
        ImposeByMethod(Job, Sheet, Geometry, Shown, Halved, std::vector<PiecePage>(Halved ? 2 : 1, BlankPage(Job)), {0, 0});
    // No sheet means not even one piece fits.
    if (!laid.Sheet) {
        SayNoPiece();
        return false;
    }
    // `text` is PpfText or Cff2Text, and turns the cut sheet into the file's whole contents.
    const std::string file = text(CutSheetOf(laid, Job, Sheet));
    return Save(path, QByteArray(file.data(), qsizetype(file.size())));
}

bool TLayoutDialog::ExportCutData(const QString& path)
{
    return ExportCut(path, PpfText);
}

bool TLayoutDialog::ExportDie(const QString& path)
{
    return ExportCut(path, Cff2Text);
}

// The whole byte array goes to ReplaceFile in one call. A WriteError becomes the usual message and
// false.
bool TLayoutDialog::Save(const QString& path, const QByteArray& bytes)
{
    try {
        ReplaceFile(QFile::encodeName(path).toStdString(), std::string_view(bytes.data(), std::size_t(bytes.size())),
                    NewFile::Shared);
        return true;
    } catch (const WriteError&) {
        return CannotWrite(path);
    }
}

// Always false, so callers can return its result directly.
bool TLayoutDialog::CannotWrite(const QString& path)
{
    ShowMessage(this, QStringLiteral("%1 に書き込めません").arg(QDir::toNativeSeparators(path)));
    return false;
}

}  // namespace tavrino
