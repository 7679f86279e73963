#include "cli/costoptions.h"

#include "engine/format.h"
#include "engine/paper.h"

namespace tavrino {

namespace {

std::optional<std::uint32_t> ReadCount(std::string_view text)
{
    if (text.size() != 1 || text[0] < '0' || text[0] > '9')
        return std::nullopt;
    return std::uint32_t(text[0] - '0');
}

}  // namespace

std::optional<Colours> ReadColours(std::string_view text)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const std::optional<std::uint32_t> front = ReadCount(text.substr(0, slash));
    const std::optional<std::uint32_t> back = ReadCount(text.substr(slash + 1));
    if (!front || !back || !ColoursAllowed({*front, *back}))
        return std::nullopt;
    return Colours{*front, *back};
}

std::string ColoursWanted()
{
    return "FRONT/BACK colours: the front 1 to " + std::to_string(MaxColours) + ", the back 0 to " +
           std::to_string(MaxColours);
}

bool ReadMethod(std::string_view text, std::optional<Method>& way)
{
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
