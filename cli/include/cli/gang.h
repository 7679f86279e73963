// --gang: a gang's items from a file or standard input, planned on the list in use, and the
// plan as a table, TSV or JSON.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/linereader.h"
#include "engine/gang.h"

namespace tavrino {

// What the command plans: the items' file ("-": standard input), the options, the list in use.
struct GangRequest {
    std::string Items;
    GangOptions Options;
    Catalogue Sheets;
    Tariffs Prices;
    std::string Format;      // a name of OutputFormats
    std::string XjdfReport;  // --xjdf-report: the plan as XJDF; empty for none
    std::string Impose;      // --impose: a PDF per template named from it; empty for none
    bool ColourBar = false;  // --colour-bar on each of those PDFs
};

// The plan's texts, for the items planned on the list.
struct GangOutput {
    const std::vector<GangItem>& Items;
    const GangPlan& Plan;
    const Catalogue& Sheets;
};
void WriteGangTable(std::string& out, const GangOutput& gang);
void WriteGangTsv(std::string& out, const GangOutput& gang);
nlohmann::ordered_json GangJson(const GangOutput& gang);

// Why a gang has no plan, in the command's words.
std::string GangFaultText(const GangPlan& plan, const std::vector<GangItem>& items);

// 0 with the plan written to `out`; 2 where a line of the items is bad (named on `err`), 1 where
// there is no plan (said on `err`). `input` is standard input, read for "-".
int RunGang(const GangRequest& request, const LineReader::Source& input, std::FILE* out, std::FILE* err);

}  // namespace tavrino
