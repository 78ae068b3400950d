/*
 * Builds the argument list by one of two routes chosen at compile time, both leaving out the
 * program's own name.
 */
#include "base/utf8_files.h"

#ifdef _WIN32
#include "base/win32_text.h"
// After windows.h (through win32_text.h), which it needs.
#include <shellapi.h>
#endif

namespace orv {

#ifdef _WIN32

std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/) {
    std::vector<std::string> arguments;
    int count = 0;
    // The array and its strings are one allocation, released by the single LocalFree below once
    // the arguments are copied out. When the split fails, the list is empty.
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.push_back(NarrowToUtf8(wide[i], wcslen(wide[i])));
    }
    LocalFree(wide);
    return arguments;
}

#else

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    // Needs an argc of at least 1, as the range starts behind the program's name.
    return std::vector<std::string>(argv + 1, argv + argc);
}

#endif

}  // namespace orv
