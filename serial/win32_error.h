// The system's error codes on Windows (GetLastError, WSAGetLastError) as std::error_code, with
// the system's own texts.
#pragma once

#include <windows.h>

#include <string>
#include <system_error>

#include "base/win32_text.h"

namespace orv {

class Win32ErrorCategory : public std::error_category {
  public:
    const char* name() const noexcept override { return "win32"; }
    std::string message(int code) const override {
        wchar_t* text = nullptr;
        // With ALLOCATE_BUFFER the system allocates the text and stores its address through the
        // cast pointer, hence the LocalFree below. IGNORE_INSERTS leaves placeholders such as %1
        // as they are, because no arguments are passed.
        const DWORD length = FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        if (length == 0 || text == nullptr) {
            return "System error " + std::to_string(code);
        }
        std::string narrow = NarrowToUtf8(text, length);
        LocalFree(text);
        return narrow;
    }
};

inline std::error_code Win32Error(DWORD code) {
    // An std::error_code refers to its category and compares it by address, so all codes must
    // share this one long-lived object.
    static const Win32ErrorCategory category;
    return std::error_code(static_cast<int>(code), category);
}

}  // namespace orv
