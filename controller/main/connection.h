// Connecting to the ACU: the controller's steps on top of the shared connection panel
// (connection/), and the main window's own start-up timer 0.
#pragma once

#include <cstdint>

#include "connection/port_connection.h"

namespace orv {

constexpr uint32_t kAcuBaudRate = 57600;

constexpr int kStartTimer = 0;
constexpr int kStartTimerPeriodMs = 100;

constexpr const char* kLinkLostMessage = "The serial port %s was disconnected.";

}  // namespace orv
