#include "ui/LayoutTexts.h"

#include "ui/EngineText.h"

#include <optional>

namespace tavrino {

namespace {

QString CountText(std::size_t count)
{
    return EngineText(IntegerText(count));
}

TextLine Plain(const QString& text)
{
    return {{text}};
}

// One more piece along the long side is one more column of the grid, along the short side one
// more row.
void AddMiss(std::vector<TextLine>& lines, const char* side, const std::optional<std::int32_t>& miss,
             const char* unit)
{
    if (miss)
        lines.push_back(Plain(QStringLiteral("%1: あと %2 mm で 1 %3増えます")
                                  .arg(QString::fromUtf8(side), CountText(std::size_t(*miss)),
                                       QString::fromUtf8(unit))));
}

// A block by where it stands: beside the gripper edge or the tail, left or right.
QString BlockText(const char* side, const OrientedBlock& block)
{
    return QStringLiteral("%1: %2 列 × %3 段 (%4 面)")
        .arg(QString::fromUtf8(side), CountText(block.CountLong), CountText(block.CountShort),
             CountText(block.Block.Pieces.size()));
}

}  // namespace

std::vector<TextLine> FigureLines(const SheetSpec& sheet, const SheetReport& report,
                                  const GridGeometry& grid, const MixedLayout* mixed,
                                  bool mixedShown, std::string_view decimalSeparator)
{
    const QString sheetLong = QString::number(sheet.LongSide);
    const QString sheetShort = QString::number(sheet.ShortSide);
    std::vector<TextLine> lines{
        Plain(sheetLong + QStringLiteral(" x ") + sheetShort),
        {{EngineText(sheet.Caption) + QStringLiteral("  ")},
         {EngineText(report.Count), true},
         {QStringLiteral(" 面付きです。")}},
        Plain(sheetLong + QStringLiteral("  ") + EngineText(report.LengthLong) + QStringLiteral("  ") +
              EngineText(report.CountLong) + QStringLiteral(" 列")),
        Plain(sheetShort + QStringLiteral("  ") + EngineText(report.LengthShort) + QStringLiteral("  ") +
              EngineText(report.CountShort) + QStringLiteral(" 列")),
        Plain(QStringLiteral("左右が計 ") + EngineText(report.LeftRight) + QStringLiteral(" mm余ります。")),
        Plain(QStringLiteral("天地が計 ") + EngineText(report.TopBottom) + QStringLiteral(" mm余ります。")),
        Plain(QStringLiteral("有効実寸法 ") + EngineText(report.EffectiveLong) + QStringLiteral(" x ") +
              EngineText(report.EffectiveShort) + QStringLiteral(" mm")),
        {{QStringLiteral("使用率 ")}, {EngineText(report.UsageRate), true}, {QStringLiteral(" ％です。")}},
        {},
    };
    AddMiss(lines, "長辺方向", grid.Long.Shortfall, "列");
    AddMiss(lines, "短辺方向", grid.Short.Shortfall, "段");
    if (!mixed)
        return lines;

    lines.push_back({});
    lines.push_back(Plain(MixedOfferText(*mixed)));
    if (mixedShown) {
        const QString cutAt = EngineText(FormatGeneral4(mixed->CutAt, decimalSeparator));
        const bool acrossLong = mixed->Direction == CutDirection::AcrossLong;
        lines.push_back(Plain(acrossLong ? QStringLiteral("断裁線: 左端から %1 mm").arg(cutAt)
                                         : QStringLiteral("断裁線: 咥え側から %1 mm").arg(cutAt)));
        lines.push_back(Plain(BlockText(acrossLong ? "左側" : "咥え側", mixed->First)));
        lines.push_back(Plain(BlockText(acrossLong ? "右側" : "尻側", mixed->Second)));
    }
    return lines;
}

QString MixedOfferText(const MixedLayout& mixed)
{
    return QStringLiteral("混合配置なら %1 面 (%2)").arg(CountText(mixed.Count), EngineText(GainText(mixed.Gain())));
}

}  // namespace tavrino
