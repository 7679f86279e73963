/*
 * Reads gang items from lines of text, each giving a name, height, width and quantity, optionally
 * followed in order by MIN and MAX allowances, a TURN flag, COLOURS and a PDF path. ReadGangItems
 * passes each line from a LineReader to ParseGangLine, rejects a name given twice and any item
 * beyond MaxGangItems, and stops at the first problem. In that case it returns no items, only the
 * line number and the problem. An allowance is a count of pieces, a percentage in hundredths, or
 * "*" for a MAX with no upper limit.
 */
#include "cli/gangitems.h"

#include <charconv>
#include <set>
#include <utility>

#include "cli/costoptions.h"
#include "cli/jobline.h"
#include "cli/paperoptions.h"
#include "engine/utf8.h"
#include "files/texttofloat.h"

namespace tavrino {
namespace {

// Percentages from -100 % (nothing) to MaxPercent, in hundredths.
constexpr std::int64_t LeastPercent = -10'000;
// MaxPercent is 1000 % in hundredths, and LeastPercent is -100 %.
constexpr std::int64_t MaxPercent = 100'000;

// Needs a leading digit, so "+5", "-5" and " 5" are refused. The whole text must be digits, and a
// value too large for 64 bits is refused by from_chars.
std::optional<std::uint64_t> Digits(std::string_view text)
{
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "[+|-]D[.D[D]]%" in hundredths of a percent.
std::optional<std::int64_t> Percent(std::string_view text)
{
    // "+12.5%" loses its "%" and sign, splits into "12" and "5", and gives 12 * 100 + 5 * 10 =
    // 1250. "%" alone, ".5%", "5.%" and "5.123%" are refused.
    if (text.size() < 2 || text.back() != '%')
        return std::nullopt;
    text.remove_suffix(1);
    const bool negative = text.front() == '-';
    if (text.front() == '-' || text.front() == '+')
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (point != std::string_view::npos && (fraction.empty() || fraction.size() > 2))
        return std::nullopt;
    const std::optional<std::uint64_t> units = Digits(whole);
    const std::optional<std::uint64_t> hundredths = fraction.empty() ? std::uint64_t{0} : Digits(fraction);
    // Capping the units at 1000 before multiplying keeps units * 100 far from overflow; the
    // hundredths are at most 99.
    if (!units || !hundredths || *units > std::uint64_t(MaxPercent / 100))
        return std::nullopt;
    const std::int64_t value =
        std::int64_t(*units * 100 + *hundredths * (fraction.size() == 1 ? 10 : 1)) * (negative ? -1 : 1);
    // "1000.5%" passes the units cap but gives 100050, above MaxPercent. "-100.01%" gives -10001,
    // below LeastPercent.
    if (value < LeastPercent || value > MaxPercent)
        return std::nullopt;
    return value;
}

GangLine Malformed(std::string problem)
{
    return {GangLine::Kind::Malformed, {}, std::move(problem)};
}

std::string AllowanceWanted(std::string_view name, bool most)
{
    return std::string(name) + " is not a count of pieces or a percentage from -100% to +" +
           std::to_string(MaxPercent / 100) + "%" + (most ? " (or * for no upper limit)" : "");
}

}  // namespace

// The percentage is tried before the count, so "5%" is a percentage and "5" a count of pieces up
// to MaxQuantity. "*" is taken only for a MAX.
std::optional<Allowance> ReadAllowance(std::string_view text, bool most)
{
    if (most && text == "*")
        return Allowance{Allowance::Kind::Unlimited, 0};
    if (const std::optional<std::int64_t> percent = Percent(text))
        return Allowance{Allowance::Kind::Percent, *percent};
    const std::optional<std::uint64_t> count = Digits(text);
    if (!count || *count > MaxQuantity)
        return std::nullopt;
    return Allowance{Allowance::Kind::Count, std::int64_t(*count)};
}

// A line whose first field is empty or starts with "#" gives a default GangLine. UTF-8 is checked
// only after that, so comment lines are never checked.
GangLine ParseGangLine(std::string_view line)
{
    std::string_view rest = line;
    const std::string_view name = TakeField(rest);
    if (name.empty() || name.front() == '#')
        return {};
    if (!IsUtf8(line))
        return Malformed("not UTF-8 text");

    GangLine parsed{GangLine::Kind::Item, {}, {}};
    GangItem& item = parsed.Item;
    item.Name = std::string(name);
    // Reads the next field as a number with "." as its decimal point. It writes into `into` only
    // on success and returns the problem text, or an empty string.
    const auto size = [&rest](std::string_view what, float& into) -> std::string {
        const std::string_view text = TakeField(rest);
        if (text.empty())
            return std::string(what) + " is missing";
        const std::optional<float> value = TextToFloat(text, ".");
        if (!value)
            return std::string(what) + " is not a number";
        into = *value;
        return {};
    };
    if (std::string problem = size("height", item.Height); !problem.empty())
        return Malformed(std::move(problem));
    if (std::string problem = size("width", item.Width); !problem.empty())
        return Malformed(std::move(problem));
    // The two sides are checked together, before the quantity is read.
    if (!IsPlausible(JobInput{.PieceHeight = item.Height, .PieceWidth = item.Width}))
        return Malformed("the size is not a job: " + ImplausibleJobText());

    const std::string_view quantity = TakeField(rest);
    if (quantity.empty())
        return Malformed("quantity is missing");
    const std::optional<std::uint64_t> pieces = ReadQuantity(quantity);
    if (!pieces)
        return Malformed("quantity is not " + PaperOptions.front().Wanted());
    item.Quantity = *pieces;

    // Fields after the quantity are optional only from the end: a missing MIN ends the line with
    // default allowances, but a MIN with no MAX is an error.
    const std::string_view least = TakeField(rest);
    if (least.empty())
        return parsed;
    const std::string_view most = TakeField(rest);
    if (most.empty())
        return Malformed("MAX is missing after MIN");
    const std::optional<Allowance> leastValue = ReadAllowance(least, false);
    if (!leastValue)
        return Malformed(AllowanceWanted("MIN", false));
    const std::optional<Allowance> mostValue = ReadAllowance(most, true);
    if (!mostValue)
        return Malformed(AllowanceWanted("MAX", true));
    item.Least = *leastValue;
    item.Most = *mostValue;
    // The range is checked only after both allowances are set, because RangeOf looks at the whole
    // item.
    if (!RangeOf(item))
        return Malformed("nothing lies between MIN and MAX");

    const std::string_view turn = TakeField(rest);
    if (turn.empty())
        return parsed;
    if (turn != "0" && turn != "1")
        return Malformed("TURN is not 1 (may turn) or 0 (upright)");
    item.MayTurn = turn == "1";

    const std::string_view colours = TakeField(rest);
    if (colours.empty())
        return parsed;
    item.Inks = ReadColours(colours);
    if (!item.Inks)
        return Malformed("COLOURS is not " + ColoursWanted());

    // The PDF path is taken as it stands. A tenth field is an error.
    item.Pdf = std::string(TakeField(rest));
    if (!TakeField(rest).empty())
        return Malformed("too many fields (at most 9)");
    return parsed;
}

// Errors are checked in this order: an overlong line, a malformed line, a repeated name, then too
// many items. So a repeated name is reported even when the list is full.
GangItems ReadGangItems(const LineReader::Source& source)
{
    GangItems read;
    LineReader reader(source);
    LineReader::Line line;
    std::set<std::string, std::less<>> names;
    while (reader.Next(line)) {
        const GangLine parsed = line.Overlong ? Malformed("the line is too long") : ParseGangLine(line.Text);
        std::string problem = parsed.Problem;
        if (parsed.What == GangLine::Kind::Item) {
            if (!names.insert(parsed.Item.Name).second)
                problem = "the name " + parsed.Item.Name + " is given twice";
            else if (read.Items.size() == MaxGangItems)
                problem = "more than " + std::to_string(MaxGangItems) + " items";
            else
                read.Items.push_back(parsed.Item);
        }
        if (!problem.empty()) {
            read.BadLine = line.Number;
            read.Problem = std::move(problem);
            // One bad line discards every item read so far.
            read.Items.clear();
            return read;
        }
    }
    return read;
}

}  // namespace tavrino
