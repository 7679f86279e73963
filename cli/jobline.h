// One line of batch input to a job: "HEIGHT WIDTH [HGUTTER WGUTTER TRIM BITE]".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/imposition.h"

namespace tavrino {

// A whole-millimetre setting of a job, as an option of the command and a field of a line.
struct SettingField {
    std::string_view Option;  // command-line option
    std::string_view Name;    // in messages
    std::int32_t JobInput::*Member;
    std::int32_t Min;
    std::int32_t Max;
};

// In the order the fields follow the sizes on a line.
inline constexpr std::array<SettingField, 4> SettingFields{{
    {"--gutter-height", "height gutter", &JobInput::HeightGutter, 0, 30},
    {"--gutter-width", "width gutter", &JobInput::WidthGutter, 0, 30},
    {"--trim", "trim allowance", &JobInput::TrimAllowance, 0, 50},
    {"--bite", "gripper bite", &JobInput::GripperBite, 0, 12},
}};

// Decimal digits only (no sign, no blanks), within the field's range.
std::optional<std::int32_t> ParseSetting(std::string_view text, const SettingField& field);

// "trim allowance is not an integer from 0 to 50"
std::string SettingProblem(const SettingField& field);

struct JobLine {
    enum class Kind { Skip, Job, Malformed };
    Kind What = Kind::Skip;
    JobInput Job;               // for Kind::Job
    std::string Problem;        // for Kind::Malformed
};

// Fields are separated by blanks and tabs. A line of blanks only, or whose first field starts
// with "#", is skipped. Sizes read as the window reads them, with "." as decimal separator;
// settings left off take those of `defaults`.
JobLine ParseJobLine(std::string_view line, const JobInput& defaults);

}  // namespace tavrino
