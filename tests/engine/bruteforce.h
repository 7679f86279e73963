// The most pieces of one footprint any layout of a small area holds, by trying every one.
//
// A packing pushed left and down has every piece's corner and far edges at normal lengths, so the
// area splits into cells between consecutive normal lengths each way and a piece covers whole
// cells. Cells are taken in order, x first, then y: the first one free is either a piece's corner,
// upright or turned, or stays empty, for in a packing every piece's corner cell comes before any
// other cell it covers. Exponential: for areas of a few dozen cells a side and twenty or so pieces.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "detail/bound.h"
#include "detail/guillotine.h"

namespace tavrino::test {

class BruteForce {
public:
    BruteForce(PlanSides area, Footprint piece)
        : piece_(piece),
          xs_(NormalLengths(area.Width, piece)),
          ys_(NormalLengths(area.Height, piece)),
          free_((xs_.size() - 1) * (ys_.size() - 1), 1)
    {
        for (std::size_t i = 0; i + 1 < xs_.size(); ++i)
            for (std::size_t j = 0; j + 1 < ys_.size(); ++j)
                freeArea_ += CellArea(i, j);
    }

    unsigned Most()
    {
        if (piece_.Height > 0 && piece_.Width > 0 && xs_.size() > 1 && ys_.size() > 1)
            Search(0, 0);
        return best_;
    }

private:
    std::size_t Rows() const { return ys_.size() - 1; }
    Micrometres CellArea(std::size_t i, std::size_t j) const { return (xs_[i + 1] - xs_[i]) * (ys_[j + 1] - ys_[j]); }
    // The cells past a length from the cell `from` on, along one side.
    static std::size_t End(const std::vector<Micrometres>& lengths, std::size_t from, Micrometres length)
    {
        return static_cast<std::size_t>(std::lower_bound(lengths.begin(), lengths.end(), lengths[from] + length) -
                                        lengths.begin());
    }

    // Marks the cells [i, i2) × [j, j2) as `value`.
    void Mark(std::size_t i, std::size_t i2, std::size_t j, std::size_t j2, char value)
    {
        for (std::size_t a = i; a < i2; ++a)
            for (std::size_t b = j; b < j2; ++b)
                free_[a * Rows() + b] = value;
    }

    bool AllFree(std::size_t i, std::size_t i2, std::size_t j, std::size_t j2) const
    {
        for (std::size_t a = i; a < i2; ++a)
            for (std::size_t b = j; b < j2; ++b)
                if (!free_[a * Rows() + b])
                    return false;
        return true;
    }

    void Search(std::size_t cell, unsigned placed)
    {
        while (cell < free_.size() && !free_[cell])
            ++cell;
        if (placed + static_cast<unsigned>(freeArea_ / (piece_.Height * piece_.Width)) <= best_)
            return;
        if (cell == free_.size()) {
            best_ = placed;
            return;
        }
        const std::size_t i = cell / Rows();
        const std::size_t j = cell % Rows();
        const Micrometres sides[2][2] = {{piece_.Width, piece_.Height}, {piece_.Height, piece_.Width}};
        for (const auto& [along, across] : sides) {
            if (xs_[i] + along > xs_.back() || ys_[j] + across > ys_.back())
                continue;
            const std::size_t i2 = End(xs_, i, along);
            const std::size_t j2 = End(ys_, j, across);
            if (!AllFree(i, i2, j, j2))
                continue;
            Micrometres covered = 0;
            for (std::size_t a = i; a < i2; ++a)
                for (std::size_t b = j; b < j2; ++b)
                    covered += CellArea(a, b);
            Mark(i, i2, j, j2, 0);
            freeArea_ -= covered;
            Search(cell + 1, placed + 1);
            freeArea_ += covered;
            Mark(i, i2, j, j2, 1);
            if (piece_.Height == piece_.Width)
                break;
        }
        free_[cell] = 0;
        freeArea_ -= CellArea(i, j);
        Search(cell + 1, placed);
        freeArea_ += CellArea(i, j);
        free_[cell] = 1;
    }

    Footprint piece_;
    std::vector<Micrometres> xs_, ys_;  // the normal lengths within each side
    std::vector<char> free_;            // [i × rows + j]
    Micrometres freeArea_ = 0;
    unsigned best_ = 0;
};

inline unsigned BruteForceMostPieces(PlanSides area, Footprint piece)
{
    return BruteForce(area, piece).Most();
}

}  // namespace tavrino::test
