// "Program Update" and the outputs of the update sequence: frames to the port, texts to the
// status log, the progress bar.
#include "updater/resources/software_update_page.h"
#include "updater/window/tembrik_dlg.h"

namespace orv {

// Sends whether or not a port is open: writes on a closed port go nowhere, and the sequence then
// ends by its time-out. The progress bar counts the image the run took, which a load during an
// earlier run has not shown yet.
void CTembrikDlg::ProgramUpdate() {
    m_Sequence.Start();
    if (m_Sequence.Running()) {
        ShowProgressStart();
    }
}

bool CTembrikDlg::WriteFrame(const uint8_t* bytes, size_t count) {
    // A frame the line does not take in time is dropped whole; the answer's time-out then ends
    // the sequence.
    return m_Connection.Link().WriteFrame(bytes, count);
}

int CTembrikDlg::RoundTripMs() const {
    return m_Connection.Link().RoundTripMs();
}

void CTembrikDlg::AppendLog(const std::string& text) {
    m_Page.AppendLog(text);
}

void CTembrikDlg::SetProgress(int32_t bytesSent) {
    m_Page.SetProgressPos(software_update::kProgress, bytesSent);
}

// The log has told the outcome; the window stays as it is for the next run.
void CTembrikDlg::Finished(bool /*ok*/) {}

}  // namespace orv
