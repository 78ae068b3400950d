// Finding the serial ports and connecting to the unit, automatically at start or on request; the
// main window's own timers 0 (start-up), 1 (target indicators), 100 (automatic connection) and
// 101 (reconnection after a lost link).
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
// Looks for a lost port's device to come back.
constexpr int kReconnectTimer = 101;
constexpr int kReconnectPeriodMs = 1000;

constexpr const char* kSelectPortMessage = "Select Serial port.";
constexpr const char* kPortNotConnectedMessage =
    "%s is not connected.\r\nTry to connect another serial port.";
// Logged when the port goes away under an open connection (unplugged adapter).
constexpr const char* kLinkLostLog = "\r\n>> Serial port %s disconnected. ";
// Logged when the same device came back and was connected again by itself.
constexpr const char* kReconnectedLog = "\r\n>> Serial port %s connected again. ";

}  // namespace orv
