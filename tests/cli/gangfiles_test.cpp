// tavrino-calc --gang with its files: the items from XJDF known by their content, the plan as
// XJDF valid against CIP4's schema, a PDF per template with --impose, and the files refused
// before anything is written.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/gangxjdf.h"
#include "command.h"
#include "tests/files/scratch.h"
#include "tests/pdf/testpdf.h"

namespace tavrino::test {
namespace {

// 菊全 at a shop's tariff: 版代 2,400, 基本料金 6,500, 通し料金 820, no cutting.
constexpr char ShopText[] =
    "[Sheet1]\nCaption=菊全\nLong=939\nShort=636\nParent=菊判\nCuts=1\n"
    "Plate=2400\nBase=6500\nRun=820\nCutting=0\n";

// X and Y, A4 (595.276 x 841.89 pt) 10,000 each, on a sheet of 菊全's sides (2661.73 x 1802.83 pt).
constexpr char WorkedXjdf[] =
    "<?xml version=\"1.0\"?>\n"
    "<XJDF xmlns=\"http://www.CIP4.org/JDFSchema_2_0\" JobID=\"j\" Types=\"SheetOptimizing\">\n"
    "<ResourceSet Name=\"SheetOptimizingParams\" Usage=\"Input\"><Resource><SheetOptimizingParams>\n"
    "<ConvertingConfig SheetWidthMax=\"2661.73\" SheetHeightMax=\"1802.83\"/>\n"
    "<GangElement GangElementID=\"X\" OrderQuantity=\"10000\" PageDimension=\"595.276 841.89\"/>\n"
    "<GangElement GangElementID=\"Y\" OrderQuantity=\"10000\" PageDimension=\"595.276 841.89\"/>\n"
    "</SheetOptimizingParams></Resource></ResourceSet>\n</XJDF>\n";

class GangFilesTest : public ::testing::Test {
protected:
    GangFilesTest()
    {
        Write(Shop, ShopText);
        Write(Xjdf, WorkedXjdf);
        Write(Lines, "X 297 210 10000\nY 297 210 10000\n");
    }

    std::string At(const std::string& name) const { return (Scratch.Path() / name).string(); }

    const ScratchDirectory Scratch;
    const std::string Shop = At("tavrino-shop.INI");
    const std::string Xjdf = At("gang.txt");  // XJDF by its content, whatever its name
    const std::string Lines = At("gang.xjdf");
};

// The same gang from XJDF as from lines: the XJDF's sheet is the shop's 菊全, with its tariff.
TEST_F(GangFilesTest, XjdfItemsPlanAsTheirLinesDo)
{
    const CommandResult fromXjdf = RunCalc({"--shop", Shop, "--gang", Xjdf, "--format", "tsv"}, "");
    ASSERT_EQ(fromXjdf.Status, 0) << fromXjdf.Err;
    const CommandResult fromLines = RunCalc({"--shop", Shop, "--gang", Lines, "--format", "tsv"}, "");
    ASSERT_EQ(fromLines.Status, 0) << fromLines.Err;
    EXPECT_EQ(fromXjdf.Out, fromLines.Out);
    EXPECT_EQ(fromXjdf.Out.rfind("form\t1\t菊全\t", 0), 0u) << fromXjdf.Out;
    // From standard input too.
    const CommandResult piped = RunCalc({"--shop", Shop, "--gang", "-", "--format", "tsv"}, WorkedXjdf);
    EXPECT_EQ(piped.Out, fromLines.Out) << piped.Err;
}

TEST_F(GangFilesTest, BadXjdfIsAUsageErrorNamingItsLine)
{
    std::string bad = WorkedXjdf;
    bad.replace(bad.find("\"10000\""), 7, "\"many\"");
    Write(At("bad.xjdf"), bad);
    const CommandResult line = RunCalc({"--shop", Shop, "--gang", At("bad.xjdf")}, "");
    EXPECT_EQ(line.Status, 2);
    EXPECT_EQ(line.Err, "tavrino-calc: " + At("bad.xjdf") +
                            " line 5: GangElement X: OrderQuantity is not a whole number from 1 to 1000000000\n");
    EXPECT_EQ(line.Out, "");
    Write(At("dtd.xjdf"), "<!DOCTYPE XJDF>\n" + std::string(WorkedXjdf).substr(22));
    const CommandResult whole = RunCalc({"--shop", Shop, "--gang", At("dtd.xjdf")}, "");
    EXPECT_EQ(whole.Status, 2);
    EXPECT_EQ(whole.Err, "tavrino-calc: " + At("dtd.xjdf") + ": the document has a DTD, which XJDF does not take\n");
}

TEST_F(GangFilesTest, ReportValidAndReadBack)
{
    const std::string report = At("plan.xjdf");
    const CommandResult run = RunCalc({"--shop", Shop, "--gang", Lines, "--xjdf-report", report}, "");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(std::system(("xmllint --noout --schema '" TAVRINO_SCHEMA_DIR "/xjdf.xsd' '" + report + "' 2>/dev/null").c_str()),
              0)
        << Read(report);
    // 8 A4 of 939 x 636 mm on each of 2,500 sheets, all ordered, none over.
    EXPECT_NE(Read(report).find("<SheetOptimizingReport AreaUse=\"0.8355\" OrderQuantity=\"20000\" Positions=\"8\" "
                                "PrintedWaste=\"0.0000\" UniquePositions=\"2\" VolumeUse=\"1.0000\" "
                                "WasteQuantity=\"0\"/>"),
              std::string::npos)
        << Read(report);
    const GangXjdf back = ReadGangXjdf(Read(report));
    ASSERT_EQ(back.Problem, "");
    ASSERT_EQ(back.Items.size(), 2u);
    EXPECT_EQ(back.Items[1].Name, "Y");
    EXPECT_EQ(back.Items[1].Height, 297.0f);
    // Never over an input, nor over a file of this run.
    const std::string lines = Read(Lines);
    WriteTestCard({297, 210, 3}, At("x.pdf"));
    Write(At("pdf.txt"), "X 297 210 10000 0% +10% 1 4/0 " + At("x.pdf") + "\nY 297 210 10000\n");
    const struct {
        std::vector<std::string> Args;
        std::string Err;
    } refused[] = {
        {{"--gang", Lines, "--xjdf-report", Lines}, Lines + " is the items' file"},
        {{"--gang", At("pdf.txt"), "--xjdf-report", At("x.pdf")}, At("x.pdf") + " is the PDF of X"},
        {{"--gang", Lines, "--xjdf-report", At("p-1.pdf"), "--impose", At("p.pdf")},
         At("p-1.pdf") + " is written by --impose"},
    };
    for (const auto& c : refused) {
        std::vector<std::string> args{"--shop", Shop};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const CommandResult over = RunCalc(args, "");
        EXPECT_EQ(over.Status, 2);
        EXPECT_EQ(over.Err, "tavrino-calc: --xjdf-report: " + c.Err + "\n");
        EXPECT_EQ(over.Out, "");
    }
    EXPECT_EQ(Read(Lines), lines);
    EXPECT_FALSE(std::filesystem::exists(At("p-1.pdf")));
}

TEST_F(GangFilesTest, ImposedAPdfPerTemplate)
{
    WriteTestCard({297, 210, 3}, At("x.pdf"));
    Write(Lines, "X 297 210 10000 0% +10% 1 4/0 " + At("x.pdf") + "\nY 297 210 10000\n");
    const CommandResult run = RunCalc({"--shop", Shop, "--gang", Lines, "--impose", At("plates.pdf")}, "");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("面付け    " + At("plates-1.pdf") + "\n"), std::string::npos) << run.Out;
    EXPECT_EQ(std::system(("qpdf --check '" + At("plates-1.pdf") + "' >/dev/null").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(At("plates-2.pdf")));
    // Over an item's PDF: refused, nothing written.
    Write(Lines, "X 297 210 10000 0% +10% 1 4/0 " + At("x-1.pdf") + "\nY 297 210 10000\n");
    WriteTestCard({297, 210, 3}, At("x-1.pdf"));
    const std::string before = Read(At("x-1.pdf"));
    const CommandResult input = RunCalc({"--shop", Shop, "--gang", Lines, "--impose", At("x.pdf")}, "");
    EXPECT_EQ(input.Status, 2);
    EXPECT_EQ(input.Err, "tavrino-calc: --impose: " + At("x-1.pdf") + " is the PDF of X\n");
    EXPECT_EQ(Read(At("x-1.pdf")), before);
}

}  // namespace
}  // namespace tavrino::test
