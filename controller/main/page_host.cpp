#include "controller/main/page_host.h"

#include <algorithm>

#include "controller/main/about_box.h"
#include "controller/main/orvanel_dlg.h"
#include "controller/resources/main_dialog.h"
#include "platform/pixel_scale.h"

namespace orv {

Dialog* COrvanelDlg::Page(int index) {
    switch (index) {
        case kSetGpsPageIndex:
            return &m_SetGps;
        case kSatelliteInformationPageIndex:
            return &m_SatelliteInformation;
        case kDiagnosisPageIndex:
            return &m_Diagnosis;
        case kAntennaInformationPageIndex:
            return &m_AntennaInformation;
        case kAdministratorPageIndex:
            return &m_Administrator;
        default:
            return nullptr;
    }
}

void COrvanelDlg::PlacePages() {
    for (Dialog* page :
         {static_cast<Dialog*>(&m_SetGps), static_cast<Dialog*>(&m_SatelliteInformation),
          static_cast<Dialog*>(&m_Diagnosis), static_cast<Dialog*>(&m_AntennaInformation),
          static_cast<Dialog*>(&m_Administrator), static_cast<Dialog*>(&m_LcdFontPage)}) {
        // A template laid out in a font wider than the original one is wider than the area:
        // the page keeps its own width so that its right-hand controls are not cut.
        Rect area = LayoutScale().ToWindow(kPageArea);
        area.width = std::max(area.width, page->WindowRect().width);
        page->MoveWindow(area);
    }
}

void COrvanelDlg::ShowPage(int index) {
    if (m_CurrentPage != nullptr) {
        m_CurrentPage->ShowWindow(false);
        m_CurrentPage = nullptr;
    }
    if (Dialog* page = Page(index)) {
        page->ShowWindow(true);
        m_CurrentPage = page;
        if (index == kSetGpsPageIndex || index == kDiagnosisPageIndex) {
            page->SetTimer(kPageLampTimer, kPageLampTimerPeriodMs);
        }
    }
    // The port list shows the selected port again (it may have been rebuilt meanwhile).
    m_Connection.ShowPortName();
}

void COrvanelDlg::OnSystemCommand(int id) {
    if ((id & 0xFFF0) == kAboutCommand) {
        ShowAboutBox();
    } else if ((id & 0xFFF0) == kMonitorCommand) {
        ShowMonitor();
    }
}

void COrvanelDlg::ShowAboutBox() {
    CAboutDlg about(this);
    about.RunModal();
}

}  // namespace orv
