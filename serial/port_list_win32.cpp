// The serial ports of a Windows system: the values of the registry key
// HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM, whose data are the port names ("COM3"), in
// the registry's enumeration order.
#include <windows.h>

#include <string>

#include "base/win32_text.h"
#include "serial/port_details.h"
#include "serial/port_list.h"

namespace orv {

// Windows paths hold colons ("C:\..."), so TVRO_SERIAL_PORTS separates its entries with ';'.
extern const char kPortListSeparator = ';';

std::vector<std::string> SystemSerialPorts() {
    std::vector<std::string> ports;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) !=
        ERROR_SUCCESS) {
        return ports;
    }
    // Value index 0, 1, 2, ... until the first that fails (no more values); names up to 260
    // characters, data up to 260 bytes.
    for (DWORD index = 0;; ++index) {
        wchar_t name[260];
        DWORD nameLength = 260;
        wchar_t data[130];
        DWORD dataSize = sizeof data;
        DWORD type = 0;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type,
                          reinterpret_cast<BYTE*>(data), &dataSize) != ERROR_SUCCESS) {
            break;
        }
        if (type != REG_SZ) {
            continue;
        }
        // The stored string may or may not end with its terminator.
        size_t length = dataSize / sizeof(wchar_t);
        while (length > 0 && data[length - 1] == L'\0') {
            --length;
        }
        if (length > 0) {
            ports.push_back(NarrowToUtf8(data, length));
        }
    }
    RegCloseKey(key);
    return ports;
}

// Windows has no device tree to hand in: the registry is the only source.
std::vector<std::string> SystemSerialPortsUnder(const DeviceRoots&) {
    return SystemSerialPorts();
}

namespace {

// The NT device a DOS device name such as "COM3" leads to ("\\Device\\Serial0"); empty when
// there is none.
std::string DosDeviceTarget(const std::string& portName) {
    const std::string name = ShortPortName(portName);
    std::wstring wide(name.begin(), name.end());
    wchar_t target[1024];
    const DWORD length = QueryDosDeviceW(wide.c_str(), target, 1024);
    if (length == 0) {
        return {};
    }
    return NarrowToUtf8(target, wcsnlen(target, length));
}

}  // namespace

// The registry says nothing about makers or adapters; the port's NT device is its link target.
PortDetails DescribePort(const std::string& portName, const DeviceRoots&) {
    PortDetails details;
    details.path = portName;
    details.linkTarget = DosDeviceTarget(portName);
    return details;
}

std::string DeviceIdentity(const std::string& path) {
    return DosDeviceTarget(path);
}

}  // namespace orv
