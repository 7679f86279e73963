// INTERIM stand-in, replaced by the real bounds at merge.
#pragma once
#include "detail/bound.h"
#include "detail/deadline.h"
namespace tavrino {
unsigned LineBound(Micrometres x, Micrometres y, Footprint piece);
struct LpOutcome {
    unsigned Bound = 0;
    bool Complete = false;
};
LpOutcome PackingLpBound(Micrometres x, Micrometres y, Footprint piece, unsigned target, Deadline deadline);
}  // namespace tavrino
