// The paper and the shop's own sheets over many jobs: the catalogue given as --sheet is the
// catalogue, the paper columns follow the JSON, and the paper adds to the plain output only.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "command.h"
#include "engine/paper.h"

namespace tavrino::test {
namespace {

using Json = nlohmann::ordered_json;

// With their own quantities where the paper is asked for.
std::string JobLines(bool quantities = true)
{
    std::ostringstream lines;
    int i = 0;
    for (const char* height : {"16", "55", "91", "120.5", "297.3", "450"})
        for (const char* width : {"40.5", "90", "182", "257"}) {
            lines << height << ' ' << width << ' ' << i % 4 << ' ' << i * 7 % 31 << ' ' << i * 3 % 51 << ' ' << i % 13;
            if (quantities)
                lines << ' ' << 1 + i * 977;
            lines << '\n';
            ++i;
        }
    return lines.str();
}

std::vector<std::string> Args(std::vector<std::string> args, const std::string& format)
{
    args.insert(args.end(), {"--batch", "--format", format, "--quantity", "5000", "--ream-weight", "70@kiku",
                             "--price-per-kg", "180.5", "--spare", "20", "--spare-percent", "1.5"});
    return args;
}

// "--sheet Ａ判半裁=622x438@a/2" and the rest: the catalogue written as the shop's own.
std::vector<std::string> CatalogueAsSheets()
{
    std::vector<std::string> args;
    for (const SheetSpec& sheet : SheetCatalogue) {
        const PaperSource& source = sheet.Source;
        std::ostringstream text;
        text << sheet.Caption << '=' << sheet.LongSide << 'x' << sheet.ShortSide << '@'
             << ParentSheets[*source.Parent].Key << '/' << source.Cuts;
        args.push_back("--sheet");
        args.push_back(text.str());
    }
    return args;
}

TEST(Paper, TheCatalogueAsSheetsIsTheCatalogue)
{
    for (const char* format : {"table", "tsv", "json"}) {
        SCOPED_TRACE(format);
        const CommandResult plain = RunCalc(Args({}, format), JobLines());
        const CommandResult sheets = RunCalc(Args(CatalogueAsSheets(), format), JobLines());
        ASSERT_TRUE(plain.Exited && sheets.Exited);
        EXPECT_EQ(plain.Status, 0);
        EXPECT_EQ(plain.Err, "");
        EXPECT_EQ(sheets.Out, plain.Out);
        EXPECT_EQ(sheets.Status, plain.Status);
    }
}

// Each TSV line is the plain line and the JSON's paper: press sheets, parents, kg, yen.
TEST(Paper, ColumnsFollowTheJsonAndAddOnly)
{
    const CommandResult plain = RunCalc({"--batch", "--format", "tsv"}, JobLines(false));
    const CommandResult tsv = RunCalc(Args({}, "tsv"), JobLines());
    const CommandResult json = RunCalc(Args({}, "json"), JobLines());
    std::istringstream plainLines(plain.Out), tsvLines(tsv.Out), jsonLines(json.Out);
    std::string plainLine, tsvLine, jsonLine;
    int papers = 0;
    while (std::getline(jsonLines, jsonLine)) {
        const Json job = Json::parse(jsonLine);
        if (!job["plausible"]) {
            ASSERT_TRUE(std::getline(tsvLines, tsvLine) && std::getline(plainLines, plainLine));
            EXPECT_EQ(tsvLine, plainLine);
            continue;
        }
        for (const Json& sheet : job["sheets"]) {
            ASSERT_TRUE(std::getline(tsvLines, tsvLine) && std::getline(plainLines, plainLine));
            const Json& paper = sheet["paper"];
            std::ostringstream expected;
            expected << plainLine;
            if (paper.is_null()) {
                expected << "\t—\t—\t—\t—";
            } else {
                ++papers;
                expected << '\t' << paper["press_sheets"].dump() << '\t' << paper["parent_sheets"].dump() << '\t'
                         << paper["kg"].get<double>() << '\t' << paper["yen"].dump();
                EXPECT_EQ(paper["pieces"], sheet["count"]);
            }
            EXPECT_EQ(tsvLine, expected.str());
        }
    }
    EXPECT_FALSE(std::getline(tsvLines, tsvLine));
    EXPECT_GT(papers, 50);
}

}  // namespace
}  // namespace tavrino::test
