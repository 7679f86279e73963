// The command's three ways of writing a job's figures. Every figure is the engine's: a text of
// its SheetReport, or on request its grid geometry and mixed layout; nothing here computes one.
#pragma once

#include <string>

#include "cli/sheetextras.h"
#include "engine/imposition.h"

namespace tavrino {

enum class OutputFormat { Table, Tsv, Json };

// Appends reports to a text, one block per job or malformed line.
class ReportWriter {
public:
    ReportWriter(OutputFormat format, std::string& out, ExtraOptions extras = {})
        : format_(format), out_(out), extras_(extras)
    {
    }

    // The job's five sheets, or its "implausible" form; returns whether it was plausible.
    bool Job(const JobInput& job);

    // The line "error" for an input line that holds no job.
    void Malformed();

private:
    void StartBlock();

    OutputFormat format_;
    std::string& out_;
    ExtraOptions extras_;
    bool first_ = true;
};

}  // namespace tavrino
