/*
 * Splits one line of batch input into fields separated by blanks and tabs, and turns them into a
 * JobLine: first the piece height and width, then one field for each entry of JobSettings in table
 * order, then an optional quantity when quantityField is set. TakeField eats from one shared view
 * from left to right, so the order of the calls decides which field is which. The result is Skip,
 * Job or Malformed with a message, and the first problem found ends the parse. Settings the line
 * leaves off keep the values copied from `defaults`.
 */
#include "cli/jobline.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "cli/paperoptions.h"
#include "engine/utf8.h"
#include "files/texttofloat.h"

namespace tavrino {
namespace {

// Only space and tab part fields, so any other whitespace, such as a carriage return, stays inside
// a field and is judged with it.
constexpr std::string_view Blanks = " \t";

// A malformed line has no job values and no quantity, only its message.
JobLine Malformed(std::string problem)
{
    return {JobLine::Kind::Malformed, {}, std::nullopt, std::move(problem)};
}

}  // namespace

// Skips leading blanks, returns the run of non-blanks and leaves `rest` starting at the blank
// after it. An empty or all-blank `rest` gives an empty field and is emptied too, so an empty
// result always means no fields are left. Example: rest "  12 5" gives "12" and leaves " 5".
std::string_view TakeField(std::string_view& rest)
{
    const std::size_t start = rest.find_first_not_of(Blanks);
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    // find_first_of gives npos when the field runs to the end of the text; min clamps that to the
    // size, so substr and remove_prefix take the whole remainder.
    const std::size_t stop = std::min(rest.find_first_of(Blanks), rest.size());
    const std::string_view field = rest.substr(0, stop);
    rest.remove_prefix(stop);
    return field;
}

std::optional<std::int32_t> ParseSetting(std::string_view text, const Setting& setting)
{
    // from_chars accepts a leading minus, so the first character is checked for a digit first;
    // this rejects "-3", "+3" and a leading blank.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up and lie within the setting's range: "7mm" stops at 'm' and
    // fails, and a value too big for int32 gives an error code and fails.
    if (error != std::errc() || end != text.data() + text.size() || !setting.Allows(value))
        return std::nullopt;
    return value;
}

std::string SettingProblem(const Setting& setting)
{
    return std::string(setting.Name) + " is not an integer from " + std::to_string(setting.Min) + " to " +
           std::to_string(setting.Max);
}

JobLine ParseJobLine(std::string_view line, const JobInput& defaults, bool quantityField)
{
    std::string_view rest = line;
    const std::string_view height = TakeField(rest);
    // An empty first field means a line of blanks only, and "#" marks a comment; both are skipped
    // before the UTF-8 test, so they are never reported as malformed.
    if (height.empty() || height.front() == '#')
        return {};
    if (!IsUtf8(line))
        return Malformed("not UTF-8 text");

    // Starts from the defaults, so any setting the line leaves off keeps its value.
    JobLine parsed{JobLine::Kind::Job, defaults, std::nullopt, {}};
    const std::optional<float> heightValue = TextToFloat(height, ".");
    if (!heightValue)
        return Malformed("height is not a number");
    parsed.Job.PieceHeight = *heightValue;

    const std::string_view width = TakeField(rest);
    if (width.empty())
        return Malformed("width is missing");
    const std::optional<float> widthValue = TextToFloat(width, ".");
    if (!widthValue)
        return Malformed("width is not a number");
    parsed.Job.PieceWidth = *widthValue;

    for (const Setting& setting : JobSettings) {
        const std::string_view text = TakeField(rest);
        // The settings are an optional tail: the first missing one ends the line as a valid job,
        // and the settings after it keep their defaults. A quantity therefore needs every setting
        // before it.
        if (text.empty())
            return parsed;
        const std::optional<std::int32_t> value = ParseSetting(text, setting);
        if (!value)
            return Malformed(SettingProblem(setting));
        parsed.Job.*setting.Member = *value;
    }
    // Taken even when quantityField is false, so the too-many test below can reuse it as the extra
    // field.
    const std::string_view quantity = TakeField(rest);
    if (quantityField && !quantity.empty()) {
        parsed.Quantity = ReadQuantity(quantity);
        if (!parsed.Quantity)
            return Malformed("quantity is not " + PaperOptions.front().Wanted());
    }
    // Two sizes, one field per setting, and the quantity when it is allowed.
    const std::size_t most = 2 + JobSettings.size() + (quantityField ? 1 : 0);
    // With a quantity field one more field must be taken to find an extra one; without it, the
    // field already taken as `quantity` is itself the extra one.
    if (!(quantityField ? TakeField(rest) : quantity).empty())
        return Malformed("too many fields (at most " + std::to_string(most) + ")");
    return parsed;
}

}  // namespace tavrino
