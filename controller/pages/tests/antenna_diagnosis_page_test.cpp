// The diagnosis page: lamps from the diagnosis word, the start/stop button and the move requests.
#include <gtest/gtest.h>

#include "controller/model/controller_data.h"
#include "controller/pages/tests/page_fixture.h"
#include "controller/resources/antenna_diagnosis_page.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace antenna_diagnosis;

class DiagnosisPageTest : public PageTest {
  protected:
    Antenna_Diagnosis& Page() {
        Show(kDiagnosisPageIndex);
        return window->DiagnosisPage();
    }
    // Items count from 1 and lamp slots from kFirstItemLampSlot, hence the - 1. The lamp is
    // dereferenced without a check, so the page must have drawn its lamps before this is called.
    Rgb ItemLamp(int item) {
        return window->DiagnosisPage()
            .GetLamp(Antenna_Diagnosis::kFirstItemLampSlot + item - 1)
            ->fill;
    }
};

TEST_F(DiagnosisPageTest, LampsShowEachItemsStateInItsRow) {
    Antenna_Diagnosis& page = Page();
    clock.Advance(10);  // the page's first tick: legend, and every item grey
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(ItemLamp(k), kIdleGrey) << k;
    }
    EXPECT_EQ(page.GetLamp(Antenna_Diagnosis::kFirstLegendLampSlot)->fill, kGreen);
    EXPECT_EQ(page.GetLamp(Antenna_Diagnosis::kFirstLegendLampSlot + 1)->fill, kBlue);
    EXPECT_EQ(page.GetLamp(Antenna_Diagnosis::kFirstLegendLampSlot + 2)->fill, kRed);

    // Each item has two bits, with item 1 in the highest pair of the 20-bit word. 0x80000 sets bit
    // 19 alone, so item 1 reads binary 10, blue, and the other nine read 00, grey.
    page.DrawDiagnosisLamps(0x80000);  // item 1 passed
    EXPECT_EQ(ItemLamp(1), kBlue);
    for (int k = 2; k <= 10; ++k) {
        EXPECT_EQ(ItemLamp(k), kIdleGrey) << k;
    }
    // All twenty bits set give every item binary 11, which is red.
    page.DrawDiagnosisLamps(0xFFFFF);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(ItemLamp(k), kRed) << k;
    }
    // 0x55555 repeats binary 01 through all ten pairs, which is green.
    page.DrawDiagnosisLamps(0x55555);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(ItemLamp(k), kGreen) << k;
    }
    // One column, 25 pixels apart, the legend below the last item.
    const Rect first = page.GetLamp(0)->rect;
    // The tenth item is nine steps below the first, 9 x 25 = 225 pixels, and the legend row lies
    // another 35 below it.
    EXPECT_EQ(page.GetLamp(9)->rect, first.Moved(0, 225));
    EXPECT_EQ(page.GetLamp(Antenna_Diagnosis::kFirstLegendLampSlot + 2)->rect,
              first.Moved(120, 260));
}

// One button serves both requests, and its text names what the next click will do. Each request is
// the code byte alone. The main window's status lamps must follow as well: slot 5 while the
// diagnosis runs, slot 4 once it has stopped.
TEST_F(DiagnosisPageTest, StartStopTogglesTextRequestAndIndicators) {
    ConnectedInSetupMode();
    Antenna_Diagnosis& page = Page();
    EXPECT_EQ(page.GetText(kStartStop), "Diagnosis Start");
    ASSERT_TRUE(window_test::Click(page, kStartStop));
    EXPECT_EQ(LastRequest(), std::vector<uint8_t>{DIAGNOSIS_START});
    EXPECT_EQ(page.GetText(kStartStop), "Diagnosis Stop");
    EXPECT_EQ(window->GetLamp(kFirstStatusLampSlot + 5)->fill, kBlue) << "Antenna Diagonis";
    ASSERT_TRUE(window_test::Click(page, kStartStop));
    EXPECT_EQ(LastRequest(), std::vector<uint8_t>{DIAGNOSIS_STOP});
    EXPECT_EQ(page.GetText(kStartStop), "Diagnosis Start");
    EXPECT_EQ(window->GetLamp(kFirstStatusLampSlot + 4)->fill, kRed) << "Antenna Stop / Setup";
}

// The step buttons add to or subtract from the position in acu_status, not from the last target
// sent. No new status arrives between the two azimuth clicks, so both start from 180.00 and give
// 177.50 and 182.50.
TEST_F(DiagnosisPageTest, MovesStepFromTheReportedPosition) {
    ConnectedInSetupMode();
    Antenna_Diagnosis& page = Page();
    AcuStatus& status = window->Data().acu_status;
    status.azimuth = 180.0;
    status.elevation = 30.0;
    status.skew = 2.0;
    window->ShowCurrentPosition();
    EXPECT_EQ(page.GetText(kCurrentAzimuth), "180.00");
    EXPECT_EQ(page.GetText(kCurrentSkew), "2.00");

    page.ReplaceEditText(kAzimuthStep, "2.5");
    ASSERT_TRUE(window_test::Click(page, kAzimuthCcw));
    // A move carries a sign byte and then the size in hundredths, high byte first: 177.50 becomes
    // 17750, which is 0x4556.
    EXPECT_EQ(LastRequest(), (std::vector<uint8_t>{MOVE_AZ, '+', 0x45, 0x56}));  // 177.50
    ASSERT_TRUE(window_test::Click(page, kAzimuthCw));
    EXPECT_EQ(LastRequest(), (std::vector<uint8_t>{MOVE_AZ, '+', 0x47, 0x4A}));  // 182.50
    ASSERT_TRUE(window_test::Click(page, kElevationUp));  // empty step: the current elevation
    EXPECT_EQ(LastRequest(), (std::vector<uint8_t>{MOVE_EL, '+', 0x0B, 0xB8}));  // 30.00
    page.ReplaceEditText(kSkewStep, "7");
    // 2.00 - 7 = -5.00 travels as '-' and 500 (0x01F4), so the two bytes hold the magnitude and
    // not a two's complement number.
    ASSERT_TRUE(window_test::Click(page, kSkewMinus));
    EXPECT_EQ(LastRequest(), (std::vector<uint8_t>{MOVE_SKEW, '-', 0x01, 0xF4}));  // -5.00

    page.ReplaceEditText(kTargetAzimuth, "120.5");
    page.ReplaceEditText(kTargetElevation, "30.25");
    // The target request holds two such groups, azimuth first: 12050 is 0x2F12 and 3025 is 0x0BD1.
    ASSERT_TRUE(window_test::Click(page, kGoToPosition));
    EXPECT_EQ(LastRequest(),
              (std::vector<uint8_t>{MOVE_TO_POSITION, '+', 0x2F, 0x12, '+', 0x0B, 0xD1}));

    // A target the request cannot carry is refused.
    ForgetWritten();
    page.ReplaceEditText(kTargetAzimuth, "99999");
    ASSERT_TRUE(window_test::Click(page, kGoToPosition));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].text.find("AZ"), std::string::npos);
    EXPECT_TRUE(port->written.empty());
    // The refused 99999 must not reach the stored targets, which still hold the azimuth of the
    // last accepted request.
    EXPECT_EQ(window->Data().move_targets.azimuth, 120.5);
}

// A step target at the edge of the request's range: one a hair below 655.36 would round up to
// 65536 hundredths and travel as 0, so it is refused, while 655.35 goes out whole.
TEST_F(DiagnosisPageTest, AStepTargetTheRequestCannotCarryIsRefused) {
    ConnectedInSetupMode();
    Antenna_Diagnosis& page = Page();
    struct Case {
        double current;
        const char* step;
        int button;
        std::vector<uint8_t> sent;  // empty: refused
    };
    // 655.30 + 0.05 gives 65535 hundredths, 0xFFFF, the largest size two bytes can hold. The
    // negative rows mirror this because the sign travels separately. The last row lands on zero,
    // which goes out with '-' and a size of 0.
    const Case cases[] = {
        {655.30, "0.06", kAzimuthCw, {}},
        {655.30, "0.05", kAzimuthCw, {MOVE_AZ, '+', 0xFF, 0xFF}},
        {-655.30, "0.06", kAzimuthCcw, {}},
        {-655.30, "0.05", kAzimuthCcw, {MOVE_AZ, '-', 0xFF, 0xFF}},
        {655.34, "0.01", kAzimuthCw, {MOVE_AZ, '+', 0xFF, 0xFF}},
        {0.05, "0.05", kAzimuthCcw, {MOVE_AZ, '-', 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        // Both records are emptied for each case; otherwise an earlier request or message would be
        // counted in this one.
        ForgetWritten();
        prompts.ClearRecords();
        window->Data().acu_status.azimuth = c.current;
        page.ReplaceEditText(kAzimuthStep, c.step);
        ASSERT_TRUE(window_test::Click(page, c.button));
        // A refusal must leave the port silent and show exactly one message, while an accepted
        // step must send its bytes and show none.
        if (c.sent.empty()) {
            EXPECT_TRUE(port->written.empty()) << c.current << " " << c.step;
            ASSERT_EQ(Shown().size(), 1u) << c.current << " " << c.step;
            EXPECT_EQ(Shown()[0].text,
                      " AZ target is out of range !!! \r\n Enter a value from -655.35 to 655.35. ");
        } else {
            EXPECT_EQ(LastRequest(), c.sent) << c.current << " " << c.step;
            EXPECT_TRUE(Shown().empty()) << c.current << " " << c.step;
        }
    }
}

}  // namespace
}  // namespace orv::test
