#include "ui/LayoutTexts.h"

#include <optional>

namespace tavrino {

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Count(std::size_t count)
{
    return Text(IntegerText(count));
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
                                  .arg(QString::fromUtf8(side), Count(std::size_t(*miss)),
                                       QString::fromUtf8(unit))));
}

}  // namespace

std::vector<TextLine> FigureLines(const SheetSpec& sheet, const SheetReport& report,
                                  const SheetLayout& grid)
{
    const QString sheetLong = QString::number(sheet.LongSide);
    const QString sheetShort = QString::number(sheet.ShortSide);
    std::vector<TextLine> lines{
        Plain(sheetLong + QStringLiteral(" x ") + sheetShort),
        {{Text(sheet.Caption) + QStringLiteral("  ")},
         {Text(report.Count), true},
         {QStringLiteral(" 面付きです。")}},
        Plain(sheetLong + QStringLiteral("  ") + Text(report.LengthLong) + QStringLiteral("  ") +
              Text(report.CountLong) + QStringLiteral(" 列")),
        Plain(sheetShort + QStringLiteral("  ") + Text(report.LengthShort) + QStringLiteral("  ") +
              Text(report.CountShort) + QStringLiteral(" 列")),
        Plain(QStringLiteral("左右が計 ") + Text(report.LeftRight) + QStringLiteral(" mm余ります。")),
        Plain(QStringLiteral("天地が計 ") + Text(report.TopBottom) + QStringLiteral(" mm余ります。")),
        Plain(QStringLiteral("有効実寸法 ") + Text(report.EffectiveLong) + QStringLiteral(" x ") +
              Text(report.EffectiveShort) + QStringLiteral(" mm")),
        {{QStringLiteral("使用率 ")}, {Text(report.UsageRate), true}, {QStringLiteral(" ％です。")}},
        {},
    };
    AddMiss(lines, "長辺方向", grid.Long.Miss, "列");
    AddMiss(lines, "短辺方向", grid.Short.Miss, "段");
    return lines;
}

}  // namespace tavrino
