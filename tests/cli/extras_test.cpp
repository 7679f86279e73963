// --mixed, --optimal and --layout over many jobs: each adds to the plain output and changes
// nothing in it, the TSV columns and the JSON agree, and every layout holds as many pieces as its
// count.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "command.h"

namespace tavrino::test {
namespace {

using Json = nlohmann::ordered_json;

// Whole and fractional sizes, every kind of setting, a few implausible jobs among them.
std::string JobLines()
{
    // Nine heights by six widths give 54 jobs, and the running index i fills the four settings
    // after the sizes. For example, i = 5 is height 16 with width 257 and writes "16 257 1 4 15
    // 5", because 5 % 4 = 1, 35 % 31 = 4, 15 % 51 = 15 and 5 % 13 = 5.
    std::ostringstream lines;
    int i = 0;
    for (const char* height : {"16", "30", "55", "91", "120.5", "148", "210", "297.3", "450"})
        for (const char* width : {"40.5", "75.1", "90", "128", "182", "257"}) {
            lines << height << ' ' << width << ' ' << i % 4 << ' ' << i * 7 % 31 << ' ' << i * 3 % 51 << ' ' << i % 13
                  << '\n';
            ++i;
        }
    return lines.str();
}

// std::getline drops the final newline without adding an empty element, so the vector holds
// exactly one entry per output line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> OutputLines(const std::vector<std::string>& args, const std::string& input)
{
    // The checks use EXPECT rather than ASSERT because gtest's ASSERT macros cannot return from a
    // function that returns a value, and a failed run still hands back whatever it printed.
    const CommandResult result = RunCalc(args, input);
    EXPECT_TRUE(result.Exited);
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, "");
    return Lines(result.Out);
}

TEST(Extras, AddToThePlainOutputAndAgreeWithEachOther)
{
    const std::string input = JobLines();
    const std::vector<std::string> tsv = OutputLines({"--batch", "--format", "tsv"}, input);
    const std::vector<std::string> tsvMixed =
        OutputLines({"--batch", "--format", "tsv", "--mixed", "--optimal"}, input);
    const std::vector<std::string> json = OutputLines({"--batch", "--format", "json"}, input);
    const std::vector<std::string> jsonBoth =
        OutputLines({"--batch", "--format", "json", "--mixed", "--optimal", "--layout"}, input);
    // JSON prints one line per job. TSV prints one line per sheet of a plausible job and one
    // "implausible" line per other job, so the two TSV runs must agree line for line.
    ASSERT_EQ(tsvMixed.size(), tsv.size());
    ASSERT_EQ(jsonBoth.size(), json.size());

    // tsvLine walks the TSV output in step with the JSON jobs, moving once for an implausible job
    // and once per sheet of a plausible one.
    std::size_t tsvLine = 0;
    std::size_t mixedWins = 0;
    for (std::size_t j = 0; j < json.size(); ++j) {
        const Json plain = Json::parse(json[j]);
        Json both = Json::parse(jsonBoth[j]);
        // The extras leave an implausible job untouched, so its JSON must stay equal and its TSV
        // line still reads just "implausible".
        if (!plain["plausible"]) {
            EXPECT_EQ(both, plain);
            ASSERT_LT(tsvLine, tsv.size());
            EXPECT_EQ(tsvMixed[tsvLine], "implausible");
            ++tsvLine;
            continue;
        }
        for (std::size_t s = 0; s < both["sheets"].size(); ++s) {
            SCOPED_TRACE(json[j].substr(0, 110) + " sheet " + std::to_string(s));
            Json& sheet = both["sheets"][s];
            const Json& layout = sheet["layout"];
            const Json& mixed = sheet["mixed"];
            const unsigned count = sheet["count"];
            EXPECT_EQ(layout["pieces"].size(), count);
            // best is the larger of the plain count and the mixed count, and it is the first
            // column the extras append to TSV.
            unsigned best = count;
            // A sheet carries "mixed" only when the mixed layout beats the plain count, which the
            // next checks enforce.
            if (!mixed.is_null()) {
                ++mixedWins;
                best = mixed["count"];
                EXPECT_GT(best, count);
                EXPECT_EQ(mixed["gain"], best - count);
                unsigned blockPieces = 0;
                for (const Json& block : mixed["blocks"]) {
                    // Each block is a grid of count_long × count_short pieces; a 3 × 4 block must
                    // list 12 pieces.
                    const unsigned n = unsigned(block["count_long"]) * unsigned(block["count_short"]);
                    EXPECT_EQ(block["pieces"].size(), n);
                    blockPieces += n;
                }
                EXPECT_EQ(blockPieces, best);
            }
            const Json& optimal = sheet["optimal"];
            const unsigned most = optimal["count"];
            // The optimal count is never below the mixed one, but its gain is measured from the
            // plain count.
            EXPECT_GE(most, best);
            EXPECT_EQ(optimal["gain"], most - count);
            EXPECT_LE(most, unsigned(optimal["bound"]));
            // proven is true exactly when the count reaches the bound, the ceiling the count never
            // passes.
            EXPECT_EQ(optimal["proven"], most == unsigned(optimal["bound"]));
            unsigned optimalPieces = 0;
            for (const Json& block : optimal["blocks"]) {
                EXPECT_EQ(block["pieces"].size(), unsigned(block["count_long"]) * unsigned(block["count_short"]));
                optimalPieces += unsigned(block.at("pieces").size());
            }
            EXPECT_EQ(optimalPieces, most);
            // Blocks are separated by cuts, so n blocks need n − 1 cuts, numbered in order from 1.
            ASSERT_EQ(optimal["cuts"].size() + 1, optimal["blocks"].size());
            for (std::size_t c = 0; c < optimal["cuts"].size(); ++c)
                EXPECT_EQ(optimal["cuts"][c]["order"], c + 1);
            ASSERT_LT(tsvLine, tsv.size());
            // For example, a plain count of 8, mixed 9 and optimal 10 must turn the plain TSV line
            // into that line + "\t9\t10".
            EXPECT_EQ(tsvMixed[tsvLine], tsv[tsvLine] + '\t' + std::to_string(best) + '\t' + std::to_string(most));
            ++tsvLine;
            // With the three added keys removed, the whole job must equal the plain run, which
            // shows the extras change nothing else.
            sheet.erase("layout");
            sheet.erase("mixed");
            sheet.erase("optimal");
        }
        EXPECT_EQ(both, plain);
    }
    EXPECT_EQ(tsvLine, tsv.size());
    // At least one of the 54 jobs must take a mixed layout, so the mixed branch above is really
    // exercised.
    EXPECT_GT(mixedWins, 0u);
}

}  // namespace
}  // namespace tavrino::test
