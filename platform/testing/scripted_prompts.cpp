/*
 * Answers prompts from the test's queues without showing anything. Each request goes to m_Gate
 * with callbacks that stand for the display: Show for boxes, ShowFileDialog for file dialogs. Both
 * record the prompt, count it as open, run the hook and only then look at their queue, so the hook
 * can still queue the answer for the prompt that is open.
 */
#include "platform/testing/scripted_prompts.h"

#include <algorithm>

namespace orv {

Answer FirstButton(Buttons buttons) {
    return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}

Answer ScriptedPrompts::MessageBox(const std::string& text, Buttons buttons, Icon icon) {
    // Only the first box shown during this call may use a scripted answer; further ones the gate
    // shows through the same callback get their first button. The callback refers to this local,
    // so it must not outlive the call.
    bool first = true;
    return m_Gate.MessageBox({text, buttons, icon}, [this, &first](const ShownMessage& message) {
        const bool scripted = first;
        first = false;
        return Show(message, scripted);
    });
}

std::optional<std::string> ScriptedPrompts::OpenFile(const std::string& filter,
                                                     const std::string& folder) {
    return GatedFileDialog(filter, m_OpenFolders, folder);
}

std::optional<std::string> ScriptedPrompts::SaveFile(const std::string& filter,
                                                     const std::string& suggestedName) {
    return GatedFileDialog(filter, m_SuggestedNames, suggestedName);
}

// The record is added inside the callback, so a dialog the gate does not show leaves none. Boxes
// shown through the second callback leave m_Answers untouched.
std::optional<std::string> ScriptedPrompts::GatedFileDialog(const std::string& filter,
                                                            std::vector<std::string>& records,
                                                            const std::string& record) {
    return m_Gate.OpenFile(
        [this, &filter, &records, &record] {
            records.push_back(record);
            return ShowFileDialog(filter);
        },
        [this](const ShownMessage& message) { return Show(message, false); });
}

std::optional<std::string> ScriptedPrompts::ShowFileDialog(const std::string& filter) {
    m_FileFilters.push_back(filter);
    Opened();
    if (m_WhileOpen) {
        m_WhileOpen(ShownMessage{filter, Buttons::OkCancel, Icon::None});
    }
    --m_OpenCount;
    // An empty queue and a queued std::nullopt both cancel the dialog, but the latter uses up its
    // entry.
    if (m_Files.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> path = std::move(m_Files.front());
    m_Files.pop_front();
    return path;
}

Answer ScriptedPrompts::Show(const ShownMessage& message, bool scripted) {
    m_Messages.push_back(message);
    Opened();
    if (m_WhileOpen) {
        m_WhileOpen(message);
    }
    --m_OpenCount;
    if (!scripted || m_Answers.empty()) {
        return FirstButton(message.buttons);
    }
    const Answer answer = m_Answers.front();
    m_Answers.pop_front();
    return answer;
}

// Keeps the high-water mark: a prompt shown from within another's hook raises the count to 2, and
// m_MostOpen stays 2 after both have closed.
void ScriptedPrompts::Opened() {
    ++m_OpenCount;
    m_MostOpen = std::max(m_MostOpen, m_OpenCount);
}

// Queued answers and files, the hook and the count of open prompts are kept.
void ScriptedPrompts::ClearRecords() {
    m_Messages.clear();
    m_FileFilters.clear();
    m_OpenFolders.clear();
    m_SuggestedNames.clear();
    m_MostOpen = 0;
}

}  // namespace orv
