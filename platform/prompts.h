// Modal questions to the operator: message boxes and the open-file and save-file dialogs.
#pragma once

#include <optional>
#include <string>

namespace orv {

enum class Buttons { Ok, OkCancel, YesNo };
enum class Icon { None, Exclamation, Question };
enum class Answer { Ok, Cancel, Yes, No };

// A message box as asked for: text, button set, icon.
struct ShownMessage {
    std::string text;
    Buttons buttons;
    Icon icon;
    bool operator==(const ShownMessage&) const = default;
};

// At most one prompt (message box or open-file dialog) is open at a time in a program: every
// implementation passes its prompts through a PromptGate (platform/prompt_gate.h), so that a
// box raised while another is open waits its turn instead of opening inside it.
class Prompts {
  public:
    virtual ~Prompts() = default;
    // Shows `text` ("\r\n" breaks lines) and returns the button pressed. While another prompt
    // is open, an OK box waits its turn and Ok is returned at once; a question, whose answer
    // cannot wait, is answered with its cancelling button (Cancel, No) without being shown.
    virtual Answer MessageBox(const std::string& text, Buttons buttons, Icon icon) = 0;
    // Asks for an existing file; `filter` as "Satellite Information File (*.sif)|*.sif||". The
    // dialog starts in `folder` when it is given (the system's choice otherwise). While another
    // prompt is open: cancelled without being shown.
    virtual std::optional<std::string> OpenFile(const std::string& filter,
                                                const std::string& folder = {}) = 0;
    // Asks for a file to write, offering `suggestedName`; `filter` as for OpenFile. Replacing an
    // existing file is confirmed in the dialog. While another prompt is open: cancelled without
    // being shown. Prompts without a save-file dialog cancel it.
    virtual std::optional<std::string> SaveFile(const std::string& filter,
                                                const std::string& suggestedName) {
        (void)filter;
        (void)suggestedName;
        return std::nullopt;
    }
};

}  // namespace orv
