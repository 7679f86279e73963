/*
 * Maps the Windows font names the windows ask for onto Japanese fonts installed here.
 */
#include "widgets/fonts.h"

#include "widgets/formlook.h"

#include <QFont>
#include <QStringList>

namespace tavrino {

void RegisterFontSubstitutions()
{
    QFont::insertSubstitutions(ProportionalFontName(),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitution(FixedFontName(), QStringLiteral("IPAGothic"));
}

}  // namespace tavrino
