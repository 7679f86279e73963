// The command's ways of writing a job's figures, one entry each. Every figure is the engine's:
// a text of its SheetReport, or on request its layouts; nothing here computes one.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "cli/costoptions.h"
#include "cli/paperoptions.h"
#include "engine/imposition.h"

namespace tavrino {

// What each sheet's report carries beyond the panel's ten texts.
struct OutputOptions {
    bool Mixed = false;                   // --mixed: the best two-block layout beside the grid
    bool Optimal = false;                 // --optimal: the best guillotine layout beside the grid
    bool Any = false;                     // --any or --prove: the best die-cut layout beside the grid
    SearchBudget Budget = WindowBudget;   // the die-cut search's; none with --prove
    bool Layout = false;                  // --layout: the layouts' rectangles and closest misses
    bool NetUsage = false;                // --net-usage: the pieces' own share of each sheet
    bool JobFields = false;               // --job-fields: tsv rows start with their job, under heads
    std::optional<PaperRequest> Paper{};  // --quantity and the rest: the paper each sheet needs
    // --sheet: a shop's own press sheets in place of the catalogue.
    Catalogue Sheets = SheetCatalogue;
    std::optional<CostRequest> Cost{};  // --colours and --method: what printing costs, with the paper
    Tariffs Prices{};                   // the sheets' tariffs, from the shop's file

    // The layouts the options ask the engine for, the paper's count among them.
    Layouts Asked() const;
};

// One job as the writers get it, all from one evaluation. For an implausible job there are no
// figures, no report and no layouts.
struct JobOutput {
    const JobInput& Job;
    const JobFigures* Figures;
    const JobReport* Report;
    const JobGeometry* Geometry;  // where the options ask for layouts or paper
    const JobPaper* Paper;        // where the options ask for paper
    std::optional<std::size_t> Cheapest;
    const OutputOptions& Options;
    const JobCost* Cost;  // where the options ask for the cost
    std::optional<std::size_t> CheapestCost;
    bool First;  // the first block of the output
};

struct OutputFormat {
    std::string_view Name;      // the value of --format
    bool WritesLayout;          // whether --layout may go with it
    std::string_view BlockGap;  // between the blocks of two jobs or lines
    void (*WriteJob)(std::string& out, const JobOutput& job);
};

void WriteTable(std::string& out, const JobOutput& job);
void WriteTsv(std::string& out, const JobOutput& job);
void WriteJson(std::string& out, const JobOutput& job);

inline constexpr std::array<OutputFormat, 3> OutputFormats{{
    {"table", false, "\n", &WriteTable},
    {"tsv", false, "", &WriteTsv},
    {"json", true, "", &WriteJson},
}};

// The entry of that name; none for a name no entry has.
const OutputFormat* FindOutputFormat(std::string_view name);

// The line written for an input line that holds no job, in every format.
inline constexpr std::string_view MalformedLine = "error\n";

// The rule a job failed, in the command's words: "each side must be over 15 mm and …".
std::string ImplausibleReason();

// Appends reports to a text, one block per job or malformed line.
class ReportWriter {
public:
    ReportWriter(const OutputFormat& format, std::string& out, OutputOptions options = {})
        : format_(format), out_(out), options_(options)
    {
    }

    // The job's five sheets, or its implausible form; returns whether it was plausible. A
    // quantity of its own takes the place of the order's.
    bool Job(const JobInput& job, std::optional<std::uint64_t> quantity = std::nullopt);

    // The line for an input line that holds no job.
    void Malformed();

private:
    void StartBlock();

    const OutputFormat& format_;
    std::string& out_;
    OutputOptions options_;
    bool first_ = true;
};

}  // namespace tavrino
