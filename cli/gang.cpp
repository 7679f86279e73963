// The gang's plan as the command writes it, and the run that reads the items and plans them.
#include "cli/gang.h"

#include <algorithm>
#include <cstring>

#include "cli/costoptions.h"
#include "cli/formats.h"
#include "cli/gangimpose.h"
#include "cli/gangitems.h"
#include "cli/gangxjdf.h"
#include "cli/impose.h"
#include "cli/layoutjson.h"
#include "cli/output.h"
#include "engine/columns.h"
#include "engine/format.h"
#include "engine/gangxjdf.h"
#include "files/replacefile.h"
#include "files/samefile.h"
#include "files/regularfile.h"
#include "rows.h"

namespace tavrino {

namespace {

using Json = nlohmann::ordered_json;

// Front and back ink counts, written as "4/0".
std::string ColoursText(Colours inks)
{
    return std::to_string(inks.Front) + "/" + std::to_string(inks.Back);
}

std::string YenText(const std::optional<std::uint64_t>& yen)
{
    // An unpriced amount shows as NoPaperText.
    return yen ? IntegerText(*yen) : std::string(NoPaperText);
}

// "X×4 Y×4": the items a template holds, in the gang's order.
std::string CountsText(const GangForm& form, const std::vector<GangItem>& items)
{
    std::string text;
    // Counts is indexed like the items. Items not on this template are left out, and the others
    // are separated by one space.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (form.Counts[i] > 0)
            text.append(text.empty() ? "" : " ").append(items[i].Name).append("×").append(
                std::to_string(form.Counts[i]));
    return text;
}

// Where the plan stands against its bound.
std::string StandingText(const GangPlan& plan)
{
    // A proven plan says so. Otherwise the gap from the bound is shown, with a missing total taken
    // as 0; a total of 12000 and a bound of 11500 show a gap of 500.
    if (plan.Proven)
        return std::string(ProvenText);
    const std::string gap = IntegerText(plan.Cost.TotalYen.value_or(0) - plan.BoundYen);
    return FillText(GapPattern, {gap});
}

// "4/0: X Y  1/0: Z", where the items of different inks are planned apart.
std::string GroupsText(const GangOutput& gang)
{
    std::string text;
    for (const InkGroup& group : gang.Plan.Groups) {
        // Groups are separated by two spaces, each listing its items' names after its inks.
        text.append(text.empty() ? "" : "  ").append(ColoursText(group.Inks)).append(":");
        for (const std::size_t i : group.Items)
            text.append(" ").append(gang.Items[i].Name);
    }
    return text;
}

// "+500", "0", "-20".
std::string OversText(std::int64_t overs)
{
    // to_string already gives the minus, so only positive values get a sign added.
    std::string text = std::to_string(overs);
    if (overs > 0)
        text.insert(text.begin(), '+');
    return text;
}

std::string_view SheetName(const GangOutput& gang, const GangForm& form)
{
    // form.Sheet indexes the gang's sheets.
    return gang.Sheets[form.Sheet].Caption;
}

// Why the report cannot go where asked, or empty: over the items' file, an item's PDF or a
// template's PDF of this run.
std::string ReportProblem(const GangRequest& request, const std::vector<GangItem>& items, std::size_t forms)
{
    const std::string& path = request.XjdfReport;
    // When no report is asked for, there is nothing to check.
    if (path.empty())
        return {};
    // "-" is standard input, which has no file to collide with.
    if (request.Items != "-" && SameFile(path, request.Items))
        return path + " is the items' file";
    for (const GangItem& item : items)
        if (!item.Pdf.empty() && SameFile(path, item.Pdf))
            return path + " is the PDF of " + item.Name;
    // The templates' PDFs are numbered 1 to `forms`, as GangPdfPath names them. They are checked
    // only when request.Impose is set.
    for (std::size_t f = 1; !request.Impose.empty() && f <= forms; ++f)
        if (SameFile(path, GangPdfPath(request.Impose, f)))
            return path + " is written by --impose";
    return {};
}

}  // namespace

// The readable report: a heading with the plan's sheet when it has one, and the ink groups when
// there are several. Then a table of templates, a table of items with their overs, and a table
// setting the gang against printing each item alone. It ends with a line giving the bound and the
// saving.
void WriteGangTable(std::string& out, const GangOutput& gang)
{
    const GangPlan& plan = gang.Plan;
    out += "付け合わせ";
    if (plan.Sheet)
        out.append("  ").append(gang.Sheets[*plan.Sheet].Caption);
    out += '\n';
    if (plan.Groups.size() > 1)
        out.append("インキ別に刷る  ").append(GroupsText(gang)).append("\n");
    std::vector<std::vector<std::string>> forms{{"版", "用紙", "方式", "色", "通し", "版数", "合計", "面付け"}};
    // Templates are numbered from 1 in the table.
    for (std::size_t f = 0; f < plan.Forms.size(); ++f) {
        const GangForm& form = plan.Forms[f];
        forms.push_back({std::to_string(f + 1), std::string(SheetName(gang, form)), std::string(NameOf(form.Of).Text),
                         ColoursText(form.Inks), IntegerText(form.PressSheets), std::to_string(form.Cost.Plates),
                         YenText(PricedYen(form.Cost)), CountsText(form, gang.Items)});
    }
    AppendAligned(out, forms);
    out += '\n';
    std::vector<std::vector<std::string>> items{{"品目", "部数", "製作数", "過不足"}};
    for (std::size_t i = 0; i < gang.Items.size(); ++i) {
        const GangOutcome& o = plan.Items[i];
        items.push_back({gang.Items[i].Name, IntegerText(gang.Items[i].Quantity), IntegerText(o.Produced),
                         OversText(o.Overs)});
    }
    AppendAligned(out, items);
    out += '\n';
    // The saving is mentioned only when SavingYen gives one.
    const std::optional<std::uint64_t> saving = plan.SavingYen();
    AppendAligned(out, {{"", "版数", "通し", "合計"},
                        {"付け合わせ", std::to_string(plan.Plates), IntegerText(plan.PressSheets),
                         YenText(plan.Cost.TotalYen)},
                        {"単独", std::to_string(plan.Alone.Plates), IntegerText(plan.Alone.PressSheets),
                         YenText(plan.Alone.TotalYen)}});
    out.append("下限 ").append(IntegerText(plan.BoundYen)).append(" 円  ").append(StandingText(plan));
    if (saving)
        out.append("  単独より ").append(IntegerText(*saving)).append(" 円安い");
    out += '\n';
}

// The same plan as tab-separated lines: a "form" line per template with its items as name=count,
// and an "item" line per item with its overs as a plain signed number. One closing "plan" line
// carries the totals, proven or open, and the figures for printing alone.
void WriteGangTsv(std::string& out, const GangOutput& gang)
{
    const GangPlan& plan = gang.Plan;
    for (std::size_t f = 0; f < plan.Forms.size(); ++f) {
        const GangForm& form = plan.Forms[f];
        out.append("form\t").append(std::to_string(f + 1)).append("\t").append(SheetName(gang, form));
        out.append("\t").append(NameOf(form.Of).Key).append("\t").append(ColoursText(form.Inks));
        out.append("\t").append(IntegerText(form.PressSheets)).append("\t").append(std::to_string(form.Cost.Plates));
        out.append("\t").append(YenText(PricedYen(form.Cost)));
        for (std::size_t i = 0; i < gang.Items.size(); ++i)
            if (form.Counts[i] > 0)
                out.append("\t").append(gang.Items[i].Name).append("=").append(std::to_string(form.Counts[i]));
        out += '\n';
    }
    for (std::size_t i = 0; i < gang.Items.size(); ++i) {
        const GangOutcome& o = plan.Items[i];
        out.append("item\t").append(gang.Items[i].Name).append("\t").append(IntegerText(gang.Items[i].Quantity));
        out.append("\t").append(IntegerText(o.Produced)).append("\t").append(std::to_string(o.Overs)).append("\n");
    }
    // The plan line's fields are press sheets, plates, total and bound, then proven or open, then
    // plates, press sheets and total for printing each item alone.
    out.append("plan\t").append(IntegerText(plan.PressSheets)).append("\t").append(std::to_string(plan.Plates));
    out.append("\t").append(YenText(plan.Cost.TotalYen)).append("\t").append(IntegerText(plan.BoundYen));
    out.append("\t").append(plan.Proven ? "proven" : "open");
    out.append("\t").append(std::to_string(plan.Alone.Plates)).append("\t").append(IntegerText(plan.Alone.PressSheets));
    out.append("\t").append(YenText(plan.Alone.TotalYen)).append("\n");
}

// The plan as JSON: each template with its sheet, method, inks, press sheets, item counts, placed
// pieces and cuts. Then each item's outcome, the costs, the figures for printing alone, and the
// bound.
Json GangJson(const GangOutput& gang)
{
    const GangPlan& plan = gang.Plan;
    Json forms = Json::array();
    for (const GangForm& form : plan.Forms) {
        Json items = Json::array();
        for (std::size_t i = 0; i < gang.Items.size(); ++i)
            if (form.Counts[i] > 0)
                items.push_back({{"name", gang.Items[i].Name}, {"count", form.Counts[i]}});
        Json pieces = Json::array();
        for (const GangPiece& piece : form.Pieces) {
            // A piece is its item's name, with the rectangle's fields merged in and its
            // orientation added.
            Json object{{"item", gang.Items[piece.Item].Name}};
            object.update(RectJson(piece.Place));
            object["orientation"] = OrientationKey(piece.Turned);
            pieces.push_back(std::move(object));
        }
        forms.push_back({{"sheet", SheetName(gang, form)},
                         {"method", NameOf(form.Of).Key},
                         {"colours", ColoursText(form.Inks)},
                         {"press_sheets", form.PressSheets},
                         {"items", std::move(items)},
                         {"pieces", std::move(pieces)},
                         {"cuts", CutsJson(form.Cuts)}});
    }
    Json items = Json::array();
    for (std::size_t i = 0; i < gang.Items.size(); ++i)
        items.push_back({{"name", gang.Items[i].Name},
                         {"quantity", gang.Items[i].Quantity},
                         {"produced", plan.Items[i].Produced},
                         {"overs", plan.Items[i].Overs}});
    // The cost object comes from the same PartJson as a sheet row's, through a row that holds only
    // this cost.
    SheetRow row;
    row.Cost = &plan.Cost;
    Json cost = PartJson(CostPart, row);
    // The templates' methods, where they are not one.
    if (std::any_of(plan.Forms.begin(), plan.Forms.end(), [&](const GangForm& f) { return f.Of != plan.Cost.Of; }))
        cost["method"] = nullptr;
    // A missing total becomes JSON null rather than a number.
    const auto orNull = [](const std::optional<std::uint64_t>& v) { return v ? Json(*v) : Json(nullptr); };
    return {{"forms", std::move(forms)},
            {"items", std::move(items)},
            {"press_sheets", plan.PressSheets},
            {"plates", plan.Plates},
            {"cost", std::move(cost)},
            {"alone",
             {{"plates", plan.Alone.Plates},
              {"press_sheets", plan.Alone.PressSheets},
              {"total_yen", orNull(plan.Alone.TotalYen)}}},
            {"bound_yen", plan.BoundYen},
            {"proven", plan.Proven}};
}

std::string GangFaultText(const GangPlan& plan, const std::vector<GangItem>& items)
{
    // Faulty may lie outside the items for faults that name no item; the name is then empty.
    const std::string name = plan.Faulty < items.size() ? items[plan.Faulty].Name : std::string();
    switch (plan.Fault) {
        case GangFault::None:
            break;
        case GangFault::NoItems:
            return "no items to gang";
        case GangFault::EmptyRange:
            return "nothing lies between MIN and MAX of " + name;
        case GangFault::DoesNotFit:
            return name + " fits on no sheet of the choice";
        case GangFault::NoCost:
            return "no sheet of the choice has the shop's tariff; give --form-cost and --sheet-cost, or a shop's "
                   "file with Plate, Base, Run and Cutting";
        case GangFault::MethodColours:
            return "the method prints no colours of " + name;
        case GangFault::TooFewForms:
            return "no plan within --max-forms and --lot";
    }
    return {};
}

// Runs the --gang mode. It reads the whole items input, parses it, picks the sheets, plans the
// gang, checks where files would go and renders the report. It writes the files and only then
// prints. It returns 2 for unreadable input, bad input and refused paths, 1 when the plan has a
// fault, the code of WriteOrExplain when writing fails, and 0 otherwise.
int RunGang(const GangRequest& request, const LineReader::Source& input, std::FILE* out, std::FILE* err)
{
    // The whole file first: XJDF or lines of items, as its content says.
    std::string text;
    if (request.Items == "-") {
        // Standard input is read in 64 KiB chunks until the source gives nothing more.
        char chunk[65536];
        for (std::size_t got; (got = input(chunk, sizeof chunk)) > 0;)
            text.append(chunk, got);
    } else {
        int error = 0;
        // ReadRegularFile sets `error` to an errno value; when it stays 0, only the path is named.
        std::optional<std::string> file = ReadRegularFile(request.Items, error);
        if (!file) {
            std::fprintf(err, "tavrino-calc: --gang: cannot read %s%s%s\n", request.Items.c_str(),
                         error ? ": " : "", error ? std::strerror(error) : "");
            return 2;
        }
        text = std::move(*file);
    }
    const GangXjdf read = ReadGangFile(text);
    if (!read.Problem.empty()) {
        const std::string source = request.Items == "-" ? "standard input" : request.Items;
        // BadLine 0 means that the problem belongs to no single line.
        if (read.BadLine != 0)
            std::fprintf(err, "tavrino-calc: %s line %llu: %s\n", source.c_str(), read.BadLine, read.Problem.c_str());
        else
            std::fprintf(err, "tavrino-calc: %s: %s\n", source.c_str(), read.Problem.c_str());
        return 2;
    }
    // The XJDF's sheets where it gives some and --on names none of the list's.
    const GangSheets sheets = request.Options.On ? GangSheets{request.Sheets, request.Prices}
                                                 : SheetsOfGang(read.Sheets, request.Sheets, request.Prices);
    const GangPlan plan = PlanGang(read.Items, request.Options, sheets.Sheets, sheets.Prices);
    // A planning fault is reported in words and ends the run with 1, before any path is checked.
    if (plan.Fault != GangFault::None) {
        std::fprintf(err, "tavrino-calc: %s\n", GangFaultText(plan, read.Items).c_str());
        return 1;
    }
    // Checked after planning, because the template count is needed to know the paths of the
    // --impose PDFs.
    if (const std::string problem = ReportProblem(request, read.Items, plan.Forms.size()); !problem.empty()) {
        std::fprintf(err, "tavrino-calc: --xjdf-report: %s\n", problem.c_str());
        return 2;
    }
    if (!request.Impose.empty()) {
        // The PDFs' paths are checked against the count of templates, the items' file and the
        // items.
        const std::string problem = GangPdfProblem(request.Impose, plan.Forms.size(), request.Items, read.Items);
        if (!problem.empty()) {
            std::fprintf(err, "tavrino-calc: %s\n", problem.c_str());
            return 2;
        }
    }
    const GangOutput gang{read.Items, plan, sheets.Sheets};
    std::string shown;
    // ordered_json keeps keys in insertion order. The replace handler puts U+FFFD for invalid
    // UTF-8 in strings instead of throwing.
    if (request.Format == "json")
        shown = GangJson(gang).dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    else if (request.Format == "tsv")
        WriteGangTsv(shown, gang);
    else
        WriteGangTable(shown, gang);
    // The files before anything is printed: a file that cannot be written leaves the plan unsaid.
    const int written = WriteOrExplain(
        [&] {
            // The XJDF report is written before the PDFs.
            if (!request.XjdfReport.empty())
                ReplaceFile(request.XjdfReport, GangXjdfText(read.Items, sheets.Sheets, plan), NewFile::Shared);
            if (!request.Impose.empty()) {
                const std::string lines =
                    WriteGangPdfs(request.Impose, read.Items, plan, sheets.Sheets, request.Options.Settings,
                                  request.ColourBar);
                // The lines naming the PDFs join only the table output, so JSON and TSV keep their
                // own shape.
                if (request.Format != "json" && request.Format != "tsv")
                    shown += lines;
            }
            return std::string();
        },
        out, err);
    if (written != 0)
        return written;
    // Printed only after every file has been written, then flushed.
    WriteOutput(out, shown);
    FlushOutput(out);
    return 0;
}

}  // namespace tavrino
