#include "slug.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "documentinfo.h"

namespace tavrino {

namespace {

// The slug's size, in points; the rest in millimetres.
constexpr double SlugSize = 7;
constexpr double EdgeGap = 2;    // from the tail edge of the paper
constexpr double SideGap = 5;    // from its left and right edges
constexpr double Clearance = 1;  // around every piece, mark and strip of the grippers
constexpr double Patch = 5;      // a colour bar patch's side
// Each ink's patches: solid and half tone.
constexpr std::array<double, 2> PatchTints{1, 0.5};

// The process inks: cyan, magenta, yellow and black, DeviceCMYK's components.
constexpr std::size_t ProcessInks = 4;

const PdfColour Registration{"/Registration", {1}};

Rect Grown(const Rect& r, double by)
{
    return {r.X - by, r.Y - by, r.Width + 2 * by, r.Height + 2 * by};
}

bool Overlap(const Rect& a, const Rect& b)
{
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

// What nothing else may touch: the pieces, the marks, the triangle and the grippers' strips,
// each with the clearance around it.
std::vector<Rect> Obstacles(const ImposedSide& side, const std::vector<Rect>& grippers)
{
    const double clear = PointsOf(Clearance);
    std::vector<Rect> out;
    for (const PiecePlacement& p : side.Pieces)
        out.push_back(Grown(p.Clip, clear));
    const double half = MarkWidth / 2;
    for (const MarkLine& m : side.Marks)
        out.push_back(Grown({std::min(m.X1, m.X2), std::min(m.Y1, m.Y2), std::abs(m.X2 - m.X1), std::abs(m.Y2 - m.Y1)},
                            clear + half));
    if (side.Triangle) {
        const auto& t = *side.Triangle;
        const double x0 = std::min({t[0], t[2], t[4]}), y0 = std::min({t[1], t[3], t[5]});
        out.push_back(Grown({x0, y0, std::max({t[0], t[2], t[4]}) - x0, std::max({t[1], t[3], t[5]}) - y0}, clear));
    }
    for (const Rect& g : grippers)
        out.push_back(Grown(g, clear));
    return out;
}

// The highest place, then the leftmost, for a `w` × `h` box whose top is one of `tops`, within
// the paper's side gaps, touching no obstacle.
std::optional<Rect> Room(double w, double h, std::vector<double> tops, const std::vector<Rect>& obstacles,
                         double sheetWidth)
{
    const double left = PointsOf(SideGap), right = sheetWidth - PointsOf(SideGap);
    std::vector<double> lefts{left, right - w};
    for (const Rect& o : obstacles)
        lefts.push_back(o.X + o.Width);
    std::sort(lefts.begin(), lefts.end());
    std::sort(tops.rbegin(), tops.rend());
    for (double top : tops)
        for (double x : lefts) {
            if (x < left || x + w > right || top - h < 0)
                continue;
            const Rect box{x, top - h, w, h};
            if (std::none_of(obstacles.begin(), obstacles.end(), [&box](const Rect& o) { return Overlap(box, o); }))
                return box;
        }
    return std::nullopt;
}

std::string InkNames(const SideInks& inks)
{
    std::string names = inks.Process ? "CMYK" : "";
    for (const std::string& spot : inks.Spots)
        names += (names.empty() ? "" : ", ") + spot;
    return names.empty() ? "インキなし" : names;
}

// Each ink's colour at full strength: the process inks by their components, the spots by their
// colour spaces.
std::vector<PdfColour> InkColours(const SideInks& inks)
{
    std::vector<PdfColour> out;
    if (inks.Process)
        for (std::size_t i = 0; i < ProcessInks; ++i) {
            std::vector<double> c(ProcessInks, 0);
            c[i] = 1;
            out.push_back({"/DeviceCMYK", c});
        }
    for (std::size_t i = 0; i < inks.Spots.size(); ++i)
        out.push_back({"/Spot" + std::to_string(i + 1), {1}});
    return out;
}

}  // namespace

std::string SlugLine(const SheetLabel& label, std::string_view side, const SideInks& inks)
{
    return label.Title + " / " + std::string(side) + " / " + std::string(NameOf(label.Way).Text) + " / " + label.File +
           " / " + InkNames(inks) + " / " + Today();
}

SideSlug SlugOfSide(const ImposedSide& side, const std::vector<Rect>& grippers, const SheetLabel& label,
                    std::string_view sideName, const SideInks& inks, const JapaneseFont& font)
{
    SideSlug out{sideName, TextDrawing(font), inks.Spots};
    std::vector<Rect> obstacles = Obstacles(side, grippers);
    // The tail edge: the paper's, or where its grippers' strip begins for a sheet gripped there.
    double tail = side.Height - PointsOf(EdgeGap);
    for (const Rect& g : grippers)
        if (g.Y > 0)
            tail = std::min(tail, g.Y - PointsOf(Clearance));

    // Where a box may stand: its top at the tail edge, else just below an obstacle.
    std::vector<double> tops{tail};
    for (const Rect& o : obstacles)
        if (o.Y < tail)
            tops.push_back(o.Y);

    // The colour bar: a row along the tail edge, else where it finds room, else a column.
    const std::vector<PdfColour> colours = InkColours(inks);
    if (label.ColourBar && !colours.empty()) {
        const double patch = PointsOf(Patch);
        const double length = patch * static_cast<double>(colours.size() * PatchTints.size());
        std::optional<Rect> bar = Room(length, patch, tops, obstacles, side.Width);
        const bool row = bar.has_value();
        if (!row)
            bar = Room(patch, length, tops, obstacles, side.Width);
        out.NoRoomForBar = !bar;
        if (bar) {
            double at = 0;
            for (const PdfColour& c : colours)
                for (double tint : PatchTints) {
                    PdfColour patchColour = c;
                    for (double& v : patchColour.Components)
                        v *= tint;
                    // A column runs from its top down, as a row runs from its left.
                    if (row)
                        out.Drawing.Fill(bar->X + at, bar->Y, patch, patch, patchColour);
                    else
                        out.Drawing.Fill(bar->X, bar->Y + bar->Height - at - patch, patch, patch, patchColour);
                    at += patch;
                }
            obstacles.push_back(Grown(*bar, PointsOf(Clearance)));
            tops.push_back(bar->Y - PointsOf(Clearance));
        }
    }

    const std::string line = SlugLine(label, sideName, inks);
    const double descent = font.Descent(SlugSize);
    // Along the tail edge or where it finds room, else reading upward beside the pieces.
    const double length = font.Width(line, SlugSize), depth = font.Ascent(SlugSize) + descent;
    if (const std::optional<Rect> box = Room(length, depth, tops, obstacles, side.Width))
        out.Drawing.Text(line, box->X, box->Y + descent, SlugSize, Registration);
    else if (const std::optional<Rect> up = Room(depth, length, tops, obstacles, side.Width))
        out.Drawing.TextUp(line, up->X + font.Ascent(SlugSize), up->Y, SlugSize, Registration);
    else
        out.NoRoomForSlug = true;
    return out;
}

}  // namespace tavrino
