// What the operator is told about a serial port: a short name that fits a control, and the
// details behind it (the full path and, for USB adapters, maker, product and serial number read
// from sysfs) for a tooltip. Shared by both programs.
#pragma once

#include <string>
#include <vector>

namespace orv {

// Where the system's device nodes and sysfs live; tests hand in a temporary tree.
struct DeviceRoots {
    std::string dev = "/dev";
    std::string sys = "/sys";
};

struct PortDetails {
    std::string path;              // the path opened
    std::string linkTarget;        // where the path leads when it is a symbolic link
    std::string maker;             // USB adapters: the USB device's manufacturer string
    std::string product;           // USB adapters: its product string
    std::string serialNumber;      // USB adapters: its serial number
    std::string byIdPath;          // USB adapters: the stable link under <dev>/serial/by-id
    std::string latencyTimerPath;  // FTDI adapters: the sysfs latency_timer attribute
    int latencyTimerMs = -1;       // its value, -1 when there is none
};

// What stays the same for a port from run to run and plug to plug: a USB adapter's by-id link
// (the same adapter under any ttyUSB number), else the path opened.
std::string StablePortIdentity(const PortDetails& details);

// The name shown in a port combo or on an indicator: the last path component ("ttyUSB0" for
// "ttyUSB0" or "/dev/ttyUSB0", "acu-link" for "/tmp/sim/acu-link").
std::string ShortPortName(const std::string& portName);

// The details of a listed port: a name without a slash is <roots.dev>/NAME. Missing sysfs
// entries leave their fields empty.
PortDetails DescribePort(const std::string& portName, const DeviceRoots& roots = {});

// The system's serial devices below `roots` (see SystemSerialPorts).
std::vector<std::string> SystemSerialPortsUnder(const DeviceRoots& roots);

// Tooltip text: the full path (and its link target), then maker, product and serial number,
// then the latency note when there is one; one item a line.
std::string PortToolTip(const PortDetails& details);

// For an FTDI adapter whose latency timer is above 1 ms: what it costs and how to set it to
// 1 ms; otherwise empty.
std::string LatencyNote(const PortDetails& details);

// Identifies the device node `path` leads to now: empty when there is none. A node created
// again (device unplugged and plugged in, pseudo-terminal made again) gets another identity.
std::string DeviceIdentity(const std::string& path);

}  // namespace orv
