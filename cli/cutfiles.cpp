/*
 * Writes the cut and die files of one imposed sheet. CutFileKinds pairs each option with the
 * writer of its format, by the same index as CutPaths. CutPathsProblem checks every given path
 * before anything is written. RunCutFiles imposes the job on the chosen sheet, and WriteCutFiles
 * renders one CutSheet through each asked writer, replacing the files and returning one report
 * line per file.
 */
#include "cli/cutfiles.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "cli/formats.h"
#include "cli/impose.h"
#include "engine/cff2.h"
#include "engine/halves.h"
#include "engine/jdf.h"
#include "engine/ppf.h"
#include "files/replacefile.h"
#include "files/samefile.h"

namespace tavrino {

namespace {

constexpr std::size_t DieFile = 3;  // in CutFileKinds: the one whose line gives the rule length

// Why `path` cannot be written, or empty.
std::string PathProblem(const std::string& path)
{
    // The error_code overloads make a missing or unreadable path count as no directory instead of
    // throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return path + " is a directory";
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent, so the current directory is checked instead.
    const std::string directory = parent.empty() ? "." : parent.string();
    if (!std::filesystem::is_directory(directory, ec))
        return "cannot write " + path + ": no directory " + directory;
    // A writable directory is required, and the reason given is the errno that access sets.
    if (access(directory.c_str(), W_OK) != 0)
        return "cannot write " + path + ": " + std::strerror(errno);
    return {};
}

}  // namespace

// Each entry's index is its place in CutPaths, so paths[k] is written by the Text of entry k. The
// labels are padded to one width so that the paths line up in the report.
const std::array<CutFileKind, 4> CutFileKinds{{
    {"--cut-data", "OUT.ppf", "CIP3 PPF 3.0 cut data of the sheet --on, for the guillotine cutter (see below)",
     "裁断      ", PpfText},
    {"--jdf", "OUT.jdf", "the same as a JDF 1.4 Cutting node, with the cuts in order", "JDF       ", JdfText},
    {"--xjdf", "OUT.xjdf", "the same in XJDF 2.2", "XJDF      ", XjdfText},
    {"--die", "OUT.cf2", "the die layout in CFF2, for the die maker (see below)", "抜型      ", Cff2Text},
}};

bool AnyCutFile(const CutPaths& paths)
{
    return std::any_of(paths.begin(), paths.end(), [](const std::string& p) { return !p.empty(); });
}

std::string CutPathsProblem(const CutPaths& paths, const std::string& input, const std::vector<std::string>& others)
{
    // The paths of other options are seeded here and each accepted path is added, so two options
    // naming one file are refused. The checks stop at the first problem.
    std::vector<std::string> taken = others;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const std::string& path = paths[k];
        if (path.empty())
            continue;
        const std::string option(CutFileKinds[k].Option);
        if (!input.empty() && SameFile(path, input))
            return option + ": " + path + " is the input file itself";
        for (const std::string& other : taken)
            if (!other.empty() && SameFile(path, other))
                return option + ": " + path + " is written by another option of this run";
        if (const std::string problem = PathProblem(path); !problem.empty())
            return option + ": " + problem;
        taken.push_back(path);
    }
    return {};
}

std::string WriteCutFiles(const CutPaths& paths, const MethodImposition& imposed, const JobInput& job,
                          const SheetSpec& sheet)
{
    // One cut sheet serves every format asked for.
    const CutSheet cut = CutSheetOf(imposed, job, sheet);
    std::string lines;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        if (paths[k].empty())
            continue;
        ReplaceFile(paths[k], CutFileKinds[k].Text(cut), NewFile::Shared);
        lines.append(CutFileKinds[k].Label).append(paths[k]).append("\n");
        if (k == DieFile)
            lines.append("刃長      ").append(DecimalText(RuleLength(cut))).append(" mm\n");
    }
    return lines;
}

int RunCutFiles(const CutPaths& paths, const JobInput& job, const Catalogue& sheets, std::size_t index, Layouts kind,
                const std::optional<Method>& way, std::FILE* out, std::FILE* err)
{
    const SheetSpec& sheet = sheets[index];
    return WriteOrExplain(
        [&] {
            if (!IsPlausible(job))
                throw Error("not a job: " + ImplausibleReason());
            // Turn and tumble lay a front and a back; the other methods' backs lie behind the fronts.
            const std::vector<PiecePage> pages(way && LaysHalves(*way) ? 2 : 1, BlankPage(job));
            const MethodImposition laid =
                ImposeByMethod(job, sheet, PlaceInList(job, sheets, index, kind), kind, way, pages, {0, 0});
            // No sheet means that no piece fits on it; the error names the sheet and the job.
            if (!laid.Sheet)
                throw Error(NoPieceText(sheet, job));
            // The sheet's lines come before the lines of the files written.
            return SheetLines(sheet, kind, way, laid.Sheet->Front.Pieces.size()) +
                   WriteCutFiles(paths, laid, job, sheet);
        },
        out, err);
}

}  // namespace tavrino
