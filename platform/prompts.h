// Modal questions to the operator: message boxes and the open-file dialog.
#pragma once

#include <optional>
#include <string>

namespace orv {

enum class Buttons { Ok, OkCancel, YesNo };
enum class Icon { None, Exclamation, Question };
enum class Answer { Ok, Cancel, Yes, No };

class Prompts {
public:
    virtual ~Prompts() = default;
    // Shows `text` ("\r\n" breaks lines) and returns the button pressed.
    virtual Answer MessageBox(const std::string& text, Buttons buttons, Icon icon) = 0;
    // Asks for an existing file; `filter` as "Satellite Information File (*.sif)|*.sif||".
    virtual std::optional<std::string> OpenFile(const std::string& filter) = 0;
};

}  // namespace orv
