// INTERIM stand-in.
#include "detail/anybound.h"
#include <climits>
namespace tavrino {
unsigned LineBound(Micrometres x, Micrometres y, Footprint piece)
{
    return PieceBound(x, y, piece);
}
LpOutcome PackingLpBound(Micrometres, Micrometres, Footprint, unsigned, Deadline)
{
    return {UINT_MAX, false};
}
}  // namespace tavrino
