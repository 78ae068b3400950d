// The main window's command buttons that act on the ACU directly: "Antenna Restart",
// "Setup Mode", "  Target    Change" with its satellite list, "Get Antenna Information",
// "Update Default Data" and "Factory Setting". All do nothing while not connected.
#pragma once

namespace orv {

constexpr const char* kSetupModeQuestion = " Antenna Setup mode?";
constexpr const char* kFactorySettingQuestion = "Do you want to factory default setting?";

// Retransmission period of "Factory Setting" (the other buttons': controller/protocol/
// operator_requests.h).
constexpr int kFactorySettingPeriodMs = 2000;

}  // namespace orv
