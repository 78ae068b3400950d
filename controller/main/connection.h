// Finding the serial ports and connecting to the ACU, automatically at start or on request;
// the main window's own timers 0 (start-up) and 100 (automatic connection).
#pragma once

#include <cstdint>

namespace orv {

constexpr uint32_t kAcuBaudRate = 57600;

constexpr int kStartTimer = 0;
constexpr int kStartTimerPeriodMs = 100;
constexpr int kAutoConnectTimer = 100;
constexpr int kAutoConnectFirstPeriodMs = 100;
constexpr int kAutoConnectRetryPeriodMs = 1000;
constexpr int kConnectPeriodMs = 1000;
// Looks for a lost port's device to come back.
constexpr int kReconnectTimer = 101;
constexpr int kReconnectPeriodMs = 1000;

// Results of OpenSelectedPort.
constexpr int kNoPortSelected = 0;
constexpr int kPortNotOpened = 1;
constexpr int kPortOpened = 2;

constexpr const char* kSelectPortMessage = "Select Serial port.";
constexpr const char* kPortNotConnectedMessage =
    "%s is not connected.\r\nTry to connect another serial port.";
constexpr const char* kLinkLostMessage = "The serial port %s was disconnected.";

}  // namespace orv
