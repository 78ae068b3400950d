// The monitor window: opened from the window menu, fed by every STATUS answer.
#include "connection/window_place.h"
#include "controller/main/orvanel_dlg.h"

namespace orv {

// The first opening puts the monitor where it was last time, if it is still on a screen.
void COrvanelDlg::ShowMonitor() {
    m_Monitor.Open(FrameRect());
    if (!m_MonitorOpened) {
        m_MonitorOpened = true;
        RestoreWindowPlace(m_Monitor, m_Settings, kMonitorPlaceSetting);
    }
}

void COrvanelDlg::RememberMonitorPlace() {
    if (m_MonitorOpened) {
        RememberWindowPlace(m_Monitor, m_Settings, kMonitorPlaceSetting);
    }
}

void COrvanelDlg::RecordStatus() {
    m_Monitor.RecordStatus(m_Data);
}

}  // namespace orv
