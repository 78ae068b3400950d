// One modal prompt at a time. A program's message boxes and open-file dialogs all pass through
// one gate, which opens them one after the other and never one inside another:
//
// - With no prompt open, a prompt opens at once. An OK box raised while it is open (by a timer,
//   by received data, by a posted notification: anything the open prompt's event loop runs) is
//   queued, unless it equals the open box or one already queued, in which case it is shown
//   once; the caller gets Ok at once. When the open prompt closes, the queued boxes are shown
//   in order before the call that opened the first one returns.
// - A question (OK/Cancel, Yes/No) or an open-file dialog raised while a prompt is open cannot
//   wait for its answer: it is not shown and is answered with its cancelling button (Cancel,
//   No) or cancelled. Only the operator's own commands ask questions, and a modal prompt blocks
//   those, so this only guards the impossible.
//
// The gate does not keep a prompt's caller off the receive path; a window whose receive handler
// raises messages posts them instead of showing them from inside the handler (the controller's
// main window does), so that the box's event loop never runs inside the receive handler.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/prompts.h"

namespace orv {

// The answer of the button that cancels a box: Ok for an OK box, Cancel, No.
Answer CancellingButton(Buttons buttons);

class PromptGate {
  public:
    // Shows one box modally and returns the button pressed.
    using ShowBox = std::function<Answer(const ShownMessage& message)>;
    using ShowFileDialog = std::function<std::optional<std::string>()>;

    // `message` through `show`, as the rules above say; queued boxes are shown through `show`
    // too.
    Answer MessageBox(const ShownMessage& message, const ShowBox& show);
    // The file dialog through `showDialog` when no prompt is open; boxes queued while it was
    // open are then shown through `showQueued`.
    std::optional<std::string> OpenFile(const ShowFileDialog& showDialog,
                                        const ShowBox& showQueued);

    bool IsOpen() const { return m_Open; }
    size_t QueuedCount() const { return m_Queue.size(); }

  private:
    // Queues an OK box raised while a prompt is open, unless it is shown or queued already.
    void Queue(const ShownMessage& message);
    void ShowQueued(const ShowBox& show);

    bool m_Open = false;
    std::optional<ShownMessage> m_Current;  // the open box (none for a file dialog)
    std::deque<ShownMessage> m_Queue;
};

}  // namespace orv
