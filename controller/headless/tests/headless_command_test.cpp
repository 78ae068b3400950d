/*
 * Checks how the operands after the options become a HeadlessRequest, and that the help lists the
 * commands. Each row goes through ParseHeadlessCommand, whose returned text is compared whole: an
 * empty one means accepted, another is the exact refusal.
 */
#include "controller/headless/headless_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

// One call and what it must leave behind. The last three fields are checked for refused rows too,
// so the table also fixes how far a refused request gets filled.
struct ParseCase {
    std::vector<std::string> operands;
    bool follow;
    std::string refusal;  // empty: accepted
    HeadlessCommand command;
    std::string file;
    int target;
};

TEST(HeadlessCommand, OperandsByTheCommandsTable) {
    // A wrong operand count or an unknown name leaves the command at Info, while a bad target
    // value or a misplaced --follow is found after the command was set. The limits 1 and 20 are
    // accepted and 21 is not; "+3" is refused although it reads as a number.
    const std::vector<ParseCase> cases = {
        {{"info"}, false, "", HeadlessCommand::Info, "", 0},
        {{"status"}, true, "", HeadlessCommand::Status, "", 0},
        {{"diagnose"}, false, "", HeadlessCommand::Diagnose, "", 0},
        {{"target", "1"}, false, "", HeadlessCommand::Target, "", 1},
        {{"target", "20"}, false, "", HeadlessCommand::Target, "", 20},
        {{"restart"}, false, "", HeadlessCommand::Restart, "", 0},
        {{"setup-mode"}, false, "", HeadlessCommand::SetupMode, "", 0},
        {{"upload-defaults", "a.sif"}, false, "", HeadlessCommand::UploadDefaults, "a.sif", 0},
        {{"lcd-read", "x.lcd"}, false, "", HeadlessCommand::LcdRead, "x.lcd", 0},
        {{"lcd-write", "-"}, false, "", HeadlessCommand::LcdWrite, "-", 0},
        {{}, false, "--port needs a command", HeadlessCommand::Info, "", 0},
        {{"Info"}, false, "unknown command 'Info'", HeadlessCommand::Info, "", 0},
        {{"target"}, false, "expected target N", HeadlessCommand::Info, "", 0},
        {{"target", "21"},
         false,
         "target N: a whole number from 1 to 20",
         HeadlessCommand::Target,
         "",
         0},
        {{"target", "+3"},
         false,
         "target N: a whole number from 1 to 20",
         HeadlessCommand::Target,
         "",
         0},
        {{"lcd-read"}, false, "expected lcd-read FILE.lcd", HeadlessCommand::Info, "", 0},
        {{"restart", "now"}, false, "expected restart", HeadlessCommand::Info, "", 0},
        {{"diagnose"}, true, "--follow goes only with status", HeadlessCommand::Diagnose, "", 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.operands));
        // A fresh request for each row, so that no value of an earlier row can satisfy a later
        // one.
        HeadlessRequest request;
        EXPECT_EQ(ParseHeadlessCommand(c.operands, c.follow, request), c.refusal);
        EXPECT_EQ(request.command, c.command);
        EXPECT_EQ(request.file, c.file);
        EXPECT_EQ(request.target, c.target);
    }
}

TEST(HeadlessCommand, HelpNamesEveryCommand) {
    const std::string help = HeadlessCommandsHelp();
    // The blanks around each usage tie it to the start and end of its column, so a mention inside
    // a description is less likely to match.
    for (const char* usage : {"  info ", "  status [--follow] ", "  diagnose ", "  target N ",
                              "  restart ", "  setup-mode ", "  upload-defaults FILE.sif ",
                              "  lcd-read FILE.lcd ", "  lcd-write FILE.lcd "}) {
        EXPECT_NE(help.find(usage), std::string::npos) << usage;
    }
}

}  // namespace
}  // namespace orv
