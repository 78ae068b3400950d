// A window command that writes something to a file the operator picks.
#pragma once

#include <functional>
#include <string>

#include "platform/prompts.h"

namespace orv {

// Writes to `path`; false with the reason in `error`.
using FileWriter = std::function<bool(const std::string& path, std::string* error)>;

// Asks for a file (save-file dialog with `filter`, offering `suggestedName`) and writes it with
// `write`; a failure is told in a message box. Nothing happens when the dialog is cancelled.
void SaveToPickedFile(Prompts& prompts, const std::string& filter, const std::string& suggestedName,
                      const FileWriter& write);

}  // namespace orv
