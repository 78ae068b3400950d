/*
 * Asks for a path, hands it to the writer and reports a failure with the writer's own reason on a
 * second line. The text in error is read only when the writer returns false.
 */
#include "platform/save_to_file.h"

namespace orv {

void SaveToPickedFile(Prompts& prompts, const std::string& filter, const std::string& suggestedName,
                      const FileWriter& write) {
    const std::optional<std::string> path = prompts.SaveFile(filter, suggestedName);
    if (!path) {
        return;
    }
    std::string error;
    if (!write(*path, &error)) {
        prompts.MessageBox("The file could not be written.\r\n" + error, Buttons::Ok,
                           Icon::Exclamation);
    }
}

}  // namespace orv
