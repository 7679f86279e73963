/*
 * Tells Qt which installed gothic faces stand in for two Windows Japanese font names; the
 * proportional one has two fallbacks.
 */
#include "platform/fonts.h"

#include <QFont>
#include <QStringList>

namespace tavrino {

void RegisterFontSubstitutions()
{
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
}

}  // namespace tavrino
