// Files and the command line by UTF-8 names. The programs keep every text, file names included,
// in UTF-8; Windows takes names in UTF-16 at each call (its narrow calls would read them in the
// ANSI code page and lose every letter outside it), POSIX systems take the bytes as they are.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace orv {

// The file system path of the UTF-8 name `name`.
std::filesystem::path PathFromUtf8(const std::string& name);

// std::fopen of the UTF-8 name `name`; errno tells why on failure.
std::FILE* OpenFileUtf8(const std::string& name, const char* mode);

// The program's arguments after its own name, in UTF-8: on Windows from the UTF-16 command line
// (argv holds them in the ANSI code page), elsewhere argv's as they are.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace orv
