// The command line in UTF-8. The programs keep every text, file names included, in UTF-8;
// Windows takes names in UTF-16 at each call (its narrow calls would read them in the ANSI code
// page and lose every letter outside it), POSIX systems take the bytes as they are. Files named
// in UTF-8 are read and written by file_read.h and file_write.h.
#pragma once

#include <string>
#include <vector>

namespace orv {

// The program's arguments after its own name, in UTF-8: on Windows from the UTF-16 command line
// (argv holds them in the ANSI code page), elsewhere argv's as they are.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace orv
