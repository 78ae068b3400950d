// The commands of orvanel without a window (`orvanel --port PORT COMMAND [ARG]`): their names,
// operands and help lines, and what a command line asks for.
#pragma once

#include <string>
#include <vector>

namespace orv {

enum class HeadlessCommand {
    Info,            // the start-up handshake: antenna information, region and satellites
    Status,          // one STATUS answer, or one per poll with --follow
    Diagnose,        // the self-diagnosis, waited to its end
    Target,          // TARGET_CHANGE to satellite N of the region (from 1)
    Restart,         // ANTENNA_RESTART
    SetupMode,       // SETUP_MODE
    UploadDefaults,  // a .sif file uploaded as default data
    LcdRead,         // the LCD texts from the unit into a .lcd file
    LcdWrite,        // the LCD texts of a .lcd file to the unit
};

struct HeadlessRequest {
    HeadlessCommand command = HeadlessCommand::Info;
    std::string port;
    std::string file;  // UploadDefaults, LcdRead, LcdWrite
    int target = 0;    // Target: the satellite's number in the region's list, from 1
    bool follow = false;
    bool json = false;
    std::string tracePath;
};

// Fills the command and its operand from `operands` (COMMAND [ARG]); `follow` is allowed only
// with status. Returns the refusal, empty when accepted.
std::string ParseHeadlessCommand(const std::vector<std::string>& operands, bool follow,
                                 HeadlessRequest& request);

// The commands' lines for --help.
std::string HeadlessCommandsHelp();

}  // namespace orv
