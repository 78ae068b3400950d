// The main window's LCD editor operations: the read and write exchanges, the .lcd file load and
// the moves between the Administrator page, the LCD font page and the LCD view.
#include "base/format.h"
#include "controller/defaults/text_lines.h"
#include "controller/lcd/lcd_data.h"
#include "controller/main/orvanel_dlg.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/exchange.h"
#include "controller/protocol/operator_requests.h"
#include "controller/protocol/setup_mode_guard.h"

namespace orv {

namespace {

constexpr const char* kLcdFilter = "lcd File(*.lcd)|*.LCD||";

}  // namespace

void COrvanelDlg::ReadLcdTexts() {
    if (!m_Data.connected || !PassesExchangeGuard(m_Data, OperatorCommand::LcdRead, m_Prompts) ||
        !PassesSetupModeGuard(m_Data, m_Prompts)) {
        return;
    }
    RequestLcdRead(m_Data, *this);
}

void COrvanelDlg::WriteLcdTexts() {
    if (!m_Data.connected || !PassesExchangeGuard(m_Data, OperatorCommand::LcdWrite, m_Prompts) ||
        !PassesSetupModeGuard(m_Data, m_Prompts)) {
        return;
    }
    RequestLcdWrite(m_Data, *this);
}

// Asked again once the file is chosen: an exchange may have begun while the dialog was open.
void COrvanelDlg::LoadLcdFile() {
    if (!PassesExchangeGuard(m_Data, OperatorCommand::LcdFileLoad, m_Prompts)) {
        return;
    }
    const auto path = m_Prompts.OpenFile(kLcdFilter);
    if (!path || !PassesExchangeGuard(m_Data, OperatorCommand::LcdFileLoad, m_Prompts)) {
        return;
    }
    if (ReadLcdFileIntoTexts(*path)) {
        ShowLcdView();
    }
}

void COrvanelDlg::ViewLcdTexts() {
    if (PassesExchangeGuard(m_Data, OperatorCommand::LcdViewAndWrite, m_Prompts)) {
        ShowLcdView();
    }
}

bool COrvanelDlg::ReadLcdFileIntoTexts(const std::string& path) {
    const auto lines = ReadTextFileLines(path, kLcdFileLastLine);
    if (!lines) {
        return false;
    }
    ParseLcdFile(*lines, m_Data.LcdDisplayData);
    FillLcdFontPage();
    return true;
}

void COrvanelDlg::OpenLcdFile(const std::string& path) {
    if (!ReadLcdFileIntoTexts(path)) {
        ShowMessage(Format(kUnreadableFileMessage, path.c_str()), MessageStyle::Exclamation);
        return;
    }
    ShowLcdFontPage();
}

void COrvanelDlg::FillLcdFontPage() {
    m_LcdFontPage.FillLcdFontPage(m_Data);
}

void COrvanelDlg::ShowLcdView() {
    m_LcdFontPage.StoreLcdTexts(m_Data.LcdDisplayData);
    m_LcdView.ShowWindow(true);
    m_CurrentPage = &m_LcdView;
    m_LcdView.ShowLcdTexts(m_Data.LcdDisplayData);
}

// Refused during an exchange, whose progress window may be the current page.
void COrvanelDlg::CloseLcdView() {
    if (!PassesExchangeGuard(m_Data, OperatorCommand::LcdViewClose, m_Prompts)) {
        return;
    }
    SwitchCurrentPage(m_LcdFontPage);
}

void COrvanelDlg::LeaveLcdFontPage() {
    SwitchCurrentPage(m_Administrator);
}

void COrvanelDlg::SwitchCurrentPage(Dialog& page) {
    if (m_CurrentPage != nullptr) {
        m_CurrentPage->ShowWindow(false);
    }
    page.ShowWindow(true);
    m_CurrentPage = &page;
}

}  // namespace orv
