// tavrino-calc: the work window's figures for one job, or for a job per line of standard input.
#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>

#include <unistd.h>

#include <CLI/CLI.hpp>

#include "cli/batch.h"
#include "cli/jobline.h"
#include "cli/report.h"
#include "platform/texttofloat.h"

namespace {

using namespace tavrino;

// read(2) rather than stdio, so that a pipe's lines are taken as they arrive.
std::size_t ReadStandardInput(char* into, std::size_t room)
{
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, into, room);
        if (got >= 0)
            return std::size_t(got);
        if (errno != EINTR)
            return 0;
    }
}

const CLI::Validator SizeCheck(
    [](const std::string& text) {
        return TextToFloat(text, ".") ? std::string() : "not a number: " + text;
    },
    "");

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app("たぶりの君: how many pieces of HEIGHT x WIDTH mm fit on each standard press "
                 "sheet (the work window's figures)",
                 "tavrino-calc");
    app.set_version_flag("--version", "tavrino-calc " TAVRINO_VERSION);
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return "tavrino-calc: " + std::string(error.what()) +
               "\nRun 'tavrino-calc --help' for the options.\n";
    });

    JobInput job;
    for (const SettingField& field : SettingFields) {
        const std::string range = std::to_string(field.Min) + ".." + std::to_string(field.Max);
        app.add_option_function<std::string>(
               std::string(field.Option),
               [&job, &field](const std::string& text) {
                   job.*field.Member = *ParseSetting(text, field);
               },
               std::string(field.Name) + " in mm, " + range)
            ->check(CLI::Validator(
                [&field](const std::string& text) {
                    return ParseSetting(text, field) ? std::string() : SettingProblem(field);
                },
                ""))
            ->type_name("N")
            ->default_str(std::to_string(job.*field.Member));
    }

    const std::map<std::string, OutputFormat> formats{
        {"table", OutputFormat::Table}, {"tsv", OutputFormat::Tsv}, {"json", OutputFormat::Json}};
    std::string formatName = "table";
    app.add_option("--format", formatName, "table: aligned for reading; tsv and json for programs")
        ->check(CLI::IsMember(formats))
        ->type_name("FORMAT")
        ->default_str(formatName);

    ExtraOptions extras;
    app.add_flag("--mixed", extras.Mixed, "also the best two-block layout (see below)");
    app.add_flag("--layout", extras.Layout, "with --format json: each sheet's geometry (see below)");
    app.footer(
        "--mixed: one straight cut through the effective area, each part filled with a grid of\n"
        "its own, upright or turned. JSON: each sheet's \"mixed\" is null where no cut holds more\n"
        "than the grid, else {count, gain, direction, cut_at, blocks}: \"across_long\" cuts the\n"
        "long side at x = cut_at, \"across_short\" the short side at y = cut_at. tsv and table:\n"
        "one more column, that count, or the grid's where no cut helps.\n"
        "--layout: each sheet's \"layout\" in mm. x runs along the long side from its left edge,\n"
        "y along the short side from the gripper edge (y = 0: the long edge the press grips); a\n"
        "rectangle {x, y, width, height} has its width along x. It holds the sheet, margins,\n"
        "effective area, pieces, leftover strips, and miss_long and miss_short: the mm the\n"
        "effective side lacks for one more piece along it (null: no length would do). With\n"
        "--mixed the blocks carry their pieces too.");

    bool batch = false;
    CLI::Option* batchFlag = app.add_flag(
        "--batch", batch,
        "jobs from standard input, one a line: HEIGHT WIDTH [HGUTTER WGUTTER TRIM BITE]");
    std::string heightText;
    std::string widthText;
    for (auto [name, text, description] :
         {std::tuple{"HEIGHT", &heightText, "piece height (たて) in mm"},
          std::tuple{"WIDTH", &widthText, "piece width (よこ) in mm"}})
        app.add_option(name, *text, description)
            ->check(SizeCheck)
            ->type_name("NUMBER")
            ->excludes(batchFlag);

    try {
        app.parse(argc, argv);
        if (!batch && (heightText.empty() || widthText.empty()))
            throw CLI::RequiredError("HEIGHT and WIDTH are required, or --batch",
                                     CLI::ExitCodes::RequiredError);
        if (extras.Layout && formatName != "json")
            throw CLI::ValidationError("--layout", "written in JSON only; add --format json");
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }

    const OutputFormat format = formats.at(formatName);
    if (batch) {
        return RunBatch(ReadStandardInput, job, format, extras, stdout, stderr) == 0 ? 0 : 1;
    }

    job.PieceHeight = *TextToFloat(heightText, ".");
    job.PieceWidth = *TextToFloat(widthText, ".");
    std::string text;
    const bool plausible = ReportWriter(format, text, extras).Job(job);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    if (!plausible) {
        std::fputs("tavrino-calc: not a job: each side must be over 15 mm and the area over "
                   "1200 mm²\n",
                   stderr);
        return 1;
    }
    return 0;
}
