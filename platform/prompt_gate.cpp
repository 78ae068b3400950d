/*
 * Keeps prompts from nesting with an open flag, a record of the box on show and a queue. The first
 * prompt sets the flag and runs; calls that arrive from inside it see the flag and return at once,
 * leaving at most a queued OK box. The outer call then drains the queue and clears the flag.
 */
#include "platform/prompt_gate.h"

#include <algorithm>

namespace orv {

Answer CancellingButton(Buttons buttons) {
    switch (buttons) {
        case Buttons::OkCancel:
            return Answer::Cancel;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::Ok:
            break;
    }
    return Answer::Ok;
}

Answer PromptGate::MessageBox(const ShownMessage& message, const ShowBox& show) {
    if (m_Open) {
        if (message.buttons == Buttons::Ok) {
            Queue(message);
        }
        return CancellingButton(message.buttons);
    }
    m_Open = true;
    m_Current = message;
    const Answer answer = show(message);
    ShowQueued(show);
    return answer;
}

std::optional<std::string> PromptGate::OpenFile(const ShowFileDialog& showDialog,
                                                const ShowBox& showQueued) {
    if (m_Open) {
        return std::nullopt;
    }
    m_Open = true;
    // A file dialog has no message to compare with, so an OK box raised during it can repeat only
    // a queued one.
    m_Current.reset();
    std::optional<std::string> path = showDialog();
    ShowQueued(showQueued);
    return path;
}

void PromptGate::Queue(const ShownMessage& message) {
    if (m_Current == message ||
        std::find(m_Queue.begin(), m_Queue.end(), message) != m_Queue.end()) {
        return;
    }
    m_Queue.push_back(message);
}

// Still open while the queue is shown: boxes raised meanwhile join the queue.
void PromptGate::ShowQueued(const ShowBox& show) {
    while (!m_Queue.empty()) {
        // Copied before pop_front destroys it, and kept as the open box so that a repeat raised
        // meanwhile is dropped.
        m_Current = m_Queue.front();
        m_Queue.pop_front();
        show(*m_Current);
    }
    m_Current.reset();
    m_Open = false;
}

}  // namespace orv
