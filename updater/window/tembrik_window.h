// The updater's window mode: what the program's main calls when no headless flashing is asked
// for.
#pragma once

#include <string>

namespace orv {

class TrafficRecorder;

// Creates the application, opens the main window and runs it until it closes; returns the
// program's exit code. `hexPath`, when not empty, is loaded as picking it in the file list does.
// `ident` is the bootloaders' identification word (eight printable ASCII characters, checked by
// the caller). The window menu's "Save Traffic Log..." saves `recorder`'s history.
int RunTembrikWindow(int argc, char** argv, const std::string& hexPath, const std::string& ident,
                     TrafficRecorder& recorder);

}  // namespace orv
