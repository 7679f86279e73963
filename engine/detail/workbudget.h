// How much more a search may do, in steps of its own work: counted, never timed, so that one
// input gives one answer however fast or busy the machine is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tavrino {

class WorkBudget {
public:
    // No limit: the search runs to its end.
    WorkBudget() = default;
    explicit WorkBudget(std::optional<std::uint64_t> steps) : left_(steps) {}

    bool Limited() const { return left_.has_value(); }
    // Nothing is left: the search gives what it has.
    bool Spent() const { return left_ && *left_ == 0; }
    // What is left, where there is a limit.
    std::optional<std::uint64_t> Left() const { return left_; }

    // Takes `steps`; false where fewer were left, and then nothing is left.
    bool Spend(std::uint64_t steps)
    {
        if (!left_)
            return true;
        const bool enough = steps <= *left_;
        *left_ = enough ? *left_ - steps : 0;
        return enough;
    }

    // An even share of what is left among `ways` parts of the work, taken from this; what the
    // part does not use comes back by Return.
    WorkBudget Share(std::size_t ways)
    {
        if (!left_ || ways == 0)
            return *this;
        const std::uint64_t share = *left_ / ways;
        *left_ -= share;
        return WorkBudget(share);
    }
    void Return(const WorkBudget& share)
    {
        if (left_ && share.left_)
            *left_ += *share.left_;
    }

private:
    std::optional<std::uint64_t> left_;
};

}  // namespace tavrino
