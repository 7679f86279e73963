// tavrino-calc: the work window's figures for one job, or for a job per line of standard input.
#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include <unistd.h>

#include <CLI/CLI.hpp>

#include "cli/batch.h"
#include "cli/cutfiles.h"
#include "cli/formats.h"
#include "cli/gang.h"
#include "cli/impose.h"
#include "cli/jobline.h"
#include "cli/output.h"
#include "cli/paperoptions.h"
#include "cli/sheethelp.h"
#include "cmake/identity.h"
#include "files/profilefile.h"
#include "files/shopfile.h"
#include "files/texttofloat.h"
#include "files/samefile.h"
#include "pdf/imposedpdf.h"

namespace {

using namespace tavrino;

// What the command line asks for.
struct Request {
    JobInput Job;  // the settings, and the sizes of a single job
    // The first format of the table is the default, and the only one --impose and the cut files
    // accept.
    std::string FormatName = std::string(OutputFormats.front().Name);
    OutputOptions Options;
    bool Batch = false;
    std::string HeightText;
    std::string WidthText;
    Catalogue Custom;                     // --sheet, in the order given
    std::string ShopPath;                 // --shop, else the shop's file where it exists
    bool Standard = false;                // --standard: the standard five whatever the shop's file holds
    // Read into only when some paper option is given; Run copies it into Options.Paper only then.
    PaperRequest Paper;                   // filled by the paper options
    // CheckTogether and CheckGang use it to tell which paper options came and which came first.
    std::vector<std::string> PaperGiven;  // their names, as given
    // Set by either weight option; --quantity needs it.
    bool WeightGiven = false;
    std::string ImposeInput;  // --impose, with --output and --on
    std::string ImposeOutput;
    std::string ImposeOn;
    bool ColourBar = false;  // --colour-bar
    CutPaths Cuts;  // --cut-data, --jdf, --xjdf, --die
    std::optional<Colours> ColoursGiven;  // --colours
    std::optional<Method> Way;            // --method; none: the cheapest
    std::optional<Colours> SpecialInks;   // --special-inks
    bool Prove = false;                   // --prove: --any without a time limit
    // Kept apart from Way because a method may be read as no method (the cheapest), which Way
    // alone cannot tell from --method not given.
    bool MethodGiven = false;
    std::string GangItems;  // --gang, with its own options
    std::string XjdfReport;  // --xjdf-report
    // The --gang numbers, each empty when its option is not given.
    std::optional<std::uint32_t> MaxForms;
    std::optional<std::uint64_t> Lot;
    std::optional<std::uint64_t> FormYen;
    std::optional<std::uint64_t> SheetYen;
    bool GuttersBetween = false;  // --gutters-between, else the shop's file's rule
};

// "--mixed", which asks for the kind beside the grid.
std::string FlagOf(Layouts kind)
{
    // Builds the name both for the flag and for the help text that mentions it, so the two always
    // match.
    return "--" + std::string(NameOf(kind).Key);
}

// "--gutter-height" for the setting "gutter_height".
std::string OptionOf(const Setting& setting)
{
    // Underscores become hyphens. TakenByImpose and TakenByGang build their names the same way, so
    // these must keep matching the options added here.
    std::string option = "--" + std::string(setting.Key);
    for (char& c : option)
        if (c == '_')
            c = '-';
    return option;
}

// Only validates; the text stays in HeightText and WidthText, and Run converts it.
const CLI::Validator SizeCheck(
    [](const std::string& text) { return TextToFloat(text, ".") ? std::string() : "not a number: " + text; }, "");

void AddSettings(CLI::App& app, Request& request)
{
    // The lambdas keep references to `setting` and to `request`, so both must outlive app.parse.
    for (const Setting& setting : JobSettings) {
        const std::string range = std::to_string(setting.Min) + ".." + std::to_string(setting.Max);
        app.add_option_function<std::string>(
               OptionOf(setting),
               [&request, &setting](const std::string& text) {
                   // CLI11 runs the check below before this callback, so ParseSetting has a value
                   // here.
                   request.Job.*setting.Member = *ParseSetting(text, setting);
               },
               std::string(setting.Name) + " in mm, " + range)
            ->check(CLI::Validator(
                [&setting](const std::string& text) {
                    return ParseSetting(text, setting) ? std::string() : SettingProblem(setting);
                },
                ""))
            ->type_name("N")
            ->default_str(std::to_string(setting.Default()));
    }
    app.add_flag("--gutters-between", request.GuttersBetween,
                 "count the gutters only between pieces, the outer ones laid into the trim margin, as the "
                 "shop's file's [Shop] Gutters=between does; by default each piece needs its gutter after "
                 "it, the last on a side too");
}

void AddOutputOptions(CLI::App& app, Request& request)
{
    // A std::set of the names for IsMember, which refuses any other --format.
    std::set<std::string> names;
    for (const OutputFormat& format : OutputFormats)
        names.emplace(format.Name);
    app.add_option("--format", request.FormatName, "table: aligned for reading; tsv and json for programs")
        ->check(CLI::IsMember(names))
        ->type_name("FORMAT")
        ->default_str(request.FormatName);
    app.add_flag(FlagOf(Layouts::Mixed), request.Options.Mixed, "also the best two-block layout (see below)");
    app.add_flag(FlagOf(Layouts::Optimal), request.Options.Optimal,
                 "also the best guillotine layout, proven (see below)");
    app.add_flag(FlagOf(Layouts::Any), request.Options.Any,
                 "also the best layout of any kind, cut with a die, searched for a fixed amount of work a job "
                 "(see below)");
    app.add_flag("--prove", request.Prove, "as --any, searched without a time limit");
    app.add_flag("--layout", request.Options.Layout, "with --format json: each sheet's geometry (see below)");
    app.add_flag("--net-usage", request.Options.NetUsage,
                 "also the pieces' own share of each sheet, gutters left out (see below)");
    app.add_flag("--job-fields", request.Options.JobFields,
                 "with --format tsv: each row starts with its job's fields, under a line of heads");
    app.footer(FlagOf(Layouts::Mixed) +
               ": one straight cut through the effective area, each part filled with a grid of\n"
               "its own, upright or turned. JSON: each sheet's \"mixed\" is null where no cut holds more\n"
               "than the grid, else {count, gain, direction, cut_at, blocks}: \"across_long\" cuts the\n"
               "long side at x = cut_at, \"across_short\" the short side at y = cut_at. tsv and table:\n"
               "one more column, that count, or the grid's where no cut helps.\n" +
               FlagOf(Layouts::Optimal) +
               ": the most pieces any layout of straight cuts from edge to edge can hold,\n"
               "found exhaustively; of those the one of fewest blocks (grids of one orientation), then\n"
               "fewest turned pieces. JSON: each sheet's \"optimal\" is {count, gain, bound, proven,\n"
               "blocks, cuts}: bound is the most any layout at all can hold, proven that count reaches\n"
               "it; blocks as in \"mixed\" (the grid's one where gain is 0); cuts [{order, x1, y1, x2,\n"
               "y2}] in the order a cutter makes them, each across the paper it divides, in --layout's\n"
               "coordinates. tsv and table: one more column, that count, after --mixed's.\n" +
               FlagOf(Layouts::Any) +
               ": the most pieces any layout at all can hold, cut with a die (抜き型): blocks may\n"
               "interlock around a centre one. Searched for a fixed amount of work a job after the\n"
               "guillotine layouts, " +
               std::to_string(WindowBudgetTime.count()) +
               " ms at most on a desktop core, the same layouts however busy the machine;\n"
               "--prove searches without a time limit. JSON: each sheet's \"any\" is {count,\n"
               "gain, bound, proven, pieces}: gain over --optimal's count, bound the most any layout\n"
               "can hold as far as was proven, proven that count reaches it, pieces [{x, y, width,\n"
               "height, orientation}] in --layout's coordinates. tsv and table: one more column, that\n"
               "count, after --optimal's.\n"
               "--layout: each sheet's \"layout\" in mm. x runs along the long side from its left edge,\n"
               "y along the short side from the gripper edge (y = 0: the long edge the press grips); a\n"
               "rectangle {x, y, width, height} has its width along x. It holds the sheet, margins,\n"
               "effective area, pieces, leftover strips, and miss_long and miss_short: the mm the\n"
               "effective side lacks for one more piece along it (null: no length would do). With\n"
               "--mixed or --optimal the blocks carry their pieces too.\n"
               "--net-usage: the pieces' area over the sheet's, in percent (usage counts the gutters\n"
               "between the pieces too). JSON: each sheet's \"net_usage\"; tsv and table: one more\n"
               "column after the ten figures, headed 正味使用率. The work window marks 最適 by it.\n" +
               std::string(PaperOptions.front().Name) +
               ": the paper each sheet needs for that many pieces: press sheets with spare, the\n"
               "parent sheets (全紙) they are cut from, their weight from --ream-weight or --basis-weight,\n"
               "and with --price-per-kg their cost. JSON: each sheet's \"paper\" (null where no piece fits)\n"
               "and the job's \"cheapest\" sheet index; tsv and table: four more columns. In --batch a\n"
               "line may give its own QUANTITY.\n" +
               SheetHelp());
}

void AddPaperOptions(CLI::App& app, Request& request)
{
    std::vector<CLI::Option*> weights;
    for (const PaperOption& option : PaperOptions) {
        CLI::Option* added = app.add_option_function<std::string>(
                                    std::string(option.Name),
                                    [&request, &option](const std::string& text) {
                                        // Each occurrence records its name in PaperGiven, in the
                                        // order given.
                                        option.Read(text, request.Paper);
                                        request.PaperGiven.emplace_back(option.Name);
                                    },
                                    std::string(option.Help))
                                 ->check(CLI::Validator(
                                     [&option](const std::string& text) {
                                         // A scratch request keeps the validation from touching
                                         // the real one.
                                         PaperRequest scratch;
                                         return option.Read(text, scratch) ? std::string() : "not " + option.Wanted();
                                     },
                                     ""))
                                 ->type_name(std::string(option.Type));
        // The ream weight and the basis weight options are collected so that they exclude each
        // other.
        if (option.Name == FieldOf(OrderNumber::ReamWeight).Option ||
            option.Name == FieldOf(OrderNumber::BasisWeight).Option)
            weights.push_back(added);
    }
    // Relies on both weight options being in PaperOptions, in that order of discovery.
    weights[0]->excludes(weights[1]);
    for (CLI::Option* weight : weights)
        weight->each([&request](const std::string&) { request.WeightGiven = true; });
}

void AddCostOptions(CLI::App& app, Request& request)
{
    app.add_option_function<std::string>(
           "--colours", [&request](const std::string& text) { request.ColoursGiven = ReadColours(text); },
           "with --quantity: what printing costs in these colours front and back, at the shop's tariff (see "
           "below)")
        ->check(CLI::Validator(
            [](const std::string& text) { return ReadColours(text) ? std::string() : "not " + ColoursWanted(); }, ""))
        ->type_name("F/B");
    app.add_option_function<std::string>(
           "--method",
           [&request](const std::string& text) {
               // ReadMethod may leave Way empty for the cheapest method, so MethodGiven records
               // the option itself.
               ReadMethod(text, request.Way);
               request.MethodGiven = true;
           },
           MethodHelp())
        ->check(CLI::Validator(
            [](const std::string& text) {
                std::optional<Method> way;
                return ReadMethod(text, way) ? std::string() : "not " + MethodWanted();
            },
            ""))
        ->type_name("METHOD");
    app.add_option_function<std::string>(
           "--special-inks", [&request](const std::string& text) { request.SpecialInks = ReadSpecialInks(text); },
           "with --colours: how many of the front and back colours are special inks (特色・金銀・蛍光), which "
           "the tariff's SpecialInkPercent surcharges")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return ReadSpecialInks(text) ? std::string() : "not " + SpecialInksWanted();
            },
            ""))
        ->type_name("F/B");
}

void AddSheets(CLI::App& app, Request& request)
{
    CLI::Option* sheets =
        app.add_option_function<std::vector<std::string>>(
               "--sheet",
               [&request](const std::vector<std::string>& texts) {
                   for (const std::string& text : texts)
                       request.Custom.push_back(*ReadSheetOption(text).Sheet);
               },
               "a press sheet of your own, in place of the catalogue (repeatable; see below)")
            ->check(CLI::Validator([](const std::string& text) { return ReadSheetOption(text).Problem; }, ""))
            ->type_name("CAPTION=LONGxSHORT[@PARENT/CUTS][:GRIPPER]")
            ->allow_extra_args(false);  // one value an occurrence: the sizes after it stay sizes
    CLI::Option* shop = app.add_option("--shop", request.ShopPath,
                                       "the shop's own press sheets from FILE, as the windows keep them (see below)")
                            ->type_name("FILE")
                            ->excludes(sheets);
    app.add_flag("--standard", request.Standard, "the standard five press sheets, whatever the shop's file holds")
        ->excludes(shop)
        ->excludes(sheets);
}

void AddJobSource(CLI::App& app, Request& request)
{
    CLI::Option* batchFlag =
        app.add_flag("--batch", request.Batch,
                     "jobs from standard input, one a line: HEIGHT WIDTH [HGUTTER WGUTTER TRIM BITE [QUANTITY]]");
    // The positional sizes; each tuple holds a pointer into `request`, and --batch excludes both.
    for (auto [name, text, description] : {std::tuple{"HEIGHT", &request.HeightText, "piece height (たて) in mm"},
                                           std::tuple{"WIDTH", &request.WidthText, "piece width (よこ) in mm"}})
        app.add_option(name, *text, description)->check(SizeCheck)->type_name("NUMBER")->excludes(batchFlag);
}

// Of the arguments left over, the unknown options alone where there are any: the sizes after
// an unknown option are left over only because of it.
std::string Unexpected(const CLI::App& app, const CLI::Error& error)
{
    std::vector<std::string> options;
    for (const std::string& arg : app.remaining())
        if (arg.size() > 1 && arg[0] == '-' && !TextToFloat(arg, "."))
            options.push_back(arg);
    // When all leftovers are options, or none are, CLI11's own message stands; otherwise a new
    // ExtrasError names only the options. Example: leftovers "--foo", "90", "55" give a message
    // naming --foo alone.
    if (options.empty() || options.size() == app.remaining().size())
        return error.what();
    return CLI::ExtrasError(options).what();
}

void AddImpose(CLI::App& app, Request& request)
{
    CLI::Option* impose =
        app.add_option("--impose", request.ImposeInput, "the customer's PDF to lay on a sheet (see below)")
            ->type_name("IN.pdf");
    app.add_option("--output", request.ImposeOutput, "with --impose: the imposed sheet's PDF")
        ->type_name("OUT.pdf")
        ->needs(impose);
    app.add_option("--on", request.ImposeOn,
                   "with --impose, the cut files and --gang: the sheet, its number in the list or its caption")
        ->type_name("SHEET");
    app.add_flag("--colour-bar", request.ColourBar,
                 "with --impose: a colour bar of each ink at 100 % and 50 % on the tail edge")
        ->needs(impose);
    // Needs --batch already added: BuildOptions calls AddJobSource before AddImpose, as it does
    // before AddCutFiles and AddGang.
    app.get_option("--batch")->excludes(impose);
    // Appends to the footer that AddOutputOptions set, so the order of the Add calls is the order
    // of the help.
    app.footer(app.get_footer() + "\n" +
               "--impose: the customer's PDF of one page (the front) or two (front and back), its\n"
               "TrimBox the job's size (HEIGHT WIDTH where given, within 0.1 mm, upright or turned), laid\n"
               "on the sheet --on in the layout --count (grid, mixed or optimal; default grid) and\n"
               "written to --output: a page for each side, the customer's page drawn once per piece,\n"
               "its bleed clipped halfway to its neighbours, with trim marks (トンボ) in registration\n"
               "colour and a triangle at the gripper edge. With --method turn or tumble one page, one\n"
               "plate: the layout of half the sheet (as the cost counts it) with the front page, its\n"
               "mirror across the sheet's middle with the back page, so that each back falls behind its\n"
               "front once the sheet is turned over left to right (turn) or head to foot (tumble).\n"
               "Each side has a slug in registration colour outside the pieces, the marks and the\n"
               "gripper margin: the job, the sheet, the side, the method, the file, the inks and the date\n"
               "(SOURCE_DATE_EPOCH's where set); --colour-bar adds 5 mm patches of each ink.\n"
               "Prints the sheet, the layout, the pieces and the sides where a mark had no room.");
}

void AddCutFiles(CLI::App& app, Request& request)
{
    // request.Cuts is indexed in step with CutFileKinds, one path for each kind.
    for (std::size_t k = 0; k < CutFileKinds.size(); ++k)
        app.add_option(std::string(CutFileKinds[k].Option), request.Cuts[k], std::string(CutFileKinds[k].Help))
            ->type_name(std::string(CutFileKinds[k].TypeName))
            ->excludes(app.get_option("--batch"));
    app.footer(app.get_footer() + "\n" +
               "--cut-data, --jdf, --xjdf, --die: the layout --count on the sheet --on, where --impose\n"
               "lays it (with --impose in the same run, the same pieces), in points from the sheet's\n"
               "lower left corner, the gripper edge at the bottom: a cut block for each piece named by\n"
               "its number in the drawing (a back on the plate of --method turn or tumble with B after\n"
               "it), and for the two-block and the best guillotine layout the cuts in the order they are\n"
               "made. --cut-data writes CIP3 PPF 3.0, which programmable guillotine cutters are preset\n"
               "from; --jdf a JDF 1.4 Cutting node and --xjdf XJDF 2.2, for cutters and workflows that\n"
               "take JDF; --die the die layout in CFF2 (mm), the one-up's trim as four cutting rules\n"
               "placed once a piece, for the die maker's CAD. Prints the sheet, the layout, the pieces,\n"
               "each file and the die's rule length (刃長).");
}

// A whole number from `least` to `most` into `into`, as an option's value.
template <typename Number>
CLI::Option* AddNumber(CLI::App& app, const std::string& name, std::optional<Number>& into, std::uint64_t least,
                       std::uint64_t most, const std::string& type, const std::string& help)
{
    // `read` is shared by the callback and the validator, so both apply the same rule: a leading
    // digit, which refuses a sign or a blank, the whole text used up, and the value within [least,
    // most]. Example: "--lot 0" fails because least is 1.
    const auto read = [least, most](const std::string& text) -> std::optional<Number> {
        std::uint64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // The tests of `text` come first in the condition, so an empty text is refused before its
        // first character is read.
        if (text.empty() || text[0] < '0' || text[0] > '9' || error != std::errc() || stop != end || value < least ||
            value > most)
            return std::nullopt;
        return static_cast<Number>(value);
    };
    return app.add_option_function<std::string>(name, [&into, read](const std::string& text) { into = read(text); },
                                                help)
        ->check(CLI::Validator(
            [read, least, most](const std::string& text) {
                return read(text) ? std::string()
                                  : "not a whole number from " + std::to_string(least) + " to " + std::to_string(most);
            },
            ""))
        ->type_name(type);
}

// The most a lot, and the most one plate set or one press sheet may cost, in yen.
constexpr std::uint64_t MaxLot = 1'000'000;
constexpr std::uint64_t MaxDirectYen = 1'000'000'000;

void AddGang(CLI::App& app, Request& request)
{
    CLI::Option* gang =
        app.add_option("--gang", request.GangItems,
                       "plan a gang run of the items in ITEMS (a file, or - for standard input) on shared press "
                       "sheets (see below)")
            ->type_name("ITEMS")
            ->excludes(app.get_option("--batch"));
    AddNumber(app, "--max-forms", request.MaxForms, 1, MaxGangItems, "K",
              "with --gang: at most K templates (plate sets); 1 is the one-plate gang")
        ->needs(gang);
    AddNumber(app, "--lot", request.Lot, 1, MaxLot, "N", "with --gang: each template's press sheets a multiple of N")
        ->needs(gang);
    // Kept so that --form-cost can also be made to need --sheet-cost once that option exists.
    CLI::Option* form = AddNumber(app, "--form-cost", request.FormYen, 0, MaxDirectYen, "YEN",
                                  "with --gang and --sheet-cost: what one more template (plate set) costs, in place "
                                  "of the tariff")
                            ->needs(gang);
    AddNumber(app, "--sheet-cost", request.SheetYen, 0, MaxDirectYen, "YEN",
              "with --gang and --form-cost: what one more press sheet costs, in place of the tariff")
        ->needs(gang)
        ->needs(form);
    // Added after --sheet-cost exists, so each of the two costs needs the other and --gang.
    form->needs(app.get_option("--sheet-cost"));
    app.footer(app.get_footer() + "\n" +
               "--gang: several items on shared press sheets (付け合わせ), one a line of ITEMS:\n"
               "NAME HEIGHT WIDTH QUANTITY [MIN MAX [TURN [COLOURS [PDF]]]], fields parted by blanks or\n"
               "tabs; MIN and MAX the least and the most to deliver, a count or a percentage of QUANTITY\n"
               "(0%, -5%, +10%; default 0% to +10%), * for no upper limit; TURN 1 (may turn, the default)\n"
               "or 0 (the grain holds it upright); COLOURS as --colours (default --colours, else 4/0);\n"
               "a # line a comment. Templates are guillotine layouts of several items on one sheet of the\n"
               "list (--count any: a one-size gang in the die-cut layout), their press sheets and choice\n"
               "by an integer programme (COIN-OR CBC) at the shop's tariff by --method, or at --form-cost\n"
               "and --sheet-cost: then a plan costs templates x form cost + press sheets x sheet cost.\n"
               "Items of different colours are planned apart. Without --on every sheet is tried and the\n"
               "cheapest plan given. Beside it: the bound no plan can beat, 最適（証明済み） where the plan\n"
               "reaches it, and each item printed alone. The search takes a fixed amount of work, the\n"
               "same plan however busy the machine; --prove searches to its end. A bad line: exit 2.\n"
               "ITEMS may be XJDF, known by its first character \"<\": each GangElement of its\n"
               "SheetOptimizingParams an item (GangElementID its name, OrderQuantity, MinQuantity and\n"
               "MaxQuantity as counts, PageDimension its width and height in points, RotationPolicy Exact\n"
               "upright, SeparationListFront and Back its colours), each ConvertingConfig's sheet size the\n"
               "sheets to try (the list's sheet of those sides, with its tariff, where it has one). A\n"
               "document with a DTD is refused; nothing is fetched.\n"
               "--xjdf-report: the plan as XJDF 2.2, valid against CIP4's schema: the items, a Layout per\n"
               "template (its press sheets, a Position per piece in points) and a SheetOptimizingReport:\n"
               "AreaUse the pieces' area over the sheets', VolumeUse the ordered pieces over those made,\n"
               "PrintedWaste the pieces beyond the orders over those made.\n"
               "--impose OUT.pdf with --gang: a PDF per template, OUT-1.pdf, OUT-2.pdf…, each item's PDF\n"
               "(its PDF field) where its pieces lie, with the marks and the slug of --impose; an item\n"
               "without one stays blank. Never over an input.");
    // Added after the footer, so its help line still shows in the option list.
    app.add_option("--xjdf-report", request.XjdfReport,
                   "with --gang: the plan as XJDF 2.2 with its SheetOptimizingReport (see below)")
        ->type_name("OUT.xjdf")
        ->needs(gang);
}

// The options, their checks and the help, filling `request` as they are parsed.
void BuildOptions(CLI::App& app, Request& request)
{
    app.set_version_flag("--version", std::string("tavrino-calc ") + ProgramVersion);
    // An ExtrasError gets the trimmed message of Unexpected; every failure ends with the hint to
    // run --help.
    app.failure_message([](const CLI::App* failed, const CLI::Error& error) {
        const std::string what =
            dynamic_cast<const CLI::ExtrasError*>(&error) ? Unexpected(*failed, error) : std::string(error.what());
        return "tavrino-calc: " + what + "\nRun 'tavrino-calc --help' for the options.\n";
    });
    // The order matters: later Add calls look up --batch by name and append to the footer the
    // earlier ones wrote.
    AddSettings(app, request);
    AddOutputOptions(app, request);
    AddPaperOptions(app, request);
    AddCostOptions(app, request);
    AddSheets(app, request);
    AddJobSource(app, request);
    AddImpose(app, request);
    AddCutFiles(app, request);
    AddGang(app, request);
}

// The press sheets of the run: --sheet's, else the shop's file's (--shop, or the windows' own
// where it exists) with their tariffs, else the standard five. A file with a wrong line is a
// usage error naming it.
ShopList SheetsOf(const Request& request)
{
    // --sheet wins over everything; its list comes with no prices and no error.
    if (!request.Custom.empty())
        return {request.Custom, {}, std::nullopt};
    if (request.Standard)
        return {SheetCatalogue, {}, std::nullopt};
    const std::filesystem::path path =
        request.ShopPath.empty() ? DefaultShopPath() : std::filesystem::path(request.ShopPath);
    // Only an explicitly named --shop file is checked for readability here; a problem in a file
    // ReadShopFile reads is reported from its Error below.
    if (!request.ShopPath.empty() && !ProfileFile(path).ReadText())
        throw CLI::ValidationError("--shop", "cannot read " + request.ShopPath);
    // The windows' own file is there but unreadable, or wrong: --standard is the way past it.
    const ShopList shop = ReadShopFile(path);
    if (shop.Error)
        throw CLI::ValidationError(path.string(), ShopErrorText(*shop.Error));
    // A file that lists no sheets falls back to the standard catalogue but keeps the file's gutter
    // rule.
    return shop.Sheets.empty() ? ShopList{SheetCatalogue, {}, std::nullopt, shop.Gutters} : shop;
}

// Each sheet whose gripper margin is under the run's bite takes the margin and no more: said on
// standard error, the figures following.
void SayBiteCaps(const JobInput& job, const Catalogue& sheets)
{
    // BiteOn gives the bite used on that sheet; a message is printed only when it is less than the
    // run's bite.
    for (const SheetSpec& sheet : sheets)
        if (BiteOn(sheet, job.GripperBite) < job.GripperBite)
            std::fprintf(stderr, "tavrino-calc: %s: the gripper bite is %d mm, the sheet's gripper margin (--bite %d)\n",
                         sheet.Caption.c_str(), BiteOn(sheet, job.GripperBite), job.GripperBite);
}

// read(2) rather than stdio, so that a pipe's lines are taken as they arrive. An error is not
// the end of the input: it throws std::system_error.
std::size_t ReadStandardInput(char* into, std::size_t room)
{
    for (;;) {
        // Retries on EINTR; any other error throws, and 0 is the end of input.
        const ssize_t got = read(STDIN_FILENO, into, room);
        if (got >= 0)
            return std::size_t(got);
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "cannot read the input");
    }
}

// The options --impose and the cut files read: the job's settings and size, the list of sheets,
// --count and --method, their own, and --format for their table. Any other would be ignored, and
// is refused.
bool TakenByImpose(const CLI::Option& option)
{
    // Built once, on the first call.
    static const std::set<std::string> taken = [] {
        std::set<std::string> names{"--impose", "--output", "--on", "--colour-bar", "--method", std::string(CountOption),
                                    "--format", "--sheet",  "--standard", "--shop",   "HEIGHT",
                                    "WIDTH"};
        for (const Setting& setting : JobSettings)
            names.insert(OptionOf(setting));
        for (const CutFileKind& kind : CutFileKinds)
            names.emplace(kind.Option);
        return names;
    }();
    // Matched by the option's name, which for the positionals is "HEIGHT" and "WIDTH".
    return taken.count(option.get_name()) > 0;
}

// What --impose and the cut files (`what`) take beside the job: no option they do not read, the
// table, a method that lays the sheet, the sheet --on in the list.
void CheckSheetLaid(const CLI::App& app, const Request& request, const std::string& what)
{
    // Any option given at least once that is not in the set is refused.
    for (const CLI::Option* option : app.get_options())
        if (option->count() > 0 && !TakenByImpose(*option))
            throw CLI::ValidationError(option->get_name(), "does not go with " + what);
    if (request.FormatName != OutputFormats.front().Name)
        throw CLI::ValidationError("--format", "with " + what + " " + std::string(OutputFormats.front().Name) + " only");
    // A sheet is laid with a definite method, so a --method read as none (the cheapest) is
    // refused.
    if (request.MethodGiven && !request.Way)
        throw CLI::ValidationError("--method", "with " + what + " one of " + MethodKeys(&AnyMethod));
    // Looks the sheet up in the list already read, which is why main sets Options.Sheets before
    // CheckTogether.
    const SheetFound on = FindSheet(request.Options.Sheets, request.ImposeOn);
    if (!on.Index)
        throw CLI::ValidationError("--on", on.Problem);
}

// --impose: its file, its sheet, the size both or neither, no option it does not read.
void CheckImpose(const CLI::App& app, const Request& request)
{
    // --output and --on are checked here rather than with needs(), so the message names both.
    if (request.ImposeOutput.empty() || request.ImposeOn.empty())
        throw CLI::RequiredError("--impose needs --output and --on", CLI::ExitCodes::RequiredError);
    if (request.HeightText.empty() != request.WidthText.empty())
        throw CLI::RequiredError("--impose takes HEIGHT and WIDTH both, or neither", CLI::ExitCodes::RequiredError);
    CheckSheetLaid(app, request, "--impose");
    // Refuses an output that is the input file itself, whatever its path looks like.
    if (SameFile(request.ImposeInput, request.ImposeOutput))
        throw CLI::ValidationError("--output", "is the PDF given to --impose; the sheet goes to a file of its own");
}

// The cut files: not over the input, not twice, somewhere they can be written; without --impose
// the sheet and the size given.
void CheckCutFiles(const CLI::App& app, const Request& request)
{
    // With --impose its own checks cover --on, the size and the options, so only the paths are
    // checked here.
    if (request.ImposeInput.empty()) {
        if (request.ImposeOn.empty())
            throw CLI::RequiredError("the cut files need --on", CLI::ExitCodes::RequiredError);
        if (request.HeightText.empty() || request.WidthText.empty())
            throw CLI::RequiredError("the cut files need HEIGHT and WIDTH, or --impose", CLI::ExitCodes::RequiredError);
        CheckSheetLaid(app, request, "the cut files");
    }
    // Gets the input and output PDFs too, so no cut file can be written over them.
    const std::string problem = CutPathsProblem(request.Cuts, request.ImposeInput, {request.ImposeOutput});
    if (!problem.empty())
        throw CLI::ValidationError(problem);
}

// The options --gang reads beside its own: the settings, the list, the sheet, the colours and the
// method, the paper but its quantity, the layout and the format.
bool TakenByGang(const CLI::Option& option)
{
    // Every paper option but --quantity is taken; gang items give their own quantities.
    static const std::set<std::string> taken = [] {
        std::set<std::string> names{"--gang",   "--max-forms", "--lot",     "--form-cost", "--sheet-cost",
                                    "--on",     "--colours",   "--method",  "--prove",     "--format",
                                    "--sheet",  "--standard",  "--shop",    "--gutters-between",
                                    "--impose", "--xjdf-report", "--colour-bar"};
        for (const Setting& setting : JobSettings)
            names.insert(OptionOf(setting));
        for (const PaperOption& paper : PaperOptions)
            if (paper.Name != PaperOptions.front().Name)
                names.emplace(paper.Name);
        return names;
    }();
    return taken.count(option.get_name()) > 0;
}

void CheckGang(const CLI::App& app, const Request& request)
{
    // Any option given at least once that is not in the set is refused.
    for (const CLI::Option* option : app.get_options())
        if (option->count() > 0 && !TakenByGang(*option))
            throw CLI::ValidationError(option->get_name(), "does not go with --gang");
    // Grid is allowed because it is the default of Count when --count is absent; Gang then runs
    // such a request as Optimal.
    if (request.Paper.Count != Layouts::Grid && request.Paper.Count != Layouts::Optimal &&
        request.Paper.Count != Layouts::Any)
        throw CLI::ValidationError(std::string(CountOption), "with --gang optimal (the default) or any");
    // Any paper option other than --count needs a weight, and the error names the first paper
    // option given.
    if (!request.PaperGiven.empty() && !request.WeightGiven &&
        std::any_of(request.PaperGiven.begin(), request.PaperGiven.end(),
                    [](const std::string& name) { return name != CountOption; }))
        throw CLI::ValidationError(request.PaperGiven.front(),
                                   "with --gang needs the paper's weight: --ream-weight or --basis-weight");
    if (request.MethodGiven || request.ColoursGiven) {
        // Without --colours the default inks of GangOptions are checked against the method.
        const std::string problem = MethodProblem({request.ColoursGiven.value_or(GangOptions{}.Inks), request.Way});
        if (!problem.empty())
            throw CLI::ValidationError("--method", problem + " (--colours)");
    }
    if (!request.ImposeOn.empty()) {
        // The sheet must be in the list, though --on is optional with --gang.
        const SheetFound on = FindSheet(request.Options.Sheets, request.ImposeOn);
        if (!on.Index)
            throw CLI::ValidationError("--on", on.Problem);
    }
}

// What the options cannot tell one by one.
void CheckTogether(const CLI::App& app, const Request& request)
{
    // Checked before the branches, so the limit holds for every kind of run.
    if (request.Custom.size() > MaxSheets)
        throw CLI::ValidationError("--sheet", "at most " + std::to_string(MaxSheets) + " sheets");
    if (!request.GangItems.empty()) {
        // A gang run has its own checks; the rest below are not for it.
        CheckGang(app, request);
        return;
    }
    // The cut files are checked first, then --impose; both return before the checks of a plain
    // run.
    if (AnyCutFile(request.Cuts))
        CheckCutFiles(app, request);
    if (!request.ImposeInput.empty()) {
        CheckImpose(app, request);
        return;
    }
    if (AnyCutFile(request.Cuts))
        return;
    // Past this point neither --impose nor any cut file is given, so --on has nothing to name.
    if (!request.ImposeOn.empty())
        throw CLI::ValidationError("--on", "goes with --impose or the cut files");
    if (!request.Batch && (request.HeightText.empty() || request.WidthText.empty()))
        throw CLI::RequiredError("HEIGHT and WIDTH are required, or --batch", CLI::ExitCodes::RequiredError);
    // FindOutputFormat meets a name IsMember accepted, so it returns a format.
    if (request.Options.Layout && !FindOutputFormat(request.FormatName)->WritesLayout)
        throw CLI::ValidationError("--layout", "written in JSON only; add --format json");
    if (request.Options.JobFields && request.FormatName != "tsv")
        throw CLI::ValidationError("--job-fields", "written in TSV only; add --format tsv");
    // --quantity is the first of PaperOptions.
    const std::string_view quantity = PaperOptions.front().Name;
    const bool quantityGiven =
        std::find(request.PaperGiven.begin(), request.PaperGiven.end(), quantity) != request.PaperGiven.end();
    if (!request.PaperGiven.empty() && !quantityGiven)
        throw CLI::ValidationError(request.PaperGiven.front(), "goes with --quantity");
    if (quantityGiven && !request.WeightGiven)
        throw CLI::ValidationError("--quantity", "needs the paper's weight: --ream-weight or --basis-weight");
    // --impose has already returned above, so here only --colours makes --method meaningful.
    if (request.MethodGiven && !request.ColoursGiven)
        throw CLI::ValidationError("--method", "goes with --colours or --impose");
    if (request.ColoursGiven && !quantityGiven)
        throw CLI::ValidationError("--colours", "goes with --quantity");
    if (request.SpecialInks && !request.ColoursGiven)
        throw CLI::ValidationError("--special-inks", "goes with --colours");
    if (request.SpecialInks) {
        // The check above makes ColoursGiven hold a value whenever SpecialInks does.
        const std::string problem = SpecialInksProblem({*request.ColoursGiven, request.Way, *request.SpecialInks});
        if (!problem.empty())
            throw CLI::ValidationError("--special-inks", problem);
    }
    if (request.ColoursGiven) {
        const std::string problem = MethodProblem({*request.ColoursGiven, request.Way});
        if (!problem.empty())
            throw CLI::ValidationError("--method", problem + " (--colours)");
    }
}

// Gang items come from the ITEMS path, with --on's sheet index only when --on is given, --count
// any or else the optimal layout, and a lot of 1 by default.
int Gang(const Request& request)
{
    GangRequest gang{request.GangItems,  {},  request.Options.Sheets, request.Options.Prices, request.FormatName,
                     request.XjdfReport, request.ImposeInput, request.ColourBar};
    GangOptions& options = gang.Options;
    options.Settings = request.Job;
    if (!request.ImposeOn.empty())
        options.On = FindSheet(request.Options.Sheets, request.ImposeOn).Index;
    options.Inks = request.ColoursGiven.value_or(options.Inks);
    options.Way = request.Way;
    options.Paper = request.Paper.Order;
    options.Kind = request.Paper.Count == Layouts::Any ? Layouts::Any : Layouts::Optimal;
    options.MaxForms = request.MaxForms;
    options.Lot = request.Lot.value_or(1);
    options.FormYen = request.FormYen;
    options.SheetYen = request.SheetYen;
    options.Prove = request.Prove;
    return RunGang(gang, ReadStandardInput, stdout, stderr);
}

int Impose(const Request& request)
{
    ImposeRequest impose{request.ImposeInput,    request.ImposeOutput, 0,
                         request.Paper.Count,    request.Job,          !request.HeightText.empty(),
                         request.Options.Sheets, request.Way,          request.Cuts,
                         request.ColourBar};
    // CheckSheetLaid already found this sheet, so Index holds a value.
    impose.Sheet = *FindSheet(impose.Sheets, request.ImposeOn).Index;
    return RunImpose(impose, stdout, stderr);
}

// Exit status 0, or 1 where a job was not one or a batch line was malformed. Throws
// std::system_error where the input cannot be read or the output written.
int Run(Request request)
{
    // The order of modes: gang, then the common options, then --impose, the cut files, --batch,
    // and a single job last.
    if (!request.GangItems.empty())
        return Gang(request);
    // Paper is set only when a paper option was given, which leaves it empty otherwise.
    if (!request.PaperGiven.empty())
        request.Options.Paper = request.Paper;
    if (request.ColoursGiven)
        request.Options.Cost = CostRequest{*request.ColoursGiven, request.Way, request.SpecialInks.value_or(Colours{})};
    // --prove turns on --any and removes its budget, so the search runs to its end.
    if (request.Prove) {
        request.Options.Any = true;
        request.Options.Budget = std::nullopt;
    }
    // --format took a name of the table.
    const OutputFormat& format = *FindOutputFormat(request.FormatName);
    // The size, where given: HEIGHT and WIDTH come both or neither.
    if (!request.HeightText.empty()) {
        // SizeCheck has accepted both texts, and CheckTogether has ensured they come together, so
        // both parse.
        request.Job.PieceHeight = *TextToFloat(request.HeightText, ".");
        request.Job.PieceWidth = *TextToFloat(request.WidthText, ".");
    }
    if (!request.ImposeInput.empty())
        return Impose(request);
    if (AnyCutFile(request.Cuts)) {
        const Catalogue& sheets = request.Options.Sheets;
        return RunCutFiles(request.Cuts, request.Job, sheets, *FindSheet(sheets, request.ImposeOn).Index,
                           request.Paper.Count, request.Way, stdout, stderr);
    }
    // Any nonzero count from RunBatch becomes exit status 1.
    if (request.Batch)
        return RunBatch(ReadStandardInput, request.Job, format, request.Options, stdout, stderr) == 0 ? 0 : 1;

    std::string text;
    // The report is built in memory and written whole; the reason for an implausible job is
    // printed after it, on standard error.
    const bool plausible = ReportWriter(format, text, request.Options).Job(request.Job);
    WriteOutput(stdout, text);
    FlushOutput(stdout);
    if (!plausible) {
        std::fprintf(stderr, "tavrino-calc: not a job: %s\n", ImplausibleReason().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app(std::string(ProgramName) +
                     ": how many pieces of HEIGHT x WIDTH mm fit on each press sheet of the list in use "
                     "(the work window's figures)",
                 "tavrino-calc");
    Request request;
    BuildOptions(app, request);
    try {
        int status = 0;
        try {
            // After parsing comes the list of sheets, then the gutter rule, the checks, the bite
            // messages and the run; the checks need the list, so it is read first.
            app.parse(argc, argv);
            // The list first, read once: the checks of --impose look a sheet up in it.
            ShopList shop = SheetsOf(request);
            request.Options.Sheets = std::move(shop.Sheets);
            request.Options.Prices = std::move(shop.Prices);
            // --gutters-between overrides the shop's file's rule; otherwise the file's rule holds.
            request.Job.Gutters = request.GuttersBetween ? GutterRule::Between : shop.Gutters;
            CheckTogether(app, request);
            SayBiteCaps(request.Job, request.Options.Sheets);
            // `request` is moved into Run, so it is not used after this.
            status = Run(std::move(request));
        } catch (const CLI::ParseError& error) {
            // The help and the version, written as all other output is.
            std::ostringstream out;
            // Help and version exit with 0 and are written to standard output; any other parse or
            // check failure gives status 2.
            status = app.exit(error, out) == 0 ? 0 : 2;
            WriteOutput(stdout, out.str());
        }
        // Flushed after both paths, so a write failure here reaches the system_error handler too.
        FlushOutput(stdout);
        return status;
    } catch (const std::system_error& error) {
        // A reader that has gone needs no message, as with the other tools of the system.
        if (error.code() != std::errc::broken_pipe)
            std::fprintf(stderr, "tavrino-calc: %s\n", error.what());
        // Every system_error, a broken pipe included, ends with WriteFailureExit; only the message
        // is left out for a broken pipe.
        return WriteFailureExit;
    }
}
