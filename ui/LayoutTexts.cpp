#include "ui/LayoutTexts.h"

#include "ui/EngineText.h"
#include "ui/PanelWords.h"

#include <QStringList>

#include <cmath>
#include <optional>
#include <string>

namespace tavrino {

namespace {

QString CountText(std::size_t count)
{
    return EngineText(IntegerText(count));
}

// "混合配置なら 22 面 (+2)".
QString OfferText(const QString& layout, std::size_t count, unsigned gain)
{
    return QStringLiteral("%1なら %2 面 (%3)").arg(layout, CountText(count), EngineText(GainText(gain)));
}

QString NoPieceText()
{
    return QStringLiteral("1 面も入りません");
}

TextLine Plain(const QString& text)
{
    return {{text}};
}

// The parts with a blank between each two.
QString Spaced(const QStringList& parts)
{
    return parts.join(QLatin1Char(' '));
}

// One more piece along the long side is one more column of the grid, along the short side one
// more row.
void AddMiss(std::vector<TextLine>& lines, const char* side, const std::optional<std::int32_t>& miss, const char* unit)
{
    if (miss)
        lines.push_back(
            Plain(QStringLiteral("%1: あと %2 mm で 1 %3増えます")
                      .arg(QString::fromUtf8(side), CountText(std::size_t(*miss)), QString::fromUtf8(unit))));
}

// A block by where it stands (beside the gripper edge or the tail, left or right) or by number.
QString BlockText(const QString& name, const OrientedBlock& block)
{
    return QStringLiteral("%1: %2 列 × %3 段 (%4 面)")
        .arg(name, CountText(block.CountLong), CountText(block.CountShort), CountText(block.Block.Pieces.size()));
}

// Where a cut stands: "左端から 182 mm" across the long side, "咥え側から 250 mm" across the short.
QString CutPlace(const Cut& cut, std::string_view decimalSeparator)
{
    const bool acrossLong = cut.X1 == cut.X2;
    const QString at = EngineText(FormatGeneral4(acrossLong ? cut.X1 : cut.Y1, decimalSeparator));
    return acrossLong ? QStringLiteral("左端から %1 mm").arg(at) : QStringLiteral("咥え側から %1 mm").arg(at);
}

// The mixed layout's cut and its blocks by where they stand.
void AddMixed(std::vector<TextLine>& lines, const MixedLayout& mixed, const GridGeometry& grid,
              std::string_view decimalSeparator)
{
    const bool acrossLong = mixed.Direction == CutDirection::AcrossLong;
    lines.push_back(Plain(QStringLiteral("断裁線: ") + CutPlace(SheetCut(mixed, grid), decimalSeparator)));
    lines.push_back(Plain(BlockText(acrossLong ? QStringLiteral("左側") : QStringLiteral("咥え側"), mixed.First)));
    lines.push_back(Plain(BlockText(acrossLong ? QStringLiteral("右側") : QStringLiteral("尻側"), mixed.Second)));
}

// What a view beyond the grid lays, and how many more than the layout it beats: the die-cut
// layout's gain is over the guillotine one's, the others' over the grid's.
struct ViewTally {
    std::size_t Count;
    unsigned Gain;
    Layouts Over;
};

ViewTally TallyOf(const SheetGeometry& geometry, Layouts view)
{
    switch (view) {
        case Layouts::Mixed:
            return {geometry.Mixed->Count, geometry.Mixed->Gain(), Layouts::Grid};
        case Layouts::Optimal:
            return {geometry.Optimal->Count, geometry.Optimal->Gain(), Layouts::Grid};
        case Layouts::Any:
            return {geometry.Any->Count, geometry.Any->Gain(), Layouts::Optimal};
        case Layouts::Grid:
            break;
    }
    return {geometry.Grid.Block.Pieces.size(), 0, Layouts::Grid};
}

// "正味使用率 56.87 ％です。": the pieces' own share of the sheet, `count` of them.
TextLine NetUsageLine(const JobInput& job, const SheetSpec& sheet, std::size_t count, std::string_view decimalSeparator)
{
    const float rate = NetUsageRate(job.PieceHeight, job.PieceWidth, count, sheet.ShortSide, sheet.LongSide);
    return Plain(Spaced({EngineText(NetUsageHead), EngineText(FormatGeneral4(rate, decimalSeparator)),
                         EngineText(PanelWords::Percent)}));
}

QString BoundText(unsigned bound)
{
    return QStringLiteral("上限 %1 面").arg(CountText(bound));
}

// Whether no layout of any kind holds more, else the most any can as far as is known: the die-cut
// search's bound where it ran.
QString OptimalVerdict(const OptimalLayout& optimal, const std::optional<AnyLayout>& any)
{
    if (optimal.Proven())
        return QStringLiteral("これ以上は入りません");
    if (any && any->Proven() && any->Count == optimal.Count)
        return QStringLiteral("断裁では最大（任意の配置でも最大）");
    return BoundText(any ? any->Bound : optimal.Bound);
}

// The blocks, by number.
// The blocks that hold pieces, by number; a sheet that holds none has no block to name.
void AddBlocks(std::vector<TextLine>& lines, const std::vector<OrientedBlock>& blocks)
{
    std::size_t named = 0;
    for (const OrientedBlock& block : blocks)
        if (!block.Block.Pieces.empty())
            lines.push_back(Plain(BlockText(QStringLiteral("ブロック %1").arg(CountText(++named)), block)));
}

// Where the bite typed is more than the sheet's gripper margin: the bite the sheet counts with.
void AddBiteCap(std::vector<TextLine>& lines, const JobInput& job, const SheetSpec& sheet)
{
    const std::int32_t taken = BiteOn(sheet, job.GripperBite);
    if (taken < job.GripperBite)
        lines.push_back(Plain(BiteCapText(taken, job.GripperBite)));
}

// The verdict; the cuts in their order; the blocks as the cuts free them.
void AddOptimal(std::vector<TextLine>& lines, const OptimalLayout& optimal, const std::optional<AnyLayout>& any,
                std::string_view decimalSeparator)
{
    lines.push_back(Plain(OptimalVerdict(optimal, any)));
    for (std::size_t i = 0; i < optimal.Cuts.size(); ++i)
        lines.push_back(
            Plain(QStringLiteral("断裁 %1: ").arg(CountText(i + 1)) + CutPlace(optimal.Cuts[i], decimalSeparator)));
    AddBlocks(lines, optimal.Blocks);
}

// Whether no layout of any kind holds more, else the best bound reached; the blocks, which a die
// cuts all at once.
void AddAny(std::vector<TextLine>& lines, const AnyLayout& any)
{
    lines.push_back(Plain(any.Proven() ? QStringLiteral("これ以上は入りません（任意の配置）") : BoundText(any.Bound)));
    AddBlocks(lines, any.Blocks);
}

}  // namespace

std::vector<TextLine> HeadingLines(const JobInput& job, const SheetSpec& sheet, const LayoutName& shown,
                                   std::string_view decimalSeparator)
{
    std::string jobLine;
    AppendJobHeading(jobLine, job, decimalSeparator);
    return {Plain(EngineText(jobLine)), Plain(QStringLiteral("%1 %2 x %3 mm  %4")
                                                  .arg(EngineText(sheet.Caption))
                                                  .arg(sheet.LongSide)
                                                  .arg(sheet.ShortSide)
                                                  .arg(EngineText(shown.Title)))};
}

std::vector<TextLine> MethodLines(const JobInput& job, const SheetSpec& sheet, Method method, const HalvedSheet* laid,
                                  std::string_view decimalSeparator)
{
    const PrintingMethod& named = NameOf(method);
    std::vector<TextLine> lines;
    lines.push_back(Plain(EngineText(named.Text) + QStringLiteral(": ") + EngineText(named.HowText)));
    const LaidArea area = AreaOf(job, sheet, EvaluateSheet(job, sheet), method);
    lines.push_back(Plain(QStringLiteral("半面 %1 x %2 mm")
                              .arg(EngineText(FormatGeneral4(area.Long, decimalSeparator)),
                                   EngineText(FormatGeneral4(area.Short, decimalSeparator)))));
    if (!laid) {
        lines.push_back(Plain(NoPieceText()));
        return lines;
    }
    std::size_t each = 0;
    for (const OrientedBlock& block : laid->Fronts)
        each += block.Block.Pieces.size();
    lines.push_back(Plain(QStringLiteral("%1半分に表 %2 面、%3半分に裏 %2 面 (計 %4 面)")
                              .arg(EngineText(named.FrontHalfText), CountText(each), EngineText(named.BackHalfText),
                                   CountText(2 * each))));
    lines.push_back(Plain(QStringLiteral("表の裏に同じ番号の裏 (一組の版で両面)")));
    return lines;
}

QString BiteCapText(std::int32_t taken, std::int32_t typed)
{
    return QStringLiteral("身咥は咥え代の %1 mm まで（入力 %2 mm）").arg(taken).arg(typed);
}

QString WholeSheetMethodsText()
{
    QStringList names;
    for (const PrintingMethod& method : PrintingMethods)
        if (!LaysHalves(method.Of))
            names << EngineText(method.Text);
    return names.join(QStringLiteral("・"));
}

QString WholeSheetHead()
{
    return QStringLiteral("全面では (%1):").arg(WholeSheetMethodsText());
}

QString GripperEdgeText(const SheetSpec& sheet)
{
    const QString edge = QStringLiteral("咥え");
    return sheet.Gripper == GripperMargin ? edge : QStringLiteral("%1 %2 mm").arg(edge).arg(sheet.Gripper);
}

QString DrawingFileName(const QString& title, const JobInput& job, const SheetSpec& sheet, const LayoutName& shown,
                        std::string_view decimalSeparator)
{
    QString caption = EngineText(sheet.Caption);
    caption.replace(QLatin1Char('/'), QStringLiteral("／"));
    return QStringLiteral("%1_%2_%3x%4_%5")
        .arg(title, caption, EngineText(SizeText(job.PieceHeight, decimalSeparator)),
             EngineText(SizeText(job.PieceWidth, decimalSeparator)), EngineText(shown.Short));
}

std::vector<TextLine> FigureLines(const JobInput& job, const SheetSpec& sheet, const SheetReport& report,
                                  const SheetGeometry& geometry, Layouts view, std::string_view decimalSeparator)
{
    const GridGeometry& grid = geometry.Grid;
    const QString sheetLong = QString::number(sheet.LongSide);
    const QString sheetShort = QString::number(sheet.ShortSide);
    // A side of the sheet, the length of the piece along it and how many lie along it.
    // Where no piece lies, a side holds no column of them whatever fits along it alone.
    const bool holds = !grid.Block.Pieces.empty();
    const auto alongSide = [holds](const QString& side, const std::string& length, const std::string& count) {
        const QString columns = holds ? QStringLiteral("  ") + Spaced({EngineText(count), EngineText(PanelWords::Columns)})
                                      : QString();
        return Plain(side + QStringLiteral("  ") + EngineText(length) + columns);
    };
    const auto leftOver = [](const char* across, const std::string& total) {
        return Plain(Spaced({EngineText(across), EngineText(total), EngineText(PanelWords::LeftOver)}));
    };
    const auto countLine = [&sheet](const QString& count) {
        return TextLine{{EngineText(sheet.Caption) + QStringLiteral("  ")},
                        {count, true},
                        {QLatin1Char(' ') + EngineText(PanelWords::Fits)}};
    };
    std::vector<TextLine> lines{Plain(Spaced({sheetLong, EngineText(PanelWords::By), sheetShort}))};
    // Another view states its own layout first, then the grid's figures under the grid's name.
    if (view != Layouts::Grid) {
        const ViewTally shown = TallyOf(geometry, view);
        lines.push_back(countLine(CountText(shown.Count)));
        lines.push_back(Plain(QStringLiteral("%1: %2より %3 面")
                                  .arg(EngineText(NameOf(view).Title), EngineText(NameOf(shown.Over).Title),
                                       EngineText(GainText(shown.Gain)))));
        lines.push_back(NetUsageLine(job, sheet, shown.Count, decimalSeparator));
        lines.push_back({});
        lines.push_back(
            Plain(QStringLiteral("%1: %2 面").arg(EngineText(NameOf(Layouts::Grid).Title), EngineText(report.Count))));
    } else {
        lines.push_back(countLine(EngineText(report.Count)));
    }
    const std::vector<TextLine> gridLines{
        alongSide(sheetLong, report.LengthLong, report.CountLong),
        alongSide(sheetShort, report.LengthShort, report.CountShort),
        leftOver(PanelWords::LeftRight, report.LeftRight),
        leftOver(PanelWords::TopBottom, report.TopBottom),
        Plain(Spaced({EngineText(PanelWords::Effective), EngineText(report.EffectiveLong), EngineText(PanelWords::By),
                      EngineText(report.EffectiveShort), EngineText(PanelWords::Millimetres)})),
        {{EngineText(PanelWords::Usage) + QLatin1Char(' ')},
         {EngineText(report.UsageRate), true},
         {QLatin1Char(' ') + EngineText(PanelWords::Percent)}},
        NetUsageLine(job, sheet, grid.Block.Pieces.size(), decimalSeparator),
        Plain(EngineText(NameOf(job.Gutters).Text)),
    };
    lines.insert(lines.end(), gridLines.begin(), gridLines.end());
    AddBiteCap(lines, job, sheet);
    lines.push_back({});
    if (grid.Block.Pieces.empty())
        lines.push_back(Plain(NoPieceText()));
    AddMiss(lines, "長辺方向", grid.Long.Shortfall, PanelWords::Columns);
    AddMiss(lines, "短辺方向", grid.Short.Shortfall, "段");

    std::vector<TextLine> beyond;
    if (geometry.Mixed)
        beyond.push_back(Plain(MixedOfferText(*geometry.Mixed)));
    if (geometry.Optimal && geometry.Optimal->Count > MixedCount(geometry))
        beyond.push_back(Plain(OptimalOfferText(*geometry.Optimal)));
    if (geometry.Any && geometry.Any->Gain() > 0)
        beyond.push_back(Plain(AnyOfferText(*geometry.Any)));
    if (view == Layouts::Mixed)
        AddMixed(beyond, *geometry.Mixed, grid, decimalSeparator);
    if (view == Layouts::Optimal)
        AddOptimal(beyond, *geometry.Optimal, geometry.Any, decimalSeparator);
    if (view == Layouts::Any)
        AddAny(beyond, *geometry.Any);
    beyond.push_back(Plain(QStringLiteral("太線の辺が天 (絵柄の上) です。")));
    lines.push_back({});
    lines.insert(lines.end(), beyond.begin(), beyond.end());
    return lines;
}

QString MixedOfferText(const MixedLayout& mixed)
{
    return OfferText(EngineText(NameOf(Layouts::Mixed).Title), mixed.Count, mixed.Gain());
}

QString OptimalOfferText(const OptimalLayout& optimal)
{
    return OfferText(EngineText(NameOf(Layouts::Optimal).Title), optimal.Count, optimal.Gain());
}

QString AnyOfferText(const AnyLayout& any)
{
    return OfferText(EngineText(NameOf(Layouts::Any).Title), any.Count, any.Gain());
}

}  // namespace tavrino
