// JSON: one object a line per job, each sheet's texts as numbers under their keys, and on
// request its layouts.
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/formats.h"
#include "cli/layoutjson.h"

namespace tavrino {
namespace {

using Json = nlohmann::ordered_json;

// An engine text as a JSON number: integral texts as integers, the others as doubles, so the
// number prints as the text did ("91.57", "618", "1.235E4" as 12350.0).
Json JsonNumber(std::string_view text)
{
    const char* const first = text.data();
    const char* const last = first + text.size();
    std::int64_t integer = 0;
    if (const auto r = std::from_chars(first, last, integer); r.ec == std::errc() && r.ptr == last)
        return integer;
    double real = 0;
    if (const auto r = std::from_chars(first, last, real); r.ec == std::errc() && r.ptr == last)
        return real;
    throw std::logic_error("engine text is not a number: " + std::string(text));
}

Json JobJson(const JobInput& job)
{
    Json object{{"height", JsonNumber(SizeText(job.PieceHeight))}, {"width", JsonNumber(SizeText(job.PieceWidth))}};
    for (const Setting& setting : JobSettings)
        object[std::string(setting.Key)] = job.*setting.Member;
    return object;
}

// null where the sheet holds no piece.
Json PaperJson(const std::optional<PaperFigures>& paper, const PaperSource& source)
{
    if (!paper)
        return nullptr;
    return {{"pieces", paper->Pieces},
            {"net", paper->Net},
            {"spare", paper->Spare},
            {"press_sheets", paper->PressSheets},
            {"parent", source.Parent ? Json(ParentSheets[*source.Parent].Name) : Json(nullptr)},
            {"per_parent", source.Cuts},
            {"parent_sheets", paper->ParentCount},
            {"ream_weight", JsonNumber(TenthsText(paper->ReamTenths))},
            {"reams", JsonNumber(ReamsText(paper->ParentCount))},
            {"kg", JsonNumber(TenthsText(paper->KgTenths))},
            {"yen", paper->Yen ? Json(*paper->Yen) : Json(nullptr)},
            {"grain", NameOf(paper->GrainOfPiece).Key}};
}

// null where the sheet holds no piece; each figure null where it cannot be had.
Json CostJson(const std::optional<CostFigures>& cost)
{
    if (!cost)
        return nullptr;
    const auto yen = [](const std::optional<std::uint64_t>& value) { return value ? Json(*value) : Json(nullptr); };
    const auto print = [&cost](std::uint64_t PrintCost::*part) {
        return cost->Print ? Json((*cost->Print).*part) : Json(nullptr);
    };
    return {{"method", NameOf(cost->Of).Key},
            {"pieces", cost->Pieces},
            {"press_sheets", cost->PressSheets},
            {"plates", cost->Plates},
            {"impressions", cost->Impressions},
            {"paper_yen", yen(cost->PaperYen)},
            {"plates_yen", print(&PrintCost::PlatesYen)},
            {"printing_yen", print(&PrintCost::PrintingYen)},
            {"cutting_yen", print(&PrintCost::CuttingYen)},
            {"total_yen", yen(cost->TotalYen)},
            {"per_piece_yen", cost->PerPieceSen ? JsonNumber(SenText(*cost->PerPieceSen)) : Json(nullptr)}};
}

Json SheetsJson(const JobOutput& job)
{
    Json sheets = Json::array();
    for (std::size_t s = 0; s < job.Report->size(); ++s) {
        Json sheet{{"caption", job.Options.Sheets[s].Caption}};
        for (const ReportColumn& field : ReportColumns)
            sheet[std::string(field.Key)] = JsonNumber((*job.Report)[s].*field.Text);
        if (job.Options.NetUsage)
            sheet[std::string(NetUsageKey)] = JsonNumber(NetUsageText((*job.Figures)[s], "."));
        sheet["orientation"] = OrientationKey((*job.Figures)[s].Fit.Turned);
        if (job.Options.Layout)
            sheet["layout"] = LayoutJson((*job.Geometry)[s].Grid);
        if (job.Options.Mixed)
            sheet[std::string(NameOf(Layouts::Mixed).Key)] = MixedJson((*job.Geometry)[s].Mixed, job.Options.Layout);
        if (job.Options.Optimal)
            sheet[std::string(NameOf(Layouts::Optimal).Key)] =
                OptimalJson(*(*job.Geometry)[s].Optimal, job.Options.Layout);
        if (job.Options.Any)
            sheet[std::string(NameOf(Layouts::Any).Key)] = AnyJson(*(*job.Geometry)[s].Any);
        if (job.Paper)
            sheet["paper"] = PaperJson((*job.Paper)[s], job.Options.Sheets[s].Source);
        if (job.Cost)
            sheet["cost"] = CostJson((*job.Cost)[s]);
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

}  // namespace

void WriteJson(std::string& out, const JobOutput& job)
{
    Json object{{"job", JobJson(job.Job)}, {"plausible", job.Report != nullptr}};
    if (job.Report)
        object["sheets"] = SheetsJson(job);
    if (job.Paper)
        object["cheapest"] = job.Cheapest ? Json(*job.Cheapest) : Json(nullptr);
    if (job.Cost)
        object["cheapest_cost"] = job.CheapestCost ? Json(*job.CheapestCost) : Json(nullptr);
    // Every text is checked as UTF-8 where it enters; were one not, it would be replaced, not thrown.
    out += object.dump(-1, ' ', false, Json::error_handler_t::replace);
    out += '\n';
}

}  // namespace tavrino
