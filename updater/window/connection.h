// Connecting to the unit: the updater's log lines on top of the shared connection panel
// (connection/), and the main window's own timers 0 (start-up) and 1 (target indicators).
#pragma once

#include <cstdint>

#include "connection/port_connection.h"

namespace orv {

constexpr uint32_t kUnitBaudRate = 57600;

constexpr int kStartTimer = 0;
constexpr int kStartTimerPeriodMs = 100;
constexpr int kTargetTimer = 1;
constexpr int kTargetPeriodMs = 100;

// Logged when the port goes away under an open connection (unplugged adapter).
constexpr const char* kLinkLostLog = "\r\n>> Serial port %s disconnected. ";
// Logged when the same device came back and was connected again by itself.
constexpr const char* kReconnectedLog = "\r\n>> Serial port %s connected again. ";

}  // namespace orv
