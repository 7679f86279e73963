/*
 * Turns the engine's preflight warnings, and the list of sheet sides left without room, into the
 * message shown after an imposed PDF is written. Each warning's text is picked from a table by its
 * kind, filled from the warning, and prefixed with its page where it has one. The whole message
 * gives the output path, then the cramped sides, then one line for each warning.
 */
#include "ui/ImposeWords.h"

#include "ui/EngineText.h"

#include <QDir>

#include <array>
#include <string_view>

namespace tavrino {

namespace {

// In the order of PreflightKind, with FillPreflight's keys.
constexpr std::array<std::string_view, PreflightKinds> PreflightTexts{
    "読み込み時の警告: %s",
    "埋め込まれていないフォント: %s",
    "CMYK の仕事に RGB の色があります",
    "Lab の色があります",
    "レイヤーがあります (印刷の設定のとおりに刷ります)",
    "印刷する注釈 %l 個をページに描き込みました",
    "印刷しない注釈 %l 個を除きました",
    "塗り足しがありません",
    "ページが仕事と 90° 向きが違います",
    "裏が表と 90° 向きが違います",
    "画像が %l ppi で、200 ppi に足りません",
    "咥えに %m mm かかり、そこは刷られません",
    "%s の面にスラグを置く余白がありません (絵柄・トンボ・咥えの外)",
    "%s の面にカラーバーを置く余白がありません (絵柄・トンボ・咥えの外)",
};

}  // namespace

QString PreflightWords(const PreflightWarning& warning)
{
    // The kind indexes PreflightTexts directly, so that table must keep PreflightKind's order and
    // count. FillPreflight fills the table's placeholders from the warning's own values.
    const QString text = EngineText(FillPreflight(PreflightTexts[static_cast<std::size_t>(warning.Kind)], warning));
    // A page of 0 leaves the text without a page prefix; any other page number is put in front of
    // it.
    return warning.Page ? QStringLiteral("%1 ページ目: %2").arg(warning.Page).arg(text) : text;
}

QString ImposedWords(const QString& path, const std::vector<LayoutSide>& cramped,
                     const std::vector<PreflightWarning>& warnings)
{
    QString text = QStringLiteral("面付けPDFを書き出しました。\n%1").arg(QDir::toNativeSeparators(path));
    // The line of cramped sides is added only when some side lacks room; two such sides give
    // "余白不足: A, B" with their engine names.
    if (!cramped.empty()) {
        QStringList sides;
        for (LayoutSide side : cramped)
            sides << EngineText(LayoutSideNames[static_cast<std::size_t>(side)]);
        text += QStringLiteral("\n余白不足: ") + sides.join(QStringLiteral(", "));
    }
    for (const PreflightWarning& w : warnings)
        text += QLatin1Char('\n') + PreflightWords(w);
    return text;
}

}  // namespace tavrino
