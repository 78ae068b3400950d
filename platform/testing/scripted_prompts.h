// Prompts for tests: answers and file paths come from queues the test fills, and every prompt
// shown is recorded. With its queue empty a message box is answered with its first button (Ok or
// Yes) and a file dialog is cancelled.
//
// Prompts pass through a PromptGate as the Qt ones do. A box is "open" while the test's
// while-open hook runs (SetWhileOpen): the hook stands for the box's event loop, so a test can
// let received data, timers or posted tasks run there and see that nothing opens inside the box.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/prompt_gate.h"
#include "platform/prompts.h"

namespace orv {

class ScriptedPrompts : public Prompts {
  public:
    Answer MessageBox(const std::string& text, Buttons buttons, Icon icon) override;
    std::optional<std::string> OpenFile(const std::string& filter,
                                        const std::string& folder = {}) override;
    // Takes its path from the same queue as OpenFile; records the filter and the suggested name.
    std::optional<std::string> SaveFile(const std::string& filter,
                                        const std::string& suggestedName) override;

    void QueueAnswer(Answer answer) { m_Answers.push_back(answer); }
    // A path, or std::nullopt for a cancelled dialog.
    void QueueFile(std::optional<std::string> path) { m_Files.push_back(std::move(path)); }
    // Runs while each box or file dialog is open, as the prompt's event loop would (for a file
    // dialog with its filter as the text and OK/Cancel buttons).
    void SetWhileOpen(std::function<void(const ShownMessage& shown)> hook) {
        m_WhileOpen = std::move(hook);
    }

    // The boxes shown, in the order they opened.
    const std::vector<ShownMessage>& Messages() const { return m_Messages; }
    const std::vector<std::string>& FileFilters() const { return m_FileFilters; }
    // The folder each open-file dialog was to start in ("" for the system's choice).
    const std::vector<std::string>& OpenFolders() const { return m_OpenFolders; }
    const std::vector<std::string>& SuggestedNames() const { return m_SuggestedNames; }
    size_t PendingAnswers() const { return m_Answers.size(); }
    // The most prompts that were ever open at the same time (1 when any was shown).
    int MostOpenAtOnce() const { return m_MostOpen; }
    bool IsOpen() const { return m_OpenCount > 0; }
    void ClearRecords();

  private:
    // Shows one box: records it, runs the hook, answers. Queued boxes take no scripted answer.
    Answer Show(const ShownMessage& message, bool scripted);
    void Opened();
    std::optional<std::string> ShowFileDialog(const std::string& filter);
    // A file dialog through the gate; once shown, `record` goes to `records` (the open
    // dialog's folder, the save dialog's suggested name).
    std::optional<std::string> GatedFileDialog(const std::string& filter,
                                               std::vector<std::string>& records,
                                               const std::string& record);

    PromptGate m_Gate;
    std::deque<Answer> m_Answers;
    std::deque<std::optional<std::string>> m_Files;
    std::vector<ShownMessage> m_Messages;
    std::vector<std::string> m_FileFilters;
    std::vector<std::string> m_OpenFolders;
    std::vector<std::string> m_SuggestedNames;
    std::function<void(const ShownMessage&)> m_WhileOpen;
    int m_OpenCount = 0;
    int m_MostOpen = 0;
};

// The answer a message box gives when its first button is pressed.
Answer FirstButton(Buttons buttons);

}  // namespace orv
