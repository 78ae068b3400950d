// The window "Network Port" of the window menu asks for a serial line reached over the network:
// the server as host:port and its kind (RFC 2217 or raw TCP), OK and Cancel.
#pragma once

#include <optional>
#include <string>

#include "platform/dialog.h"
#include "serial/network/network_address.h"

namespace orv {

namespace network_port_dlg {
constexpr int kDialogId = 170;
constexpr int kAddressEdit = 1701;
constexpr int kRfc2217Radio = 1702;
constexpr int kRawRadio = 1703;
constexpr int kHintText = 1704;
constexpr int kOkButton = 1705;
constexpr int kCancelButton = 1706;
constexpr int kAddressLimit = 300;  // characters
}  // namespace network_port_dlg

// The window-menu entry that opens the window.
constexpr const char* kNetworkPortMenuText = "Network Port...";
// Shown under the edit when OK finds no host:port in it.
constexpr const char* kNetworkPortHint = "Enter the server as host:port, e.g. vessel:7000.";

// The port name of server `hostPort` ("vessel:7000", "[fe80::1]:7000") of `kind`; nothing when it
// is not host:port with a port in 1..65535.
std::optional<std::string> NetworkPortNameFor(const std::string& hostPort, NetworkPortKind kind);

class NetworkPortDialog : public Dialog {
  public:
    explicit NetworkPortDialog(Dialog* parent);

    // Runs the window modally: the port name when OK ended it, nothing when Cancel or its close
    // button did.
    std::optional<std::string> Ask();
    // The port name OK took, nothing before OK or after Cancel.
    const std::optional<std::string>& PortName() const { return m_PortName; }

  protected:
    void OnCommand(int id) override;

  private:
    std::optional<std::string> m_PortName;
};

}  // namespace orv
