/*
 * Turns command-line operands into a HeadlessRequest and builds the help text from the same table,
 * so a command's name, operand kind and usage stand in one row. Parsing finds the row, checks the
 * operand count, then the --follow rule, then the operand itself, and stops at the first refusal.
 * The request is filled along the way, so its contents count only when the returned text is empty.
 */
#include "controller/headless/headless_command.h"

#include <algorithm>
#include <array>

#include "cli/option_parser.h"

namespace orv {

namespace {

// Decides how many operands are wanted and whether the second goes into `file` or `target`.
enum class Operand { None, File, Number };

struct CommandRow {
    HeadlessCommand command;
    const char* name;
    Operand operand;
    const char* usage;  // the command with its operand, as --help shows it
    const char* help;
};

// The help lists the rows in this order. The size must equal the number of rows: a larger one
// would leave rows with a null name for the lookup to compare.
constexpr std::array<CommandRow, 9> kCommands = {{
    {HeadlessCommand::Info, "info", Operand::None, "info",
     "antenna information, current region, its satellites"},
    {HeadlessCommand::Status, "status", Operand::None, "status [--follow]",
     "state and position (--follow: at each poll)"},
    {HeadlessCommand::Diagnose, "diagnose", Operand::None, "diagnose",
     "the self-diagnosis, to its end (setup mode)"},
    {HeadlessCommand::Target, "target", Operand::Number, "target N",
     "target satellite N of the region (from 1)"},
    {HeadlessCommand::Restart, "restart", Operand::None, "restart", "restart the antenna"},
    {HeadlessCommand::SetupMode, "setup-mode", Operand::None, "setup-mode",
     "put the antenna into setup mode"},
    {HeadlessCommand::UploadDefaults, "upload-defaults", Operand::File, "upload-defaults FILE.sif",
     "upload the file as default data (setup mode)"},
    {HeadlessCommand::LcdRead, "lcd-read", Operand::File, "lcd-read FILE.lcd",
     "the unit's LCD texts into FILE.lcd (setup mode)"},
    {HeadlessCommand::LcdWrite, "lcd-write", Operand::File, "lcd-write FILE.lcd",
     "FILE.lcd's texts to the unit (setup mode)"},
}};

// The largest N of `target`: a region holds at most 20 satellites.
constexpr long kMaxTarget = 20;

}  // namespace

std::string ParseHeadlessCommand(const std::vector<std::string>& operands, bool follow,
                                 HeadlessRequest& request) {
    if (operands.empty()) {
        return "--port needs a command";
    }
    const CommandRow* row = nullptr;
    for (const CommandRow& candidate : kCommands) {
        if (operands.front() == candidate.name) {
            row = &candidate;
        }
    }
    if (row == nullptr) {
        return "unknown command '" + operands.front() + "'";
    }
    // The command's own name counts: `target 3` has two operands, `info` one.
    const size_t wanted = row->operand == Operand::None ? 1 : 2;
    if (operands.size() != wanted) {
        return std::string("expected ") + row->usage;
    }
    request.command = row->command;
    if (follow && row->command != HeadlessCommand::Status) {
        return "--follow goes only with status";
    }
    request.follow = follow;
    if (row->operand == Operand::File) {
        request.file = operands[1];
    } else if (row->operand == Operand::Number) {
        // Checks only the general range, as the region is not known before the handshake: 15
        // passes here, and Run::SingleRequest refuses it if the region has 12 satellites.
        const std::string refusal = cli::StoreWhole(request.target, 1, kMaxTarget)(operands[1]);
        if (!refusal.empty()) {
            return std::string(row->name) + " N: " + refusal;
        }
    }
    return {};
}

std::string HeadlessCommandsHelp() {
    std::string text = "Commands (with --port):\n";
    for (const CommandRow& row : kCommands) {
        std::string usage = std::string("  ") + row.usage;
        // Help starts at column 28, or two blanks after a longer usage: `info` with its indent is
        // 6 wide and is padded to 28.
        usage.resize(std::max<size_t>(usage.size() + 2, 28), ' ');
        text += usage + row.help + "\n";
    }
    return text;
}

}  // namespace orv
