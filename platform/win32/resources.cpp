#include "platform/win32/resources.h"

#include <cwctype>

#include "base/win32_text.h"

namespace orv {

namespace {

constexpr const char* kResourcePrefix = ":/";

bool IsResourcePath(const std::string& path) {
    return path.rfind(kResourcePrefix, 0) == 0;
}

HANDLE LoadImageOf(const std::string& path, UINT type, int size, UINT flags) {
    if (path.empty()) {
        return nullptr;
    }
    if (IsResourcePath(path)) {
        return LoadImageW(GetModuleHandleW(nullptr), ResourceName(path).c_str(), type, size, size,
                          flags);
    }
    return LoadImageW(nullptr, WidenUtf8(path).c_str(), type, size, size, flags | LR_LOADFROMFILE);
}

}  // namespace

std::wstring ResourceName(const std::string& path) {
    if (!IsResourcePath(path)) {
        return {};
    }
    // ":/lamps/red.png" loses its two-character prefix, then its extension, and becomes
    // "LAMPS_RED".
    std::wstring name = WidenUtf8(path.substr(2));
    if (const size_t dot = name.rfind(L'.'); dot != std::wstring::npos) {
        name.erase(dot);
    }
    for (wchar_t& c : name) {
        c = c == L'/' ? L'_' : static_cast<wchar_t>(std::towupper(c));
    }
    return name;
}

HICON LoadIconImage(const std::string& path, int size) {
    return static_cast<HICON>(LoadImageOf(path, IMAGE_ICON, size, 0));
}

HBITMAP LoadBitmapImage(const std::string& path) {
    // Size 0 without LR_DEFAULTSIZE keeps the image's own dimensions. The handle isn't shared, so
    // the caller has to delete it.
    return static_cast<HBITMAP>(LoadImageOf(path, IMAGE_BITMAP, 0, LR_CREATEDIBSECTION));
}

}  // namespace orv
