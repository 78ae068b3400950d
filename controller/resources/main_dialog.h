// Dialog 102: the controller's main window, with the ids of the controls the program addresses.
#pragma once

#include "platform/dialog_template.h"

namespace orv {

namespace main_dlg {
constexpr int kDialogId = 102;

constexpr int kPortCombo = 1039;
constexpr int kConnectButton = 1001;
constexpr int kRefreshButton = 1002;
constexpr int kSerialIndicator = 1038;   // placeholder of the serial indicator
constexpr int kConnectIndicator = 1012;  // placeholder of the antenna connect indicator
constexpr int kStatusIndicator = 1011;   // placeholder of the first antenna status indicator

constexpr int kAntennaRestartButton = 1044;
constexpr int kSetupModeButton = 1045;
constexpr int kTargetChangeButton = 1046;
constexpr int kGetAntennaInfoButton = 1047;
constexpr int kLoadDefaultDataButton = 1048;
constexpr int kUpdateDefaultDataButton = 1049;
constexpr int kFactorySettingButton = 1009;

constexpr int kPageList = 1013;
constexpr int kVersionLine = 1092;

// Target satellite panel.
constexpr int kTargetName = 1091;
constexpr int kSatelliteCombo = 1037;
constexpr int kPickedLongitude = 1055;
constexpr int kTransponderLine = 1087;
constexpr int kFrequency = 1088;
constexpr int kSymbolRate = 1089;
constexpr int kNid = 1090;
constexpr int kVerification = 1052;
constexpr int kPolarisation = 1050;
constexpr int kTone = 1054;
constexpr int kDiseqc = 1051;
constexpr int kLocalFrequency = 1042;
constexpr int kSignal = 1043;
constexpr int kReceiver = 1053;
// The labels of the six antenna status lamps, top to bottom, and the antenna state that lights
// each (states 2 to 7).
constexpr const char* kStatusLampNames[] = {"Antenna Initialize",   "Satellite Search",
                                            "Satellite Tracking",   "Antenna Break",
                                            "Antenna Stop / Setup", "Antenna Diagonis"};
constexpr int kFirstLampState = 2;
}  // namespace main_dlg

extern const DialogTemplate kMainDialogTemplate;

}  // namespace orv
