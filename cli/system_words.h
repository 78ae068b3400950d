// The words of --help that differ between the systems the programs are built for: how a serial
// port is named and how a run without a window is interrupted, with the exit code each gives.
#pragma once

namespace orv::cli {

#ifdef _WIN32
constexpr const char* kPortValue = "NAME";
constexpr const char* kPortHelp = "serial port, such as COM3";
// Ctrl+C and Ctrl+Break arrive as SIGINT (2) and SIGBREAK (21): 128 + the signal's number.
constexpr const char* kInterruptExitCodes =
    "  130  interrupted (Ctrl+C); 149 interrupted (Ctrl+Break)\n";
#else
constexpr const char* kPortValue = "PATH";
constexpr const char* kPortHelp = "serial port (a name without a slash means /dev/NAME)";
constexpr const char* kInterruptExitCodes =
    "  130  interrupted (SIGINT); 143 terminated (SIGTERM)\n";
#endif

}  // namespace orv::cli
