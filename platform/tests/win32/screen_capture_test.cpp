// The screenshot of a window holds what the system draws of its controls, their borders too, and
// the whole client area where the window is larger than the screen.
#include <gtest/gtest.h>

#include "platform/testing/win32_screen_capture.h"
#include "platform/tests/window/test_dialog.h"
#include "platform/win32/windows_headers.h"

namespace orv::test {
namespace {

int Brightness(Rgb colour) {
    return colour.r + colour.g + colour.b;
}

// The edit box's left border, in the middle of its height, is darker than the window's
// background beside it, which fills the client area's far corner too; the picture is as large
// as the client area.
void ExpectEditBorderIn(HWND window, const window_test::Rendering& picture) {
    RECT client{};
    GetClientRect(window, &client);
    ASSERT_EQ(picture.width, client.right);
    ASSERT_EQ(picture.height, client.bottom);
    RECT edit{};
    GetWindowRect(GetDlgItem(window, kEdit), &edit);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&edit), 2);
    const int middle = (edit.top + edit.bottom) / 2;
    const Rgb background = picture.At(edit.left - 3, middle);
    EXPECT_LT(Brightness(picture.At(edit.left, middle)), Brightness(background));
    EXPECT_EQ(picture.At(picture.width - 2, picture.height - 2), background);
}

TEST(ScreenCapture, HoldsAnEditBoxsBorder) {
    RecordingDialog dialog;
    dialog.ShowWindow(true);
    HWND window = static_cast<HWND>(dialog.NativeHandle());
    ExpectEditBorderIn(window, window_test::CaptureClientArea(dialog));
}

TEST(ScreenCapture, HoldsTheWholeClientAreaOfAWindowLargerThanTheScreen) {
    RecordingDialog dialog;
    dialog.ShowWindow(true);
    HWND window = static_cast<HWND>(dialog.NativeHandle());
    const int screenWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    SetWindowPos(window, nullptr, 40, 30, screenWidth + 300, screenHeight + 200,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The edit box near the far corner, beyond the screen's width and height.
    SetWindowPos(GetDlgItem(window, kEdit), nullptr, screenWidth + 120, screenHeight + 60, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(window, &client);
    ASSERT_GT(client.right, screenWidth + 150);
    ASSERT_GT(client.bottom, screenHeight + 100);
    RECT before{};
    GetWindowRect(window, &before);
    ExpectEditBorderIn(window, window_test::CaptureClientArea(dialog));
    RECT after{};
    GetWindowRect(window, &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << "the window goes back to its place";
}

}  // namespace
}  // namespace orv::test
