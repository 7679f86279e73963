// The steps of the fit: lengths in whole micrometres, and the count and the rest along one axis.
#pragma once

#include <cstdint>

#include "engine/job.h"

namespace tavrino {

// Lengths in whole micrometres: the unit every count is made in, exact for any size typed
// with up to three decimals.
using Micrometres = std::int64_t;
inline constexpr Micrometres MicrometresPerMm = 1000;

// A piece length with the gutter after it, the piece rounded to the nearest micrometre; 0 for
// a piece that counts nothing (not above zero, NaN, or a step not above zero).
Micrometres StepMicrometres(float piece, std::int32_t gutter);

// How many steps fit in a length: the largest n with n × step <= length; none for a step of 0.
unsigned CountSteps(Micrometres length, Micrometres step);

// The length an axis gives the count: the axis itself where every piece needs its gutter after
// it, one gutter longer where gutters lie only between pieces (n pieces take n × step − gutter).
Micrometres CountingLength(std::int32_t axisLength, std::int32_t gutter, GutterRule rule);

// Pieces along one axis under the rule: by default each piece needs its gutter after it, the
// last one too.
unsigned CountAlong(std::int32_t axisLength, float piece, std::int32_t gutter,
                    GutterRule rule = GutterRule::AfterEach);

// Length left along an axis holding `count` pieces with the gutters between them.
float RestAlong(std::int32_t axisLength, float piece, std::int32_t gutter, unsigned count);

}  // namespace tavrino
