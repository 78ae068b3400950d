// Finding the serial ports and connecting to the unit, automatically at start or on request; the
// main window's own timers 0 (start-up), 1 (target indicators) and 100 (automatic connection).
#pragma once

#include <cstdint>

namespace orv {

constexpr uint32_t kUnitBaudRate = 57600;

constexpr int kStartTimer = 0;
constexpr int kStartTimerPeriodMs = 100;
constexpr int kTargetTimer = 1;
constexpr int kTargetPeriodMs = 100;
constexpr int kAutoConnectTimer = 100;
constexpr int kAutoConnectFirstPeriodMs = 100;
constexpr int kAutoConnectRetryPeriodMs = 1000;

constexpr const char* kSelectPortMessage = "Select Serial port.";
constexpr const char* kPortNotConnectedMessage =
    "%s is not connected.\r\nTry to connect another serial port.";
// Logged when the port goes away under an open connection (unplugged adapter).
constexpr const char* kLinkLostLog = "\r\n>> Serial port %s disconnected. ";

}  // namespace orv
