// "Guide..." in a main window's window menu, also on F1: the program's technician's guide, an
// HTML file installed beside the program, opened with the system's browser.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/dialog.h"
#include "platform/prompts.h"

namespace orv {

constexpr const char* kGuideMenuText = "Guide...";
constexpr const char* kGuideMissingMessage = "The guide is not installed.\r\n%s";
constexpr const char* kGuideNotOpenedMessage = "The guide could not be opened: %s\r\n%s";

// Where `program`'s guide (PROGRAM.html) is when the program runs from `executableFolder`: the
// Debian package's documentation folder (BIN/../share/doc/orvanel/guide), else the Windows
// installer's folder beside the programs (guide\). nullopt when neither holds it.
std::optional<std::string> FindGuide(const std::string& executableFolder,
                                     const std::string& program);

// Starts the opener on a document: the reason when it failed, nullopt when it started.
using DocumentOpener = std::function<std::optional<std::string>(const std::string& path)>;

// Adds the command to `window`'s window menu (the first command gets F1: add it first). A guide
// that is missing or that the opener refuses is told in a message box through `prompts`.
void AddGuideCommand(Dialog& window, Prompts& prompts, const std::string& program,
                     const std::string& executableFolder, DocumentOpener open);

// The same for the running program, with the system's opener.
void AddGuideCommand(Dialog& window, Prompts& prompts, const std::string& program);

}  // namespace orv
