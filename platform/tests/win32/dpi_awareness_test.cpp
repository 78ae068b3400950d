// The programs' manifest (every window test carries the same one) declares DPI awareness, so
// that the system draws the windows sharp instead of stretching them as bitmaps.
#include "platform/win32/windows_headers.h"

#include <gtest/gtest.h>

#include <string>

namespace orv::test {
namespace {

std::wstring ManifestSetting(const wchar_t* nameSpace, const wchar_t* name) {
    wchar_t value[128] = {};
    SIZE_T written = 0;
    if (QueryActCtxSettingsW(0, nullptr, nameSpace, name, value, 128, &written) == 0) {
        return L"(none)";
    }
    return value;
}

TEST(DpiAwareness, TheManifestAsksForPerMonitorV2ThenPerMonitorThenSystemWide) {
    EXPECT_EQ(
        ManifestSetting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
        L"PerMonitorV2, PerMonitor");
    EXPECT_EQ(
        ManifestSetting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
        L"true/pm");
}

}  // namespace
}  // namespace orv::test
