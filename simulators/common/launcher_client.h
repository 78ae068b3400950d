// The Windows build's end of process-launcher (launcher/process_launcher.cpp): a loopback TCP
// connection to the native launcher whose control port ORV_PROCESS_LAUNCHER gives, one command
// line and one answer line at a time.
#pragma once

#include <cstdint>
#include <string>

namespace orv {

class LauncherConnection {
  public:
    LauncherConnection() = default;
    ~LauncherConnection();
    LauncherConnection(const LauncherConnection&) = delete;
    LauncherConnection& operator=(const LauncherConnection&) = delete;

    // Connects once; false with the reason on standard error when the launcher is not there.
    bool Open();
    bool IsOpen() const;
    // One command, its answer; empty when the connection failed.
    std::string Ask(const std::string& command);

  private:
    uintptr_t m_Socket = ~uintptr_t{0};
};

}  // namespace orv
