// The exit codes of the programs' command-line runs (tembrik --flash, orvanel --port), listed
// by their --help.
#pragma once

namespace orv {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the unit refused, did not answer, or failed a check
constexpr int kExitUsage = 2;   // bad command line, or the --trace file cannot be written
constexpr int kExitFile = 3;    // a file named on the command line cannot be read or written
constexpr int kExitPort = 4;    // the serial port cannot be opened
// An interrupt (SIGINT, SIGTERM; on Windows Ctrl+C and Ctrl+Break as SIGINT and SIGBREAK) exits
// with 128 + the signal number.
constexpr int kExitSignalBase = 128;

}  // namespace orv
