#include "ui/LayoutPainter.h"

#include "widgets/formlook.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace tavrino {

namespace {

constexpr double Padding = 8;
constexpr double FiguresGap = 24;  // between the sheet and its figures
constexpr double HatchSpacing = 6;
constexpr double MinScale = 0.05;  // units a millimetre, when the window leaves no room
constexpr double CutOverhang = 4;  // how far a cut line runs past the sheet's edge

// On the page a picture unit is a point: the text is 12 pt beside a sheet at true scale.
constexpr double PageUnitsPerMm = 72 / 25.4;
constexpr double PageMarginMm = 10;

// What a page says of its scale, `ofTrueSize` being the sheet drawn over the sheet: "縮尺 1:1"
// at true scale, else "縮小 48%", the percent rounded down.
QString ScaleText(double ofTrueSize)
{
    if (ofTrueSize >= 1)
        return QStringLiteral("縮尺 1:1");
    return QStringLiteral("縮小 %1%").arg(int(std::floor(ofTrueSize * 100)));
}

const QColor MarginShade{0xd4, 0xd4, 0xd4};
const QColor PieceFill{0xdc, 0xe9, 0xf8};
const QColor PieceEdge{0x2f, 0x5f, 0x9f};
const QColor PieceNumber{0x1f, 0x3f, 0x6f};
const QColor HatchLine{0x9a, 0x9a, 0x9a};
const QColor DimensionLine{0x40, 0x40, 0x40};
const QColor ExtensionLine{0xa0, 0xa0, 0xa0};
const QColor BackFill{0xf8, 0xe6, 0xcc};
const QColor MirrorLine{0x1f, 0x7f, 0x3f};

// The picture's lettering: the lines beside the drawing, the sizes that follow the text, not
// the sheet, and where the texts go: painted, or noted for a file that sets them itself.
struct Lettering {
    // `scale` is the line a page states its scale in; none on screen.
    Lettering(const LayoutPicture& picture, const QString& scale, std::vector<PlacedText>* noted)
        : Font(LayoutFont()), Metrics(Font), Column(picture.Heading), Noted(noted)
    {
        if (!scale.isEmpty())
            Column.push_back({{scale}});
        if (!Column.empty())
            Column.emplace_back();
        Column.insert(Column.end(), picture.Figures.begin(), picture.Figures.end());
        Line = Metrics.height();
        DimensionRow = Line + 8;
        LineStep = Line + 6;
        for (const TextLine& line : Column)
            ColumnSize.setWidth(std::max(ColumnSize.width(), Width(line)));
        ColumnSize.setHeight(double(Column.size()) * LineStep);
    }

    double TopBand() const { return 2 * DimensionRow; }   // sheet and effective long sides
    double LeftBand() const { return 2 * DimensionRow; }  // sheet and effective short sides
    double BottomBand() const { return Line + 8; }        // the gripper edge's mark

    double Width(const TextLine& runs) const
    {
        double width = 0;
        for (const TextRun& run : runs)
            width += Metrics.horizontalAdvance(run.Text);
        return width;
    }

    // `runs` on a baseline from `at`, or centred on it, in the pen's colour where not red; a
    // blank line is nothing.
    void Write(QPainter& painter, QPointF at, bool centred, const TextLine& runs) const
    {
        if (runs.empty())
            return;
        const QColor colour = painter.pen().color();
        if (Noted) {
            Noted->push_back({painter.worldTransform(), at, centred, colour, runs});
            return;
        }
        double x = centred ? at.x() - Width(runs) / 2 : at.x();
        painter.save();
        for (const TextRun& run : runs) {
            painter.setPen(run.Red ? QColor(Qt::red) : colour);
            painter.drawText(QPointF(x, at.y()), run.Text);
            x += Metrics.horizontalAdvance(run.Text);
        }
        painter.restore();
    }

    QFont Font;
    QFontMetricsF Metrics;
    std::vector<TextLine> Column;  // top to bottom
    double Line = 0;
    double DimensionRow = 0;
    double LineStep = 0;
    QSizeF ColumnSize{0, 0};
    std::vector<PlacedText>* Noted;
};

// Where the picture's parts stand at one scale, from a top-left corner.
struct Arrangement {
    Arrangement(const LayoutPicture& picture, const Lettering& text, double scale, QPointF at) : Scale(scale)
    {
        const QSizeF sheet(picture.Grid.SheetLong * scale, picture.Grid.SheetShort * scale);
        Sheet = QRectF(at + QPointF(Padding + text.LeftBand(), Padding + text.TopBand()), sheet);
        Figures = QPointF(Sheet.right() + FiguresGap, at.y() + Padding);
        Extent = QSizeF(
            2 * Padding + text.LeftBand() + sheet.width() + FiguresGap + text.ColumnSize.width(),
            2 * Padding + std::max(text.TopBand() + sheet.height() + text.BottomBand(), text.ColumnSize.height()));
    }

    // Sheet millimetres, y from the gripper edge, to picture units with the gripper edge down.
    QRectF Map(const Rect& r) const
    {
        return {Sheet.left() + r.X * Scale, Sheet.bottom() - (r.Y + r.Height) * Scale, r.Width * Scale,
                r.Height * Scale};
    }
    QPointF Map(double x, double y) const { return {Sheet.left() + x * Scale, Sheet.bottom() - y * Scale}; }

    double Scale;
    QRectF Sheet;
    QPointF Figures;
    QSizeF Extent;
};

QSizeF ExtentAt(const LayoutPicture& picture, const Lettering& text, double scale)
{
    return Arrangement(picture, text, scale, {}).Extent;
}

QPen Pen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, width, style);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Diagonal lines over `area`, clipped by hand: the SVG output does not keep clip paths. The lines
// x + y = k × spacing are anchored at the origin, so neighbouring strips continue each other.
void Hatch(QPainter& painter, const QRectF& area)
{
    if (area.width() <= 0 || area.height() <= 0)
        return;
    painter.setPen(Pen(HatchLine, 0.8));
    const double first = std::ceil((area.left() + area.top()) / HatchSpacing) * HatchSpacing;
    for (double c = first; c < area.right() + area.bottom(); c += HatchSpacing) {
        const double x1 = std::max(area.left(), c - area.bottom());
        const double x2 = std::min(area.right(), c - area.top());
        if (x1 < x2)
            painter.drawLine(QLineF(x1, c - x1, x2, c - x2));
    }
}

// The number, shrunk to fit its piece; left out where it would be too small to read. Where it
// stands, in picture units; empty where left out.
QRectF NumberPiece(QPainter& painter, const Lettering& text, const QRectF& piece, int number)
{
    const TextLine label{{QString::number(number)}};
    const double fit = std::min({1.0, 0.8 * piece.width() / text.Width(label), 0.7 * piece.height() / text.Line});
    if (fit * text.Line < 4)
        return {};
    painter.save();
    painter.translate(piece.center());
    painter.scale(fit, fit);
    text.Write(painter, {0, (text.Metrics.ascent() - text.Metrics.descent()) / 2}, true, label);
    painter.restore();
    const QSizeF size(fit * text.Width(label), fit * text.Line);
    return {piece.center() - QPointF(size.width(), size.height()) / 2, size};
}

bool IsBack(const LayoutPicture& picture, std::size_t block)
{
    return block < picture.Back.size() && picture.Back[block];
}

// Where a piece's head (天) points in the picture.
enum class Head { Up, Left, Right, Down };

// A turned piece's toward the sheet's left edge, else away from the gripper edge. A back's is the
// mirror of its front's: turned over left to right a turned head points right, turned over head
// to foot an upright one points to the gripper edge.
Head HeadOf(const LayoutPicture& picture, std::size_t block)
{
    const bool turned = block < picture.Turned.size() && picture.Turned[block];
    if (!IsBack(picture, block) || !picture.Mirror)
        return turned ? Head::Left : Head::Up;
    const bool leftToRight = picture.Mirror->X1 == picture.Mirror->X2;
    if (leftToRight)
        return turned ? Head::Right : Head::Up;
    return turned ? Head::Left : Head::Down;
}

// The piece's head as a thicker edge.
void HeadEdge(QPainter& painter, const QRectF& piece, Head head)
{
    constexpr double Width = 2.5;
    const double inset = std::min({Width / 2, piece.width() / 4, piece.height() / 4});
    switch (head) {
        case Head::Left:
            painter.drawLine(QLineF(piece.left() + inset, piece.top(), piece.left() + inset, piece.bottom()));
            return;
        case Head::Right:
            painter.drawLine(QLineF(piece.right() - inset, piece.top(), piece.right() - inset, piece.bottom()));
            return;
        case Head::Down:
            painter.drawLine(QLineF(piece.left(), piece.bottom() - inset, piece.right(), piece.bottom() - inset));
            return;
        case Head::Up:
            break;
    }
    painter.drawLine(QLineF(piece.left(), piece.top() + inset, piece.right(), piece.top() + inset));
}

// The line the halves mirror about, dash-dotted past the sheet's edges, and each half's name in
// a white box at its middle.
void PaintHalves(QPainter& painter, const Arrangement& at, const Lettering& text, const LayoutPicture& picture)
{
    if (picture.Mirror) {
        const Cut& m = *picture.Mirror;
        QLineF line(at.Map(m.X1, m.Y1), at.Map(m.X2, m.Y2));
        const QPointF along = (line.p2() - line.p1()) / std::max(1.0, line.length());
        line.setP1(line.p1() - along * CutOverhang);
        line.setP2(line.p2() + along * CutOverhang);
        painter.setPen(Pen(MirrorLine, 1.5, Qt::DashDotLine));
        painter.drawLine(line);
    }
    for (const LayoutPicture::Half& half : picture.Halves) {
        const QRectF area = at.Map(half.Area);
        const TextLine name{{half.Name}};
        const QSizeF size(text.Width(name) + 6, text.Line + 2);
        painter.setPen(Pen(MirrorLine, 1));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(area.center() - QPointF(size.width(), size.height()) / 2, size));
        painter.setPen(MirrorLine);
        text.Write(painter,
                   {area.center().x(), area.center().y() + (text.Metrics.ascent() - text.Metrics.descent()) / 2}, true,
                   name);
    }
}

// The layout's blocks: their leftover strips hatched, their pieces with their heads, numbered.
// Where the numbers stand.
std::vector<QRectF> PaintPieces(QPainter& painter, const Arrangement& at, const Lettering& text,
                                const LayoutPicture& picture)
{
    const std::vector<PieceBlock>& blocks = picture.Blocks;
    for (const PieceBlock& block : blocks)
        for (const Rect& strip : {block.LeftoverLong, block.LeftoverShort})
            Hatch(painter, at.Map(strip));

    painter.setPen(Pen(PieceEdge, 1));
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        painter.setBrush(IsBack(picture, b) ? BackFill : PieceFill);
        for (const Rect& piece : blocks[b].Pieces)
            painter.drawRect(at.Map(piece));
    }
    painter.setPen(Pen(PieceEdge, 2.5));
    for (std::size_t b = 0; b < blocks.size(); ++b)
        for (const Rect& piece : blocks[b].Pieces)
            HeadEdge(painter, at.Map(piece), HeadOf(picture, b));

    // Numbered block after block (NumberRows). A back takes the number of the front it stands behind.
    painter.setPen(PieceNumber);
    std::vector<QRectF> numbers;
    std::vector<std::vector<int>> numbered(blocks.size());
    int number = 0;
    std::size_t fronts = 0;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const std::vector<Rect>& pieces = blocks[b].Pieces;
        numbered[b].resize(pieces.size());
        if (IsBack(picture, b)) {
            const std::vector<int>& front = numbered[b - fronts];
            for (std::size_t i = 0; i < pieces.size() && i < front.size(); ++i)
                numbered[b][i] = front[i];
        } else {
            ++fronts;
            numbered[b] = NumberRows(pieces, number);
            number += static_cast<int>(pieces.size());
        }
    }
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // In the order they are numbered, as a file's texts have always come.
        std::vector<std::size_t> order(blocks[b].Pieces.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t c) { return numbered[b][a] < numbered[b][c]; });
        for (const std::size_t i : order) {
            const QRectF label = NumberPiece(painter, text, at.Map(blocks[b].Pieces[i]), numbered[b][i]);
            if (!label.isEmpty())
                numbers.push_back(label);
        }
    }
    return numbers;
}

// A dimension along the painter's x axis from 0 to `length`, its text above the line; lines
// from both ends reach down by `reach` to the edge measured.
void Dimension(QPainter& painter, const Lettering& text, double length, double reach, const QString& label)
{
    painter.setPen(Pen(ExtensionLine, 0.6));
    painter.drawLine(QLineF(0, -3, 0, reach));
    painter.drawLine(QLineF(length, -3, length, reach));
    painter.setPen(Pen(DimensionLine, 0.8));
    painter.drawLine(QLineF(0, 0, length, 0));
    const double arrow = std::min(5.0, length / 3);
    for (const auto& [tip, back] : {std::pair{0.0, arrow}, std::pair{length, length - arrow}}) {
        painter.drawLine(QLineF(tip, 0, back, -arrow / 2));
        painter.drawLine(QLineF(tip, 0, back, arrow / 2));
    }
    painter.setPen(Qt::black);
    text.Write(painter, {length / 2, -2 - text.Metrics.descent()}, true, {{label}});
}

// Across the top: the long side of the sheet, then of the effective area; down the left, the
// short sides, read from the bottom.
void PaintDimensions(QPainter& painter, const Arrangement& at, const Lettering& text, const LayoutPicture& picture)
{
    const QRectF& sheet = at.Sheet;
    const QRectF effective = at.Map(picture.Grid.Effective());
    const QString sheetLong = QString::number(picture.Grid.SheetLong);
    const QString sheetShort = QString::number(picture.Grid.SheetShort);
    const double outer = -text.DimensionRow - 4;  // from the sheet's edge
    const double inner = -4;

    struct Side {
        QPointF Start;
        double Length;
        double Reach;
        const QString& Label;
    };
    const std::array<Side, 2> across{{
        {{sheet.left(), sheet.top() + outer}, sheet.width(), -outer, sheetLong},
        {{effective.left(), sheet.top() + inner},
         effective.width(),
         effective.top() - sheet.top() - inner,
         picture.EffectiveLong},
    }};
    for (const Side& side : across) {
        painter.save();
        painter.translate(side.Start);
        Dimension(painter, text, side.Length, side.Reach, side.Label);
        painter.restore();
    }
    const std::array<Side, 2> down{{
        {{sheet.left() + outer, sheet.bottom()}, sheet.height(), -outer, sheetShort},
        {{sheet.left() + inner, effective.bottom()},
         effective.height(),
         effective.left() - sheet.left() - inner,
         picture.EffectiveShort},
    }};
    for (const Side& side : down) {
        painter.save();
        painter.translate(side.Start);
        painter.rotate(-90);  // x up the sheet's edge, the reach right towards it
        Dimension(painter, text, side.Length, side.Reach, side.Label);
        painter.restore();
    }
}

// Where the mark stands; the tail's edge as thick where it is gripped too.
QRectF PaintGripperEdge(QPainter& painter, const Arrangement& at, const Lettering& text, const QString& label,
                        bool tailGripped)
{
    const QRectF& sheet = at.Sheet;
    painter.setPen(Pen(Qt::black, 3));
    painter.drawLine(QLineF(sheet.bottomLeft(), sheet.bottomRight()));
    if (tailGripped)
        painter.drawLine(QLineF(sheet.topLeft(), sheet.topRight()));
    const TextLine mark{{label}};
    text.Write(painter, {sheet.center().x(), sheet.bottom() + 4 + text.Metrics.ascent()}, true, mark);
    const double width = text.Width(mark);
    return {sheet.center().x() - width / 2, sheet.bottom() + 4, width, text.Line};
}

// Where a cut's ring stands: on the cut from its start on, else past either end outside the
// sheet, the first place clear of everything `taken`; the first place on the cut where none is.
QPointF RingPlace(const QRectF& sheet, QPointF start, QPointF end, double radius, const std::vector<QRectF>& taken)
{
    const double length = QLineF(start, end).length();
    const QPointF along = (end - start) / std::max(1.0, length);
    std::vector<QPointF> places;
    for (double d = radius + CutOverhang; d <= length - radius; d += radius / 2)
        places.push_back(start + along * d);
    // Outside the sheet only where the cut reaches its edge.
    const QRectF inner = sheet.adjusted(1, 1, -1, -1);
    if (!inner.contains(start))
        places.push_back(start - along * (radius + 1));
    if (!inner.contains(end))
        places.push_back(end + along * (radius + 1));
    const auto clear = [&](QPointF centre) {
        const QRectF ring(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        return std::none_of(taken.begin(), taken.end(), [&](const QRectF& r) { return r.intersects(ring); });
    };
    const auto found = std::find_if(places.begin(), places.end(), clear);
    if (found != places.end())
        return *found;
    return start + along * (radius + CutOverhang);
}

// The cuts between the blocks, each across the paper it divides and past the sheet's edge where
// it reaches one; with their order, the number of each in a ring clear of the pieces' numbers,
// of the gripper edge's mark and of the other rings.
void PaintCuts(QPainter& painter, const Arrangement& at, const Lettering& text, const LayoutPicture& picture,
               std::vector<QRectF> taken)
{
    const QRectF& sheet = at.Sheet;
    const auto past = [](double end, double edge, double outward) { return end == edge ? end + outward : end; };
    for (std::size_t i = 0; i < picture.Cuts.size(); ++i) {
        const Cut& cut = picture.Cuts[i];
        QPointF start = at.Map(cut.X1, cut.Y1);
        QPointF end = at.Map(cut.X2, cut.Y2);
        const QPointF onSheetStart = start;
        const QPointF onSheetEnd = end;
        // x runs right, y up the picture: the start is the left or lower end.
        if (cut.X1 == cut.X2) {
            start.setY(past(start.y(), sheet.bottom(), CutOverhang));
            end.setY(past(end.y(), sheet.top(), -CutOverhang));
        } else {
            start.setX(past(start.x(), sheet.left(), -CutOverhang));
            end.setX(past(end.x(), sheet.right(), CutOverhang));
        }
        painter.setPen(Pen(Qt::red, 1.5, Qt::DashLine));
        painter.drawLine(QLineF(start, end));
        if (!picture.CutOrder)
            continue;
        const QString label = QString::number(i + 1);
        const double radius = std::max(text.Metrics.horizontalAdvance(label), text.Line) / 2 + 1;
        const QPointF centre = RingPlace(sheet, onSheetStart, onSheetEnd, radius, taken);
        taken.emplace_back(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        painter.setPen(Pen(Qt::red, 1.2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(centre, radius, radius);
        painter.setPen(Qt::red);
        text.Write(painter, {centre.x(), centre.y() + (text.Metrics.ascent() - text.Metrics.descent()) / 2}, true,
                   {{label}});
    }
}

void PaintFigures(QPainter& painter, const Arrangement& at, const Lettering& text)
{
    painter.setPen(Qt::black);
    double y = at.Figures.y() + text.Metrics.ascent();
    for (const TextLine& line : text.Column) {
        text.Write(painter, {at.Figures.x(), y}, false, line);
        y += text.LineStep;
    }
}

void Paint(QPainter& painter, const LayoutPicture& picture, const Lettering& text, const Arrangement& at)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(text.Font);

    const GridGeometry& grid = picture.Grid;
    painter.setPen(Qt::NoPen);
    painter.setBrush(MarginShade);
    painter.drawRect(at.Sheet);
    painter.setBrush(Qt::white);
    painter.drawRect(at.Map(grid.Effective()));

    std::vector<QRectF> taken = PaintPieces(painter, at, text, picture);

    painter.setPen(Pen(Qt::black, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(at.Sheet);
    taken.push_back(PaintGripperEdge(painter, at, text, picture.GripperEdge, picture.TailGripped));
    PaintDimensions(painter, at, text, picture);
    PaintCuts(painter, at, text, picture, std::move(taken));
    PaintHalves(painter, at, text, picture);
    PaintFigures(painter, at, text);
    painter.restore();
}

// Units a millimetre that fit the picture into `target`: what the bands and the figures leave
// goes to the sheet; the figures stand beside it, so only their width counts.
double FitScale(const LayoutPicture& picture, const Lettering& text, const QRectF& target)
{
    const double besideSheet = ExtentAt(picture, text, 0).width();
    const double aboveAndBelow = 2 * Padding + text.TopBand() + text.BottomBand();
    return std::max(MinScale, std::min((target.width() - besideSheet) / picture.Grid.SheetLong,
                                       (target.height() - aboveAndBelow) / picture.Grid.SheetShort));
}

// The picture at `scale`, centred in `target` where it fits, else from its corner.
Arrangement Centred(const LayoutPicture& picture, const Lettering& text, double scale, const QRectF& target)
{
    const QSizeF extent = ExtentAt(picture, text, scale);
    const QPointF corner(std::max(target.left(), target.center().x() - extent.width() / 2),
                         std::max(target.top(), target.center().y() - extent.height() / 2));
    return Arrangement(picture, text, scale, corner);
}

// The widest reduction a smaller page states, "縮小 99%", for measuring its figures.
constexpr double WidestReduction = 0.99;

}  // namespace

QFont LayoutFont()
{
    return PixelFont(ProportionalFontName(), 12);
}

void PaintLayout(QPainter& painter, const QRectF& target, const LayoutPicture& picture)
{
    const Lettering text(picture, QString(), nullptr);
    Paint(painter, picture, text, Centred(picture, text, FitScale(picture, text, target), target));
}

QSize LeastPictureSize(const LayoutPicture& picture)
{
    const QSizeF extent = ExtentAt(picture, Lettering(picture, QString(), nullptr), MinScale);
    return {int(std::ceil(extent.width())), int(std::ceil(extent.height()))};
}

QSizeF PageSizeMm(const LayoutPicture& picture)
{
    const QSizeF extent = ExtentAt(picture, Lettering(picture, ScaleText(1), nullptr), PageUnitsPerMm);
    return {std::ceil(extent.width() / PageUnitsPerMm + 2 * PageMarginMm),
            std::ceil(extent.height() / PageUnitsPerMm + 2 * PageMarginMm)};
}

void PaintPage(QPainter& painter, const LayoutPicture& picture, double devicePerMm, std::vector<PlacedText>* texts)
{
    const Lettering text(picture, ScaleText(1), texts);
    painter.save();
    painter.scale(devicePerMm / PageUnitsPerMm, devicePerMm / PageUnitsPerMm);
    const double margin = PageMarginMm * PageUnitsPerMm;
    Paint(painter, picture, text, Arrangement(picture, text, PageUnitsPerMm, {margin, margin}));
    painter.restore();
}

void PaintShrunkPage(QPainter& painter, const LayoutPicture& picture, double devicePerMm, QSizeF pageMm)
{
    const QRectF page(QPointF(), pageMm * PageUnitsPerMm);
    const double scale = FitScale(picture, Lettering(picture, ScaleText(WidestReduction), nullptr), page);
    const Lettering text(picture, ScaleText(scale / PageUnitsPerMm), nullptr);
    painter.save();
    painter.scale(devicePerMm / PageUnitsPerMm, devicePerMm / PageUnitsPerMm);
    Paint(painter, picture, text, Centred(picture, text, scale, page));
    painter.restore();
}

}  // namespace tavrino
