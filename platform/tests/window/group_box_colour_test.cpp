// A group box given a text colour shows its caption in that colour, as a label does.
#include <gtest/gtest.h>

#include <array>

#include "platform/testing/window_driver.h"
#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

using window_test::PixelAt;

constexpr int kFrame = 301;
constexpr std::array kFrameControls{
    ControlTemplate{kFrame, ControlKind::GroupBox, "Antenna Dish 37cm Size", 10, 10, 150, 40},
};
constexpr DialogTemplate kFrameDialog{904, "Frame",        170,           60, "Verdana",
                                      8,   kDialogCaption, kFrameControls};

// Whether a pixel of the caption's first characters is red: two rows through the middle of the
// capitals, past the frame's corner.
bool CaptionHasRed(Dialog& dialog) {
    const Rect frame = dialog.ControlRect(kFrame);
    for (int y = frame.y + 5; y < frame.y + 7; ++y) {
        for (int x = frame.x + 8; x < frame.x + 40; ++x) {
            const Rgb pixel = PixelAt(dialog, x, y);
            if (pixel.r > 200 && pixel.g < 90 && pixel.b < 90) {
                return true;
            }
        }
    }
    return false;
}

TEST(GroupBoxColour, TheCaptionTakesTheColour) {
    RecordingDialog dialog{{}, kFrameDialog};
    EXPECT_FALSE(CaptionHasRed(dialog));
    dialog.SetTextColor(kFrame, kRed);
    EXPECT_TRUE(CaptionHasRed(dialog));
}

}  // namespace
}  // namespace orv::test
