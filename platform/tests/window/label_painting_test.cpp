// How labels paint over what lies under them, on both backends: a lamp partly under a text label
// (a label is often wider than its text, as the diagnosis legend's are) shows whole. Text colours
// of labels and group boxes: text_colour_test.cpp.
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
constexpr DialogTemplate kLabelDialog{903, "Labels",       170,           90, "Verdana",
                                      8,   kDialogCaption, kLabelControls};

bool IsDark(Rgb pixel) {
    return pixel.r < 128 && pixel.g < 128 && pixel.b < 128;
}

class LabelPainting : public ::testing::Test {
  protected:
    // Whether a pixel of the row `dy` below the top of control `id`, between `fromX` and
    // `toX` pixels from its left, passes `test`.
    bool RowHas(int id, int dy, int fromX, int toX, bool (*test)(Rgb)) {
        const Rect area = dialog.ControlRect(id);
        for (int x = area.x + fromX; x < area.x + toX; ++x) {
            if (test(PixelAt(dialog, x, area.y + dy))) {
                return true;
            }
        }
        return false;
    }

    RecordingDialog dialog{{}, kLabelDialog};
};

TEST_F(LabelPainting, ALampUnderALabelShowsWholeAndTheLabelKeepsItsText) {
    const Rect label = dialog.ControlRect(kLabel);
    // A lamp at the label's right end, far from its text.
    Lamp lamp;
    lamp.rect = {label.x + label.width - 16, label.y + label.height / 2 - 7, 14, 14};
    lamp.fill = kBlue;
    dialog.SetLamp(0, lamp);

    const int centreY = lamp.rect.y + lamp.rect.height / 2;
    EXPECT_EQ(PixelAt(dialog, lamp.rect.x + lamp.rect.width / 2, centreY), kBlue);
    EXPECT_EQ(PixelAt(dialog, lamp.rect.x + 3, centreY), kBlue);
    EXPECT_EQ(PixelAt(dialog, lamp.rect.x + lamp.rect.width - 4, centreY), kBlue);
    // The stem of the label's "P" crosses its middle row.
    EXPECT_TRUE(RowHas(kLabel, label.height / 2, 0, 8, IsDark));
}

}  // namespace
}  // namespace orv::test
