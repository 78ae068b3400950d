// Fitting a text into a width: the ellipsis at the end, cuts between characters only.
#include <gtest/gtest.h>

#include <string>

#include "platform/text_fit.h"

namespace orv::test {
namespace {

// A stand-in for a font: every character 7 pixels wide, the ellipsis 10 (UTF-8 counted by
// characters, independently of the code under test).
int FakeWidth(const std::string& text) {
    int width = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        width += text.compare(i, length, "\u2026") == 0 ? 10 : 7;
        i += length;
    }
    return width;
}

TEST(ElideEnd, KeepsWhatFitsAndCutsTheRestAtTheEnd) {
    const struct {
        std::string text;
        int room;
        std::string shown;
    } cases[] = {
        {"acu-sim", 49, "acu-sim"},                        // exactly fits: 7 x 7
        {"acu-sim", 48, "acu-s\u2026"},                    // 5 x 7 + 10 = 45; 6 x 7 + 10 = 52
        {"orvanel-acu-sim.4242", 80, "orvanel-ac\u2026"},  // 10 x 7 + 10 = 80
        {"orvanel-acu-sim.4242", 79, "orvanel-a\u2026"},
        {"orvanel-acu-sim.4242", 72, "orvanel-\u2026"},  // 8 x 7 + 10 = 66
        {"ttyUSB0", 10, "\u2026"},                       // nothing but the ellipsis fits
        {"ttyUSB0", 3, "\u2026"},                        // not even that: still the ellipsis
        {"", 0, ""},
        // Two-byte characters are cut between characters, never inside one.
        {"\u00e4\u00f6\u00fc\u00e4\u00f6\u00fc", 31, "\u00e4\u00f6\u00fc\u2026"},
        {"a\u00e4bc", 20, "a\u2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.room));
        const std::string shown = ElideEnd(c.text, c.room, FakeWidth);
        EXPECT_EQ(shown, c.shown);
        if (c.shown != "\u2026") {
            EXPECT_LE(FakeWidth(shown), c.room) << "what is shown fits";
        }
    }
}

}  // namespace
}  // namespace orv::test
