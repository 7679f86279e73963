#include "engine/job.h"

namespace tavrino {

bool IsPlausible(const JobInput& job) {
    // The area in extended precision; all three comparisons strict.
    return job.PieceHeight > MinPieceSide && job.PieceWidth > MinPieceSide &&
           static_cast<long double>(job.PieceHeight) * job.PieceWidth > MinPieceArea;
}

}  // namespace tavrino
