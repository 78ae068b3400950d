// A lamp that lies partly under a text label (a label is often wider than its text, as the
// diagnosis legend's are) shows whole, and the label's text is drawn over the background.
#include <gtest/gtest.h>

#include <array>

#include "platform/testing/window_driver.h"
#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

using window_test::PixelAt;

constexpr int kLabel = 301;
constexpr std::array kLabelControls{
    ControlTemplate{kLabel, ControlKind::Text, "PASS", 20, 20, 60, 8},
};
constexpr DialogTemplate kLabelDialog{903, "Legend",       120,           60, "Verdana",
                                      8,   kDialogCaption, kLabelControls};

TEST(LampUnderLabel, ShowsWholeAndTheLabelKeepsItsText) {
    RecordingDialog dialog{{}, kLabelDialog};
    const Rect label = dialog.ControlRect(kLabel);
    // A lamp at the label's right end, far from its text.
    Lamp lamp;
    lamp.rect = {label.x + label.width - 16, label.y + label.height / 2 - 7, 14, 14};
    lamp.fill = kBlue;
    dialog.SetLamp(0, lamp);

    const int centreX = lamp.rect.x + lamp.rect.width / 2;
    const int centreY = lamp.rect.y + lamp.rect.height / 2;
    EXPECT_EQ(PixelAt(dialog, centreX, centreY), kBlue);
    EXPECT_EQ(PixelAt(dialog, lamp.rect.x + 3, centreY), kBlue);
    EXPECT_EQ(PixelAt(dialog, lamp.rect.x + lamp.rect.width - 4, centreY), kBlue);
    // The stem of the label's "P" crosses its middle row: some pixel there is dark.
    bool textDrawn = false;
    for (int x = label.x; x < label.x + 8 && !textDrawn; ++x) {
        const Rgb pixel = PixelAt(dialog, x, label.y + label.height / 2);
        textDrawn = pixel.r < 128 && pixel.g < 128 && pixel.b < 128;
    }
    EXPECT_TRUE(textDrawn);
}

}  // namespace
}  // namespace orv::test
