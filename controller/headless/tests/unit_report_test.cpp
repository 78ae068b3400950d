#include "controller/headless/unit_report.h"

#include <gtest/gtest.h>

#include "controller/model/controller_data.h"

namespace orv {
namespace {

TEST(UnitReport, TextForATerminalHasNoControlCharacters) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"ASTRA 1\n", "ASTRA 1\n"},
        {"\x1b[2J\x1b]0;x\x07\n", "?[2J?]0;x?\n"},
        {std::string("a\0b\rc\x7f", 6), "a?b?c?"},
        {"\xc2\x9b"
         "31m",
         "?31m"},                                  // C1 CSI as Latin-1 0x9B in UTF-8
        {"\xc2\xa0\xc3\xa9", "\xc2\xa0\xc3\xa9"},  // no-break space, é
        {"\xc2", "\xc2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TerminalText(c.in), c.out) << testing::PrintToString(c.in);
    }
}

TEST(UnitReport, LampNamesByAntennaState) {
    const std::pair<int, const char*> cases[] = {
        {0, ""},
        {1, ""},
        {2, "Antenna Initialize"},
        {3, "Satellite Search"},
        {4, "Satellite Tracking"},
        {5, "Antenna Break"},
        {6, "Antenna Stop / Setup"},
        {7, "Antenna Diagonis"},
        {8, ""},
        {255, ""},
    };
    for (const auto& [state, name] : cases) {
        EXPECT_EQ(AntennaStateName(state), name) << state;
    }
}

// Item k sits in bits 21 - 2k and 20 - 2k; 1 under test, 2 passed, 3 failed.
TEST(UnitReport, DiagnosisPassesWhenNoItemFailedOrIsUnderTest) {
    const std::pair<uint32_t, bool> cases[] = {
        {0xAAAAA, true},   // all ten passed
        {0x00000, true},   // nothing reported
        {0xAAAA2, true},   // item 10 passed, items 1..9 too
        {0xAAAAB, false},  // item 10 failed
        {0xEAAAA, false},  // item 1 failed
        {0x6AAAA, false},  // item 1 under test
        {0xAAA2A, true},   // item 7 not tested (the skew item some models skip)
    };
    for (const auto& [word, passed] : cases) {
        ControllerData data;
        data.DiagnosisWord = word;
        EXPECT_EQ(DiagnosisPassed(data), passed) << std::hex << word;
    }
    ControllerData data;
    data.DiagnosisWord = 0xEAA29;  // 3 2 2 2 2 2 0 2 2 1
    const UnitReport report = DiagnosisReport(data);
    EXPECT_EQ(report.text.substr(0, 32), " 1 Serial Communication   FAIL\n ");
    EXPECT_NE(report.text.find(" 7 Skew Limit Check       NOT TESTED\n"), std::string::npos);
    EXPECT_NE(report.text.find("10 Receiver Connect       TESTING\n"), std::string::npos);
    EXPECT_TRUE(report.json.starts_with("{\"passed\":false,"));
}

}  // namespace
}  // namespace orv
