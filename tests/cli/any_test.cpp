// --any and --prove over many jobs: each adds to the output and changes nothing in it, every
// die-cut layout lies inside the effective area with no two pieces overlapping, its count is
// never below --optimal's and proven says whether it reaches the bound; --count any counts it.
#include <cmath>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "command.h"

namespace tavrino::test {
namespace {

using Json = nlohmann::ordered_json;

// Builds 30 batch lines, six heights by five widths, each followed by four small integers taken
// from i. For i = 5 the line is "55 40.5 1 2 1 0".
std::string JobLines()
{
    std::ostringstream lines;
    int i = 0;
    for (const char* height : {"31", "55", "91", "120.5", "148", "210"})
        for (const char* width : {"40.5", "62", "90", "128", "182"}) {
            // The moduli 4, 11, 7 and 5 keep the four columns changing out of step with one
            // another and with the sizes.
            lines << height << ' ' << width << ' ' << i % 4 << ' ' << i * 7 % 11 << ' ' << i * 3 % 7 << ' ' << i % 5
                  << '\n';
            ++i;
        }
    return lines.str();
}

std::vector<Json> JsonLines(const std::vector<std::string>& args, const std::string& input)
{
    // Every run must exit normally with status 0 and write nothing to stderr.
    const CommandResult result = RunCalc(args, input);
    EXPECT_TRUE(result.Exited);
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, "");
    std::vector<Json> lines;
    std::istringstream in(result.Out);
    // Each output line is parsed as one JSON value.
    for (std::string line; std::getline(in, line);)
        lines.push_back(Json::parse(line));
    return lines;
}

// Whole micrometres, so that positions add up exactly.
long long Um(const Json& mm)
{
    // 40.5 mm becomes 40500. Rounding removes floating-point error, so edges that meet compare
    // equal.
    return std::llround(mm.get<double>() * 1000);
}

// Inside the effective area and overlapping no other piece; the pieces' sides the job's.
void ExpectValidPieces(const Json& pieces, const Json& effective, const Json& job)
{
    // The effective area as half-open bounds in micrometres.
    const long long ex = Um(effective["x"]), ey = Um(effective["y"]);
    const long long ex1 = ex + Um(effective["width"]), ey1 = ey + Um(effective["height"]);
    const long long h = Um(job["height"]), w = Um(job["width"]);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Json& p = pieces[i];
        const long long x = Um(p["x"]), y = Um(p["y"]), x1 = x + Um(p["width"]), y1 = y + Um(p["height"]);
        // A turned piece swaps the job's height and width.
        const bool turned = p["orientation"] == "turned";
        EXPECT_EQ(Um(p["width"]), turned ? h : w);
        EXPECT_EQ(Um(p["height"]), turned ? w : h);
        EXPECT_TRUE(x >= ex && y >= ey && x1 <= ex1 && y1 <= ey1) << p.dump();
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const Json& q = pieces[j];
            const long long qx = Um(q["x"]), qy = Um(q["y"]);
            // Two pieces are apart when they are separated along either axis; sharing an edge
            // counts as apart.
            const bool apart = x1 <= qx || qx + Um(q["width"]) <= x || y1 <= qy || qy + Um(q["height"]) <= y;
            EXPECT_TRUE(apart) << p.dump() << " overlaps " << q.dump();
        }
    }
}

TEST(Any, ProvenOrSaysSoValidAndAddsToTheOutputOnly)
{
    const std::string input = JobLines();
    const std::vector<Json> plain = JsonLines({"--batch", "--format", "json", "--optimal", "--layout"}, input);
    const std::vector<Json> proved =
        JsonLines({"--batch", "--format", "json", "--optimal", "--layout", "--prove"}, input);
    ASSERT_EQ(proved.size(), plain.size());
    unsigned gained = 0, provenCount = 0, sheets = 0;
    for (std::size_t j = 0; j < proved.size(); ++j) {
        // A copy, so erasing below leaves proved intact for the traces.
        Json line = proved[j];
        for (Json& sheet : line["sheets"]) {
            SCOPED_TRACE(proved[j]["job"].dump() + " on " + sheet["caption"].get<std::string>());
            const Json& any = sheet["any"];
            const unsigned count = any["count"], optimal = sheet["optimal"]["count"], bound = any["bound"];
            EXPECT_GE(count, optimal);
            EXPECT_EQ(any["gain"], count - optimal);
            EXPECT_GE(bound, count);
            // The die-cut bound may only be tighter than --optimal's bound, never looser.
            EXPECT_LE(bound, unsigned(sheet["optimal"]["bound"]));
            EXPECT_EQ(any["proven"], count == bound);
            EXPECT_EQ(any["pieces"].size(), count);
            ExpectValidPieces(any["pieces"], sheet["layout"]["effective"], proved[j]["job"]);
            gained += count > optimal;
            provenCount += count == bound;
            ++sheets;
            // With "any" removed, the line must equal the plain run's line. --prove therefore only
            // adds that key.
            sheet.erase("any");
        }
        EXPECT_EQ(line, plain[j]);
    }
    // At least one sheet must beat --optimal, and more than half of all sheets must be proven.
    EXPECT_GT(gained, 0u);
    EXPECT_GT(provenCount, sheets / 2);
}

TEST(Any, OneMoreColumnAfterOptimalsInTsvAndTable)
{
    const std::vector<std::string> job{"91", "55", "--gutter-height", "3", "--gutter-width", "3"};
    std::vector<std::string> json{"--format", "json", "--prove"};
    json.insert(json.end(), job.begin(), job.end());
    const std::vector<Json> parsed = JsonLines(json, "");
    ASSERT_EQ(parsed.size(), 1u);

    std::vector<std::string> tsv{"--format", "tsv", "--optimal"};
    tsv.insert(tsv.end(), job.begin(), job.end());
    std::vector<std::string> tsvAny = tsv;
    tsvAny.push_back("--prove");
    std::istringstream before(RunCalc(tsv, "").Out), after(RunCalc(tsvAny, "").Out);
    std::size_t s = 0;
    // The two outputs are read in step. A missing or extra line ends the loop early, and the count
    // check below catches it.
    for (std::string b, a; std::getline(before, b) && std::getline(after, a); ++s)
        EXPECT_EQ(a, b + '\t' + std::to_string(unsigned(parsed[0]["sheets"][s]["any"]["count"])));
    EXPECT_EQ(s, parsed[0]["sheets"].size());

    std::vector<std::string> table{"--prove"};
    table.insert(table.end(), job.begin(), job.end());
    const CommandResult result = RunCalc(table, "");
    EXPECT_EQ(result.Status, 0);
    // The table output must contain this column heading.
    EXPECT_NE(result.Out.find("抜型"), std::string::npos) << result.Out;
}

TEST(Any, CountAnyOrdersPaperForTheDieCutCount)
{
    const std::string input = JobLines();
    // Both runs get the same quantity and ream weight, so only --count differs between them.
    const std::vector<std::string> paper{"--quantity", "10000", "--ream-weight", "70@kiku"};
    std::vector<std::string> any{"--batch", "--format", "json", "--prove", "--optimal", "--count", "any"};
    any.insert(any.end(), paper.begin(), paper.end());
    std::vector<std::string> optimal{"--batch", "--format", "json", "--optimal", "--count", "optimal"};
    optimal.insert(optimal.end(), paper.begin(), paper.end());
    const std::vector<Json> byAny = JsonLines(any, input), byOptimal = JsonLines(optimal, input);
    ASSERT_EQ(byAny.size(), byOptimal.size());
    unsigned fewer = 0;
    for (std::size_t j = 0; j < byAny.size(); ++j)
        for (std::size_t s = 0; s < byAny[j]["sheets"].size(); ++s) {
            const Json& a = byAny[j]["sheets"][s];
            const Json& o = byOptimal[j]["sheets"][s];
            SCOPED_TRACE(byAny[j]["job"].dump() + " on " + a["caption"].get<std::string>());
            // Where the search gained nothing, the paper order must be identical.
            if (a["any"]["gain"] == 0) {
                EXPECT_EQ(a["paper"], o["paper"]);
                continue;
            }
            const unsigned sheetsAny = a["paper"]["press_sheets"], sheetsOptimal = o["paper"]["press_sheets"];
            // Counting the larger die-cut layout must never order more press sheets.
            EXPECT_LE(sheetsAny, sheetsOptimal);
            fewer += sheetsAny < sheetsOptimal;
        }
    // At least one sheet must need fewer press sheets.
    EXPECT_GT(fewer, 0u);
}

TEST(Any, WithinTheBudgetTheSameShape)
{
    // --any alone, without --prove, still gives the same "any" keys.
    const std::vector<Json> lines = JsonLines({"--format", "json", "--any", "--optimal", "--layout", "62", "40.5"}, "");
    ASSERT_EQ(lines.size(), 1u);
    for (const Json& sheet : lines[0]["sheets"]) {
        const Json& any = sheet["any"];
        EXPECT_GE(unsigned(any["count"]), unsigned(sheet["optimal"]["count"]));
        EXPECT_EQ(any["proven"], any["count"] == any["bound"]);
        EXPECT_EQ(any["pieces"].size(), unsigned(any["count"]));
        ExpectValidPieces(any["pieces"], sheet["layout"]["effective"], lines[0]["job"]);
    }
}

// The search's budget is work, not time: 24 runs at once give what one run alone gives.
TEST(Any, OneAnswerHoweverBusyTheMachine)
{
    const std::vector<std::string> args{"--any", "--format", "tsv", "24", "58"};
    const CommandResult alone = RunCalc(args, "");
    ASSERT_EQ(alone.Status, 0) << alone.Err;
    std::vector<std::future<CommandResult>> busy;
    for (int run = 0; run < 24; ++run)
        busy.push_back(std::async(std::launch::async, [&] { return RunCalc(args, ""); }));
    for (std::future<CommandResult>& run : busy)
        EXPECT_EQ(run.get().Out, alone.Out);
}

}  // namespace
}  // namespace tavrino::test
