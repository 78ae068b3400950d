/*
 * Runs the parser against one small table that has a row for each kind of store, and compares the
 * stored values, the operands and the exact error and help texts. Every case parses into a fresh
 * Values, so nothing carries over from the case before. Accepted and refused command lines are
 * plain tables of cases; a new rule usually needs just another row.
 */
#include "cli/option_parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orv::cli {
namespace {

// These defaults are what a case expects for an option it does not give. The count starts at 0,
// outside the accepted 1 to 10, so an untouched count cannot be mistaken for a stored one.
struct Values {
    std::string link;
    int count = 0;
    std::optional<double> wait;
    bool verbose = false;
    int unit = 0;
};

// The stores keep references into `v`, which must live as long as the returned table. The help
// test changes the second row by index, so the order of rows matters there as well.
std::vector<Option> Table(Values& v) {
    return {
        {"--link", "PATH", "where to link", StoreText(v.link)},
        {"--count", "N", "how many", StoreWhole(v.count, 1, 10)},
        {"--wait", "S", "how long", StoreSeconds(v.wait)},
        {"--verbose", "", "say more", SetFlag(v.verbose)},
        {"--unit", "acu|antenna", "which unit", StoreChoice(v.unit, {"acu", "antenna"})},
    };
}

// Each case states every field, not only those its arguments set, so a value stored in the wrong
// place fails too.
struct AcceptCase {
    std::vector<std::string> args;
    std::string link;
    int count;
    std::optional<double> wait;
    bool verbose;
    int unit;
    std::vector<std::string> operands;
};

// Covers both ways to give a value, an '=' inside a value, repeated options and the two dash-only
// arguments. In the last case "--" turns "--count" and "x" into operands, and the count stays 0.
TEST(OptionParser, Accepts) {
    const std::vector<AcceptCase> cases = {
        {{}, "", 0, std::nullopt, false, 0, {}},
        {{"--link", "/tmp/a", "--count", "10"}, "/tmp/a", 10, std::nullopt, false, 0, {}},
        {{"--link=/tmp/a=b", "--count=1"}, "/tmp/a=b", 1, std::nullopt, false, 0, {}},
        {{"--wait", "0.25", "--verbose", "--unit", "antenna"}, "", 0, 0.25, true, 1, {}},
        {{"--wait=0", "--unit=acu"}, "", 0, 0.0, false, 0, {}},
        // A value may start with a dash: it belongs to the option before it.
        {{"--link", "--verbose"}, "--verbose", 0, std::nullopt, false, 0, {}},
        // The last of a repeated option holds.
        {{"--count", "2", "--count", "3"}, "", 3, std::nullopt, false, 0, {}},
        {{"a.hex", "--verbose", "-"}, "", 0, std::nullopt, true, 0, {"a.hex", "-"}},
        {{"--", "--count", "x"}, "", 0, std::nullopt, false, 0, {"--count", "x"}},
    };
    for (const AcceptCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        Values v;
        // Operands are allowed here for all cases; the refusal test leaves the default, which is
        // why "a.hex" is an error there.
        const ParsedCommandLine parsed = ParseCommandLine(Table(v), c.args, true);
        EXPECT_EQ(parsed.error, "");
        EXPECT_FALSE(parsed.help);
        EXPECT_EQ(v.link, c.link);
        EXPECT_EQ(v.count, c.count);
        EXPECT_EQ(v.wait, c.wait);
        EXPECT_EQ(v.verbose, c.verbose);
        EXPECT_EQ(v.unit, c.unit);
        EXPECT_EQ(parsed.operands, c.operands);
    }
}

// The expected error is the complete text, so rewording a message in the parser or in a store
// means changing these rows.
struct RefuseCase {
    std::vector<std::string> args;
    std::string error;
};

// The number cases aim at what strtol and strtod would let through by themselves: a leading blank,
// a plus sign, trailing letters, an overflow and "nan". The three `--link` cases show that a
// missing value and an empty one get the same message.
TEST(OptionParser, RefusesWithOneWording) {
    const std::vector<RefuseCase> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--link"}, "--link needs a value (PATH)"},
        {{"--link", ""}, "--link needs a value (PATH)"},
        {{"--link="}, "--link needs a value (PATH)"},
        {{"--verbose=yes"}, "--verbose takes no value"},
        {{"--count", "0"}, "bad value '0' for --count: expected a whole number from 1 to 10"},
        {{"--count", "11"}, "bad value '11' for --count: expected a whole number from 1 to 10"},
        {{"--count=2x"}, "bad value '2x' for --count: expected a whole number from 1 to 10"},
        {{"--count", " 2"}, "bad value ' 2' for --count: expected a whole number from 1 to 10"},
        {{"--count", "+2"}, "bad value '+2' for --count: expected a whole number from 1 to 10"},
        {{"--wait", " 1"},
         "bad value ' 1' for --wait: expected a number of seconds from 0 to "
         "1000000"},
        {{"--count", "99999999999999999999"},
         "bad value '99999999999999999999' for --count: expected a whole number from 1 to 10"},
        {{"--wait", "-1"},
         "bad value '-1' for --wait: expected a number of seconds from 0 to "
         "1000000"},
        {{"--wait", "nan"},
         "bad value 'nan' for --wait: expected a number of seconds from 0 "
         "to 1000000"},
        {{"--wait", "soon"},
         "bad value 'soon' for --wait: expected a number of seconds from 0 "
         "to 1000000"},
        {{"--unit", "lnb"}, "bad value 'lnb' for --unit: expected one of acu, antenna"},
        {{"a.hex"}, "unexpected argument 'a.hex'"},
        // The first fault is the one told.
        {{"--count", "0", "--bogus"},
         "bad value '0' for --count: expected a whole number from 1 "
         "to 10"},
    };
    for (const RefuseCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        Values v;
        EXPECT_EQ(ParseCommandLine(Table(v), c.args).error, c.error);
    }
}

// The last two command lines hold an unknown option and a bad value ahead of the help request.
// Both must still give help with no error, which holds only while the parser looks for help before
// it checks anything.
TEST(OptionParser, HelpAnywhereWinsOverEverythingElse) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"--bogus", "--help"}, {"--count", "0", "-h"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        Values v;
        const ParsedCommandLine parsed = ParseCommandLine(Table(v), args);
        EXPECT_TRUE(parsed.help);
        EXPECT_EQ(parsed.error, "");
    }
}

TEST(OptionParser, HelpTextListsEveryOptionInAColumn) {
    Values v;
    std::vector<Option> table = Table(v);
    // A second line of help checks the continuation indent: 2 blanks, the 18 characters of "--unit
    // acu|antenna" and 2 more make the 22 blanks expected before "at most ten".
    table[1].help = "how many\nat most ten";
    EXPECT_EQ(HelpText("Usage: x [options]\n", table, "Exit codes: none.\n"),
              "Usage: x [options]\n"
              "\n"
              "  --link PATH         where to link\n"
              "  --count N           how many\n"
              "                      at most ten\n"
              "  --wait S            how long\n"
              "  --verbose           say more\n"
              "  --unit acu|antenna  which unit\n"
              "  -h, --help          print this text\n"
              "\n"
              "Exit codes: none.\n");
}

}  // namespace
}  // namespace orv::cli
