// Plans of a varied set of gangs checked from outside the planner: every piece inside the area
// its method lays on the press sheet, no two pieces closer than the gutters, each template's
// counts its pieces, every item produced within its range, the limits kept, the bound below the
// cost.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gang.h"
#include "engine/halves.h"
#include "engine/report.h"

namespace tavrino {
namespace {

// Millimetres as whole micrometres, where every comparison is exact.
std::int64_t Um(double mm)
{
    // Rounding each millimetre value to whole micrometres makes float sizes like 40.5 exact
    // integers. The boxes can then be compared with no tolerance.
    return std::llround(mm * 1000);
}

struct Box {
    std::int64_t X0, Y0, X1, Y1;
};

// Each far edge is rounded from the sum, so a piece's box and its neighbour's meet at the same
// integer where their sums agree.
Box BoxOf(const Rect& r)
{
    return {Um(r.X), Um(r.Y), Um(r.X + r.Width), Um(r.Y + r.Height)};
}

bool Inside(const Box& piece, const Box& area)
{
    // Edges that touch still count as inside.
    return piece.X0 >= area.X0 && piece.Y0 >= area.Y0 && piece.X1 <= area.X1 && piece.Y1 <= area.Y1;
}

// Apart by at least the gutters: side by side along x or along y.
bool Apart(const Box& a, const Box& b, std::int64_t gutterX, std::int64_t gutterY)
{
    // One separating side is enough, and a gap of exactly the gutter counts as apart.
    return a.X1 + gutterX <= b.X0 || b.X1 + gutterX <= a.X0 || a.Y1 + gutterY <= b.Y0 || b.Y1 + gutterY <= a.Y0;
}

// Checks a plan only through the items, options and sheets it was made from. It recomputes the
// printable area of each form, the pieces' sizes and spacing, the counts, what each item is
// produced, and the cost against the bound.
void CheckPlan(const std::vector<GangItem>& items, const GangOptions& options, const Catalogue& sheets,
               const GangPlan& plan, const std::string& name)
{
    SCOPED_TRACE(name);
    ASSERT_EQ(plan.Fault, GangFault::None);
    ASSERT_FALSE(plan.Forms.empty());
    if (options.MaxForms) {
        EXPECT_LE(plan.Forms.size(), *options.MaxForms);
    }
    std::vector<std::uint64_t> produced(items.size(), 0);
    for (const GangForm& form : plan.Forms) {
        const SheetSpec& sheet = sheets[form.Sheet];
        // When the options pin a sheet, every form must use it.
        EXPECT_TRUE(!options.On || *options.On == form.Sheet);
        // Each run is a whole number of lots.
        EXPECT_EQ(form.PressSheets % options.Lot, 0u);
        EXPECT_GT(form.PressSheets, 0u);
        // The job takes the first item's size only so that EvaluateSheet has a piece to figure
        // with. The area found is then used for the pieces of every item.
        JobInput job = options.Settings;
        job.PieceHeight = items.front().Height;
        job.PieceWidth = items.front().Width;
        const SheetFigures figures = EvaluateSheet(job, sheet);
        const Rect front = FrontHalfOf(job, sheet, figures, form.Of);
        std::vector<Box> areas{BoxOf(front)};
        // Methods that lay halves have a second area behind the front one, and a piece may lie in
        // either.
        if (LaysHalves(form.Of))
            areas.push_back(BoxOf(BehindOf(front, sheet, form.Of)));
        std::vector<std::uint32_t> counts(items.size(), 0);
        for (std::size_t a = 0; a < form.Pieces.size(); ++a) {
            const GangPiece& piece = form.Pieces[a];
            const GangItem& item = items[piece.Item];
            ++counts[piece.Item];
            // A form carries one ink setting, so each of its pieces has the item's own inks, or
            // the options' when the item has none.
            EXPECT_EQ(form.Inks, item.Inks.value_or(options.Inks));
            // The piece's own size, lying as it says.
            EXPECT_EQ(piece.Place.Width, piece.Turned ? item.Height : item.Width);
            EXPECT_EQ(piece.Place.Height, piece.Turned ? item.Width : item.Height);
            if (!item.MayTurn) {
                EXPECT_FALSE(piece.Turned) << item.Name;
            }
            const Box box = BoxOf(piece.Place);
            EXPECT_TRUE(Inside(box, areas[0]) || (areas.size() > 1 && Inside(box, areas[1])))
                << item.Name << " at " << piece.Place.X << ", " << piece.Place.Y;
            for (std::size_t b = 0; b < a; ++b) {
                const GangPiece& other = form.Pieces[b];
                // A turned piece has its height along x, so its gap along x is the height gutter.
                // Each pair is held to the smaller of the two pieces' gaps, in micrometres since
                // gutters are whole millimetres.
                const std::int64_t gx = 1000 * (piece.Turned ? job.HeightGutter : job.WidthGutter);
                const std::int64_t gy = 1000 * (piece.Turned ? job.WidthGutter : job.HeightGutter);
                const std::int64_t ox = 1000 * (other.Turned ? job.HeightGutter : job.WidthGutter);
                const std::int64_t oy = 1000 * (other.Turned ? job.WidthGutter : job.HeightGutter);
                EXPECT_TRUE(Apart(box, BoxOf(other.Place), std::min(gx, ox), std::min(gy, oy)))
                    << items[piece.Item].Name << " and " << items[other.Item].Name;
            }
        }
        EXPECT_EQ(counts, form.Counts);
        for (std::size_t i = 0; i < items.size(); ++i)
            produced[i] += std::uint64_t{counts[i]} * form.PressSheets;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A plan without a fault implies every item has a range, so the range can be read without
        // a check.
        const DeliveryRange range = *RangeOf(items[i]);
        EXPECT_GE(produced[i], range.Least) << items[i].Name;
        if (range.Most) {
            EXPECT_LE(produced[i], *range.Most) << items[i].Name;
        }
        EXPECT_EQ(plan.Items[i].Produced, produced[i]);
        // Overs are signed: a range that allows less than the quantity can leave a negative count.
        EXPECT_EQ(plan.Items[i].Overs, static_cast<std::int64_t>(produced[i]) - static_cast<std::int64_t>(items[i].Quantity));
    }
    ASSERT_TRUE(plan.Cost.TotalYen);
    EXPECT_LE(plan.BoundYen, *plan.Cost.TotalYen);
    // Proven holds exactly when the lower bound reaches the plan's cost.
    EXPECT_EQ(plan.Proven, plan.BoundYen == *plan.Cost.TotalYen);
}

GangItem Item(std::string name, float height, float width, std::uint64_t quantity, bool mayTurn = true,
              std::optional<Colours> inks = std::nullopt)
{
    GangItem item;
    item.Name = std::move(name);
    item.Height = height;
    item.Width = width;
    item.Quantity = quantity;
    item.MayTurn = mayTurn;
    item.Inks = inks;
    return item;
}

TEST(PlanGang, EveryPlanOfAVariedSetLiesOnItsSheetAndMakesWhatIsAsked)
{
    // One tariff for each standard sheet, here with a charge for cutting.
    const Tariffs tariffs(SheetCatalogue.size(), Tariff{2400, 6500, 820, 2000});
    // Two sheets, so the case that uses them gives two empty tariffs and is priced by the options'
    // yen amounts.
    const Catalogue large{{"大判", 2000, 1400, {}, 12}, {"菊全", 939, 636, {1, 1}, 10}};
    struct Case {
        std::string Name;
        std::vector<GangItem> Items;
        GangOptions Options;
        const Catalogue& Sheets;
        Tariffs Prices;
    };
    GangOptions direct;
    direct.FormYen = 20000;
    direct.SheetYen = 12;
    GangOptions gutters = direct;
    gutters.Settings.HeightGutter = 3;
    gutters.Settings.WidthGutter = 5;
    // Gutters of 3 along the height and 5 along the width, and a gripper bite of 4.
    gutters.Settings.GripperBite = 4;
    GangOptions between = gutters;
    between.Settings.Gutters = GutterRule::Between;
    GangOptions turn = gutters;
    turn.Inks = {4, 4};
    turn.Way = Method::Turn;
    GangOptions tumble = direct;
    tumble.Inks = {2, 2};
    tumble.Way = Method::Tumble;
    GangOptions oneForm = direct;
    oneForm.MaxForms = 1;
    GangOptions lots = direct;
    lots.Lot = 500;
    // No yen amounts are given, so these options are priced by the tariffs alone.
    GangOptions tariff;
    GangOptions sheetwise;
    sheetwise.Inks = {4, 1};
    sheetwise.Way = Method::Sheetwise;
    GangOptions small = gutters;
    small.Budget = 200'000;
    // Layouts::Any on sheet 0 only.
    GangOptions any = direct;
    any.Kind = Layouts::Any;
    any.On = 0;
    GangItem ranged = Item("R", 100, 148, 3000);
    // Down to 5 % less than 3,000, and up to 3,100 pieces.
    ranged.Least = {Allowance::Kind::Percent, -500};
    ranged.Most = {Allowance::Kind::Count, 3100};
    GangItem open = Item("O", 91, 55, 2000);
    // No upper limit, so RangeOf gives no Most for this item and the check against it is skipped.
    open.Most = {Allowance::Kind::Unlimited, 0};
    const std::vector<GangItem> cards{Item("C1", 55, 91, 2000),   Item("C2", 55, 91, 3000),
                                      Item("C3", 55, 91, 500),    Item("C4", 55, 91, 12000),
                                      Item("C5", 55, 91, 800)};
    const std::vector<GangItem> mixed{Item("A4", 297, 210, 5000), Item("A5", 210, 148, 8000),
                                      Item("PC", 100, 148, 20000, false), Item("BC", 55, 91, 3000)};
    const std::vector<Case> cases{
        {"three sizes on every standard sheet", {mixed[0], mixed[1], mixed[3]}, direct, SheetCatalogue, tariffs},
        {"gutters, bite and an upright item", mixed, gutters, SheetCatalogue, tariffs},
        {"gutters only between pieces", mixed, between, SheetCatalogue, tariffs},
        {"work and turn", {mixed[1], mixed[2]}, turn, SheetCatalogue, tariffs},
        {"work and tumble", {mixed[1], mixed[3]}, tumble, SheetCatalogue, tariffs},
        {"one plate for five cards", cards, oneForm, large, {std::nullopt, std::nullopt}},
        {"lots of 500", {mixed[1], mixed[3], ranged}, lots, SheetCatalogue, tariffs},
        {"two inks at the tariff", {Item("K", 91, 55, 4000, true, Colours{1, 0}), mixed[1], open}, tariff,
         SheetCatalogue, tariffs},
        {"sheetwise at the tariff", {mixed[0], mixed[2]}, sheetwise, SheetCatalogue, tariffs},
        {"a small budget", mixed, small, SheetCatalogue, tariffs},
        {"one size by a die", {cards[0], cards[1], cards[3]}, any, SheetCatalogue, tariffs},
    };
    for (const Case& c : cases)
        CheckPlan(c.Items, c.Options, c.Sheets, PlanGang(c.Items, c.Options, c.Sheets, c.Prices), c.Name);
}

}  // namespace
}  // namespace tavrino
