#include "updater/window/connection.h"

#include <array>

#include "base/format.h"
#include "updater/window/tembrik_dlg.h"

namespace orv {

ConnectionHooks CTembrikDlg::ConnectionSteps() {
    return {
        .onReceive = [this] { OnSerialReceive(0); },
        .onConnected =
            [this](bool again) {
                if (again) {
                    AppendLog(Format(kReconnectedLog, PortName().c_str()));
                }
                LogPortNotes();
            },
        .onDisconnected = nullptr,
        .onLinkLost =
            [this](const std::string& portName) {
                AppendLog(Format(kLinkLostLog, portName.c_str()));
            },
        // An update that lost its link ends first, by its answer time-out: no port opens under
        // a running update, so that it never goes on over the new connection.
        .mayReconnect = [this] { return !m_Sequence.Running(); },
    };
}

// Said once per opened port: a slow USB latency timer stretches every flash; a line from another
// machine travels unprotected.
void CTembrikDlg::LogPortNotes() {
    for (const std::string& note :
         {LatencyNote(m_Connection.Describe(PortName())), m_Connection.UnprotectedLineWarning()}) {
        if (!note.empty()) {
            AppendLog("\r\n>> " + note);
        }
    }
}

void CTembrikDlg::OnLinkLost() {
    m_Connection.OnLinkLost();
}

void CTembrikDlg::OnSerialReceive(uint16_t /*tag*/) {
    // What is in the ring now, in order; bytes that arrive meanwhile come with the next
    // notification.
    ReceiveQueue& queue = m_Connection.Link().Queue();
    std::array<uint8_t, ReceiveQueue::kSize> bytes;
    size_t count = 0;
    for (int32_t n = queue.Count(); n > 0 && queue.Pop(bytes[count]); --n) {
        ++count;
    }
    m_Sequence.OnBytes(bytes.data(), count);
}

}  // namespace orv
