// The Japanese Windows fonts the windows ask for, mapped onto fonts a Debian system has.
#pragma once

namespace tavrino {

// "ＭＳ Ｐゴシック" → IPAPGothic, then Noto Sans CJK JP; "ＭＳ ゴシック" → IPAGothic. Without these,
// fontconfig answers the unknown names with DejaVu Sans, which has no kana. Call once at
// program start, before any window is made.
void RegisterFontSubstitutions();

}  // namespace tavrino
