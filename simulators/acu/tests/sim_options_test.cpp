/*
 * Checks the parsing of the acu-sim command line into options or an error text. Accepted command
 * lines must leave the error empty before their options are looked at; rejected ones run through
 * one parameterized test that looks for a telling part of the message.
 */
#include "simulators/acu/sim_options.h"

#include <gtest/gtest.h>

namespace orv::acusim {
namespace {

TEST(SimOptions, EveryFlagIsRead) {
    // Values are given in both accepted forms, as the next argument ("--drop-every", "3") and
    // after an equals sign ("--corrupt-every=4").
    const ParsedOptions p =
        ParseSimOptions({"--link", "/tmp/acu", "--drop-every", "3", "--corrupt-every=4", "--split",
                         "--noise", "--delay", "250", "--silent", "--hangup-after", "1.5",
                         "--load-begin-after", "2", "--diagnosis-fail", "7", "--verbose"});
    ASSERT_EQ(p.error, "");
    const SimOptions& o = p.options;
    EXPECT_EQ(o.linkPath, "/tmp/acu");
    EXPECT_EQ(o.dropEvery, 3);
    EXPECT_EQ(o.corruptEvery, 4);
    EXPECT_TRUE(o.split);
    EXPECT_TRUE(o.noise);
    EXPECT_EQ(o.delayMs, 250);
    EXPECT_TRUE(o.silent);
    // 1.5 and 2.0 are exact in binary floating point, so comparing for equality is sound.
    EXPECT_EQ(o.hangupAfterS, 1.5);
    EXPECT_EQ(o.loadBeginAfterS, 2.0);
    EXPECT_EQ(o.failingDiagnosisItem, 7);
    EXPECT_TRUE(o.verbose);
}

TEST(SimOptions, TheModelHelpsAReplay) {
    const ParsedOptions p = ParseSimOptions({"--link", "x", "--replay", "site.log", "--model"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.replayPath, "site.log");
    EXPECT_TRUE(p.options.model);
}

TEST(SimOptions, DefaultsInjectNoFault) {
    const ParsedOptions p = ParseSimOptions({"--link", "x"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.dropEvery, 0);
    EXPECT_EQ(p.options.corruptEvery, 0);
    EXPECT_EQ(p.options.delayMs, 0);
    EXPECT_FALSE(p.options.silent || p.options.split || p.options.noise || p.options.verbose);
    EXPECT_FALSE(p.options.hangupAfterS || p.options.loadBeginAfterS || p.options.model);
}

// Asking for help lifts the rule that a link path is required, which an empty command line breaks
// in the cases below.
TEST(SimOptions, HelpNeedsNoLink) {
    const ParsedOptions p = ParseSimOptions({"--help"});
    EXPECT_EQ(p.error, "");
    EXPECT_TRUE(p.options.help);
    EXPECT_NE(SimUsage().find("--hangup-after"), std::string::npos);
}

// The error needs only to contain errorPart, so the rest of the wording can change without
// touching the table.
struct BadCase {
    std::vector<std::string> args;
    const char* errorPart;
};

class SimOptionsRejects : public testing::TestWithParam<BadCase> {};

TEST_P(SimOptionsRejects, WithAMessage) {
    const ParsedOptions p = ParseSimOptions(GetParam().args);
    EXPECT_NE(p.error.find(GetParam().errorPart), std::string::npos) << p.error;
}

// Cases about other options pass "--link x" so that the missing link is not what gets reported.
// "-5" and "-1" show that an argument starting with a dash is still taken as the value and then
// refused. "2x" must not pass as 2, 11 lies just past the ten diagnosis items, and an empty link
// path counts as no value.
INSTANTIATE_TEST_SUITE_P(
    BadCommandLines, SimOptionsRejects,
    testing::Values(BadCase{{}, "--link PATH is required"}, BadCase{{"--link"}, "needs a value"},
                    BadCase{{"--link", ""}, "--link needs a value"},
                    BadCase{{"--link", "x", "--bogus"}, "unknown option '--bogus'"},
                    BadCase{{"--link", "x", "--drop-every", "0"}, "bad value '0'"},
                    BadCase{{"--link", "x", "--drop-every", "2x"}, "bad value"},
                    BadCase{{"--link", "x", "--delay", "-5"}, "bad value"},
                    BadCase{{"--link", "x", "--hangup-after", "soon"}, "bad value"},
                    BadCase{{"--link", "x", "--hangup-after", "-1"}, "bad value"},
                    BadCase{{"--link", "x", "--diagnosis-fail", "11"}, "bad value"},
                    BadCase{{"--link", "x", "--split=yes"}, "takes no value"},
                    BadCase{{"--link", "x", "--model"}, "--model needs --replay FILE"}));

}  // namespace
}  // namespace orv::acusim
