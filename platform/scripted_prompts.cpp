/*
 * Answers prompts from queues in the order they were filled and records what was asked before
 * looking for an answer, so a prompt that finds its queue empty is recorded too.
 */
#include "platform/scripted_prompts.h"

namespace orv {

Answer FirstButton(Buttons buttons) {
    return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}

Answer ScriptedPrompts::MessageBox(const std::string& text, Buttons buttons, Icon icon) {
    m_Messages.push_back({text, buttons, icon});
    if (m_Answers.empty()) {
        return FirstButton(buttons);
    }
    const Answer answer = m_Answers.front();
    m_Answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedPrompts::OpenFile(const std::string& filter) {
    m_FileFilters.push_back(filter);
    if (m_Files.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> path = std::move(m_Files.front());
    m_Files.pop_front();
    return path;
}

// Queued answers and files stay pending.
void ScriptedPrompts::ClearRecords() {
    m_Messages.clear();
    m_FileFilters.clear();
}

}  // namespace orv
