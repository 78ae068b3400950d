// The monitor window: a modeless window beside the main window with the signal strip chart and
// the sky view. It keeps the history of STATUS answers whether it is shown or not, and draws only
// while it is shown: a hidden monitor costs one history entry per answer.
#pragma once

#include <cstdint>
#include <functional>

#include "controller/model/controller_data_fwd.h"
#include "controller/monitor/status_history.h"
#include "platform/dialog.h"

namespace orv {

class MonitorWindow : public Dialog {
  public:
    // `nowMs`: milliseconds of a steady clock; null: the system's.
    MonitorWindow(Dialog* parent, TimerService* timers, std::function<int64_t()> nowMs);

    // Shows the window drawn from the history; the first time to the right of `beside` (a
    // window's frame on the screen) where it fits on that window's screen, else moved from there
    // until it lies wholly on it (Dialog::PlaceWindow).
    void Open(const Rect& beside);
    // A STATUS answer has been stored in `data`.
    void RecordStatus(const ControllerData& data);
    // The link has ended (lost or closed): the views go idle until the next answer.
    void LinkEnded();

    const StatusHistory& History() const { return m_History; }
    // How many times the views were drawn.
    int DrawCount() const { return m_DrawCount; }

  private:
    void DrawIfShown();

    std::function<int64_t()> m_NowMs;
    StatusHistory m_History;
    int m_DrawCount = 0;
    bool m_Placed = false;
};

}  // namespace orv
