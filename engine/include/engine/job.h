// One job as typed and set: the piece size, the four whole-millimetre settings and the rule
// that tells a job from a typing slip.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrino {

// Where the count puts the gutters: after every piece, the last on a side too (the system's rule),
// or only between pieces, the outer ones laid into the trim margin.
enum class GutterRule : std::uint8_t { AfterEach, Between };

// How a rule is named: the shop's file's value (Gutters=between) and, where the figures stand,
// the sentence that states it.
struct GutterRuleName {
    GutterRule Of;
    std::string_view Key;
    std::string_view Text;
};

// In the order of GutterRule.
inline constexpr std::array<GutterRuleName, 2> GutterRuleNames{{
    {GutterRule::AfterEach, "after", "ドブは端の片の後ろにも取る"},
    {GutterRule::Between, "between", "ドブは片と片の間だけに取る"},
}};

constexpr const GutterRuleName& NameOf(GutterRule rule)
{
    return GutterRuleNames[static_cast<std::size_t>(rule)];
}

// All lengths in millimetres. The member initialisers are the settings' defaults.
struct JobInput {
    float PieceHeight = 0;  // たて
    float PieceWidth = 0;   // よこ
    std::int32_t HeightGutter = 0;
    std::int32_t WidthGutter = 0;
    std::int32_t TrimAllowance = 2;  // 裁ち代
    std::int32_t GripperBite = 0;    // 身咥
    GutterRule Gutters = GutterRule::AfterEach;  // the shop's rule, not typed with the job
};

// The sizes' names, before the window's fields and in the command's and the copy's texts.
inline constexpr std::string_view HeightLabel = "たて";
inline constexpr std::string_view WidthLabel = "よこ";

// A whole-millimetre setting of a job, as the work window's up-down, the command's option and
// a field of a batch line know it.
struct Setting {
    std::int32_t JobInput::*Member;
    std::string_view Key;    // the JSON name; the command's option is "--" and it, "_" as "-"
    std::string_view Name;   // in the command's help and messages
    std::string_view Title;  // naming the value in copied text
    std::string_view Label;  // before the work window's value box
    std::string_view Unit;   // after it
    std::int32_t Min;
    std::int32_t Max;

    constexpr std::int32_t Default() const { return JobInput{}.*Member; }
    constexpr bool Allows(std::int32_t value) const { return value >= Min && value <= Max; }
};

// In the order of the window's up-downs and of the fields after the sizes on a batch line.
inline constexpr std::array<Setting, 4> JobSettings{{
    {&JobInput::HeightGutter, "gutter_height", "height gutter", "ドブ（たて）", "ドブ", "mm", 0, 30},
    {&JobInput::WidthGutter, "gutter_width", "width gutter", "ドブ（よこ）", "ドブ", "mm", 0, 30},
    {&JobInput::TrimAllowance, "trim", "trim allowance", "裁ち代", "裁ち代", "mm（左右咥尻）", 0, 50},
    {&JobInput::GripperBite, "bite", "gripper bite", "身咥", "身咥", "mm", 0, 12},
}};

// A job needs each side over MinPieceSide and the area over MinPieceArea (mm, mm²).
inline constexpr std::int32_t MinPieceSide = 15;
inline constexpr std::int32_t MinPieceArea = 1200;

bool IsPlausible(const JobInput& job);

// Why a job that is not plausible lays nothing, in the words of the windows and the table:
// "面付けしない寸法です（たて・よこは 15 mm 超、…）"; the holes: the sizes' names, MinPieceSide,
// MinPieceArea.
inline constexpr std::string_view ImplausibleJobPattern = "面付けしない寸法です（%1・%2は %3 mm 超、面積は %4 mm² 超が必要）";
std::string ImplausibleJobText();

// Whether every setting lies in its range, as the window and the command give them.
bool WithinSettings(const JobInput& job);

}  // namespace tavrino
