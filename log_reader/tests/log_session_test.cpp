#include "log_reader/log_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orv {
namespace {

// A row expected at a line of a recorded log, its fields read by hand from the line's bytes.
struct Expected {
    size_t line;
    char direction;
    const char* name;
    const char* fields;
};

Session Read(const std::string& file) {
    std::string error;
    std::optional<Session> session = ReadSession(std::string(FIXTURES_DIR) + "/" + file, &error);
    EXPECT_TRUE(session) << error;
    return session ? std::move(*session) : Session{};
}

void ExpectRows(const Session& session, const std::vector<Expected>& expected) {
    for (const Expected& e : expected) {
        SCOPED_TRACE("line " + std::to_string(e.line) + " " + e.name);
        const auto row = std::find_if(
            session.rows.begin(), session.rows.end(),
            [&e](const SessionRow& r) { return r.line == e.line && r.frame.name == e.name; });
        ASSERT_NE(row, session.rows.end());
        EXPECT_EQ(static_cast<char>(row->direction), e.direction);
        EXPECT_EQ(row->frame.fields, e.fields);
    }
}

TEST(LogSession, AControllerLogDecodesStatusFromFramesSplitOverLines) {
    const Session session = Read("orvanel_split_bad_sum.log");
    EXPECT_EQ(session.program, "orvanel");
    // STATUS answers: 0E, target, state, signal (2 bytes), GPS link, position of the site,
    // voltage, 18 V, 22 kHz, then AZ '+' 40 FF = 166.39, EL '+' 0C 61 = 31.69, skew '+' 03 63 =
    // 8.67. Signal 03 12 = 786 and 03 1E = 798.
    ExpectRows(session,
               {
                   {2, '!', "link", "opened /tmp/h7rec/acu 57600 8N1"},
                   {3, '>', "CONNECT", ""},
                   {195, '>', "STATUS", ""},
                   {209, '<', "STATUS",
                    "state 2 Antenna Initialize, AZ 166.39 EL 31.69 skew 8.67, signal 0"},
                   {224, '<', "bad sum", ""},
                   {240, '<', "STATUS",
                    "state 4 Satellite Tracking, AZ 166.39 EL 31.69 skew 8.67, signal 786"},
                   {258, '<', "STATUS",
                    "state 4 Satellite Tracking, AZ 166.39 EL 31.69 skew 8.67, signal 798"},
               });
    // One row per frame, not per line: 26 frames and the link event in 277 lines.
    EXPECT_EQ(session.rows.size(), 27u);
}

TEST(LogSession, AnUpdaterLogNumbersTheBlocksFromTheAddressCommand) {
    const Session session = Read("tembrik_both_units.log");
    EXPECT_EQ(session.program, "tembrik");
    // ACU: 300 bytes in 64-byte blocks; the antenna unit: 200 bytes, its frames led by unit
    // address 01, the last block 1B 83 EE 73 63 81 78 1B 83 A3 before its CRC: 8 bytes.
    ExpectRows(session, {
                            {6, '<', "identification TVROBOOT", "word TVROBOOT"},
                            {7, '>', "address", "flash address 0x000000"},
                            {9, '>', "program block", "block 1 at 0x000000, 64 bytes"},
                            {11, '>', "program block", "block 2 at 0x000040, 64 bytes"},
                            {17, '>', "program block", "block 5 at 0x000100, 44 bytes"},
                            {19, '>', "finish", ""},
                            {30, '>', "address", "flash address 0x000000"},
                            {32, '>', "program block", "block 1 at 0x000000, 64 bytes"},
                            {38, '>', "program block", "block 4 at 0x0000C0, 8 bytes"},
                            {42, '>', "start", ""},
                            {43, '<', "start accepted", ""},
                        });
}

TEST(LogSession, MarksAreRowsOfTheirOwn) {
    TrafficLog log;
    log.header = "# orvanel 2.19 port /dev/ttyUSB0 started 2026-12-15T21:15:02+0100";
    log.events = {{5'000'000, TrafficDirection::Link, {}, "mark: dish jumped here"},
                  {6'000'000, TrafficDirection::Link, {}, "closed /dev/ttyUSB0"}};
    log.lineNumbers = {2, 3};
    std::string error;
    const std::optional<Session> session = DecodeSession(log, &error);
    ASSERT_TRUE(session) << error;
    ASSERT_EQ(session->rows.size(), 2u);
    EXPECT_EQ(session->rows[0].kind, RowKind::Mark);
    EXPECT_EQ(session->rows[0].frame.fields, "dish jumped here");
    EXPECT_EQ(session->rows[1].kind, RowKind::Link);
}

TEST(LogSession, AHeaderOfAnotherProgramOrNoneIsRefused) {
    const struct {
        const char* header;
        const char* error;
    } cases[] = {
        {"",
         "not a traffic log: the first line is not \"# PROGRAM VERSION port PORT started TIME\""},
        {"# some notes",
         "not a traffic log: the first line is not \"# PROGRAM VERSION port PORT "
         "started TIME\""},
        {"# acu-sim 2.19 port - started 2026-12-15T21:15:02+0100",
         "a traffic log of \"acu-sim\", which this reader does not know (it reads orvanel's and "
         "tembrik's)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        TrafficLog log;
        log.header = c.header;
        std::string error;
        EXPECT_FALSE(DecodeSession(log, &error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace orv
