/*
 * Finds the executable's folder and opens documents through the Windows shell, converting between
 * the callers' UTF-8 and the system's wide strings.
 */
#include <windows.h>
// shellapi.h needs the types windows.h declares.
#include <shellapi.h>

#include <vector>

#include "base/win32_text.h"
#include "platform/open_document.h"

namespace orv {

std::string ExecutableFolder() {
    std::vector<wchar_t> path(32768);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A length equal to the buffer size means the path was cut off, so it counts as failure too.
    if (length == 0 || length >= path.size()) {
        return {};
    }
    std::string folder = NarrowToUtf8(path.data(), length);
    const size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

std::optional<std::string> OpenDocument(const std::string& path) {
    const std::wstring wide = WidenUtf8(path);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success as a value above 32; smaller ones are error codes.
    if (result > 32) {
        return std::nullopt;
    }
    return result == SE_ERR_NOASSOC
               ? "no program opens this kind of file"
               : "the system could not open it (" + std::to_string(result) + ")";
}

}  // namespace orv
