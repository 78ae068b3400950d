/*
 * Builds the main window, ties the frame link to the serial connection and routes control events
 * to their handlers. A request travels from the link's builder callback through its write callback
 * to the port; an answer comes back through the payload callback, which dispatches it onto this
 * window as ControllerActions. Pages, link and handlers share one ControllerData, whose
 * transfer.exchange decides which answers count and whose busy flag decides the cursor.
 */
#include "controller/main/orvanel_dlg.h"

#include "connection/window_place.h"
#include "controller/main/connection.h"
#include "controller/main/indicators.h"
#include "controller/main/page_host.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/exchange.h"
#include "controller/protocol/request_builder.h"
#include "controller/protocol/response_dispatcher.h"
#include "controller/resources/administrator_page.h"
#include "controller/resources/images.h"
#include "controller/resources/main_dialog.h"

namespace orv {

namespace {

constexpr const char* kVersionLine = "Antenna PC Controller Ver 2.19";
constexpr Rgb kVersionGrey{128, 128, 128};
constexpr int kBoldWeight = 1000;
constexpr int kTargetNameHeightPx = 15;
constexpr int kVersionHeightPx = 25;
constexpr int kAdminFieldHeightPx = 15;
constexpr int kLogoX = 725;
constexpr int kLogoY = 3;
// Both progress bars count 13 steps until an exchange sets its own range.
constexpr int kInitialProgressTotal = 13;
// The setting of the window's place.
constexpr const char* kWindowPlaceSetting = "window";

}  // namespace

// Members are initialised in the order the header declares them, so that order is part of the
// design. m_OwnedData must precede m_Data, which refers into it, and m_Data must precede whatever
// reads the data.
COrvanelDlg::COrvanelDlg(const OrvanelServices& services)
    : Dialog(kMainDialogTemplate, {.timers = services.timers}),
      m_Prompts(*services.prompts),
      m_Settings(services.settings),
      m_OwnedData(std::make_unique<ControllerData>()),
      m_Data(*m_OwnedData),
      m_SetGps(*this, this, services.timers),
      m_SatelliteInformation(*this, this, services.timers),
      m_Diagnosis(*this, this, services.timers),
      m_AntennaInformation(*this, this, services.timers),
      m_Administrator(*this, this, services.timers),
      m_LoadProgress(this, services.timers),
      m_UpdateProgress(this, services.timers),
      m_LcdView(*this, this, services.timers),
      m_LcdFontPage(*this, this, services.timers),
      m_Monitor(this, services.timers, services.steadyClockMs),
      m_Link(
          [this](uint8_t code, uint8_t* staging) {
              // The Administrator page's list selection is read when a request is built, not when
              // the link is made, so each request carries the row selected at that moment.
              return BuildRequest(code, m_Data, m_Administrator.ListSelection(), staging);
          },
          [this](const uint8_t* frame, size_t size) {
              // m_Connection is constructed after m_Link, so this callback must not run before the
              // constructor's initialisers are done.
              return m_Connection.Link().WriteFrame(frame, size);
          },
          [this](const PayloadView& payload) {
              // An answer that does not fit the exchange in progress is dropped here and changes
              // neither the data nor the window.
              if (AnswerActs(payload.Code(), m_Data.transfer.exchange)) {
                  DispatchResponse(payload, m_Data, *this);
              }
          }),
      m_Connection(*this, *services.prompts, services.ports,
                   {.portCombo = main_dlg::kPortCombo,
                    .connectButton = main_dlg::kConnectButton,
                    .refreshButton = main_dlg::kRefreshButton,
                    .indicatorSlot = kSerialLampSlot},
                   kAcuBaudRate, ConnectionSteps(), services.settings) {
    // Comes last because it touches the pages, both progress windows and m_Settings, which must
    // all be constructed by then.
    Initialise();
}

// Nothing is sent at exit; the connection closes the port first of all members.
COrvanelDlg::~COrvanelDlg() = default;

// Brings the window to its state before the first connect. The pages are placed before the
// indicator rectangles are computed, because two of those are measured on pages.
void COrvanelDlg::Initialise() {
    SetIcon(kProgramIconResource);
    PlacePages();
    for (Dialog* window :
         {static_cast<Dialog*>(&m_SetGps), static_cast<Dialog*>(&m_Diagnosis),
          static_cast<Dialog*>(&m_AntennaInformation), static_cast<Dialog*>(&m_Administrator),
          static_cast<Dialog*>(&m_LcdFontPage), static_cast<Dialog*>(&m_LoadProgress),
          static_cast<Dialog*>(&m_UpdateProgress), static_cast<Dialog*>(&m_LcdView)}) {
        window->ShowWindow(false);
    }
    m_SatelliteInformation.ShowWindow(true);
    // Has to name the page just shown: SwitchCurrentPage hides whatever m_CurrentPage points to,
    // so a mismatch would leave two pages visible.
    m_CurrentPage = &m_SatelliteInformation;

    SetFont(main_dlg::kTargetName, kTargetNameHeightPx, kBoldWeight);
    SetFont(main_dlg::kVersionLine, kVersionHeightPx, kBoldWeight);
    SetText(main_dlg::kVersionLine, kVersionLine);
    // Relies on the control ids from kIndex to kDiseqc being consecutive; an id inserted between
    // them would get this font too.
    for (int id = administrator::kIndex; id <= administrator::kDiseqc; ++id) {
        m_Administrator.SetFont(id, kAdminFieldHeightPx, kBoldWeight);
    }
    m_Administrator.SetFont(administrator::kLnbInformation, kAdminFieldHeightPx, kBoldWeight);
    SetTextColor(main_dlg::kTargetName, kBlue);
    SetTextColor(main_dlg::kSignal, kBlue);
    SetTextColor(main_dlg::kTransponderLine, kRed);
    SetTextColor(main_dlg::kVersionLine, kVersionGrey);
    SetBackgroundImage(kLogoResource, kLogoX, kLogoY);

    for (int i = 0; i < static_cast<int>(kPageListTexts.size()); ++i) {
        // Each text is inserted at its own index, so the list's selection can be passed to
        // ShowPage directly as the page index.
        InsertString(main_dlg::kPageList, i, kPageListTexts[i]);
    }
    SetCurSel(main_dlg::kPageList, kStartPageIndex);

    ComputeIndicatorRects();
    // Stays disabled until SatelliteListChanged sees a pick that differs from the current target.
    EnableControl(main_dlg::kTargetChangeButton, false);
    for (ProgressWindowBase* progress : {static_cast<ProgressWindowBase*>(&m_LoadProgress),
                                         static_cast<ProgressWindowBase*>(&m_UpdateProgress)}) {
        progress->SetRange(kInitialProgressTotal);
        progress->SetPosition(0);
    }
    // Names the base class because this class overrides SetTimer for ControllerActions; the start
    // timer goes straight to the dialog's own timers.
    Dialog::SetTimer(kStartTimer, kStartTimerPeriodMs);
    RestoreWindowPlace(*this, m_Settings, kWindowPlaceSetting);
}

void COrvanelDlg::OnCloseRequest() {
    // Both places are saved before the base handler runs, while the windows still stand where the
    // operator left them.
    RememberWindowPlace(*this, m_Settings, kWindowPlaceSetting);
    RememberMonitorPlace();
    Dialog::OnCloseRequest();
}

// Only routes by control id; the connection and exchange tests are left to the handlers, and an id
// without a case does nothing.
void COrvanelDlg::OnCommand(int id) {
    switch (id) {
        case main_dlg::kConnectButton:
            m_Connection.OnConnectButton();
            break;
        case main_dlg::kRefreshButton:
            m_Connection.RefreshPortList();
            break;
        case main_dlg::kAntennaRestartButton:
            AntennaRestart();
            break;
        case main_dlg::kSetupModeButton:
            SetupMode();
            break;
        case main_dlg::kTargetChangeButton:
            TargetChange();
            break;
        case main_dlg::kGetAntennaInfoButton:
            GetAntennaInformation();
            break;
        case main_dlg::kLoadDefaultDataButton:
            LoadDefaultData();
            break;
        case main_dlg::kUpdateDefaultDataButton:
            UpdateDefaultDataButton();
            break;
        case main_dlg::kFactorySettingButton:
            FactorySetting();
            break;
        default:
            break;
    }
    // Runs after every command because a handler may have changed the busy flag:
    // GetAntennaInformation sets it, and the wait cursor then appears on return.
    ShowBusyCursor();
}

void COrvanelDlg::OnSelectionChange(int id) {
    if (id == main_dlg::kPageList) {
        ShowPage(GetCurSel(main_dlg::kPageList));
    } else if (id == main_dlg::kSatelliteCombo) {
        SatelliteListChanged();
    } else if (id == main_dlg::kPortCombo) {
        // Only tells the connection panel of the pick; connecting is left to the Connect button's
        // handler.
        m_Connection.OnPortPicked();
    }
    ShowBusyCursor();
}

// Both sets and clears the wait cursor from the current flag, so it must be called after the flag
// changes, not before.
void COrvanelDlg::ShowBusyCursor() {
    SetWaitCursor(m_Data.busy);
}

}  // namespace orv
