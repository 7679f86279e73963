// One line of batch input to a job: "HEIGHT WIDTH [HGUTTER WGUTTER TRIM BITE]".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/job.h"

namespace tavrino {

// The next field from `rest` on, fields parted by blanks and tabs, consumed; empty when none
// is left.
std::string_view TakeField(std::string_view& rest);

// Decimal digits only (no sign, no blanks), within the setting's range.
std::optional<std::int32_t> ParseSetting(std::string_view text, const Setting& setting);

// "trim allowance is not an integer from 0 to 50"
std::string SettingProblem(const Setting& setting);

struct JobLine {
    enum class Kind { Skip, Job, Malformed };
    Kind What = Kind::Skip;
    JobInput Job;                           // for Kind::Job
    std::optional<std::uint64_t> Quantity;  // a seventh field, for Kind::Job
    std::string Problem;                    // for Kind::Malformed
};

// Fields are separated by blanks and tabs. A line of blanks only, or whose first field starts
// with "#", is skipped. Sizes read as the window reads them, with "." as decimal separator;
// settings, in the order of JobSettings, left off take those of `defaults`.
// With `quantityField` a seventh field may follow: the pieces to make, as --quantity reads it.
JobLine ParseJobLine(std::string_view line, const JobInput& defaults, bool quantityField = false);

}  // namespace tavrino
