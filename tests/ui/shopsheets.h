// Twelve press sheets a shop may keep, the most the windows take: four-digit sides, long
// captions, sheets small and large.
#pragma once

#include "engine/imposition.h"

inline const tavrino::Catalogue ShopSheets{
    {"四六判全判", 1091, 788, {0, 1}}, {"菊全", 939, 636, {1, 1}},
    {"B判半裁", 765, 542, {3, 2}},     {"特大ロール断裁品", 2000, 2000},
    {"A判半裁", 625, 440, {2, 2}},     {"名刺台紙", 300, 200},
    {"4/6判４裁", 544, 392, {0, 4}},   {"菊判半裁（自社）", 636, 469, {1, 2}},
    {"A全", 880, 625, {2, 1}},         {"小", 100, 80},
    {"B全", 1085, 765, {3, 1}},        {"Ａ判４裁", 438, 311, {2, 4}},
};
