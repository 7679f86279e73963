// The ways of printing a job, as one table: each method's names, the sides it prints, its plates
// and make-readies, the side of the effective area it halves and how the sheet turns over for
// its back. The cost, the halves' geometry, the drawing, the imposed sheet and both front ends
// read it; a method that lays its pieces as none of these do brings its own geometry too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/catalogue.h"
#include "engine/job.h"
#include "engine/report.h"

namespace tavrino {

enum class Method {
    OneSided,   // 片面: the front alone
    Sheetwise,  // 表裏別版: a plate set and a make-ready for each side
    Turn,       // 打ち返し: one plate set for both, the sheet turned over left to right
    Tumble,     // くわえ返し: one plate set for both, turned over head to foot
};

// The side of the effective area a method halves, one half for the fronts and the other for
// their backs: none (the whole sheet each side), the long side, or the short side.
enum class HalvedSide { None, Long, Short };

// How the sheet turns over to print its back: left to right (the same gripper edge), or head to
// foot (the tail becomes the gripper edge, so it is gripped too).
enum class Turnover { LeftRight, HeadFoot };

struct PrintingMethod {
    Method Of;
    std::string_view Key;   // the command's --method value and JSON "method"
    std::string_view Text;  // as the windows and the cost table write it
    std::uint32_t Sides;    // sides printed: each an impression of every press sheet
    bool OnePlateSet;       // one plate set and make-ready print both sides; else one per side
    HalvedSide Halves;
    std::optional<Turnover> Back;  // none: no back
    // The drawing's words for the halves: how the back is printed, where the fronts and the
    // backs lie. Empty for a method that prints the whole sheet.
    std::string_view HowText;
    std::string_view FrontHalfText;
    std::string_view BackHalfText;
};

// In the order of Method.
inline constexpr std::array<PrintingMethod, 4> PrintingMethods{{
    {Method::OneSided, "one-sided", "片面", 1, false, HalvedSide::None, std::nullopt, {}, {}, {}},
    {Method::Sheetwise, "sheetwise", "表裏別版", 2, false, HalvedSide::None, Turnover::LeftRight, {}, {}, {}},
    {Method::Turn, "turn", "打ち返し", 2, true, HalvedSide::Long, Turnover::LeftRight,
     "左右に返して裏を刷る (同じ咥え)", "左", "右"},
    {Method::Tumble, "tumble", "くわえ返し", 2, true, HalvedSide::Short, Turnover::HeadFoot,
     "天地に返して裏を刷る (咥尻も咥える)", "咥え側の", "咥尻側の"},
}};
static_assert(
    [] {
        for (std::size_t i = 0; i < PrintingMethods.size(); ++i) {
            const PrintingMethod& m = PrintingMethods[i];
            if (m.Of != static_cast<Method>(i) || m.Sides < 1 || m.Sides > 2 || (m.Sides == 2) != m.Back.has_value() ||
                (m.Halves != HalvedSide::None) != !m.HowText.empty() ||
                (m.Halves != HalvedSide::None && !m.OnePlateSet))
                return false;
        }
        return true;
    }(),
    "PrintingMethods in the order of Method, a back for two sides, the halves' words for a method that halves, "
    "and one plate set for fronts and backs on the same plate");

constexpr const PrintingMethod& NameOf(Method method)
{
    return PrintingMethods[static_cast<std::size_t>(method)];
}

// Whether the method lays a half of the sheet and its mirror.
constexpr bool LaysHalves(Method method)
{
    return NameOf(method).Halves != HalvedSide::None;
}

// Whether the tail is gripped too: the sheet turns over head to foot for its back on the same
// plate.
constexpr bool GripsTail(Method method)
{
    return LaysHalves(method) && NameOf(method).Back == Turnover::HeadFoot;
}

// Colours on the front and on the back of the sheet: 0 to MaxColours each, the front at least 1.
inline constexpr std::uint32_t MaxColours = 8;
struct Colours {
    std::uint32_t Front = 0;
    std::uint32_t Back = 0;

    friend bool operator==(const Colours&, const Colours&) = default;
};

// Whether the colours are a job: 1 to MaxColours on the front, 0 to MaxColours on the back.
bool ColoursAllowed(Colours colours);

// Why a method does not print the colours: none, a back given to a method of one side, or none
// given to a method of two.
enum class ColoursFault { None, BackGiven, BackMissing };
ColoursFault FaultOf(Method method, Colours colours);

// Whether the method prints these colours.
bool MethodPrints(Method method, Colours colours);

// Plates the method needs: each side's colours, or with one plate set for both the more of the
// two (each side then printed with that many).
std::uint32_t PlatesOf(Method method, Colours colours);

// The area each side's layout fills by the method, in whole mm: the sheet's effective area, or
// half of its long side, or half of its short side, which then loses the gripper margin less the
// bite at both long edges, the tail being gripped too, in place of the margin and the trim.
struct LaidArea {
    std::int32_t Long = 0;
    std::int32_t Short = 0;
};
LaidArea AreaOf(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures, Method method);

}  // namespace tavrino
