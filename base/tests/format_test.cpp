/*
 * Checks Format on widths, padding and an empty result, and on a text of 5002 characters that must
 * arrive whole.
 */
#include "base/format.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(Format, FormatsLikePrintf) {
    // The leading space is literal: 19.2 takes four characters, more than the width of 3, so no
    // padding is added.
    EXPECT_EQ(Format(" %3.1f%c", 19.2, 'E'), " 19.2E");
    EXPECT_EQ(Format("%05d|%-3s|", 42, "a"), "00042|a  |");
    EXPECT_EQ(Format("%s", ""), "");
}

TEST(Format, LongTextsAreNotCut) {
    const std::string long_text(5000, 'x');
    EXPECT_EQ(Format("<%s>", long_text.c_str()), "<" + long_text + ">");
}

}  // namespace
}  // namespace orv
