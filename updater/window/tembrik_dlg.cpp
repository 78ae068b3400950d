#include "updater/window/tembrik_dlg.h"

#include "connection/window_place.h"
#include "platform/pixel_scale.h"
#include "updater/resources/images.h"
#include "updater/resources/main_dialog.h"
#include "updater/resources/software_update_page.h"
#include "updater/window/about_box.h"
#include "updater/window/connection.h"
#include "updater/window/indicators.h"

namespace orv {

namespace {

// The page's place in the main window's client area, in pixels; it keeps its template's size.
constexpr int kPageX = 15;
constexpr int kPageY = 100;
// The progress bar counts 13 steps until a load sets the image's size as its range.
constexpr int kInitialProgressTotal = 13;
// The setting of the window's place.
constexpr const char* kWindowPlaceSetting = "window";

}  // namespace

CTembrikDlg::CTembrikDlg(const TembrikServices& services)
    : Dialog(kTembrikDialogTemplate, {.timers = services.timers}),
      m_Prompts(*services.prompts),
      m_Settings(services.settings),
      m_Page(this, services.timers, *this),
      m_Image(std::make_unique<FlashImage>()),
      m_Sequence(*m_Image, *this, *this, *this, services.identWord),
      m_Connection(*this, *services.prompts, services.ports,
                   {.portCombo = tembrik_dlg::kPortCombo,
                    .connectButton = tembrik_dlg::kConnectButton,
                    .refreshButton = tembrik_dlg::kRefreshButton,
                    .indicatorSlot = kConnectionLampSlot},
                   kUnitBaudRate, ConnectionSteps(), services.settings) {
    Initialise();
}

// The connection closes the port first of all members.
CTembrikDlg::~CTembrikDlg() = default;

void CTembrikDlg::Initialise() {
    SetIcon(kTembrikIconResource);
    const Rect page = m_Page.WindowRect();
    const Rect at = LayoutScale().ToWindow({kPageX, kPageY, 0, 0});
    m_Page.MoveWindow({at.x, at.y, page.width, page.height});
    m_Page.ShowWindow(true);
    m_Connection.SetIndicatorRect(ControlLayoutRect(tembrik_dlg::kConnectionIndicator));
    Dialog::SetTimer(kStartTimer, kStartTimerPeriodMs);
    m_Page.SetProgressRange(software_update::kProgress, 0, kInitialProgressTotal);
    m_Page.SetProgressPos(software_update::kProgress, 0);
    m_Page.EnableControl(software_update::kProgramUpdateButton, false);
    OfferRecentFiles();
    RestoreWindowPlace(*this, m_Settings, kWindowPlaceSetting);
}

void CTembrikDlg::OnCloseRequest() {
    RememberWindowPlace(*this, m_Settings, kWindowPlaceSetting);
    Dialog::OnCloseRequest();
}

void CTembrikDlg::OnCommand(int id) {
    switch (id) {
        case tembrik_dlg::kConnectButton:
            m_Connection.OnConnectButton();
            break;
        case tembrik_dlg::kRefreshButton:
            m_Connection.RefreshAndSelectFirst();
            break;
        default:
            break;
    }
}

void CTembrikDlg::OnSelectionChange(int id) {
    if (id == tembrik_dlg::kPortCombo) {
        m_Connection.OnPortPicked();
    }
}

void CTembrikDlg::OnTimer(int id) {
    switch (id) {
        case kStartTimer:
            OnStartTimer();
            break;
        case kTargetTimer:
            DrawTargetIndicators();
            break;
        default:
            if (!m_Connection.OnTimer(id)) {
                m_Sequence.OnTimer(id);
            }
            break;
    }
}

void CTembrikDlg::OnStartTimer() {
    Dialog::KillTimer(kStartTimer);
    m_Connection.DrawIndicator();
    m_Connection.StartAutoConnect();
    Dialog::SetTimer(kTargetTimer, kTargetPeriodMs);
}

void CTembrikDlg::OnSystemCommand(int id) {
    if (id == kAboutCommand) {
        CAboutDlg about(this);
        about.RunModal();
    }
}

}  // namespace orv
