// The command's cost options: the colours and the method, how they are read and what they want;
// and the cost columns of the table and the TSV.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/cost.h"

namespace tavrino {

// The cost asked for: the colours, the method (none for the cheapest that prints them), and
// of the colours those in special inks.
struct CostRequest {
    Colours Of;
    std::optional<Method> Way;
    Colours Special{};
};

// "F/B", each 0 to MaxColours, the front at least 1; none for anything else.
std::optional<Colours> ReadColours(std::string_view text);
std::string ColoursWanted();

// --special-inks: "F/B", each 0 to MaxColours; none for anything else.
std::optional<Colours> ReadSpecialInks(std::string_view text);
std::string SpecialInksWanted();

// What is wrong with the special inks for the colours, in the command's words; empty where each
// side has no more of them than colours.
std::string SpecialInksProblem(const CostRequest& request);

// A method's key, or "cheapest" (no method); false for anything else.
inline constexpr std::string_view CheapestKey = "cheapest";
bool ReadMethod(std::string_view text, std::optional<Method>& way);
std::string MethodWanted();

// The keys of the methods `which` takes, in the order of Method, and `last` where given after
// them: "one-sided, sheetwise, turn or tumble".
std::string MethodKeys(bool (*which)(Method), std::string_view last = {});
constexpr bool AnyMethod(Method)
{
    return true;
}

// --method's help: the keys with --colours, and those that lay halves with --impose.
std::string MethodHelp();

// What is wrong with the method for the colours, in the command's words; empty where it prints them.
std::string MethodProblem(const CostRequest& request);

}  // namespace tavrino
