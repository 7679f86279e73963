// The words a sheet's panel stands between its figures, which the drawing repeats in its lines
// of the same figures.
#pragma once

namespace tavrino::PanelWords {

inline constexpr char By[] = "x";                   // between two sides: "622 x 438"
inline constexpr char Fits[] = "面付きです。";      // after the count
inline constexpr char Columns[] = "列";             // after the count along a side
inline constexpr char LeftRight[] = "左右が計";     // before what is left across the long side
inline constexpr char TopBottom[] = "天地が計";     // before what is left across the short side
inline constexpr char LeftOver[] = "mm余ります。";  // after either
inline constexpr char Effective[] = "有効実寸法";   // before the effective sides
inline constexpr char Millimetres[] = "mm";         // after them
inline constexpr char Usage[] = "使用率";           // before the usage rate
inline constexpr char Percent[] = "％です。";       // after it
// What the usage rate measures, by its formula: the pieces each with the gutters after it, less a
// gutter one piece long for every row and column after the first, their crossings added back.
inline constexpr char UsageMeaning[] =
    "使用率は、面数 ×（たて＋ドブ）×（よこ＋ドブ）から、ドブ幅で片 1 枚分の長さの帯を"
    "（段数−1）本と（列数−1）本引き、その交わり（段数−1）×（列数−1）個を足した面積の、用紙全体に対する割合です。"
    "配置図の使用範囲（片とその間のドブ）とは一致しません。片だけの割合は正味使用率です。";

}  // namespace tavrino::PanelWords
