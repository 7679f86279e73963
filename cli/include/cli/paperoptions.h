// The command's paper options: how each is read, what it sets and what it wants.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/paper.h"

namespace tavrino {

// The paper asked for: the order (its quantity the default of a batch line's own) and the count.
struct PaperRequest {
    PaperOrder Order;
    Layouts Count = Layouts::Grid;
};

struct PaperOption {
    std::string_view Name;  // "--quantity"
    std::string_view Type;  // in the help: "N"
    std::string_view Help;
    // Sets the value in `request`; false for text that is not such a value.
    bool (*Read)(std::string_view text, PaperRequest& request);
    // What the value must be, for the message: "a whole number of pieces from 1 to 1000000000".
    std::string (*Wanted)();
};

// The option that names the layout the paper is counted on, which --impose lays too.
inline constexpr std::string_view CountOption = "--count";

// --quantity first: the others go with it.
extern const std::array<PaperOption, 8> PaperOptions;

// A batch line's own quantity, as --quantity reads it.
std::optional<std::uint64_t> ReadQuantity(std::string_view text);

}  // namespace tavrino
