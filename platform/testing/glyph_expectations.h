// Checks the window tests share over the texts a window shows (ShownTexts, WindowMenuTexts,
// RenderGlyph): every character has a glyph, every text fits its control, and a character drawn
// differs from the missing-glyph box.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/testing/window_driver.h"

namespace orv::window_test {

inline std::string CodePoints(const std::u32string& characters) {
    std::string out;
    for (const char32_t c : characters) {
        char code[16];
        std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
        out += code;
    }
    return out;
}

inline void ExpectEveryGlyph(const std::vector<ShownText>& texts) {
    for (const ShownText& shown : texts) {
        EXPECT_TRUE(shown.missing.empty())
            << "\"" << shown.text << "\" has no glyph for" << CodePoints(shown.missing);
    }
}

inline void ExpectEveryTextFits(const std::vector<ShownText>& texts) {
    for (const ShownText& shown : texts) {
        EXPECT_TRUE(shown.fits) << "\"" << shown.text << "\": " << shown.extent;
    }
}

// The window menu holds `entry`, and every entry has its glyphs.
inline void ExpectWindowMenuHoldsAndDraws(Dialog& window, const std::string& entry) {
    const std::vector<ShownText> entries = WindowMenuTexts(window);
    bool held = false;
    for (const ShownText& shown : entries) {
        held |= shown.text == entry;
    }
    EXPECT_TRUE(held) << "\"" << entry << "\" is not in the window menu";
    ExpectEveryGlyph(entries);
}

// The pixels of `c` as the control showing `text` draws it are ink, and not the missing-glyph box.
inline void ExpectDrawnNotBoxed(Dialog& dialog, const std::string& text, char32_t c) {
    const GlyphRenderings glyph = RenderGlyph(dialog, text, c);
    ASSERT_GT(glyph.drawn.width, 0) << "no control shows \"" << text << "\"";
    int ink = 0;
    for (const uint32_t pixel : glyph.drawn.pixels) {
        ink += pixel != 0xFFFFFF ? 1 : 0;
    }
    EXPECT_GT(ink, 0) << "nothing drawn for" << CodePoints(std::u32string(1, c));
    EXPECT_TRUE(glyph.drawn.pixels != glyph.missingBox.pixels)
        << CodePoints(std::u32string(1, c)) << " in \"" << text << "\" is drawn as the box";
}

}  // namespace orv::window_test
