// Prompts for tests: answers and file paths come from queues the test fills, and every prompt
// shown is recorded. With its queue empty a message box is answered with its first button (Ok or
// Yes) and the open-file dialog is cancelled.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/prompts.h"

namespace orv {

struct ShownMessage {
    std::string text;
    Buttons buttons;
    Icon icon;
    bool operator==(const ShownMessage&) const = default;
};

class ScriptedPrompts : public Prompts {
  public:
    Answer MessageBox(const std::string& text, Buttons buttons, Icon icon) override;
    std::optional<std::string> OpenFile(const std::string& filter) override;

    void QueueAnswer(Answer answer) { m_Answers.push_back(answer); }
    // A path, or std::nullopt for a cancelled dialog.
    void QueueFile(std::optional<std::string> path) { m_Files.push_back(std::move(path)); }

    const std::vector<ShownMessage>& Messages() const { return m_Messages; }
    const std::vector<std::string>& FileFilters() const { return m_FileFilters; }
    size_t PendingAnswers() const { return m_Answers.size(); }
    size_t PendingFiles() const { return m_Files.size(); }
    void ClearRecords();

  private:
    std::deque<Answer> m_Answers;
    std::deque<std::optional<std::string>> m_Files;
    std::vector<ShownMessage> m_Messages;
    std::vector<std::string> m_FileFilters;
};

// The answer a message box gives when its first button is pressed.
Answer FirstButton(Buttons buttons);

}  // namespace orv
