// The antenna status rows and the connect indicator for every state, as tables.
#include <gtest/gtest.h>

#include <array>

#include "controller/main/indicators.h"
#include "controller/main/tests/main_window_fixture.h"
#include "controller/model/controller_data.h"

namespace orv::test {
namespace {

// One-letter names keep each table row below readable as a picture of the lamps, left to right
// from the first row to the last.
constexpr Rgb G = kIdleGrey;
constexpr Rgb B = kBlue;
constexpr Rgb R = kRed;

struct StatusCase {
    uint8_t state;
    std::array<Rgb, kStatusRowCount> rows;  // "Antenna Initialize" .. "Antenna Diagonis"
};

// States 2 to 7 light the row at state - 2 and leave the others grey: state 6 lights row 4, the
// one row that turns red instead of blue. States 0, 1, 8 and 255 light nothing.
constexpr StatusCase kStatusCases[] = {
    {0, {G, G, G, G, G, G}},   {1, {G, G, G, G, G, G}}, {2, {B, G, G, G, G, G}},
    {3, {G, B, G, G, G, G}},   {4, {G, G, B, G, G, G}}, {5, {G, G, G, B, G, G}},
    {6, {G, G, G, G, R, G}},   {7, {G, G, G, G, G, B}}, {8, {G, G, G, G, G, G}},
    {255, {G, G, G, G, G, G}},
};

TEST_F(MainWindowTest, StatusRowsLightByAntennaState) {
    ports.clear();
    // Stops short of the 200 ms at which the fixture's automatic connection happens, so no status
    // answer redraws the rows behind the test.
    clock.Advance(100);
    for (const StatusCase& c : kStatusCases) {
        window->DrawStatusIndicators(c.state);
        for (int row = 0; row < kStatusRowCount; ++row) {
            const Lamp* lamp = window->GetLamp(kFirstStatusLampSlot + row);
            ASSERT_NE(lamp, nullptr);
            // The cast prints the state as a number; a uint8_t would be streamed as a character.
            EXPECT_EQ(lamp->fill, c.rows[row]) << "state " << int(c.state) << " row " << row;
        }
    }
}

TEST_F(MainWindowTest, ConnectIndicatorByState) {
    ports.clear();
    clock.Advance(100);
    const struct {
        ConnectIndicator state;
        Rgb fill;
    } cases[] = {
        {ConnectIndicator::Idle, G}, {ConnectIndicator::Alert, R}, {ConnectIndicator::Answered, B}};
    for (const auto& c : cases) {
        window->DrawConnectIndicator(c.state);
        EXPECT_EQ(window->GetLamp(kConnectLampSlot)->fill, c.fill) << static_cast<int>(c.state);
    }
}

TEST_F(MainWindowTest, StatusAnswerRedrawsTheRows) {
    ConnectWithHandshake();
    const uint8_t state = window->Data().acu_status.antenna_state;
    // Both bounds guard the subtraction below, since a state outside 2 to 7 has no row of its own.
    ASSERT_GE(state, 2);
    ASSERT_LE(state, 7);
    const int litRow = state - 2;
    EXPECT_NE(window->GetLamp(kFirstStatusLampSlot + litRow)->fill, kIdleGrey);
}

}  // namespace
}  // namespace orv::test
