// UTF-8 <-> UTF-16 for the Windows files (the rest of the program keeps UTF-8 in std::string).
#pragma once

#include <windows.h>

#include <string>

namespace orv {

// What a conversion makes of text that is not well formed in its own encoding (bytes that are no
// UTF-8, a lone UTF-16 surrogate).
enum class IllFormedText {
    Replace,  // each bad sequence becomes U+FFFD: for text shown to the operator
    Refuse,   // the result is empty: for names and values that must come back as they went
};

inline std::wstring WidenUtf8(const std::string& text,
                              IllFormedText illFormed = IllFormedText::Replace) {
    if (text.empty()) {
        return {};
    }
    const DWORD flags = illFormed == IllFormedText::Refuse ? MB_ERR_INVALID_CHARS : 0;
    const int length =
        MultiByteToWideChar(CP_UTF8, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, flags, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

inline std::string NarrowToUtf8(const wchar_t* text, size_t length,
                                IllFormedText illFormed = IllFormedText::Replace) {
    if (length == 0) {
        return {};
    }
    const DWORD flags = illFormed == IllFormedText::Refuse ? WC_ERR_INVALID_CHARS : 0;
    const int size = WideCharToMultiByte(CP_UTF8, flags, text, static_cast<int>(length), nullptr, 0,
                                         nullptr, nullptr);
    if (size <= 0) {
        return {};
    }
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, flags, text, static_cast<int>(length), narrow.data(), size,
                        nullptr, nullptr);
    return narrow;
}

}  // namespace orv
