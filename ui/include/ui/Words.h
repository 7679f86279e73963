// The windows' words that more than one place says: each window's name, as its title, the menus
// and buttons that open it and the hints that point to it, and the words windows share.
#pragma once

#include <QString>

namespace tavrino::Words {

inline constexpr char WorkWindow[] = "お仕事";  // its title: the program's name, "の" and this
inline constexpr char LayoutWindow[] = "配置図";
inline constexpr char SheetsWindow[] = "用紙の設定";
inline constexpr char PaperWindow[] = "用紙見積り";  // as what opens it says; its title is "見積り"
inline constexpr char GangWindow[] = "付け合わせ";

inline constexpr char Close[] = "閉じる";        // the button that closes a window
inline constexpr char Method[] = "方式";         // the printing method's choice
inline constexpr char Front[] = "表";            // the front side
inline constexpr char Back[] = "裏";             // the back side
inline constexpr char Parent[] = "全紙";         // the parent sheet a press sheet is cut from
inline constexpr char BoughtAsItIs[] = "そのまま";  // a press sheet bought as it is, cut from none
// What a job says whose pieces no sheet of the list holds.
inline constexpr char FitsNoSheet[] = "どの用紙にも入りません";
// 用紙の設定's choice of the shop's rule: the gutters only between pieces.
inline constexpr char GuttersBetween[] = "ドブは片と片の間だけに取る（外側のドブは裁ち代に入れる）";

// The menu entry or button that opens the window `name`: "用紙の設定…".
inline QString Opening(const char* name)
{
    return QString::fromUtf8(name) + QStringLiteral("…");
}

}  // namespace tavrino::Words
