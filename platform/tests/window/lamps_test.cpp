// Lamps: painted on the client area with a white outline, kept across repaints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QToolTip>
#include <QWidget>

#include "platform/testing/window_driver.h"
#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

using window_test::PixelAt;

// Sets lamps by index on a dialog and checks what is stored, what is painted and which tool tip
// appears. SetLamp replaces the state kept under an index, and GetLamp returns it, or null where
// none was set. Rectangles are in client-area pixels, the same coordinates PixelAt reads, so
// expected points follow directly from the lamp's rectangle. The background image and window icon
// are checked here as well.
constexpr Rect kLampRect{40, 150, 20, 20};

TEST(Lamps, KeepTheirLastState) {
    RecordingDialog dialog;
    EXPECT_EQ(dialog.GetLamp(0), nullptr);
    const Lamp serial{{190, 38, 60, 26}, LampShape::Rectangle, kBlue, "COM1", kWhite};
    dialog.SetLamp(0, serial);
    dialog.SetLamp(1, {kLampRect, LampShape::Ellipse, kRed});
    // The second call for index 1 replaces the whole lamp, and index 0 must stay as it was.
    dialog.SetLamp(1, {kLampRect, LampShape::Ellipse, kGreen});
    ASSERT_NE(dialog.GetLamp(0), nullptr);
    EXPECT_EQ(*dialog.GetLamp(0), serial);
    EXPECT_EQ(dialog.GetLamp(1)->fill, kGreen);
}

TEST(Lamps, ShowTheirFillInsideAWhiteOutline) {
    RecordingDialog dialog;
    dialog.SetLamp(0, {kLampRect, LampShape::Rectangle, kBlue});
    // An odd size of 21 gives the ellipse a true centre pixel: 80 + 10 = 90 across and 150 + 10 =
    // 160 down.
    dialog.SetLamp(1, {{80, 150, 21, 21}, LampShape::Ellipse, kRed});
    const Rect& r = kLampRect;
    EXPECT_EQ(PixelAt(dialog, r.x + r.width / 2, r.y + r.height / 2), kBlue);
    EXPECT_EQ(PixelAt(dialog, r.x, r.y), kWhite);  // outline corner
    EXPECT_EQ(PixelAt(dialog, r.x + r.width - 1, r.y + r.height - 1), kWhite);
    // One step in from the corner, (41, 151) is already fill, so the outline is a single pixel
    // wide.
    EXPECT_EQ(PixelAt(dialog, r.x + 1, r.y + 1), kBlue);
    EXPECT_EQ(PixelAt(dialog, 90, 160), kRed);    // ellipse centre
    EXPECT_EQ(PixelAt(dialog, 90, 150), kWhite);  // its top outline
    // A repaint shows the same state again; a change shows the new one.
    EXPECT_EQ(PixelAt(dialog, 90, 160), kRed);
    dialog.SetLamp(1, {{80, 150, 21, 21}, LampShape::Ellipse, kIdleGrey});
    EXPECT_EQ(PixelAt(dialog, 90, 160), kIdleGrey);
}

TEST(Lamps, TextIsCentredInItsColour) {
    RecordingDialog dialog;
    dialog.SetLamp(0, {{100, 150, 60, 24}, LampShape::Rectangle, kBlue, "IIIII", kRed});
    bool redFound = false;
    // The lamp's middle is (130, 162), and the scan covers 15 pixels to either side and 7 up and
    // down. Text placed at an edge of the lamp could be missed here.
    for (int x = 115; x < 145 && !redFound; ++x) {
        for (int y = 155; y < 169 && !redFound; ++y) {
            const Rgb p = PixelAt(dialog, x, y);
            // Glyph edges mix red with the blue fill, so a nearly red pixel is enough.
            redFound = p.r > 200 && p.b < 80;
        }
    }
    EXPECT_TRUE(redFound);
    EXPECT_EQ(PixelAt(dialog, 102, 152), kBlue);  // no text near the edge
}

// The serial indicator's size with a port name far too long for it: the text keeps off both sides
// of the lamp (its end is cut, an ellipsis in its place) instead of running over them.
TEST(Lamps, AnOverlongTextStaysInsideTheLamp) {
    RecordingDialog dialog;
    const Rect r{390, 220, 35, 16};  // clear of the test dialog's controls
    dialog.SetLamp(0, {r, LampShape::Rectangle, kBlue, "orvanel-acu-sim.4242", kWhite});
    bool textFound = false;
    for (int y = r.y + 1; y < r.y + r.height - 1; ++y) {
        // The outline takes columns 390 and 424. The two columns next to it on each side, 391 and
        // 392, 422 and 423, must be pure fill in every row between the outlines.
        for (int x : {r.x + 1, r.x + 2, r.x + r.width - 3, r.x + r.width - 2}) {
            EXPECT_EQ(PixelAt(dialog, x, y), kBlue) << x << "," << y;
        }
        // Between those margins, a pixel that differs from the fill counts as text; one is enough.
        for (int x = r.x + 3; x < r.x + r.width - 3 && !textFound; ++x) {
            textFound = PixelAt(dialog, x, y) != kBlue;
        }
    }
    EXPECT_TRUE(textFound) << "the beginning of the text is shown";
}

TEST(Lamps, BackgroundIsWhiteAndImagesArePaintedAtTheirPlace) {
    RecordingDialog dialog;
    EXPECT_EQ(PixelAt(dialog, 2, 2), kWhite);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Placed at (300, 3), an 8 x 6 image covers columns 300 to 307 and rows 3 to 8, so (307, 8) is
    // its last pixel and (308, 3) the first beyond it.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0));
    const QString path = dir.filePath("logo.png");
    // PNG is lossless, so the painted colour can be compared exactly.
    ASSERT_TRUE(image.save(path));
    dialog.SetBackgroundImage(path.toStdString(), 300, 3);
    EXPECT_EQ(PixelAt(dialog, 300, 3), (Rgb{0, 128, 0}));
    EXPECT_EQ(PixelAt(dialog, 307, 8), (Rgb{0, 128, 0}));
    EXPECT_EQ(PixelAt(dialog, 308, 3), kWhite);
    const auto* window = static_cast<const QWidget*>(dialog.NativeHandle());
    dialog.SetIcon(path.toStdString());
    EXPECT_FALSE(window->windowIcon().isNull());
    dialog.SetBackgroundImage("/no/such/image.png", 0, 0);  // nothing painted, no failure
    // The failed load also takes away the earlier image, leaving white where it was.
    EXPECT_EQ(PixelAt(dialog, 300, 3), kWhite);
}

TEST(Lamps, ShowTheirToolTipWhereThePointerRests) {
    RecordingDialog dialog;
    Lamp lamp{kLampRect, LampShape::Rectangle, kBlue, "ttyUSB0", kWhite};
    lamp.toolTip = "/dev/ttyUSB0\nMaker: FTDI";
    dialog.SetLamp(0, lamp);
    dialog.ShowWindow(true);
    auto* widget = static_cast<QWidget*>(dialog.NativeHandle());
    const auto hover = [widget](QPoint at) {
        // The event is sent straight to the widget, so the test needs no real pointer movement and
        // no wait for the tool tip delay.
        QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    };
    // The miss has to come first: the helper reports whatever tip is visible, so one still open
    // from a hit would be read here.
    EXPECT_EQ(hover(QPoint(kLampRect.x + kLampRect.width + 5, kLampRect.y)), "");
    // The tip is the lamp's toolTip, line break included, and not the shorter text painted on it.
    EXPECT_EQ(hover(QPoint(kLampRect.x + 5, kLampRect.y + 5)), "/dev/ttyUSB0\nMaker: FTDI");
}

}  // namespace
}  // namespace orv::test
