// Dialog units become pixels from the dialog font: a quarter of the average character width
// across, an eighth of the character height down.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include "platform/qt/dialog_font.h"
#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

// Follows a dialog font into pixels: DialogFont chooses a font, MeasureDialogUnits measures it,
// and the DialogUnits it returns convert template coordinates. The first tests check the choice
// and the measuring alone; the later ones build a RecordingDialog and compare its window and
// controls with the same conversion done in the test. Expected sizes come from whatever font
// "Verdana" resolves to on the machine, so they don't depend on that face being installed.
TEST(DialogGeometry, MissingFaceFallsBackToDejaVuSans) {
    const QFont font = DialogFont("No Such Face 123", 8);
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_EQ(font.pointSize(), 8);
    // An installed Verdana keeps its own name, so the fallback can be tested only where it is
    // missing.
    if (!IsFontInstalled("Verdana")) {
        EXPECT_EQ(DialogFont("Verdana", 8).family(), "DejaVu Sans");
    }
}

TEST(DialogGeometry, SegoeUiSemiboldStandsInAsCondensedBold) {
    if (IsFontInstalled("Segoe UI Semibold")) {
        GTEST_SKIP() << "the face itself is installed";
    }
    const QFont font = DialogFont("Segoe UI Semibold", 12);
    EXPECT_EQ(font.family(), "DejaVu Sans Condensed");
    EXPECT_EQ(font.pointSize(), 12);
    EXPECT_GT(font.weight(), QFont::Normal);
    // Narrower than the plain fallback at the same size, so the units are measured from it.
    const DialogUnits standIn = MeasureDialogUnits(font);
    const DialogUnits plain = MeasureDialogUnits(DialogFont("No Such Face 123", 12));
    EXPECT_LE(standIn.charWidth, plain.charWidth);
    EXPECT_EQ(standIn.charHeight, plain.charHeight);
}

TEST(DialogGeometry, DialogUnitsFollowTheFontMetrics) {
    const DialogUnits units = MeasureDialogUnits(DialogFont("Verdana", 8));
    ASSERT_GT(units.charWidth, 2);
    ASSERT_GT(units.charHeight, 6);
    // A larger font makes larger units.
    const DialogUnits large = MeasureDialogUnits(DialogFont("Verdana", 16));
    EXPECT_GT(large.charWidth, units.charWidth);
    EXPECT_GT(large.charHeight, units.charHeight);
}

TEST(DialogGeometry, ControlsAndClientAreaArePlacedInDialogUnits) {
    RecordingDialog dialog;
    const DialogUnits units = MeasureDialogUnits(DialogFont("Verdana", 8));
    const auto* window = static_cast<const QWidget*>(dialog.NativeHandle());
    // QWidget's width and height leave out the window frame, so the template's 300 x 180 units are
    // compared with the client area.
    EXPECT_EQ(window->width(), units.X(300));
    EXPECT_EQ(window->height(), units.Y(180));
    EXPECT_EQ(dialog.ControlRect(kButton), units.ToPixels(10, 10, 50, 14));
    EXPECT_EQ(dialog.ControlRect(kList), units.ToPixels(160, 50, 60, 40));
    // Width and height scale with the font's average width / 4 and height / 8.
    const Rect group = dialog.ControlRect(kGroup);
    // Rounding to whole pixels moves the quotient by less than 1/150 (0.0067) across and 1/60
    // (0.0167) down, which the tolerances just admit.
    EXPECT_NEAR(group.width / 150.0, units.charWidth / 4.0, 0.01);
    EXPECT_NEAR(group.height / 60.0, units.charHeight / 8.0, 0.02);
}

TEST(DialogGeometry, ClosedComboKeepsAStandardHeight) {
    RecordingDialog dialog;
    const DialogUnits units = MeasureDialogUnits(DialogFont("Verdana", 8));
    const Rect combo = dialog.ControlRect(kDropList);
    // The template's 80 units are ten character heights and describe the opened list. Position and
    // width must match exactly, while the closed box has to be at least one and less than five
    // character heights tall.
    const Rect expected = units.ToPixels(160, 10, 60, 80);
    EXPECT_EQ(combo.x, expected.x);
    EXPECT_EQ(combo.y, expected.y);
    EXPECT_EQ(combo.width, expected.width);
    EXPECT_LT(combo.height, expected.height / 2);  // not the opened list's height
    EXPECT_GE(combo.height, units.charHeight);
}

TEST(DialogGeometry, SetFontGivesTheLineHeightAndWeight) {
    RecordingDialog dialog;
    const auto* window = static_cast<const QWidget*>(dialog.NativeHandle());
    for (const int height : {15, 25}) {
        dialog.SetFont(kLeftText, height, 1000);
        const QLabel* label = nullptr;
        for (const QLabel* l : window->findChildren<QLabel*>()) {
            // The label is found by its caption. No match leaves the pointer null, which the
            // assertion stops before it is used.
            label = l->text() == "Left" ? l : label;
        }
        ASSERT_NE(label, nullptr);
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.height(), height);
        // The font may fall up to 3 pixels short of the requested line height but not exceed it:
        // 22 to 25 for a request of 25.
        EXPECT_GE(metrics.height(), height - 3);
        EXPECT_EQ(label->font().weight(), QFont::Black + 100);
    }
}

TEST(DialogGeometry, CentredDialogShowsInTheMiddleOfTheWorkArea) {
    RecordingDialog owner;  // in a corner: an owned dialog would otherwise show over it
    owner.MoveWindow({0, 0, 200, 150});
    owner.ShowWindow(true);
    DialogTemplate centred = kTestDialog;
    centred.width = 120;
    centred.style |= kDialogCenter;
    RecordingDialog dialog({.parent = &owner}, centred);
    dialog.ShowWindow(true);
    const Rect shown = dialog.WindowRect();
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The two middles round differently: for pixels 0 to 99 QRect::center() gives 49, while x +
    // width / 2 gives 50.
    EXPECT_NEAR(shown.x + shown.width / 2, middle.x(), 1);
    EXPECT_NEAR(shown.y + shown.height / 2, middle.y(), 1);
}

}  // namespace
}  // namespace orv::test
