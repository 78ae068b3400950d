// A program's --help text holds each of `present` and none of `absent`.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {

inline void ExpectHelpText(const std::string& usage, const std::vector<std::string>& present,
                           const std::vector<std::string>& absent) {
    for (const std::string& text : present) {
        EXPECT_NE(usage.find(text), std::string::npos) << text << "\nin:\n" << usage;
    }
    for (const std::string& text : absent) {
        EXPECT_EQ(usage.find(text), std::string::npos) << text;
    }
}

}  // namespace orv
