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

}  // namespace tavrino::PanelWords
