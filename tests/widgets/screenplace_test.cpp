// Where the launcher opens on the screens of the day, and centring.
#include "widgets/screenplace.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace tavrino::test {
namespace {

// The launcher's size and buttons.
const WindowParts Launcher{{142, 80}, {{0, 0, 73, 45}, {72, 0, 69, 45}, {0, 44, 141, 37}}};
// The place used when the saved one is out of reach; when it too is off every screen, the window
// is centred in CentreArea instead, as the small-screen cases show.
constexpr QPoint Default{550, 36};
// 64-bit, so that IntMax + 1 and IntMin - 1 in the cases below do not overflow.
constexpr std::int64_t IntMax = std::numeric_limits<int>::max();
constexpr std::int64_t IntMin = std::numeric_limits<int>::min();

// The screens' rectangles, the area to centre in, the saved top-left corner and the place
// expected.
struct PlaceCase {
    const char* Name;
    QList<QRect> Screens;
    QRect CentreArea;
    SavedCorner Saved;
    QPoint Expected;
};

const QList<QRect> TwoSideBySide{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
const QList<QRect> LeftOfPrimary{{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}};
const QList<QRect> Small{{0, 0, 400, 300}};

// Edge cases trace the rule. On the second screen, 0 to 1024 high, the top buttons are 45 rows
// high: at y 979 they end at row 1023 and are whole, so the place stands; at 980 they are a row
// short, so Default. At x -72 the right-hand button, 72 to 140 across, covers columns 0 to 68
// whole; at -73 it is a column short. On the small screen Default is off too, so the window is
// centred: (400 - 142) / 2 = 129 and (300 - 80) / 2 = 110; below a 24-row panel, 24 + (276 - 80) /
// 2 = 122.
const std::array<PlaceCase, 20> PlaceCases{{
    {"on the first screen", TwoSideBySide, {0, 0, 1920, 1040}, {100, 200}, {100, 200}},
    {"on the second screen", TwoSideBySide, {0, 0, 1920, 1040}, {2500, 900}, {2500, 900}},
    {"across both", TwoSideBySide, {0, 0, 1920, 1040}, {1850, 10}, {1850, 10}},
    {"below the shorter second screen", TwoSideBySide, {0, 0, 1920, 1040}, {2500, 1024}, Default},
    {"one pixel row on the shorter second screen", TwoSideBySide, {0, 0, 1920, 1040}, {2500, 1023}, Default},
    {"the top buttons whole at the foot of the second screen",
     TwoSideBySide,
     {0, 0, 1920, 1040},
     {2500, 979},
     {2500, 979}},
    {"the top buttons a row short of whole there", TwoSideBySide, {0, 0, 1920, 1040}, {2500, 980}, Default},
    {"right of both", TwoSideBySide, {0, 0, 1920, 1040}, {3200, 10}, Default},
    {"one pixel at the right of the second screen", TwoSideBySide, {0, 0, 1920, 1040}, {3199, 10}, Default},
    {"one pixel at the top left corner", TwoSideBySide, {0, 0, 1920, 1040}, {-141, -79}, Default},
    {"the right-hand button whole at the left edge", TwoSideBySide, {0, 0, 1920, 1040}, {-72, 100}, {-72, 100}},
    {"a column short of it", TwoSideBySide, {0, 0, 1920, 1040}, {-73, 100}, Default},
    {"the title bar above the screen", TwoSideBySide, {0, 0, 1920, 1040}, {100, -1}, Default},
    {"on a screen left of the primary", LeftOfPrimary, {0, 0, 1920, 1080}, {-1000, 100}, {-1000, 100}},
    {"left of every screen", LeftOfPrimary, {0, 0, 1920, 1080}, {-1422, 100}, Default},
    {"at the largest integer", TwoSideBySide, {0, 0, 1920, 1040}, {IntMax, 36}, Default},
    {"at the smallest integer", TwoSideBySide, {0, 0, 1920, 1040}, {IntMin, IntMin}, Default},
    {"beyond the integers", TwoSideBySide, {0, 0, 1920, 1040}, {IntMax + 1, IntMin - 1}, Default},
    {"off a small screen, the default off it too", Small, {0, 0, 400, 300}, {5000, 5000}, {129, 110}},
    {"centred in the area left by a panel", Small, {0, 24, 400, 276}, {-500, 0}, {129, 122}},
}};

TEST(VisiblePlace, KeepsAPlaceWithinReachElseTheDefaultElseTheCentre)
{
    for (const PlaceCase& c : PlaceCases) {
        EXPECT_EQ(VisiblePlace(c.Saved, Launcher, Default, c.Screens, c.CentreArea), c.Expected) << c.Name;
    }
}

// The offset is half the spare room in each direction. For example, 800 - 395 = 405 gives 202 and
// 600 - 131 = 469 gives 234. At (1920, 24), 1920 + 1138 / 2 = 2489 and 24 + 920 / 2 = 484. A
// window larger than the area gets a negative offset: -42 / 2 = -21 and -20 / 2 = -10.
TEST(CentredIn, SplitsTheSpareRoomEvenlyDroppingAnOddPixel)
{
    struct Case {
        QRect Area;
        QSize Size;
        QPoint Expected;
    };
    for (const Case& c : std::array<Case, 3>{{
             {{0, 0, 800, 600}, {395, 131}, {202, 234}},
             {{1920, 24, 1280, 1000}, {142, 80}, {2489, 484}},
             {{0, 0, 100, 60}, {142, 80}, {-21, -10}},
         }}) {
        EXPECT_EQ(CentredIn(c.Area, c.Size), c.Expected);
    }
}

}  // namespace
}  // namespace tavrino::test
