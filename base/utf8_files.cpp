#include "base/utf8_files.h"

#ifdef _WIN32
#include "base/win32_text.h"
// After windows.h (through win32_text.h), which it needs.
#include <shellapi.h>
#endif

namespace orv {

#ifdef _WIN32

// Through the system's conversion, which stands U+FFFD for bytes that are no UTF-8 instead of
// failing as the standard library's does.
std::filesystem::path PathFromUtf8(const std::string& name) {
    return std::filesystem::path(WidenUtf8(name));
}

std::FILE* OpenFileUtf8(const std::string& name, const char* mode) {
    return _wfopen(WidenUtf8(name).c_str(), WidenUtf8(mode).c_str());
}

std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/) {
    std::vector<std::string> arguments;
    int count = 0;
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

std::filesystem::path PathFromUtf8(const std::string& name) {
    return std::filesystem::path(name);
}

std::FILE* OpenFileUtf8(const std::string& name, const char* mode) {
    return std::fopen(name.c_str(), mode);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

#endif

}  // namespace orv
