// orvanel-log's command line: `orvanel-log [OPTIONS] FILE` reads a traffic log of orvanel or
// tembrik and writes its session as a table, as JSON lines, or its summary.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orv {

enum LogReaderExit : int { kLogReaderOk = 0, kLogReaderBadFile = 1, kLogReaderUsage = 2 };

// Runs the reader on `args` (without the program name): the result on `out`, errors on `err`.
int RunLogReader(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace orv
