#include "ui/LayoutDialog.h"

#include "platform/formlook.h"
#include "platform/messagebox.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSvgGenerator>

#include <array>
#include <string>

namespace tavrino {

namespace {

constexpr double MmPerInch = 25.4;
constexpr int SvgUnitsPerMm = 10;  // the SVG's coordinates are tenths of a millimetre

// The drawing, fitted to the widget whatever its size.
class LayoutCanvas : public QWidget {
public:
    LayoutCanvas(const LayoutPicture& picture, QWidget* parent) : QWidget(parent), Picture(picture)
    {
        setObjectName(QStringLiteral("LayoutView"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        PaintLayout(painter, rect(), Picture);
    }

private:
    const LayoutPicture& Picture;
};

struct ExportKind {
    const char* Button;
    const char* Text;
    const char* Filter;
    const char* Suffix;
    bool (TLayoutDialog::*Export)(const QString&);
};

struct ViewKind {
    const char* Button;
    const char* Text;
    LayoutView View;
};

// In the order of LayoutView.
const std::array<ViewKind, 3> ViewKinds{{
    {"GridView", "通常配置", LayoutView::Grid},
    {"MixedView", "混合配置", LayoutView::Mixed},
    {"OptimalView", "最大面付け", LayoutView::Optimal},
}};

const std::array<ExportKind, 3> ExportKinds{{
    {"ButtonPng", "PNG で保存…", "PNG 画像 (*.png)", "png", &TLayoutDialog::ExportPng},
    {"ButtonSvg", "SVG で保存…", "SVG 画像 (*.svg)", "svg", &TLayoutDialog::ExportSvg},
    {"ButtonPdf", "PDF で保存…", "PDF 文書 (*.pdf)", "pdf", &TLayoutDialog::ExportPdf},
}};

QPushButton* MakeButton(QWidget* parent, QBoxLayout* row, const char* name, const char* text)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

QSize Pixels(QSizeF mm, double perMm)
{
    return {qRound(mm.width() * perMm), qRound(mm.height() * perMm)};
}

}  // namespace

TLayoutDialog::TLayoutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("LayoutDialog"));
    setWindowTitle(QStringLiteral("配置図"));
    setFont(PixelFont(ProportionalFontName(), 12));
    FillWithButtonFace(*this);
    setSizeGripEnabled(true);
    setMinimumSize(560, 360);
    resize(900, 560);

    View = new LayoutCanvas(Current, this);
    auto* buttons = new QHBoxLayout;
    for (std::size_t i = 0; i < Views.size(); ++i) {
        Views[i] = new QRadioButton(QString::fromUtf8(ViewKinds[i].Text), this);
        Views[i]->setObjectName(QString::fromLatin1(ViewKinds[i].Button));
        connect(Views[i], &QRadioButton::toggled, this, &TLayoutDialog::ViewToggled);
        buttons->addWidget(Views[i]);
    }
    buttons->addStretch();
    for (const ExportKind& kind : ExportKinds) {
        QPushButton* button = MakeButton(this, buttons, kind.Button, kind.Text);
        connect(button, &QPushButton::clicked, this, [this, &kind] {
            const QString path =
                AskPath(QString::fromUtf8(kind.Filter), QString::fromLatin1(kind.Suffix));
            if (!path.isEmpty())
                (this->*kind.Export)(path);
        });
    }
    connect(MakeButton(this, buttons, "ButtonPrint", "印刷…"), &QPushButton::clicked, this,
            &TLayoutDialog::ButtonPrintClick);
    connect(MakeButton(this, buttons, "ButtonClose", "閉じる"), &QPushButton::clicked, this,
            &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(View, 1);
    column->addLayout(buttons);
}

void TLayoutDialog::ShowSheet(std::size_t sheet, const SheetReport& report,
                              const SheetGeometry& geometry)
{
    Sheet = sheet;
    Separator = QLocale().decimalPoint().toStdString();
    Report = report;
    Geometry = geometry;
    // A choice only where there is more than the grid to see.
    bool more = false;
    for (std::size_t i = 1; i < Views.size(); ++i) {
        Views[i]->setVisible(HasView(Geometry, ViewKinds[i].View));
        more = more || !Views[i]->isHidden();
    }
    Views.front()->setVisible(more);
    {
        const QSignalBlocker quiet(Views.front());
        Views.front()->setChecked(true);
    }
    ViewToggled();
}

void TLayoutDialog::ViewToggled()
{
    LayoutView view = LayoutView::Grid;
    for (std::size_t i = 0; i < Views.size(); ++i)
        if (Views[i]->isChecked() && HasView(Geometry, ViewKinds[i].View))
            view = ViewKinds[i].View;
    Current = PictureOf(Sheet, Report, Geometry, view, Separator);
    View->update();
}

bool TLayoutDialog::ExportPng(const QString& path)
{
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        return CannotWrite(path);
    return true;
}

bool TLayoutDialog::ExportSvg(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return CannotWrite(path);
    const QSize size = Pixels(PageSizeMm(Current), SvgUnitsPerMm);
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setResolution(qRound(SvgUnitsPerMm * MmPerInch));  // gives the size in millimetres
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(), size));
    svg.setTitle(windowTitle());
    QPainter painter;
    if (!painter.begin(&svg))
        return CannotWrite(path);
    PaintPage(painter, Current, SvgUnitsPerMm);
    if (!painter.end() || !file.commit())
        return CannotWrite(path);
    return true;
}

bool TLayoutDialog::ExportPdf(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return CannotWrite(path);
    QPdfWriter pdf(&file);
    pdf.setTitle(windowTitle());
    pdf.setCreator(QStringLiteral("たぶりの君"));
    // Exactly this size: a near standard size must not be taken in its place.
    pdf.setPageSize(QPageSize(PageSizeMm(Current), QPageSize::Millimeter, QString(),
                              QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&pdf))
        return CannotWrite(path);
    PaintPage(painter, Current, pdf.resolution() / MmPerInch);
    if (!painter.end() || !file.commit())
        return CannotWrite(path);
    return true;
}

bool TLayoutDialog::Print(QPrinter& printer)
{
    printer.setDocName(windowTitle());
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowMessage(this, QStringLiteral("印刷できません"));
        return false;
    }
    const QSizeF paper = printer.pageLayout().paintRect(QPageLayout::Millimeter).size();
    const QSizeF page = PageSizeMm(Current);
    if (page.width() <= paper.width() && page.height() <= paper.height()) {
        PaintPage(painter, Current, printer.resolution() / MmPerInch);
    } else {
        PaintShrunkPage(painter, Current, printer.resolution() / MmPerInch, paper);
    }
    return painter.end();
}

void TLayoutDialog::ButtonPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        Print(printer);
}

QString TLayoutDialog::AskPath(const QString& filter, const QString& suffix)
{
    QFileDialog dialog(this, windowTitle());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(windowTitle() + QLatin1Char('.') + suffix);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

bool TLayoutDialog::CannotWrite(const QString& path)
{
    ShowMessage(this, QStringLiteral("%1 に書き込めません").arg(QDir::toNativeSeparators(path)));
    return false;
}

}  // namespace tavrino
