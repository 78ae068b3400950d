// The monitor window: opened from the window menu, fed by every STATUS answer.
#include "controller/main/orvanel_dlg.h"

namespace orv {

void COrvanelDlg::ShowMonitor() {
    m_Monitor.Open(WindowRect());
}

void COrvanelDlg::RecordStatus() {
    m_Monitor.RecordStatus(m_Data);
}

}  // namespace orv
