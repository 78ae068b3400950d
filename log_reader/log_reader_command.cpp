/*
 * Runs orvanel-log from its arguments to its output. One option table is both parsed and printed
 * as help; parsing fills a ReaderOptions, whose filter then picks rows from the decoded session.
 * The kept rows are written as a table, as JSON lines or as a summary, while errors and the note
 * on skipped lines go to the error stream. Usage errors are settled before the file is opened, so
 * they end with a different exit code than a file that cannot be read.
 */
#include "log_reader/log_reader_command.h"

#include <optional>

#include "cli/option_parser.h"
#include "log_reader/log_session.h"
#include "log_reader/row_filter.h"
#include "log_reader/session_output.h"
#include "log_reader/session_summary.h"

namespace orv {
namespace {

constexpr const char* kProgram = "orvanel-log";

struct ReaderOptions {
    RowFilter filter;
    // Stays -1 without --dir; the filter's own direction is set from it after parsing.
    int direction = -1;  // index into kDirections
    bool summary = false;
    bool json = false;
};

// The first character of an entry is cast to TrafficDirection, so an entry has to begin with a
// character that is a value of that enum.
const std::vector<std::string> kDirections = {">", "<", "!"};

// The entries store into `options`, so it must outlive the parse that uses them.
std::vector<cli::Option> Table(ReaderOptions& options) {
    return {
        {"--code", "NAME|N",
         "only the frames of this exchange: its name (STATUS, program) or code number",
         cli::StoreText(options.filter.code)},
        {"--from", "SECONDS", "only what happened at or after SECONDS into the log",
         cli::StoreSeconds(options.filter.fromSeconds)},
        {"--to", "SECONDS", "only what happened at or before SECONDS into the log",
         cli::StoreSeconds(options.filter.toSeconds)},
        {"--dir", "DIR",
         "only one direction: > written to the unit, < read from it, ! link events and marks",
         cli::StoreChoice(options.direction, kDirections)},
        {"--summary", "",
         "the summary instead of the rows: requests and answers by exchange, re-sends,\n"
         "answers that never came, bad sums and CRCs, link events, the longest silence,\n"
         "request-to-answer times",
         cli::SetFlag(options.summary)},
        {"--json", "", "the rows as JSON lines (with --summary: the summary as one JSON object)",
         cli::SetFlag(options.json)},
    };
}

std::string Help(ReaderOptions& options) {
    return cli::HelpText(
        "Usage: orvanel-log [OPTIONS] FILE\n"
        "Shows a traffic log of orvanel or tembrik (a --trace file or a saved traffic log) as\n"
        "a table: time, direction, frame and the fields the frame carries, link events and\n"
        "the operator's marks.\n",
        Table(options),
        "Exit codes:\n"
        "  0  the log was read\n"
        "  1  FILE cannot be read or is not a traffic log of orvanel or tembrik\n"
        "  2  usage error\n");
}

}  // namespace

int RunLogReader(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ReaderOptions options;
    const cli::ParsedCommandLine line = cli::ParseCommandLine(Table(options), args, true);
    // Help comes before the error and operand checks, so --help needs no FILE.
    if (line.help) {
        out << Help(options);
        return kLogReaderOk;
    }
    std::string error = line.error;
    // A parse error is kept as the reason; the operand count matters only when parsing went well.
    if (error.empty() && line.operands.size() != 1) {
        error = "one traffic log FILE is required";
    }
    if (!error.empty()) {
        err << kProgram << ": " << error << "\n"
            << "Try '" << kProgram << " --help' for more information.\n";
        return kLogReaderUsage;
    }
    if (options.direction >= 0) {
        options.filter.direction =
            static_cast<TrafficDirection>(kDirections[static_cast<size_t>(options.direction)][0]);
    }
    const std::optional<Session> session = ReadSession(line.operands[0], &error);
    if (!session) {
        err << kProgram << ": " << error << "\n";
        return kLogReaderBadFile;
    }
    // A note, not a failure: it leaves the exit code alone and stays off `out`, where it would
    // break the JSON.
    if (session->skippedLines > 0) {
        err << kProgram << ": " << session->skippedLines << " line"
            << (session->skippedLines == 1 ? " is" : "s are") << " not events and left out\n";
    }
    std::vector<SessionRow> rows;
    for (const SessionRow& row : session->rows) {
        if (options.filter.Keeps(row)) {
            rows.push_back(row);
        }
    }
    // The summary sees the kept rows only, so the filter shapes its counts: with --dir ">" no
    // answer is seen and every request counts as unanswered.
    if (options.summary) {
        const SessionSummary summary = Summarise(rows);
        // SummaryText ends its own last line, SummaryJson does not.
        out << (options.json ? SummaryJson(summary) + "\n" : SummaryText(summary));
        return kLogReaderOk;
    }
    // Left out with --json so that every line there is a JSON object.
    if (!options.json) {
        out << Printable(session->header) << "\n";
    }
    for (const SessionRow& row : rows) {
        out << (options.json ? JsonRow(row) : TableRow(row)) << "\n";
    }
    return kLogReaderOk;
}

}  // namespace orv
