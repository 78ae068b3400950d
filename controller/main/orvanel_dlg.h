// COrvanelDlg, the controller's main window (dialog 102). It owns the controller's data, the
// serial port, the frame link, the pages and dialogs and the timers, and it is the window side
// of the response handling (ControllerActions).
//
// Its member functions are defined by job: connection.cpp (the controller's steps on connect,
// disconnect and lost link over the shared connection panel, timer 0), indicators.cpp,
// target_panel.cpp, main_buttons.cpp, page_host.cpp (pages, page list, About box),
// monitor_commands.cpp (the monitor window),
// page_operations.cpp (the display operations of the pages), orvanel_dlg.cpp (construction,
// start-up, event routing).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connection/port_connection.h"
#include "controller/defaults/progress_popups.h"
#include "controller/lcd/acu_lcd_display.h"
#include "controller/lcd/lcd_editor_host.h"
#include "controller/lcd/view_lcd_display.h"
#include "controller/model/controller_data_fwd.h"
#include "controller/monitor/monitor_window.h"
#include "controller/pages/administrator.h"
#include "controller/pages/antenna_diagnosis.h"
#include "controller/pages/antenna_information.h"
#include "controller/pages/page_owner.h"
#include "controller/pages/satellite_information.h"
#include "controller/pages/set_gps.h"
#include "controller/protocol/controller_actions.h"
#include "controller/protocol/frame_link.h"
#include "platform/dialog.h"
#include "platform/prompts.h"
#include "settings/settings_store.h"

namespace orv {

// What the main window needs of its surroundings; the program passes the real ones, tests
// their stand-ins.
struct OrvanelServices {
    Prompts* prompts = nullptr;
    TimerService* timers = nullptr;  // null: the window layer's timers
    PortServices ports;
    // Milliseconds of a steady clock, for the monitor's history; null: the system's.
    std::function<int64_t()> steadyClockMs = nullptr;
    // Where the last port and the window's place are kept between runs; null: nothing is
    // remembered.
    SettingsStore* settings = nullptr;
};

class COrvanelDlg : public Dialog,
                    public ControllerActions,
                    public PageOwner,
                    public LcdEditorHost {
  public:
    static constexpr int kPageCount = 5;

    explicit COrvanelDlg(const OrvanelServices& services);
    ~COrvanelDlg() override;

    // Event handlers, public so that the window layer's stand-ins in tests reach them as the
    // window layer does.
    void OnCommand(int id) override;
    void OnSelectionChange(int id) override;
    void OnTimer(int id) override;
    // The receive notification: drains the receive ring on the UI thread.
    void OnSerialReceive(uint16_t tag);
    // The port reported that the link is gone (unplugged device, closed pseudo-terminal).
    void OnLinkLost();
    // The window menu's commands: kAboutCommand opens the About box, kMonitorCommand the monitor.
    void OnSystemCommand(int id);
    // The operator closes the window: its place is remembered.
    void OnCloseRequest() override;
    static constexpr int kAboutCommand = 16;
    static constexpr const char* kAboutMenuText = "Orvanel 정보(&A)...";
    static constexpr int kMonitorCommand = 32;
    static constexpr const char* kMonitorMenuText = "Monitor...";

    // Page host.
    void ShowPage(int index);
    Dialog* CurrentPage() const { return m_CurrentPage; }
    Dialog* Page(int index);

    // Connection: the port list, Connect, the serial indicator, the serial link.
    PortConnection& Connection() { return m_Connection; }
    const std::string& SelectedPortName() const { return m_Connection.PortName(); }

    // Main buttons.
    void AntennaRestart();
    void SetupMode();
    void TargetChange();
    void SatelliteListChanged();
    void GetAntennaInformation();
    void UpdateDefaultDataButton();
    // Default data (controller/defaults): load a .sif file chosen in the file dialog (button
    // 1048) or named by the program's command line, and upload it to the ACU (its callers check
    // the connected flag). `tellUnreadable`: a file that cannot be read is reported.
    void LoadDefaultData();
    void LoadDefaultDataFile(const std::string& path, bool tellUnreadable);
    // The program's command-line file: loaded (unreadable files reported) once the start-up
    // connection has been tried and its handshake is over, so that the unit's region read at
    // connect time does not replace the file's current region and satellite count.
    void LoadDefaultDataFileAfterConnect(const std::string& path);
    void FillRegionLists();
    void UpdateDefaultData();
    void FactorySetting();

    // PageOwner.
    ControllerData& Data() override { return m_Data; }
    ControllerActions& Actions() override { return *this; }
    Prompts& OperatorPrompts() override { return m_Prompts; }
    void ShowLcdFontPage() override;
    void LoadFactoryData() override { LoadDefaultData(); }
    void UpdateFactoryData() override { UpdateDefaultData(); }

    // LcdEditorHost (controller/lcd).
    void ReadLcdTexts() override;
    void WriteLcdTexts() override;
    void LoadLcdFile() override;
    void ViewLcdTexts() override;
    // The program's command-line .lcd file: into the LCD texts as "Font Load" takes it, then the
    // LCD font page is shown; a file that cannot be read is reported and nothing changes.
    void OpenLcdFile(const std::string& path);
    void CloseLcdView() override;
    void LeaveLcdFontPage() override;

    Set_GPS& SetGpsPage() { return m_SetGps; }
    Satellite_Information& SatelliteInformationPage() { return m_SatelliteInformation; }
    Antenna_Diagnosis& DiagnosisPage() { return m_Diagnosis; }
    Antenna_Information& AntennaInformationPage() { return m_AntennaInformation; }
    Administrator& AdministratorPage() { return m_Administrator; }
    Load_Progress& LoadProgressWindow() { return m_LoadProgress; }
    Update_Progress& UpdateProgressWindow() { return m_UpdateProgress; }
    View_LCD_Display& LcdViewWindow() { return m_LcdView; }
    ACU_LCD_Display& LcdFontPage() { return m_LcdFontPage; }
    MonitorWindow& Monitor() { return m_Monitor; }

    // ControllerActions.
    bool SendCommand(uint8_t code) override;
    void SetTimer(int id, int periodMs) override;
    void KillTimer(int id) override;
    void ShowMessage(const std::string& text, MessageStyle style) override;
    void DrawConnectIndicator(ConnectIndicator state) override;
    void DrawStatusIndicators(uint8_t antennaState) override;
    void ShowTargetPanel(int target, int continent, int region) override;
    void RecordStatus() override;
    void EnableMainWindow(bool enable) override;
    void ShowGpsPosition(int continent, int region) override;
    void FillSatelliteLists(int continent, int region) override;
    void DrawGpsLinkLamps(uint8_t gpsLink) override;
    void ShowSatelliteForEdit(int index) override;
    void ShowLnbSettings() override;
    void DrawDiagnosisLamps(uint32_t diagnosisWord) override;
    void ShowCurrentPosition() override;
    void SetDiagnosisButtonText(const std::string& text) override;
    void ShowAntennaInformation() override;
    void ShowContinentAndRegion() override;
    void ShowAntennaParameters() override;
    void ShowAdminRegionCombos(int continent, int region) override;
    void FillAdminSatelliteList(int continent, int region) override;
    void SelectAdminSatellite(int index) override;
    void ShowRegionSatellite() override;
    void SetAdminLnbLine(const std::string& text) override;
    void FillLcdFontPage() override;
    void ShowLcdView() override;
    void SetProgressRange(ProgressWindow window, int total) override;
    void SetProgressPosition(ProgressWindow window, int position) override;
    void SetProgressText(ProgressWindow window, const std::string& text) override;
    void ShowLoadProgressAsCurrentPage() override;
    void CloseProgressWindow(ProgressWindow window) override;

  private:
    // Reads a .lcd file into the LCD texts and the font page's edits; false when unreadable.
    bool ReadLcdFileIntoTexts(const std::string& path);
    void Initialise();
    void PlacePages();
    void ComputeIndicatorRects();
    // The controller's part of connecting: the handshake starts; of a closed port: every
    // exchange ends; of a lost link: the operator is told.
    ConnectionHooks ConnectionSteps();
    void RunConnectSteps();
    void OnDisconnected();
    void TellLinkLost(const std::string& portName);
    // Stops the timers of every request (ids 1..42).
    void StopRequestTimers();
    // The antenna's lamps and the target panel as they are before the first connect.
    void ShowAntennaIdle();
    // The pages' fields that the unit feeds, likewise.
    void ShowPagesIdle();
    void OnStartTimer();
    void LoadStartFileWhenConnected();
    void ShowAboutBox();
    void ShowMonitor();
    void RememberMonitorPlace();
    static constexpr const char* kMonitorPlaceSetting = "monitor-window";
    void ShowBusyCursor();
    ProgressWindowBase& Progress(ProgressWindow window);
    // Hides the current page and makes `page` the current page, shown.
    void SwitchCurrentPage(Dialog& page);

    Prompts& m_Prompts;
    SettingsStore* m_Settings;
    // Held on the heap, so that the files including this header need only its name.
    std::unique_ptr<ControllerData> m_OwnedData;
    ControllerData& m_Data;
    Set_GPS m_SetGps;
    Satellite_Information m_SatelliteInformation;
    Antenna_Diagnosis m_Diagnosis;
    Antenna_Information m_AntennaInformation;
    Administrator m_Administrator;
    Load_Progress m_LoadProgress;
    Update_Progress m_UpdateProgress;
    View_LCD_Display m_LcdView;
    ACU_LCD_Display m_LcdFontPage;
    MonitorWindow m_Monitor;
    bool m_MonitorOpened = false;  // its place is remembered only once it was shown
    Dialog* m_CurrentPage = nullptr;
    std::string m_StartFile;  // the command line's .sif file, until it is loaded
    Rect m_ConnectIndicatorRect;
    Rect m_StatusIndicatorRect;  // row 0
    FrameLink m_Link;
    // Last member: destroyed first, so that the serial watcher has ended before anything it
    // could notify goes away.
    PortConnection m_Connection;
};

}  // namespace orv
