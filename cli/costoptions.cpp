/*
 * Reads the cost options from their text and words their help and their problems. Colours and
 * special inks share one "F/B" reader, and methods are matched by key against PrintingMethods,
 * with CheapestKey meaning none. The problem functions return an empty string when the request is
 * fine.
 */
#include "cli/costoptions.h"

#include "engine/format.h"
#include "engine/paper.h"

#include <vector>

namespace tavrino {

namespace {

std::optional<std::uint32_t> ReadCount(std::string_view text)
{
    // Only a single digit is accepted: "10", "" and "+4" give nothing, so a side is never above 9
    // before the MaxColours check.
    if (text.size() != 1 || text[0] < '0' || text[0] > '9')
        return std::nullopt;
    return std::uint32_t(text[0] - '0');
}

// "F/B", each a digit up to MaxColours.
std::optional<Colours> ReadSides(std::string_view text)
{
    // Only the first slash splits. In "4/0/1" the back is "0/1", which ReadCount refuses.
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const std::optional<std::uint32_t> front = ReadCount(text.substr(0, slash));
    const std::optional<std::uint32_t> back = ReadCount(text.substr(slash + 1));
    if (!front || !back || *front > MaxColours || *back > MaxColours)
        return std::nullopt;
    return Colours{*front, *back};
}

}  // namespace

std::optional<Colours> ReadColours(std::string_view text)
{
    const std::optional<Colours> colours = ReadSides(text);
    // Special inks pass only the range check. They are held against the colours later, by
    // SpecialInksProblem.
    return colours && ColoursAllowed(*colours) ? colours : std::nullopt;
}

std::optional<Colours> ReadSpecialInks(std::string_view text)
{
    return ReadSides(text);
}

std::string SpecialInksWanted()
{
    return "FRONT/BACK special inks: each 0 to " + std::to_string(MaxColours);
}

std::string SpecialInksProblem(const CostRequest& request)
{
    // Fine when neither side has more special inks than colours. With --colours 4/1 and special
    // inks 1/2, the back fails.
    if (request.Special.Front <= request.Of.Front && request.Special.Back <= request.Of.Back)
        return {};
    return "more special inks than colours on a side (--colours " + std::to_string(request.Of.Front) + "/" +
           std::to_string(request.Of.Back) + ")";
}

std::string ColoursWanted()
{
    return "FRONT/BACK colours: the front 1 to " + std::to_string(MaxColours) + ", the back 0 to " +
           std::to_string(MaxColours);
}

bool ReadMethod(std::string_view text, std::optional<Method>& way)
{
    // CheapestKey empties `way`. An unknown key returns false and leaves `way` as it was.
    if (text == CheapestKey) {
        way.reset();
        return true;
    }
    for (const PrintingMethod& method : PrintingMethods) {
        if (text == method.Key) {
            way = method.Of;
            return true;
        }
    }
    return false;
}

std::string MethodKeys(bool (*which)(Method), std::string_view last)
{
    std::vector<std::string_view> keys;
    for (const PrintingMethod& method : PrintingMethods)
        if (which(method.Of))
            keys.push_back(method.Key);
    if (!last.empty())
        keys.push_back(last);
    std::string text;
    for (std::size_t k = 0; k < keys.size(); ++k)
        text.append(k == 0 ? "" : k + 1 == keys.size() ? " or " : ", ").append(keys[k]);
    return text;
}

std::string MethodHelp()
{
    return "with --colours: " + MethodKeys(&AnyMethod, CheapestKey) +
           " (default); with --impose: " + MethodKeys(&LaysHalves) + " lays fronts and backs on one plate";
}

std::string MethodWanted()
{
    std::string keys;
    for (const PrintingMethod& method : PrintingMethods)
        keys.append(method.Key).append(", ");
    return keys + "or " + std::string(CheapestKey);
}

std::string MethodProblem(const CostRequest& request)
{
    if (!request.Way)
        return {};
    // With no method chosen there is nothing to check; otherwise the method's colour fault decides
    // the message.
    const std::string method(NameOf(*request.Way).Key);
    switch (FaultOf(*request.Way, request.Of)) {
        case ColoursFault::None:
            break;
        case ColoursFault::BackGiven:
            return method + " prints no back colours";
        case ColoursFault::BackMissing:
            return method + " needs back colours";
    }
    return {};
}

}  // namespace tavrino
