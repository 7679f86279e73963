// The drawing window on its own: the figures beside the drawing, and the files and print it
// makes of the page.
#include "layoutcatcher.h"

#include "widgets/fonts.h"
#include "tests/files/fulldisk.h"
#include "tests/pdf/testpdf.h"
#include "tests/widgets/messagecatcher.h"
#include "tests/widgets/modal.h"
#include "engine/cff2.h"
#include "engine/ppf.h"
#include "ui/LayoutDialog.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <algorithm>
#include <iterator>
#include <memory>
#include <span>
#include <utility>

using namespace tavrino;

Q_DECLARE_METATYPE(tavrino::JobInput)

namespace {

const JobInput Job297x210{.PieceHeight = 297, .PieceWidth = 210};

// The dialog on a job's sheet, as the work window opens it: texts in the locale's separator.
void Show(TLayoutDialog& dialog, const JobInput& job, std::size_t sheet)
{
    const SheetFigures figures = EvaluateSheet(job, SheetCatalogue[sheet]);
    dialog.ShowJob(job);
    dialog.ShowSheet(SheetCatalogue[sheet], ReportSheet(job, figures, QLocale().decimalPoint().toStdString()),
                     PlaceSheet(job, SheetCatalogue[sheet], figures, Layouts::Optimal));
}

// The sizes of an SVG page: its width and height attributes in millimetres, its view box, and
// the largest rectangle drawn (the sheet) in view-box units; how many rectangles and circles.
struct SvgPage {
    QString Width;
    QString Height;
    QString ViewBox;
    QSizeF Largest;
    int Rects = 0;
    int Circles = 0;
};

// QSvgGenerator writes each rectangle inside a group whose transform is a plain scale.
SvgPage ReadSvg(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open");
        return {};
    }
    SvgPage page;
    QXmlStreamReader xml(&file);
    double scale = 1;
    static const QRegularExpression matrix(QStringLiteral(R"(^matrix\(([^,]+),0,0,([^,]+),)"));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("svg")) {
            page.Width = attributes.value(QLatin1String("width")).toString();
            page.Height = attributes.value(QLatin1String("height")).toString();
            page.ViewBox = attributes.value(QLatin1String("viewBox")).toString();
        } else if (xml.name() == QLatin1String("g")) {
            const QRegularExpressionMatch m = matrix.match(attributes.value(QLatin1String("transform")));
            scale = m.hasMatch() ? m.captured(1).toDouble() : 1;
        } else if (xml.name() == QLatin1String("circle")) {
            ++page.Circles;
        } else if (xml.name() == QLatin1String("rect")) {
            ++page.Rects;
            const QSizeF size(attributes.value(QLatin1String("width")).toDouble() * scale,
                              attributes.value(QLatin1String("height")).toDouble() * scale);
            if (size.width() * size.height() > page.Largest.width() * page.Largest.height())
                page.Largest = size;
        }
    }
    if (xml.hasError())
        error = xml.errorString();
    return page;
}

// The first page's MediaBox of a PDF, as written: "[0 0 2055.000000 1361.000000]".
QSizeF MediaBox(const QByteArray& pdf)
{
    static const QRegularExpression box(QStringLiteral(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

QSize Points(QSizeF mm)
{
    return {qRound(mm.width() * 72 / 25.4), qRound(mm.height() * 72 / 25.4)};
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines pdftotext reads out of a PDF, blanks run together as it writes them.
QStringList PdfLines(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral(TAVRINO_PDFTOTEXT), {path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0)
        return {QStringLiteral("pdftotext failed")};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines;
}

// A field of a PDF's document information as pdfinfo reads it ("Creator"), its blanks run together.
QString PdfInfo(const QString& path, const QString& field)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral(TAVRINO_PDFINFO), {path});
    if (!pdfinfo.waitForFinished() || pdfinfo.exitCode() != 0)
        return QStringLiteral("pdfinfo failed");
    const QString head = field + QLatin1Char(':');
    for (const QString& line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(head))
            return line.mid(head.size()).simplified();
    return QString();
}

// What the drawing's column says on a page: its heading, the scale line, its figures; blanks
// run together.
QStringList ColumnTexts(const LayoutPicture& picture, const QString& scale)
{
    QStringList lines;
    for (const QString& line :
         FigureTexts(picture, &LayoutPicture::Heading) + QStringList{scale} + FigureTexts(picture))
        if (!line.isEmpty())
            lines << line.simplified();
    return lines;
}

// The text elements of an SVG: each one's attributes and its text with its spans.
struct SvgText {
    QXmlStreamAttributes Attributes;
    QString Text;
};

QList<SvgText> SvgTexts(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<SvgText> texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            texts.append({attributes, xml.readElementText(QXmlStreamReader::IncludeChildElements)});
        }
    }
    return texts;
}

// HOME and the XDG configuration folder in a scratch folder for one test, so that the user's
// folders are those made there; both set back afterwards.
class ScratchHome {
public:
    ScratchHome() : Home(Scratch.filePath(QStringLiteral("home")))
    {
        QDir().mkpath(Home);
        Set("HOME", Home);
        Set("XDG_CONFIG_HOME", Scratch.filePath(QStringLiteral("config")));
    }
    ~ScratchHome()
    {
        for (const auto& [name, value] : Old)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    QString Folder(const char* name) const
    {
        const QString path = QDir(Home).filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        return path;
    }

    QTemporaryDir Scratch;
    QString Home;

private:
    void Set(const char* name, const QString& value)
    {
        Old.emplace_back(name, qgetenv(name));
        qputenv(name, value.toLocal8Bit());
    }

    std::vector<std::pair<const char*, QByteArray>> Old;
};

// What the file dialog a button opens starts from: its folder and the name in it.
struct AskedFile {
    QString Folder;
    QString Name;
};

// Keeps, in device units, the bounds of everything painted, strokes with their width, text by
// its line box, and the largest rectangle (the sheet); the ellipses, and the line boxes of the
// texts not in red; paints nothing.
class BoundsEngine : public QPaintEngine {
public:
    BoundsEngine() : QPaintEngine(AllFeatures) {}

    QRectF Bounds;
    QSizeF LargestRect;

    bool begin(QPaintDevice*) override
    {
        Bounds = {};
        LargestRect = {};
        Ellipses.clear();
        NotRed.clear();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform)
            Transform = state.transform();
        if (state.state() & DirtyPen)
            Pen = state.pen();
    }

    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;
    void drawRects(const QRectF* rects, int count) override
    {
        for (const QRectF& rect : std::span(rects, std::size_t(count))) {
            const QSizeF size = Transform.mapRect(rect).size();
            if (size.width() * size.height() > LargestRect.width() * LargestRect.height())
                LargestRect = size;
            Stroked(rect);
        }
    }
    void drawPath(const QPainterPath& path) override { Stroked(path.boundingRect()); }
    void drawEllipse(const QRectF& rect) override
    {
        Ellipses.push_back(Transform.mapRect(rect));
        Stroked(rect);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        Stroked(QPolygonF(QList<QPointF>(points, points + count)).boundingRect());
    }
    void drawPixmap(const QRectF& rect, const QPixmap&, const QRectF&) override { Bounds |= Transform.mapRect(rect); }
    void drawTextItem(const QPointF& at, const QTextItem& text) override
    {
        const QRectF box =
            Transform.mapRect(QRectF(at.x(), at.y() - text.ascent(), text.width(), text.ascent() + text.descent()));
        Bounds |= box;
        if (Pen.color() != QColor(Qt::red))
            NotRed.push_back(box);
    }

    std::vector<QRectF> Ellipses;
    std::vector<QRectF> NotRed;

private:
    void Stroked(QRectF area)
    {
        if (Pen.style() != Qt::NoPen) {
            const double half = Pen.widthF() / 2;
            area.adjust(-half, -half, half, half);
        }
        Bounds |= Transform.mapRect(area);
    }

    QTransform Transform;
    QPen Pen;
};

// A printer that measures what is painted on it instead of printing: `paper`'s own engine
// answers for the paper (size, margins, resolution, device metrics), so the painter's (0, 0)
// is the corner of its printable area, as on any printer not set to the full page. `paper` keeps
// its engine and must outlive this printer.
class MeasuringPrinter : public QPrinter {
public:
    explicit MeasuringPrinter(QPrinter& paper) { setEngines(paper.printEngine(), &Engine); }

    BoundsEngine Engine;
};

// Answers the file dialogs that open one after another, in order: each picks its path, or
// cancels where the path is empty; notes each dialog's title and the message boxes' texts.
// Keep one alive around the click, as with MessageCatcher.
class FileAnswers {
public:
    explicit FileAnswers(QStringList picks) : Picks(std::move(picks))
    {
        Timer.setInterval(0);
        QObject::connect(&Timer, &QTimer::timeout, [this] { Answer(); });
        Timer.start();
    }

    QStringList Titles;
    QStringList Names;  // the name each dialog proposes
    QStringList Messages;

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            Messages << box->text();
            box->button(QMessageBox::Ok)->click();
            return;
        }
        auto* files = qobject_cast<QFileDialog*>(modal);
        if (!files || files == Answered)
            return;
        Answered = files;
        Titles << files->windowTitle();
        Names << files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        const QString pick = Picks.value(Titles.size() - 1);
        if (pick.isEmpty()) {
            files->reject();
        } else {
            files->selectFile(pick);
            static_cast<QDialog*>(files)->accept();  // protected in QFileDialog
        }
    }

    QStringList Picks;
    QPointer<QFileDialog> Answered;
    QTimer Timer;
};

// The pages of a PDF as written: each one's MediaBox and how many pieces it paints.
struct PdfSide {
    std::vector<double> Media;
    int Pieces = 0;
    int BackPieces = 0;   // of the customer's back page, on a plate for both sides
    int CyanPatches = 0;  // the colour bar's solid cyan
};

std::vector<PdfSide> ReadSides(const QString& path)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    std::vector<PdfSide> sides;
    for (QPDFPageObjectHelper page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        PdfSide side;
        for (QPDFObjectHandle number : page.getMediaBox().getArrayAsVector())
            side.Media.push_back(number.getNumericValue());
        const auto data = page.getObjectHandle().getKey("/Contents").getStreamData();
        const QByteArray content(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize()));
        side.Pieces = int(content.count("/Piece Do"));
        side.BackPieces = int(content.count("/BackPiece Do"));
        side.CyanPatches = int(content.count("q /DeviceCMYK cs 1 0 0 0 sc "));
        sides.push_back(side);
    }
    return sides;
}

bool QpdfChecks(const QString& path)
{
    QProcess check;
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    return check.waitForFinished() && check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0;
}

}  // namespace

class LayoutDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TLayoutDialog> Dialog;
    QTemporaryDir Files;

    QString FilePath(const char* name) const { return Files.filePath(QString::fromLatin1(name)); }

    // Clicks an export button and, while the file dialog is up, notes where it starts; then
    // picks `pick` (a path) or, without one, cancels.
    AskedFile AskFile(const char* button, const QString& pick = QString())
    {
        AskedFile asked;
        test::WhileModal(
            [&] { QTest::mouseClick(Dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton); },
            [&](QWidget& modal) {
                auto* files = qobject_cast<QFileDialog*>(&modal);
                if (!files)
                    return;
                asked.Folder = files->directory().absolutePath();
                asked.Name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                if (pick.isEmpty()) {
                    files->reject();
                } else {
                    files->selectFile(pick);
                    static_cast<QDialog*>(files)->accept();  // protected in QFileDialog
                }
            });
        return asked;
    }

private slots:
    // The fonts the program registers at start, so that the pages use the font the user's do.
    void initTestCase() { RegisterFontSubstitutions(); }

    void init()
    {
        QLocale::setDefault(QLocale::c());
        Dialog = std::make_unique<TLayoutDialog>();
        Show(*Dialog, Job297x210, 0);
    }

    void cleanup() { Dialog.reset(); }

    void window()
    {
        QCOMPARE(Dialog->windowTitle(), QStringLiteral("配置図"));
        const char* const buttons[] = {"ButtonPng", "ButtonSvg",    "ButtonPdf",   "ButtonCutData",
                                       "ButtonDie", "ButtonImpose", "ButtonPrint", "ButtonClose"};
        for (const char* name : buttons)
            QVERIFY2(Dialog->findChild<QPushButton*>(QString::fromLatin1(name)), name);
        // 方式's choices, in order, by their designed names and as the methods are named.
        const std::pair<const char*, const char*> methods[] = {
            {"WholeSheetView", "片面・表裏別版"}, {"TurnView", "打ち返し"}, {"TumbleView", "くわえ返し"}};
        QCOMPARE(MethodViews().size(), std::size(methods));
        for (std::size_t i = 0; i < std::size(methods); ++i) {
            const auto* button = Dialog->findChild<QRadioButton*>(QString::fromLatin1(methods[i].first));
            QVERIFY2(button, methods[i].first);
            QCOMPARE(button->text(), QString::fromUtf8(methods[i].second));
            QCOMPARE(MethodViews()[i].Button, QString::fromLatin1(methods[i].first));
        }
    }

    // tavrino(1) names each of 方式's choices as the drawing does.
    void methodsInTheManualPage()
    {
        QFile page(QStringLiteral(TAVRINO_PROGRAM_PAGE));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(page.readAll());
        for (const MethodView& view : MethodViews())
            QVERIFY2(text.contains(QLatin1Char('*') + view.Text + QLatin1Char('*')), qPrintable(view.Text));
    }

    // 方式: 打ち返し and くわえ返し draw the half the cost counts with the fronts and its mirror
    // with the backs, each back numbered as its front; the whole sheet again as it was. A6 on
    // Ａ判半裁: turn's half 309 × 426 holds 2 × 4 turned, tumble's 618 × 209 holds 5 upright.
    void methodViews_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("fronts");
        QTest::addColumn<QStringList>("head");
        QTest::newRow("打ち返し, grid") << 1 << int(Method::Turn) << int(Layouts::Grid) << 8
                                        << QStringList{"打ち返し: 左右に返して裏を刷る (同じ咥え)",
                                                       "半面 309 x 426 mm",
                                                       "左半分に表 8 面、右半分に裏 8 面 (計 16 面)",
                                                       "表の裏に同じ番号の裏 (一組の版で両面)",
                                                       "",
                                                       "全面では (片面・表裏別版):"};
        QTest::newRow("くわえ返し, grid") << 2 << int(Method::Tumble) << int(Layouts::Grid) << 5
                                          << QStringList{"くわえ返し: 天地に返して裏を刷る (咥尻も咥える)",
                                                         "半面 618 x 209 mm",
                                                         "咥え側の半分に表 5 面、咥尻側の半分に裏 5 面 (計 10 面)",
                                                         "表の裏に同じ番号の裏 (一組の版で両面)",
                                                         "",
                                                         "全面では (片面・表裏別版):"};
        QTest::newRow("くわえ返し, best guillotine")
            << 2 << int(Method::Tumble) << int(Layouts::Optimal) << -1 << QStringList{};
        QTest::newRow("打ち返し, best guillotine")
            << 1 << int(Method::Turn) << int(Layouts::Optimal) << -1 << QStringList{};
    }

    void methodViews()
    {
        QFETCH(int, choice);
        QFETCH(int, method);
        QFETCH(int, layout);
        QFETCH(int, fronts);
        QFETCH(QStringList, head);
        const JobInput a6{.PieceHeight = 148, .PieceWidth = 105};
        const SheetSpec& sheet = SheetCatalogue[0];
        Show(*Dialog, a6, 0);
        const auto kind = Layouts(layout);
        Dialog->findChild<QRadioButton*>(QString::fromLatin1(kind == Layouts::Grid ? "GridView" : "OptimalView"))
            ->setChecked(true);
        const LayoutPicture whole = Dialog->Picture();
        const auto choose = [this](int method) {
            auto* button = Dialog->findChild<QRadioButton*>(MethodViews()[std::size_t(method)].Button);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
            QVERIFY(button->isChecked());
        };
        choose(choice);
        // The view chosen stays: the views and the methods are two choices.
        QVERIFY(
            Dialog->findChild<QRadioButton*>(QString::fromLatin1(kind == Layouts::Grid ? "GridView" : "OptimalView"))
                ->isChecked());
        const LayoutPicture& picture = Dialog->Picture();

        // The cost's count of the same kind.
        const JobFigures figures = EvaluateSheets(a6);
        const std::vector<MethodPieces> counted = PiecesByMethod(a6, figures, PlaceSheets(a6, figures, kind), kind);
        const std::size_t cost = counted[0][std::size_t(method)].Count;
        QVERIFY(cost > 0);
        if (fronts >= 0)
            QCOMPARE(cost, std::size_t(2 * fronts));
        const bool turn = Method(method) == Method::Turn;
        const double middle = turn ? sheet.LongSide / 2.0 : sheet.ShortSide / 2.0;
        std::size_t onFront = 0, onBack = 0;
        QCOMPARE(picture.Back.size(), picture.Blocks.size());
        for (std::size_t b = 0; b < picture.Blocks.size(); ++b) {
            for (const Rect& r : picture.Blocks[b].Pieces) {
                if (picture.Back[b]) {
                    ++onBack;
                    QVERIFY(turn ? r.X >= middle : r.Y >= middle);
                } else {
                    ++onFront;
                    QVERIFY(turn ? r.X + r.Width <= middle : r.Y + r.Height <= middle);
                }
            }
        }
        QCOMPARE(onFront, cost / 2);
        QCOMPARE(onBack, cost / 2);
        QVERIFY(picture.Mirror);
        QCOMPARE(turn ? picture.Mirror->X1 : picture.Mirror->Y1, middle);
        QCOMPARE(turn ? picture.Mirror->X2 : picture.Mirror->Y2, middle);
        QCOMPARE(picture.TailGripped, !turn);
        QCOMPARE(picture.Halves.size(), std::size_t(2));
        QCOMPARE(picture.Halves[0].Name, QStringLiteral("表"));
        QCOMPARE(picture.Halves[1].Name, QStringLiteral("裏"));
        if (!head.isEmpty())
            QCOMPARE(FigureTexts(picture).mid(0, head.size()), head);
        // Tumble grips the tail too: the effective area between two margins of 10 mm.
        if (!turn) {
            QCOMPARE(picture.Grid.Effective().Y, 10.0);
            QCOMPARE(picture.Grid.Effective().Height, 418.0);
        }

        choose(0);
        QCOMPARE(FigureTexts(Dialog->Picture()), FigureTexts(whole));
        QCOMPARE(Dialog->Picture().Blocks.size(), whole.Blocks.size());
        QVERIFY(Dialog->Picture().Back.empty());
        QVERIFY(!Dialog->Picture().Mirror);
    }

    // The drawing takes what the window leaves beside the buttons, at any size.
    void resizes()
    {
        Dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(Dialog.get()));
        auto* view = Dialog->findChild<QWidget*>(QStringLiteral("LayoutView"));
        QVERIFY(view);
        const QSize before = view->size();
        Dialog->resize(Dialog->size() + QSize(200, 100));
        QApplication::processEvents();
        QCOMPARE(view->size(), before + QSize(200, 100));
    }

    // A window too narrow for the views and the methods on one row lays the methods under the
    // views, every choice as wide as its text; widened again, they stand on one row.
    void choicesOnTwoRowsWhenNarrow()
    {
        const JobInput job{53, 40, 0, 0, 3, 0};
        const SheetFigures figures = EvaluateSheet(job, SheetCatalogue[3]);
        Dialog->ShowJob(job);
        Dialog->ShowSheet(SheetCatalogue[3], ReportSheet(job, figures, "."),
                          PlaceSheet(job, SheetCatalogue[3], figures, Layouts::Any, std::nullopt));
        Dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(Dialog.get()));
        const auto* any = Dialog->findChild<QRadioButton*>(QStringLiteral("AnyView"));
        const auto* tumble = Dialog->findChild<QRadioButton*>(MethodViews().back().Button);
        QVERIFY(any && tumble && any->isVisible());
        const auto laid = [&](int width) {
            Dialog->resize(width, Dialog->height());
            QApplication::processEvents();
            QVERIFY(Dialog->width() == width || width < Dialog->minimumWidth());
            for (const QRadioButton* button : Dialog->findChildren<QRadioButton*>())
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        };
        laid(Dialog->minimumWidth());
        QVERIFY(tumble->y() > any->y());
        laid(1200);
        QCOMPARE(tumble->y(), any->y());
    }

    void figures_data()
    {
        QTest::addColumn<JobInput>("job");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("297 x 210 on Ａ判半裁") << Job297x210 << 0
                                               << QStringList{"622 x 438",
                                                              "Ａ判半裁  4 面付きです。",
                                                              "622  297  2 列",
                                                              "438  210  2 列",
                                                              "左右が計 28 mm余ります。",
                                                              "天地が計 18 mm余ります。",
                                                              "有効実寸法 618 x 426 mm",
                                                              "使用率 91.57 ％です。",
                                                              "正味使用率 91.57 ％です。",
                                                              "ドブは端の片の後ろにも取る",
                                                              "",
                                                              "長辺方向: あと 273 mm で 1 列増えます",
                                                              "短辺方向: あと 204 mm で 1 段増えます",
                                                              "",
                                                              "太線の辺が天 (絵柄の上) です。"};
        QTest::newRow("297 x 210 on 4/6判４裁, upright") << Job297x210 << 4
                                                         << QStringList{"544 x 392",
                                                                        "4/6判４裁  2 面付きです。",
                                                                        "544  210  2 列",
                                                                        "392  297  1 列",
                                                                        "左右が計 124 mm余ります。",
                                                                        "天地が計 95 mm余ります。",
                                                                        "有効実寸法 540 x 380 mm",
                                                                        "使用率 58.49 ％です。",
                                                                        "正味使用率 58.49 ％です。",
                                                                        "ドブは端の片の後ろにも取る",
                                                                        "",
                                                                        "長辺方向: あと 90 mm で 1 列増えます",
                                                                        "短辺方向: あと 214 mm で 1 段増えます",
                                                                        "",
                                                                        "太線の辺が天 (絵柄の上) です。"};
        QTest::newRow("91 x 55 with gutters, trim and bite")
            << JobInput{91, 55, 3, 3, 3, 5} << 0
            << QStringList{"622 x 438", "Ａ判半裁  42 面付きです。", "622  91  6 列", "438  55  7 列",
                           "左右が計 61 mm余ります。", "天地が計 35 mm余ります。", "有効実寸法 616 x 430 mm",
                           "使用率 83.29 ％です。",
                           // The pieces alone, 42 × 91 × 55 of the sheet's 622 × 438.
                           "正味使用率 77.16 ％です。", "ドブは端の片の後ろにも取る", "", "長辺方向: あと 42 mm で 1 列増えます",
                           "短辺方向: あと 34 mm で 1 段増えます", "",
                           // 10 x 2 upright in 188 mm along the gripper edge, 6 x 4 turned in
                           // the 242 mm left, every piece with its gutter.
                           "混合配置なら 44 面 (+2)",
                           // A column of 7 turned along the left edge, then 9 x 2 upright and
                           // 5 x 4 turned beside it.
                           "最大面付けなら 45 面 (+3)", "太線の辺が天 (絵柄の上) です。"};
        // Upright and turned alike, the piece is longer than the effective short side.
        QTest::newRow("700 x 500: nothing fits") << JobInput{.PieceHeight = 700, .PieceWidth = 500} << 0
                                                 << QStringList{"622 x 438",
                                                                "Ａ判半裁  0 面付きです。",
                                                                "622  500",
                                                                "438  700",
                                                                "左右が計 122 mm余ります。",
                                                                "天地が計 438 mm余ります。",
                                                                "有効実寸法 618 x 426 mm",
                                                                "使用率 0 ％です。",
                                                                "正味使用率 0 ％です。",
                                                                "ドブは端の片の後ろにも取る",
                                                                "",
                                                                "1 面も入りません",
                                                                "長辺方向: あと 382 mm で 1 列増えます",
                                                                "短辺方向: あと 274 mm で 1 段増えます",
                                                                "",
                                                                "太線の辺が天 (絵柄の上) です。"};
        // Gutters only between pieces: 2 × 210 + 3 = 423 of the effective 425, 2 × 297 + 3 = 597
        // of 616; a third needs 3 × 213 − 3 = 636 and 3 × 300 − 3 = 897.
        QTest::newRow("A4 with gutters between") << JobInput{297, 210, 3, 3, 3, 0, GutterRule::Between} << 0
                                                 << QStringList{"622 x 438",
                                                                "Ａ判半裁  4 面付きです。",
                                                                "622  297  2 列",
                                                                "438  210  2 列",
                                                                "左右が計 25 mm余ります。",
                                                                "天地が計 15 mm余ります。",
                                                                "有効実寸法 616 x 425 mm",
                                                                // 254088 of 272436 mm²: 93.265 as a float
                                                                // just under, its thousandths 4.
                                                                "使用率 93.26 ％です。",
                                                                "正味使用率 91.57 ％です。",
                                                                "ドブは片と片の間だけに取る",
                                                                "",
                                                                "長辺方向: あと 281 mm で 1 列増えます",
                                                                "短辺方向: あと 211 mm で 1 段増えます",
                                                                "",
                                                                "太線の辺が天 (絵柄の上) です。"};
        // A bite over the gripper margin: the sheet takes 10 of the 12, the tail trim stays.
        QTest::newRow("bite over the margin") << JobInput{.PieceHeight = 297, .PieceWidth = 210, .GripperBite = 12} << 0
                                              << QStringList{"622 x 438",
                                                             "Ａ判半裁  4 面付きです。",
                                                             "622  297  2 列",
                                                             "438  210  2 列",
                                                             "左右が計 28 mm余ります。",
                                                             "天地が計 18 mm余ります。",
                                                             "有効実寸法 618 x 436 mm",
                                                             "使用率 91.57 ％です。",
                                                             "正味使用率 91.57 ％です。",
                                                             "ドブは端の片の後ろにも取る",
                                                             "身咥は咥え代の 10 mm まで（入力 12 mm）",
                                                             "",
                                                             "長辺方向: あと 273 mm で 1 列増えます",
                                                             "短辺方向: あと 194 mm で 1 段増えます",
                                                             "",
                                                             "太線の辺が天 (絵柄の上) です。"};
        // An effective short side of 409: four pieces with their gutters need 412.
        QTest::newRow("trailing gutter") << JobInput{100, 100, 3, 3, 19, 0} << 0
                                         << QStringList{"622 x 438",
                                                        "Ａ判半裁  15 面付きです。",
                                                        "622  100  5 列",
                                                        "438  100  3 列",
                                                        "左右が計 110 mm余ります。",
                                                        "天地が計 132 mm余ります。",
                                                        "有効実寸法 584 x 409 mm",
                                                        "使用率 57.78 ％です。",
                                                        "正味使用率 55.06 ％です。",
                                                        "ドブは端の片の後ろにも取る",
                                                        "",
                                                        "長辺方向: あと 34 mm で 1 列増えます",
                                                        "短辺方向: あと 3 mm で 1 段増えます",
                                                        "",
                                                        "太線の辺が天 (絵柄の上) です。"};
    }

    void figures()
    {
        QFETCH(JobInput, job);
        QFETCH(int, sheet);
        QFETCH(QStringList, lines);
        Show(*Dialog, job, std::size_t(sheet));
        QCOMPARE(FigureTexts(Dialog->Picture()), lines);
    }

    void views_data()
    {
        QTest::addColumn<JobInput>("job");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QStringList>("gridTail");
        QTest::addColumn<QStringList>("mixedTail");
        QTest::addColumn<QStringList>("optimalTail");
        QTest::addColumn<int>("mixedGain");
        QTest::addColumn<int>("optimalGain");
        // What the mixed and the best guillotine view state first of their own layout: its
        // count, its gain over the grid, the pieces' net share of the sheet.
        QTest::addColumn<QStringList>("mixedHead");
        QTest::addColumn<QStringList>("optimalHead");
        const JobInput job120x90{.PieceHeight = 120, .PieceWidth = 90};
        // Grid: 5 x 4 turned. Mixed: 6 x 2 upright along the gripper edge (240 mm of the
        // effective 426), then 5 x 2 turned in the 186 mm left; nothing of straight cuts holds
        // more, though the bound leaves room for one.
        QTest::newRow("Ａ判半裁, cut across the short side")
            << job120x90 << 0 << QStringList{"", "混合配置なら 22 面 (+2)", "太線の辺が天 (絵柄の上) です。"}
            << QStringList{"",
                           "混合配置なら 22 面 (+2)",
                           "断裁線: 咥え側から 250 mm",
                           "咥え側: 6 列 × 2 段 (12 面)",
                           "尻側: 5 列 × 2 段 (10 面)",
                           "太線の辺が天 (絵柄の上) です。"}
            << QStringList{"",
                           "混合配置なら 22 面 (+2)",
                           "上限 23 面",
                           "断裁 1: 咥え側から 250 mm",
                           "ブロック 1: 6 列 × 2 段 (12 面)",
                           "ブロック 2: 5 列 × 2 段 (10 面)",
                           "太線の辺が天 (絵柄の上) です。"}
            << 2
            << 2
            // 22 × 120 × 90 of the sheet's 622 × 438: 87.213 %.
            << QStringList{"Ａ判半裁  22 面付きです。", "混合配置: 格子配置より +2 面", "正味使用率 87.21 ％です。"}
            << QStringList{"Ａ判半裁  22 面付きです。", "最大面付け: 格子配置より +2 面", "正味使用率 87.21 ％です。"};
        // Grid: 3 x 3 turned. Mixed: 2 x 2 upright on the left (180 mm of the effective 434),
        // then 2 x 3 turned in the 254 mm left: as many as any layout can hold; centred across
        // the sheet, the cut 7 mm to the right.
        QTest::newRow("Ａ判４裁, cut across the long side")
            << job120x90 << 2 << QStringList{"", "混合配置なら 10 面 (+1)", "太線の辺が天 (絵柄の上) です。"}
            << QStringList{"",
                           "混合配置なら 10 面 (+1)",
                           "断裁線: 左端から 189 mm",
                           "左側: 2 列 × 2 段 (4 面)",
                           "右側: 2 列 × 3 段 (6 面)",
                           "太線の辺が天 (絵柄の上) です。"}
            << QStringList{"",
                           "混合配置なら 10 面 (+1)",
                           "これ以上は入りません",
                           "断裁 1: 左端から 189 mm",
                           "ブロック 1: 2 列 × 2 段 (4 面)",
                           "ブロック 2: 2 列 × 3 段 (6 面)",
                           "太線の辺が天 (絵柄の上) です。"}
            << 1
            << 1
            // 10 × 120 × 90 of 438 × 311: 79.284 %.
            << QStringList{"Ａ判４裁  10 面付きです。", "混合配置: 格子配置より +1 面", "正味使用率 79.28 ％です。"}
            << QStringList{"Ａ判４裁  10 面付きです。", "最大面付け: 格子配置より +1 面", "正味使用率 79.28 ％です。"};
        // Cards with gutters: three blocks by two cuts, the second across the right part only.
        QTest::newRow("ｷｸ判半裁, three blocks")
            << JobInput{91, 55, 3, 3, 3, 0} << 1
            << QStringList{"", "混合配置なら 46 面 (+4)", "最大面付けなら 49 面 (+7)", "太線の辺が天 (絵柄の上) です。"}
            << QStringList{"",
                           "混合配置なら 46 面 (+4)",
                           "最大面付けなら 49 面 (+7)",
                           "断裁線: 咥え側から 386 mm",
                           "咥え側: 10 列 × 4 段 (40 面)",
                           "尻側: 6 列 × 1 段 (6 面)",
                           "太線の辺が天 (絵柄の上) です。"}
            << QStringList{"",
                           "混合配置なら 46 面 (+4)",
                           "最大面付けなら 49 面 (+7)",
                           "上限 50 面",
                           "断裁 1: 左端から 65 mm",
                           "断裁 2: 咥え側から 104 mm",
                           "ブロック 1: 1 列 × 4 段 (4 面)",
                           "ブロック 2: 9 列 × 1 段 (9 面)",
                           "ブロック 3: 6 列 × 6 段 (36 面)",
                           "太線の辺が天 (絵柄の上) です。"}
            << 4
            << 7
            // 46 and 49 × 91 × 55 of 633 × 468: 77.716 and 82.784 %.
            << QStringList{"ｷｸ判半裁  46 面付きです。", "混合配置: 格子配置より +4 面", "正味使用率 77.72 ％です。"}
            << QStringList{"ｷｸ判半裁  49 面付きです。", "最大面付け: 格子配置より +7 面", "正味使用率 82.78 ％です。"};
    }

    // The choice turns the drawing, its figures and its export from the grid to the mixed layout
    // and to the best guillotine layout, whose cuts are numbered; each view states its own
    // layout first and the grid's figures under the grid's name. The choice stays for the next
    // sheet that has the view; one without it shows the grid.
    void views()
    {
        QFETCH(JobInput, job);
        QFETCH(int, sheet);
        QFETCH(QStringList, gridTail);
        QFETCH(QStringList, mixedTail);
        QFETCH(QStringList, optimalTail);
        QFETCH(int, mixedGain);
        QFETCH(int, optimalGain);
        QFETCH(QStringList, mixedHead);
        QFETCH(QStringList, optimalHead);
        Show(*Dialog, job, std::size_t(sheet));
        auto* grid = Dialog->findChild<QRadioButton*>(QStringLiteral("GridView"));
        auto* mixed = Dialog->findChild<QRadioButton*>(QStringLiteral("MixedView"));
        auto* optimal = Dialog->findChild<QRadioButton*>(QStringLiteral("OptimalView"));
        QVERIFY(grid && mixed && optimal);
        QVERIFY(!grid->isHidden() && !mixed->isHidden() && !optimal->isHidden());
        QVERIFY(grid->isChecked());
        const QStringList gridTexts = FigureTexts(Dialog->Picture());
        QCOMPARE(gridTexts.mid(13), gridTail);
        QVERIFY(Dialog->Picture().Cuts.empty());
        QString error;
        QVERIFY(Dialog->ExportSvg(FilePath("grid.svg")));
        const SvgPage gridSvg = ReadSvg(FilePath("grid.svg"), error);
        QCOMPARE(gridSvg.Circles, 0);

        const auto choose = [](QRadioButton* button) {
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
            QVERIFY(button->isChecked());
        };
        // The sheet, the view's head, a blank, the grid's count under its name, then the grid's
        // lines as in the grid view.
        const auto expectHead = [&](const QStringList& head) {
            const QStringList texts = FigureTexts(Dialog->Picture());
            QCOMPARE(texts.value(0), gridTexts.value(0));
            QCOMPARE(texts.mid(1, 3), head);
            QCOMPARE(texts.value(4), QString());
            QCOMPARE(texts.value(5), QStringLiteral("格子配置: %1 面").arg(gridTexts.value(1).split(' ').value(2)));
            QCOMPARE(texts.mid(6, 11), gridTexts.mid(2, 11));
        };
        choose(mixed);
        expectHead(mixedHead);
        QCOMPARE(FigureTexts(Dialog->Picture()).mid(17), mixedTail);
        QCOMPARE(Dialog->Picture().Cuts.size(), std::size_t(1));
        QVERIFY(!Dialog->Picture().CutOrder);
        QVERIFY(Dialog->ExportSvg(FilePath("mixed.svg")));
        const SvgPage mixedSvg = ReadSvg(FilePath("mixed.svg"), error);
        QCOMPARE(mixedSvg.Rects - gridSvg.Rects, mixedGain);
        QCOMPARE(mixedSvg.Circles, 0);

        choose(optimal);
        expectHead(optimalHead);
        QCOMPARE(FigureTexts(Dialog->Picture()).mid(17), optimalTail);
        QVERIFY(Dialog->Picture().CutOrder);
        QVERIFY(Dialog->ExportSvg(FilePath("optimal.svg")));
        const SvgPage optimalSvg = ReadSvg(FilePath("optimal.svg"), error);
        QCOMPARE(optimalSvg.Rects - gridSvg.Rects, optimalGain);
        // A ring with its number at each cut.
        QCOMPARE(optimalSvg.Circles, int(Dialog->Picture().Cuts.size()));
        QCOMPARE(error, QString());

        Show(*Dialog, job, std::size_t(sheet));
        QVERIFY(optimal->isChecked());
        QCOMPARE(FigureTexts(Dialog->Picture()).mid(17), optimalTail);
        // A sheet laid by the grid alone shows the grid, and the next that has the view shows it.
        const SheetFigures gridOnly = EvaluateSheet(job, SheetCatalogue[std::size_t(sheet)]);
        Dialog->ShowSheet(SheetCatalogue[std::size_t(sheet)], ReportSheet(job, gridOnly, "."),
                          PlaceSheet(job, SheetCatalogue[std::size_t(sheet)], gridOnly, Layouts::Grid));
        QVERIFY(grid->isChecked());
        QVERIFY(Dialog->Picture().Cuts.empty());
        Show(*Dialog, job, std::size_t(sheet));
        QVERIFY(optimal->isChecked());
        QCOMPARE(FigureTexts(Dialog->Picture()).mid(17), optimalTail);
    }

    // Where no cut beats the grid there is no mixed view; the best guillotine view says whether
    // the grid is as good as any layout.
    void viewsWithoutMixed()
    {
        Show(*Dialog, Job297x210, 0);
        QVERIFY(Dialog->findChild<QRadioButton*>(QStringLiteral("MixedView"))->isHidden());
        auto* optimal = Dialog->findChild<QRadioButton*>(QStringLiteral("OptimalView"));
        QVERIFY(!optimal->isHidden());
        optimal->setChecked(true);
        QCOMPARE(
            FigureTexts(Dialog->Picture()).mid(1, 3),
            (QStringList{"Ａ判半裁  4 面付きです。", "最大面付け: 格子配置より +0 面", "正味使用率 91.57 ％です。"}));
        QCOMPARE(FigureTexts(Dialog->Picture()).mid(17),
                 (QStringList{"", "これ以上は入りません", "ブロック 1: 2 列 × 2 段 (4 面)",
                              "太線の辺が天 (絵柄の上) です。"}));
        QVERIFY(Dialog->Picture().Cuts.empty());
        // A job the command would not lay out has no view beyond the grid, and no choice.
        const JobInput job = {.PieceHeight = 297, .PieceWidth = 210};
        const SheetFigures figures = EvaluateSheet(job, SheetCatalogue[0]);
        Dialog->ShowSheet(SheetCatalogue[0], ReportSheet(job, figures, "."),
                          PlaceSheet(job, SheetCatalogue[0], figures, Layouts::Grid));
        for (const char* name : {"GridView", "MixedView", "OptimalView", "AnyView"})
            QVERIFY2(Dialog->findChild<QRadioButton*>(QString::fromLatin1(name))->isHidden(), name);
    }

    // The die-cut view states its count, its gain over the best guillotine layout and whether
    // anything could hold more, draws its blocks and no cut; 最大面付け then says what the
    // die-cut search proved of it.
    void anyView()
    {
        // 53 x 40 on ｷｸ判４裁: cuts get 61, interlocked blocks 62, which the bound proves.
        const JobInput job{53, 40, 0, 0, 3, 0};
        const SheetFigures figures = EvaluateSheet(job, SheetCatalogue[3]);
        const SheetGeometry geometry = PlaceSheet(job, SheetCatalogue[3], figures, Layouts::Any, std::nullopt);
        Dialog->ShowJob(job);
        Dialog->ShowSheet(SheetCatalogue[3], ReportSheet(job, figures, "."), geometry);
        auto* any = Dialog->findChild<QRadioButton*>(QStringLiteral("AnyView"));
        QVERIFY(any && !any->isHidden());
        QTest::mouseClick(any, Qt::LeftButton, {}, QPoint(6, any->height() / 2));
        QVERIFY(any->isChecked());
        const QStringList texts = FigureTexts(Dialog->Picture());
        // 62 × 53 × 40 of 468 × 316: 88.878 %.
        QCOMPARE(texts.mid(1, 3), (QStringList{"ｷｸ判４裁  62 面付きです。", "抜き型配置: 最大面付けより +1 面",
                                               "正味使用率 88.88 ％です。"}));
        QCOMPARE(texts.mid(17, 5), (QStringList{"", "混合配置なら 60 面 (+4)", "最大面付けなら 61 面 (+5)",
                                                "抜き型配置なら 62 面 (+1)", "これ以上は入りません（任意の配置）"}));
        QCOMPARE(texts.size(), 22 + qsizetype(geometry.Any->Blocks.size()) + 1);
        QVERIFY(Dialog->Picture().Cuts.empty());
        QVERIFY(!Dialog->Picture().CutOrder);
        std::size_t drawn = 0;
        for (const PieceBlock& block : Dialog->Picture().Blocks)
            drawn += block.Pieces.size();
        QCOMPARE(drawn, std::size_t(62));
        QString error;
        QVERIFY(Dialog->ExportSvg(FilePath("any.svg")));
        const SvgPage anySvg = ReadSvg(FilePath("any.svg"), error);
        QCOMPARE(anySvg.Circles, 0);
        QCOMPARE(error, QString());
        // The cuts' 61 short of what a die cuts.
        Dialog->findChild<QRadioButton*>(QStringLiteral("OptimalView"))->setChecked(true);
        QCOMPARE(FigureTexts(Dialog->Picture()).value(21), QStringLiteral("上限 62 面"));

        // 40 x 40 with gutters on Ａ判４裁: the cuts' 70 fall short of Barnes' 71, and no layout of
        // any kind holds more.
        const JobInput squares{40, 40, 3, 2, 3, 5};
        const SheetFigures squareFigures = EvaluateSheet(squares, SheetCatalogue[2]);
        const SheetGeometry laid = PlaceSheet(squares, SheetCatalogue[2], squareFigures, Layouts::Any, std::nullopt);
        QCOMPARE(laid.Optimal->Count, 70u);
        QCOMPARE(laid.Optimal->Bound, 71u);
        Dialog->ShowJob(squares);
        Dialog->ShowSheet(SheetCatalogue[2], ReportSheet(squares, squareFigures, "."), laid);
        QVERIFY(FigureTexts(Dialog->Picture()).contains(QStringLiteral("断裁では最大（任意の配置でも最大）")));
        any->setChecked(true);
        QCOMPARE(FigureTexts(Dialog->Picture()).mid(2, 1), QStringList{"抜き型配置: 最大面付けより +0 面"});
        QVERIFY(FigureTexts(Dialog->Picture()).contains(QStringLiteral("これ以上は入りません（任意の配置）")));
    }

    // Each block drawn knows which way its pieces lie, for their head: 120 x 90 on Ａ判半裁 is a
    // turned grid, or 6 x 2 upright along the gripper edge and 5 x 2 turned behind.
    void headsOfTheBlocks()
    {
        Show(*Dialog, {.PieceHeight = 120, .PieceWidth = 90}, 0);
        QCOMPARE(Dialog->Picture().Turned, (std::vector<bool>{true}));
        Dialog->findChild<QRadioButton*>(QStringLiteral("MixedView"))->setChecked(true);
        QCOMPARE(Dialog->Picture().Blocks.size(), std::size_t(2));
        QCOMPARE(Dialog->Picture().Turned, (std::vector<bool>{false, true}));
    }

    void ringsClearOfTheNumbers_data()
    {
        QTest::addColumn<JobInput>("job");
        QTest::addColumn<int>("sheet");
        // Three-digit numbers on pieces of 47 x 31.
        QTest::newRow("47 x 31 on Ａ判半裁") << JobInput{.PieceHeight = 47, .PieceWidth = 31} << 0;
        QTest::newRow("47 x 31 on ｷｸ判半裁") << JobInput{.PieceHeight = 47, .PieceWidth = 31} << 1;
        QTest::newRow("91 x 55 with gutters on ｷｸ判半裁") << JobInput{91, 55, 3, 3, 3, 0} << 1;
    }

    // Small pieces, numbered, and the best guillotine layout's numbered cuts: no ring covers a
    // piece's number, a dimension or the gripper edge's mark, in the window and on the page.
    void ringsClearOfTheNumbers()
    {
        QFETCH(JobInput, job);
        QFETCH(int, sheet);
        Show(*Dialog, job, std::size_t(sheet));
        Dialog->findChild<QRadioButton*>(QStringLiteral("OptimalView"))->setChecked(true);
        const LayoutPicture& picture = Dialog->Picture();
        QVERIFY(picture.CutOrder);
        QVERIFY(!picture.Cuts.empty());
        QPrinter paper(QPrinter::HighResolution);
        for (const bool page : {false, true}) {
            MeasuringPrinter measured(paper);
            QPainter painter(&measured);
            if (page)
                PaintPage(painter, picture, 10);
            else
                PaintLayout(painter, QRectF(0, 0, 900, 500), picture);
            painter.end();
            const BoundsEngine& drawn = measured.Engine;
            QCOMPARE(drawn.Ellipses.size(), picture.Cuts.size());
            QVERIFY(drawn.NotRed.size() > picture.Cuts.size());
            for (const QRectF& ring : drawn.Ellipses)
                for (const QRectF& text : drawn.NotRed)
                    QVERIFY2(!ring.intersects(text), qPrintable(QStringLiteral("ring at %1, %2 on a text at %3, %4")
                                                                    .arg(ring.x())
                                                                    .arg(ring.y())
                                                                    .arg(text.x())
                                                                    .arg(text.y())));
        }
    }

    // Red as on the panel: the count and the usage rate, nothing else.
    void redFigures()
    {
        QStringList red;
        for (const TextLine& line : Dialog->Picture().Figures)
            for (const TextRun& run : line)
                if (run.Red)
                    red << run.Text;
        QCOMPARE(red, (QStringList{"4", "91.57"}));
    }

    void figuresFollowTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Show(*Dialog, {.PieceHeight = 30, .PieceWidth = 40.5f}, 0);
        const QStringList lines = FigureTexts(Dialog->Picture());
        QCOMPARE(lines.value(2), QStringLiteral("622  40,5  15 列"));
        QCOMPARE(lines.value(4), QStringLiteral("左右が計 14,5 mm余ります。"));
        QCOMPARE(lines.value(7), QStringLiteral("使用率 93,65 ％です。"));
    }

    void heading_data()
    {
        QTest::addColumn<JobInput>("job");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<bool>("mixed");
        QTest::addColumn<QStringList>("lines");
        const JobInput job{91, 55, 3, 3, 3, 5};
        const QString jobLine = QStringLiteral("たて 91 × よこ 55 mm  ドブ 3 / 3 mm  裁ち代 3 mm  身咥 5 mm");
        QTest::newRow("grid") << job << 0 << false << QStringList{jobLine, "Ａ判半裁 622 x 438 mm  格子配置"};
        QTest::newRow("mixed") << job << 0 << true << QStringList{jobLine, "Ａ判半裁 622 x 438 mm  混合配置"};
        QTest::newRow("another sheet, other settings")
            << JobInput{.PieceHeight = 148.5f, .PieceWidth = 60.125f, .TrimAllowance = 0, .GripperBite = 12} << 4
            << false
            << QStringList{"たて 148.5 × よこ 60.125 mm  ドブ 0 / 0 mm  裁ち代 0 mm  身咥 12 mm",
                           "4/6判４裁 544 x 392 mm  格子配置"};
    }

    // Above the figures the drawing states the job, the sheet and the layout it shows.
    void heading()
    {
        QFETCH(JobInput, job);
        QFETCH(int, sheet);
        QFETCH(bool, mixed);
        QFETCH(QStringList, lines);
        Show(*Dialog, job, std::size_t(sheet));
        Dialog->findChild<QRadioButton*>(QString::fromLatin1(mixed ? "MixedView" : "GridView"))->setChecked(true);
        QCOMPARE(FigureTexts(Dialog->Picture(), &LayoutPicture::Heading), lines);
    }

    // The page holds the sheet at true scale with its margins and figures beside it.
    void pageSize()
    {
        const QSizeF page = PageSizeMm(Dialog->Picture());
        QCOMPARE(page, QSizeF(std::ceil(page.width()), std::ceil(page.height())));
        QVERIFY2(page.width() > 622 + 2 * 10 + 40, qPrintable(QString::number(page.width())));
        QVERIFY2(page.height() > 438 + 2 * 10, qPrintable(QString::number(page.height())));
    }

    void exportPng()
    {
        QVERIFY(Dialog->ExportPng(FilePath("layout.png")));
        QImage image;
        QVERIFY(image.load(FilePath("layout.png"), "PNG"));
        const double dotsPerMm = TLayoutDialog::PngDotsPerInch / 25.4;
        const QSizeF page = PageSizeMm(Dialog->Picture());
        QCOMPARE(image.size(), QSize(qRound(page.width() * dotsPerMm), qRound(page.height() * dotsPerMm)));
        QCOMPARE(image.dotsPerMeterX(), qRound(dotsPerMm * 1000));
        QCOMPARE(image.dotsPerMeterY(), qRound(dotsPerMm * 1000));
    }

    // Millimetres on the page; the view box counts tenths of them, and the sheet measures
    // 622 x 438 mm in it.
    void exportSvg()
    {
        QVERIFY(Dialog->ExportSvg(FilePath("layout.svg")));
        QString error;
        const SvgPage svg = ReadSvg(FilePath("layout.svg"), error);
        QCOMPARE(error, QString());
        const QSizeF page = PageSizeMm(Dialog->Picture());
        QCOMPARE(svg.Width, QString::number(page.width()) + QStringLiteral("mm"));
        QCOMPARE(svg.Height, QString::number(page.height()) + QStringLiteral("mm"));
        QCOMPARE(svg.ViewBox, QStringLiteral("0 0 %1 %2").arg(page.width() * 10).arg(page.height() * 10));
        // The file keeps six digits: the sheet to a tenth of a millimetre.
        QCOMPARE(qRound(svg.Largest.width()), 6220);
        QCOMPARE(qRound(svg.Largest.height()), 4380);
    }

    void exportPdf()
    {
        QVERIFY(Dialog->ExportPdf(FilePath("layout.pdf")));
        const QByteArray pdf = ReadAll(FilePath("layout.pdf"));
        QVERIFY(pdf.startsWith("%PDF-"));
        // Qt writes the page size in whole points.
        QCOMPARE(MediaBox(pdf), QSizeF(Points(PageSizeMm(Dialog->Picture()))));
        // Named as the window is, made by the program.
        QCOMPARE(PdfInfo(FilePath("layout.pdf"), QStringLiteral("Title")), QStringLiteral("配置図"));
        QCOMPARE(PdfInfo(FilePath("layout.pdf"), QStringLiteral("Creator")), QStringLiteral("たぶりの君"));
    }

    // The filed drawing says what it shows and at what scale, in text a program reads back:
    // each line of the column whole, in its order.
    void exportPdfStatesTheJob()
    {
        Show(*Dialog, {91, 55, 3, 3, 3, 5}, 0);
        Dialog->findChild<QRadioButton*>(QStringLiteral("MixedView"))->setChecked(true);
        QVERIFY(Dialog->ExportPdf(FilePath("layout.pdf")));
        const QStringList read = PdfLines(FilePath("layout.pdf"));
        const QStringList column = ColumnTexts(Dialog->Picture(), QStringLiteral("縮尺 1:1"));
        QCOMPARE(column.mid(0, 3), (QStringList{"たて 91 × よこ 55 mm ドブ 3 / 3 mm 裁ち代 3 mm 身咥 5 mm",
                                                "Ａ判半裁 622 x 438 mm 混合配置", "縮尺 1:1"}));
        qsizetype at = 0;
        for (const QString& line : column) {
            at = read.indexOf(line, at);
            QVERIFY2(at >= 0, qPrintable(line + QStringLiteral(" not in: ") + read.join(QLatin1Char('|'))));
        }
    }

    // Any renderer sets the SVG's texts cleanly: each is an element of its own with its own
    // place, names the family the font resolves to and then a generic one; rsvg-convert draws
    // the file.
    void svgTextsStandApart()
    {
        Show(*Dialog, {91, 55, 3, 3, 3, 5}, 0);
        Dialog->findChild<QRadioButton*>(QStringLiteral("MixedView"))->setChecked(true);
        QVERIFY(Dialog->ExportSvg(FilePath("layout.svg")));

        const QString family = QFontInfo(LayoutFont()).family();
        QCOMPARE(family, QStringLiteral("IPAPGothic"));
        const QList<SvgText> texts = SvgTexts(FilePath("layout.svg"));
        QStringList written;
        for (const SvgText& text : texts) {
            for (const char* place : {"x", "y", "transform"})
                QVERIFY2(text.Attributes.hasAttribute(QLatin1String(place)), qPrintable(text.Text));
            QCOMPARE(text.Attributes.value(QLatin1String("font-family")),
                     QStringLiteral("'%1', sans-serif").arg(family));
            written << text.Text.simplified();
        }
        // The column's lines, the red figures within theirs, and the dimensions' figures.
        for (const QString& line : ColumnTexts(Dialog->Picture(), QStringLiteral("縮尺 1:1")) +
                                       QStringList{"622", "438", "616", "430", "咥え", "44"})
            QVERIFY2(written.contains(line),
                     qPrintable(line + QStringLiteral(" not in: ") + written.join(QLatin1Char('|'))));

        QProcess rsvg;
        rsvg.start(QStringLiteral(TAVRINO_RSVG_CONVERT),
                   {QStringLiteral("-o"), FilePath("rendered.png"), FilePath("layout.svg")});
        QVERIFY(rsvg.waitForFinished());
        QCOMPARE(rsvg.readAllStandardError(), QByteArray());
        QCOMPARE(rsvg.exitCode(), 0);
        QImage rendered;
        QVERIFY(rendered.load(FilePath("rendered.png"), "PNG"));
        QVERIFY(!rendered.isNull());
    }

    // At 900 × 560, as the window opens, 最大面付け and 抜き型配置 of cards in three blocks: every
    // line of the figures lies on the drawing, which scrolls where the window is too small.
    void figuresNeverCut()
    {
        const JobInput job{91, 55, 3, 3, 3, 0};
        const SheetFigures figures = EvaluateSheet(job, SheetCatalogue[1]);
        Dialog->ShowJob(job);
        Dialog->ShowSheet(SheetCatalogue[1], ReportSheet(job, figures, "."),
                          PlaceSheet(job, SheetCatalogue[1], figures, Layouts::Any, std::nullopt));
        Dialog->resize(900, 560);
        Dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(Dialog.get()));
        auto* canvas = Dialog->findChild<QWidget*>(QStringLiteral("LayoutView"));
        QVERIFY(canvas);
        QPrinter paper(QPrinter::HighResolution);
        for (const char* name : {"OptimalView", "AnyView"}) {
            Dialog->findChild<QRadioButton*>(QString::fromLatin1(name))->setChecked(true);
            QApplication::processEvents();
            MeasuringPrinter measured(paper);
            QPainter painter(&measured);
            PaintLayout(painter, QRectF(QPointF(), canvas->size()), Dialog->Picture());
            painter.end();
            const QRectF drawn = measured.Engine.Bounds;
            QVERIFY2(QRectF(QPointF(), canvas->size()).contains(drawn),
                     qPrintable(QStringLiteral("%1: drawn to %2, %3 on %4 x %5")
                                    .arg(QString::fromLatin1(name))
                                    .arg(drawn.right())
                                    .arg(drawn.bottom())
                                    .arg(canvas->width())
                                    .arg(canvas->height())));
        }
    }

    // A sheet that holds no piece names no column of pieces and no block in any view, though
    // one piece fits along its long side alone.
    void aSheetHoldingNoneNamesNoBlock()
    {
        const JobInput job{.PieceHeight = 700, .PieceWidth = 500};
        const SheetFigures figures = EvaluateSheet(job, SheetCatalogue[0]);
        Dialog->ShowJob(job);
        Dialog->ShowSheet(SheetCatalogue[0], ReportSheet(job, figures, "."),
                          PlaceSheet(job, SheetCatalogue[0], figures, Layouts::Any, std::nullopt));
        for (const char* name : {"GridView", "OptimalView", "AnyView"}) {
            auto* view = Dialog->findChild<QRadioButton*>(QString::fromLatin1(name));
            view->setChecked(true);
            const QStringList texts = FigureTexts(Dialog->Picture());
            QVERIFY2(texts.contains(QStringLiteral("1 面も入りません")), name);
            for (const QString& line : texts)
                QVERIFY2(!line.endsWith(QStringLiteral(" 列")) && !line.contains(QStringLiteral("ブロック")),
                         qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") + line));
        }
    }

    // 印刷… names the print after the job, and the print dialog offers a file of that name, not
    // print.pdf.
    void printNamedAfterTheJob()
    {
        Show(*Dialog, JobInput{91, 55, 3, 3, 3, 5}, 1);
        QString named;
        QTimer::singleShot(0, [&named] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            named = dialog->printer()->docName();
            dialog->reject();
        });
        Dialog->findChild<QPushButton*>(QStringLiteral("ButtonPrint"))->click();
        QCOMPARE(named, QStringLiteral("配置図_ｷｸ判半裁_91x55_格子.pdf"));
    }

    // On paper that holds the page, and on paper smaller than it; margins of different widths
    // so that a drawing placed by the paper's edges instead of its printable area shows.
    void print_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<bool>("shrunk");
        QTest::newRow("A0") << int(QPageSize::A0) << false;
        QTest::newRow("A4") << int(QPageSize::A4) << true;
    }

    // The PDF on the paper asked for, landscape; everything drawn inside the printable area, the
    // sheet at true scale where the page fits, else the drawing made smaller to fill the area.
    void print()
    {
        QFETCH(int, paper);
        QFETCH(bool, shrunk);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(FilePath("printed.pdf"));
        printer.setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
        printer.setPageOrientation(QPageLayout::Landscape);
        QVERIFY(printer.setPageMargins(QMarginsF(20, 15, 10, 25), QPageLayout::Millimeter));
        QVERIFY(Dialog->Print(printer));
        const QByteArray pdf = ReadAll(FilePath("printed.pdf"));
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(MediaBox(pdf), QSizeF(QPageSize(QPageSize::PageSizeId(paper)).sizePoints().transposed()));

        // The same paper measured: the printable area starts at (0, 0) while not the full page.
        MeasuringPrinter measured(printer);
        QVERIFY(Dialog->Print(measured));
        QVERIFY(!measured.fullPage());
        const int dotsPerInch = printer.resolution();
        const QSize area = printer.pageLayout().paintRectPixels(dotsPerInch).size();
        const QRectF printable(QPointF(), area);
        const QRectF drawn = measured.Engine.Bounds;
        const QString where = QStringLiteral("drawn %1,%2 to %3,%4 on %5 x %6 dots")
                                  .arg(drawn.left())
                                  .arg(drawn.top())
                                  .arg(drawn.right())
                                  .arg(drawn.bottom())
                                  .arg(area.width())
                                  .arg(area.height());
        QVERIFY2(printable.contains(drawn), qPrintable(where));
        const QSizeF sheet = measured.Engine.LargestRect / (dotsPerInch / 25.4);  // millimetres
        const QStringList read = PdfLines(FilePath("printed.pdf"));
        QVERIFY2(read.contains(QStringLiteral("たて 297 × よこ 210 mm ドブ 0 / 0 mm 裁ち代 2 mm 身咥 0 mm")),
                 qPrintable(read.join(QLatin1Char('|'))));
        QVERIFY(read.contains(QStringLiteral("Ａ判半裁 622 x 438 mm 格子配置")));
        if (shrunk) {
            // Across the area's width or height but for the picture's padding, the sheet's
            // proportions kept, centred the other way; the page says how much smaller.
            const double filled = std::max(drawn.width() / printable.width(), drawn.height() / printable.height());
            QVERIFY2(filled > 0.9, qPrintable(QString::number(filled)));
            QVERIFY2(sheet.width() < 622, qPrintable(QString::number(sheet.width())));
            QCOMPARE(qRound(sheet.width() / sheet.height() * 1000), qRound(622.0 / 438 * 1000));
            // Centred but for what the picture's bands leave unevenly, a few points.
            const QPointF off = (drawn.center() - printable.center()) / (dotsPerInch / 72.0);
            QVERIFY2(std::abs(off.x()) < 3 && std::abs(off.y()) < 3, qPrintable(where));
            const int percent = int(sheet.width() / 622 * 100);
            QVERIFY2(read.contains(QStringLiteral("縮小 %1%").arg(percent)), qPrintable(read.join(QLatin1Char('|'))));
            QVERIFY(!read.contains(QStringLiteral("縮尺 1:1")));
        } else {
            QCOMPARE(qRound(sheet.width() * 10), 6220);
            QCOMPARE(qRound(sheet.height() * 10), 4380);
            QVERIFY(read.contains(QStringLiteral("縮尺 1:1")));
        }
    }

    void exportDialog_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<bool>("mixed");
        QTest::addColumn<QString>("folder");  // under the scratch home
        QTest::addColumn<QString>("name");
        QTest::newRow("PNG in the pictures folder") << "ButtonPng" << 0 << false << "Pictures"
                                                    << "配置図_Ａ判半裁_91x55_格子.png";
        QTest::newRow("SVG in the documents folder, mixed") << "ButtonSvg" << 0 << true << "Documents"
                                                            << "配置図_Ａ判半裁_91x55_混合.svg";
        QTest::newRow("PDF in the documents folder, mixed") << "ButtonPdf" << 0 << true << "Documents"
                                                            << "配置図_Ａ判半裁_91x55_混合.pdf";
        QTest::newRow("4/6判: a name a file can have") << "ButtonPdf" << 4 << false << "Documents"
                                                       << "配置図_4／6判４裁_91x55_格子.pdf";
        QTest::newRow("cut data in the documents folder") << "ButtonCutData" << 0 << true << "Documents"
                                                          << "配置図_Ａ判半裁_91x55_混合.ppf";
        QTest::newRow("die layout in the documents folder") << "ButtonDie" << 0 << false << "Documents"
                                                            << "配置図_Ａ判半裁_91x55_格子.cf2";
    }

    // The file dialog opens in the user's folder for the kind, with a name that says what the
    // file holds.
    void exportDialog()
    {
        QFETCH(QString, button);
        QFETCH(int, sheet);
        QFETCH(bool, mixed);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        const ScratchHome home;
        const QString expected = home.Folder(folder.toLatin1().constData());
        home.Folder("Pictures");
        home.Folder("Documents");
        Show(*Dialog, {91, 55, 3, 3, 3, 5}, std::size_t(sheet));
        Dialog->findChild<QRadioButton*>(QString::fromLatin1(mixed ? "MixedView" : "GridView"))->setChecked(true);
        const AskedFile asked = AskFile(button.toLatin1().constData());
        QCOMPARE(asked.Folder, expected);
        QCOMPARE(asked.Name, name);
    }

    // Without the folder for its kind the dialog opens at home; once a file is saved, every
    // kind opens where it went, for as long as the program runs.
    void exportDialogFolders()
    {
        const ScratchHome home;
        QCOMPARE(AskFile("ButtonSvg").Folder, home.Home);
        const QString jobs = home.Folder("jobs");
        QVERIFY(!QFile::exists(QDir(jobs).filePath(QStringLiteral("a.pdf"))));
        AskFile("ButtonPdf", QDir(jobs).filePath(QStringLiteral("a.pdf")));
        QVERIFY(QFile::exists(QDir(jobs).filePath(QStringLiteral("a.pdf"))));
        home.Folder("Pictures");
        QCOMPARE(AskFile("ButtonPng").Folder, jobs);
        QCOMPARE(AskFile("ButtonSvg").Folder, jobs);
    }

    void unwritablePath_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("PNG") << 0;
        QTest::newRow("SVG") << 1;
        QTest::newRow("PDF") << 2;
        QTest::newRow("cut data") << 3;
        QTest::newRow("die layout") << 4;
    }

    // A folder that does not exist: the message names the file, and nothing is written.
    void unwritablePath()
    {
        QFETCH(int, kind);
        const QString path = FilePath("missing/layout.file");
        const std::array<bool (TLayoutDialog::*)(const QString&), 5> exports{
            &TLayoutDialog::ExportPng, &TLayoutDialog::ExportSvg, &TLayoutDialog::ExportPdf,
            &TLayoutDialog::ExportCutData, &TLayoutDialog::ExportDie};
        MessageCatcher catcher;
        QVERIFY(!((*Dialog).*exports[std::size_t(kind)])(path));
        QCOMPARE(catcher.Messages().size(), 1);
        QCOMPARE(catcher.Messages().front().Text, path + QStringLiteral(" に書き込めません"));
        QCOMPARE(catcher.Messages().front().Title, QStringLiteral("たぶりの君"));
        QVERIFY(!QFile::exists(path));
    }

    void fullDisk_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("PNG") << 0;
        QTest::newRow("SVG") << 1;
        QTest::newRow("PDF") << 2;
        QTest::newRow("面付けPDF") << 3;
    }

    // A full disk: the message names the file, the file saved before stays as it was, and nothing
    // is left beside it (a real tmpfs where this process may mount one).
    void fullDisk()
    {
        QFETCH(int, kind);
        const QTemporaryDir dir;
        const test::FullDisk disk(QFile::encodeName(dir.filePath(QStringLiteral("small"))).toStdString());
        if (!disk.Mounted())
            QSKIP("no tmpfs can be mounted here");
        const QString card = dir.filePath(QStringLiteral("card.pdf"));
        test::WriteTestCard({.Height = 297, .Width = 210}, QFile::encodeName(card).toStdString());
        Show(*Dialog, Job297x210, 0);
        const QString path = dir.filePath(QStringLiteral("small/saved.file"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::WriteOnly));
        saved.write("saved before");
        saved.close();
        disk.Fill();
        MessageCatcher catcher;
        const std::array<bool (TLayoutDialog::*)(const QString&), 3> exports{
            &TLayoutDialog::ExportPng, &TLayoutDialog::ExportSvg, &TLayoutDialog::ExportPdf};
        QVERIFY(kind < 3 ? !((*Dialog).*exports[std::size_t(kind)])(path) : !Dialog->ExportImposed(card, path));
        QCOMPARE(catcher.Messages().size(), 1);
        QCOMPARE(catcher.Messages().front().Text, kind < 3 ? path + QStringLiteral(" に書き込めません")
                                                           : QStringLiteral("面付けPDFを作れません。\ncannot write ") +
                                                                 path + QStringLiteral(": No space left on device"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("saved before"));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("small"))).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"filler", "saved.file"}));
    }

    void imposedSheet_data()
    {
        QTest::addColumn<JobInput>("job");
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<QString>("name");
        QTest::newRow("297 x 210 grid, front")
            << Job297x210 << "GridView" << 1 << 4 << "面付け_Ａ判半裁_297x210_格子.pdf";
        QTest::newRow("297 x 210 grid, front and back")
            << Job297x210 << "GridView" << 2 << 4 << "面付け_Ａ判半裁_297x210_格子.pdf";
        QTest::newRow("120 x 90 最大面付け") << JobInput{.PieceHeight = 120, .PieceWidth = 90} << "OptimalView" << 1
                                             << 22 << "面付け_Ａ判半裁_120x90_最大.pdf";
    }

    // The customer's PDF, then where to save: the press sheet of the view shown, a page for each
    // side, Ａ判半裁's 622 x 438 mm in points, a piece painted for each the view holds.
    void imposedSheet()
    {
        const QTemporaryDir dir;
        const auto file = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
        QFETCH(JobInput, job);
        QFETCH(QString, view);
        QFETCH(int, pages);
        QFETCH(int, pieces);
        QFETCH(QString, name);
        const ScratchHome home;
        Show(*Dialog, job, 0);
        Dialog->findChild<QRadioButton*>(view)->setChecked(true);
        const QString card = file("card.pdf");
        test::WriteTestCard({.Height = job.PieceHeight, .Width = job.PieceWidth, .Pages = pages},
                            QFile::encodeName(card).toStdString());
        const QString out = file("sheet.pdf");
        {
            FileAnswers answers({card, out});
            QTest::mouseClick(Dialog->findChild<QPushButton*>(QStringLiteral("ButtonImpose")), Qt::LeftButton);
            QCOMPARE(answers.Titles, (QStringList{"面付けする PDF", "面付け"}));
            QCOMPARE(answers.Names.value(1), name);
            QCOMPARE(answers.Messages.size(), 1);
            QVERIFY2(answers.Messages.front().startsWith(QStringLiteral("面付けPDFを書き出しました。\n") +
                                                         QDir::toNativeSeparators(out)),
                     qPrintable(answers.Messages.front()));
        }
        QVERIFY(QpdfChecks(out));
        const std::vector<PdfSide> sides = ReadSides(out);
        QCOMPARE(int(sides.size()), pages);
        for (const PdfSide& side : sides) {
            QCOMPARE(side.Media.size(), std::size_t(4));
            QCOMPARE(side.Media[0], 0.0);
            QCOMPARE(side.Media[1], 0.0);
            QVERIFY2(std::fabs(side.Media[2] - 622 * 72 / 25.4) < 0.001, QByteArray::number(side.Media[2]));
            QVERIFY2(std::fabs(side.Media[3] - 438 * 72 / 25.4) < 0.001, QByteArray::number(side.Media[3]));
            QCOMPARE(side.Pieces, pieces);
        }
    }

    // Every side has its slug; the check box adds the colour bar, its patches in the inks found.
    void imposedSlugAndColourBar()
    {
        const QTemporaryDir dir;
        const auto file = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
        const ScratchHome home;
        qputenv("SOURCE_DATE_EPOCH", "1798156800");
        Show(*Dialog, JobInput{.PieceHeight = 100, .PieceWidth = 50}, 0);
        const QString card = file("card.pdf");
        test::WriteTestCard({.Height = 100, .Width = 50}, QFile::encodeName(card).toStdString());
        auto* colourBar = Dialog->findChild<QCheckBox*>(QStringLiteral("CheckColourBar"));
        QVERIFY(colourBar);
        QCOMPARE(colourBar->text(), QStringLiteral("カラーバー"));
        for (const bool ticked : {false, true}) {
            colourBar->setChecked(ticked);
            const QString out = file(ticked ? "bar.pdf" : "plain.pdf");
            MessageCatcher catcher;
            QVERIFY(Dialog->ExportImposed(card, out));
            QVERIFY(QpdfChecks(out));
            QVERIFY2(PdfLines(out).contains(
                         QStringLiteral("100 x 50 mm, ドブ 0 x 0 mm, 裁ち代 2 mm, on Ａ判半裁 622 x 438 mm "
                                        "/ 表 / 片面 / card.pdf / CMYK, Gold / 2026-12-25")),
                     qPrintable(PdfLines(out).join(QLatin1Char('|')) + catcher.Messages().value(0).Text));
            QCOMPARE(ReadSides(out).at(0).CyanPatches, ticked ? 1 : 0);
        }
        qunsetenv("SOURCE_DATE_EPOCH");
    }

    // 打ち返し and くわえ返し impose one plate: A4 on Ａ判半裁, turn's half 309 x 426 holds 2, so
    // 2 fronts and 2 backs on one page; tumble's 618 x 209 holds none. A PDF without a back page
    // is refused. The file is named after the method too.
    void imposedHalves()
    {
        const QTemporaryDir dir;
        const auto file = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
        const ScratchHome home;
        Show(*Dialog, Job297x210, 0);
        Dialog->findChild<QRadioButton*>(QStringLiteral("TurnView"))->setChecked(true);
        const QString card = file("card.pdf");
        test::WriteTestCard({.Height = 297, .Width = 210, .Pages = 2}, QFile::encodeName(card).toStdString());
        const QString out = file("sheet.pdf");
        {
            FileAnswers answers({card, out});
            QTest::mouseClick(Dialog->findChild<QPushButton*>(QStringLiteral("ButtonImpose")), Qt::LeftButton);
            QCOMPARE(answers.Names.value(1), QStringLiteral("面付け_Ａ判半裁_297x210_格子_打ち返し.pdf"));
            QCOMPARE(answers.Messages.size(), 1);
            QVERIFY(answers.Messages.front().startsWith(QStringLiteral("面付けPDFを書き出しました。")));
        }
        QVERIFY(QpdfChecks(out));
        const std::vector<PdfSide> sides = ReadSides(out);
        QCOMPARE(sides.size(), std::size_t(1));
        QCOMPARE(sides[0].Pieces, 2);
        QCOMPARE(sides[0].BackPieces, 2);

        Dialog->findChild<QRadioButton*>(QStringLiteral("TumbleView"))->setChecked(true);
        {
            MessageCatcher catcher;
            QVERIFY(!Dialog->ExportImposed(card, file("tumble.pdf")));
            QCOMPARE(catcher.Messages().size(), 1);
            QCOMPARE(catcher.Messages().front().Text,
                     QStringLiteral("Ａ判半裁 には 297 x 210 mm が 1 面も入りません。"));
        }
        Dialog->findChild<QRadioButton*>(QStringLiteral("TurnView"))->setChecked(true);
        const QString front = file("front.pdf");
        test::WriteTestCard({.Height = 297, .Width = 210, .Pages = 1}, QFile::encodeName(front).toStdString());
        MessageCatcher catcher;
        QVERIFY(!Dialog->ExportImposed(front, file("one.pdf")));
        QCOMPARE(catcher.Messages().size(), 1);
        QCOMPARE(catcher.Messages().front().Text,
                 QStringLiteral("打ち返し は表と裏を刷ります。front.pdf には裏のページがありません。"));
        QVERIFY(!QFile::exists(file("tumble.pdf")));
        QVERIFY(!QFile::exists(file("one.pdf")));
    }

    // A page of another size: the message names both, たて x よこ, and no file is made.
    void imposedMismatch()
    {
        const QTemporaryDir dir;
        const auto file = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
        const QString card = file("small.pdf");
        test::WriteTestCard({.Height = 100, .Width = 50}, QFile::encodeName(card).toStdString());
        const QString out = file("sheet.pdf");
        FileAnswers answers({card, out});
        QTest::mouseClick(Dialog->findChild<QPushButton*>(QStringLiteral("ButtonImpose")), Qt::LeftButton);
        QCOMPARE(answers.Messages, QStringList{"small.pdf の 1 ページ目の仕上がりは 100 x 50 mm (たて x よこ) "
                                               "で、仕事の 297 x 210 mm と合いません。"});
        // Checked before asking where to save.
        QCOMPARE(answers.Titles, QStringList{"面付けする PDF"});
        QVERIFY(!QFile::exists(out));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"small.pdf"});
    }

    // A page turned a quarter against the job still fits: it is turned to stand as the job, and
    // the message after writing says so, and where the marks found no room.
    void imposedTurnedPage()
    {
        const QTemporaryDir dir;
        const auto file = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
        const QString card = file("turned.pdf");
        test::WriteTestCard({.Height = 210, .Width = 297}, QFile::encodeName(card).toStdString());
        MessageCatcher catcher;
        QVERIFY(Dialog->ExportImposed(card, file("sheet.pdf")));
        QCOMPARE(catcher.Messages().size(), 1);
        const QStringList lines = catcher.Messages().front().Text.split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("面付けPDFを書き出しました。"));
        QCOMPARE(lines.value(1), QDir::toNativeSeparators(file("sheet.pdf")));
        QVERIFY2(lines.value(2).startsWith(QStringLiteral("余白不足: 咥え")), qPrintable(lines.value(2)));
        QVERIFY(lines.contains(QStringLiteral("1 ページ目: ページが仕事と 90° 向きが違います")));
        QCOMPARE(ReadSides(file("sheet.pdf")).front().Pieces, 4);
    }

    // The customer's own file, by its name or a link to it, is never written over.
    void imposedOverItsInput()
    {
        const QTemporaryDir dir;
        const auto file = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
        const QString card = file("card.pdf");
        test::WriteTestCard({.Height = 297, .Width = 210}, QFile::encodeName(card).toStdString());
        QVERIFY(QFile::link(card, file("link.pdf")));
        QFile original(card);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        original.close();
        for (const QString& out : {card, file("link.pdf")}) {
            MessageCatcher catcher;
            QVERIFY(!Dialog->ExportImposed(card, out));
            QCOMPARE(catcher.Messages().size(), 1);
            QCOMPARE(catcher.Messages().front().Text,
                     QDir::toNativeSeparators(out) +
                         QStringLiteral(" は面付けする PDF そのものです。面付けPDFは別の名前で保存しましょう。"));
            QVERIFY(original.open(QIODevice::ReadOnly));
            QCOMPARE(original.readAll(), bytes);
            original.close();
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"card.pdf", "link.pdf"}));
    }

    void imposedFailure_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("cause");  // after the path named first
        QTest::newRow("not a PDF") << "notes.pdf"
                                   << "sheet.pdf"
                                   << ": not a readable PDF: can't find startxref";
        QTest::newRow("encrypted") << "locked.pdf"
                                   << "sheet.pdf"
                                   << ": the PDF is encrypted and opens only with its password; save it without one "
                                      "first";
        QTest::newRow("cannot write") << "card.pdf"
                                      << "missing/sheet.pdf"
                                      << ": No such file or directory";
    }

    // Any other failure: the message says so with the cause, and leaves no file.
    void imposedFailure()
    {
        const QTemporaryDir dir;
        const auto file = [&dir](const QString& name) { return dir.filePath(name); };
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QString, cause);
        QFile notes(file(QStringLiteral("notes.pdf")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a PDF\n");
        notes.close();
        test::WriteTestCard({.Height = 297, .Width = 210, .Encrypted = true},
                            QFile::encodeName(file(QStringLiteral("locked.pdf"))).toStdString());
        test::WriteTestCard({.Height = 297, .Width = 210},
                            QFile::encodeName(file(QStringLiteral("card.pdf"))).toStdString());
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        MessageCatcher catcher;
        QVERIFY(!Dialog->ExportImposed(file(input), file(output)));
        QCOMPARE(catcher.Messages().size(), 1);
        const QString named = output.startsWith(QStringLiteral("missing/"))
                                  ? QStringLiteral("cannot write ") + file(output)
                                  : file(input);
        QCOMPARE(catcher.Messages().front().Text, QStringLiteral("面付けPDFを作れません。\n") + named + cause);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
        QVERIFY(!QDir(file(QStringLiteral("missing"))).exists());
    }

    // A sheet that holds no piece of the job says so, and makes no file.
    void imposedNoPiece()
    {
        const QTemporaryDir dir;
        const auto file = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
        const JobInput job{.PieceHeight = 700, .PieceWidth = 500};
        Show(*Dialog, job, 0);
        const QString card = file("large.pdf");
        test::WriteTestCard({.Height = 700, .Width = 500}, QFile::encodeName(card).toStdString());
        MessageCatcher catcher;
        QVERIFY(!Dialog->ExportImposed(card, file("sheet.pdf")));
        QCOMPARE(catcher.Messages().size(), 1);
        QCOMPARE(catcher.Messages().front().Text, QStringLiteral("Ａ判半裁 には 700 x 500 mm が 1 面も入りません。"));
        QVERIFY(!QFile::exists(file("sheet.pdf")));
    }

    void cutFiles_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("method");  // in MethodViews; -1: the whole sheet
        QTest::newRow("cut data, best guillotine") << "ButtonCutData"
                                                   << "OptimalView" << -1;
        QTest::newRow("cut data, turn") << "ButtonCutData"
                                        << "GridView" << 1;
        QTest::newRow("die layout, two blocks") << "ButtonDie"
                                                << "MixedView" << -1;
        QTest::newRow("die layout, tumble") << "ButtonDie"
                                            << "OptimalView" << 2;
    }

    // 裁断データ… and 抜型データ… write the view shown as tavrino-calc --cut-data and --die do:
    // the imposed sheet's pieces, the same bytes.
    void cutFiles()
    {
        QFETCH(QString, button);
        QFETCH(QString, view);
        QFETCH(int, method);
        const JobInput job{.PieceHeight = 91, .PieceWidth = 55, .HeightGutter = 3, .WidthGutter = 3};
        Show(*Dialog, job, 0);
        Dialog->findChild<QRadioButton*>(view)->setChecked(true);
        std::optional<Method> way;
        if (method >= 0) {
            Dialog->findChild<QRadioButton*>(MethodViews()[std::size_t(method)].Button)->setChecked(true);
            way = MethodViews()[std::size_t(method)].Of;
        }
        // A new file each row, with the suffix the dialog would add.
        const QString path = FilePath(QTest::currentDataTag()) + (button == "ButtonDie" ? ".cf2" : ".ppf");
        MessageCatcher catcher;
        AskFile(button.toLatin1().constData(), path);
        QCOMPARE(catcher.Messages().size(), 0);
        const Layouts kind = view == "OptimalView" ? Layouts::Optimal
                             : view == "MixedView" ? Layouts::Mixed
                                                   : Layouts::Grid;
        const MethodImposition laid =
            ImposeByMethod(job, SheetCatalogue[0], PlaceInList(job, SheetCatalogue, 0, kind), kind, way,
                           std::vector<PiecePage>(way ? 2 : 1, BlankPage(job)), {0, 0});
        QVERIFY(laid.Sheet);
        const CutSheet sheet = CutSheetOf(laid, job, SheetCatalogue[0]);
        QVERIFY(!sheet.Pieces.empty());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const std::string expected = button == "ButtonDie" ? Cff2Text(sheet) : PpfText(sheet);
        QCOMPARE(written.readAll(), QByteArray(expected.data(), qsizetype(expected.size())));
    }

    // A sheet that holds no piece of the job says so, and writes no cut file.
    void cutFilesNoPiece()
    {
        Show(*Dialog, {.PieceHeight = 700, .PieceWidth = 500}, 0);
        MessageCatcher catcher;
        QVERIFY(!Dialog->ExportCutData(FilePath("sheet.ppf")));
        QVERIFY(!Dialog->ExportDie(FilePath("sheet.cf2")));
        QCOMPARE(catcher.Messages().size(), 2);
        QCOMPARE(catcher.Messages().front().Text, QStringLiteral("Ａ判半裁 には 700 x 500 mm が 1 面も入りません。"));
        QVERIFY(!QFile::exists(FilePath("sheet.ppf")));
        QVERIFY(!QFile::exists(FilePath("sheet.cf2")));
    }

    void imposedCancelled_data()
    {
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("the customer's PDF") << QStringList{} << 1;
        QTest::newRow("where to save") << QStringList{"card.pdf"} << 2;
    }

    // Cancelling either dialog does nothing more: no other dialog, no message, no file.
    void imposedCancelled()
    {
        const QTemporaryDir dir;
        const auto file = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
        QFETCH(QStringList, picks);
        QFETCH(int, dialogs);
        const ScratchHome home;
        test::WriteTestCard({.Height = 297, .Width = 210}, QFile::encodeName(file("card.pdf")).toStdString());
        for (QString& pick : picks)
            pick = file(pick.toLatin1().constData());
        FileAnswers answers(picks);
        QTest::mouseClick(Dialog->findChild<QPushButton*>(QStringLiteral("ButtonImpose")), Qt::LeftButton);
        QCOMPARE(answers.Titles.size(), dialogs);
        QCOMPARE(answers.Messages, QStringList());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"card.pdf"});
    }
};

QTEST_MAIN(LayoutDialogTest)
#include "layoutdialog_test.moc"
