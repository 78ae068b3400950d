#include "connection/network_port_dialog.h"

namespace orv {
namespace {

using enum ControlKind;
using namespace network_port_dlg;

constexpr ControlTemplate kControls[] = {
    {kNoId, Text, "Server (host:port):", 7, 7, 206, 8},
    {kAddressEdit, Edit, "", 7, 18, 206, 12, kStyleNone, kAddressLimit},
    {kRfc2217Radio, RadioButton, "RFC 2217", 7, 36, 80, 10, kGroupStart},
    {kRawRadio, RadioButton, "Raw TCP", 91, 36, 80, 10},
    {kHintText, Text, "", 7, 52, 206, 8},
    {kOkButton, DefaultPushButton, "OK", 109, 66, 50, 14, kGroupStart},
    {kCancelButton, PushButton, "Cancel", 163, 66, 50, 14},
};

const DialogTemplate kNetworkPortTemplate = {
    kDialogId, "Network Port", 220, 87, "Verdana", 8, kDialogSystemMenu | kDialogCaption, kControls,
};

}  // namespace

std::optional<std::string> NetworkPortNameFor(const std::string& hostPort, NetworkPortKind kind) {
    const std::string scheme = kind == NetworkPortKind::Rfc2217 ? "rfc2217://" : "socket://";
    const std::optional<NetworkAddress> address = ParseNetworkPortName(scheme + hostPort);
    if (!address) {
        return std::nullopt;
    }
    return NetworkPortName(*address);
}

NetworkPortDialog::NetworkPortDialog(Dialog* parent)
    : Dialog(kNetworkPortTemplate,
             {.parent = parent, .timers = nullptr, .swallowEnterEscape = false}) {
    Check(kRfc2217Radio, true);
}

std::optional<std::string> NetworkPortDialog::Ask() {
    m_PortName.reset();
    RunModal();
    return m_PortName;
}

void NetworkPortDialog::OnCommand(int id) {
    if (id == kOkButton) {
        const NetworkPortKind kind =
            IsChecked(kRawRadio) ? NetworkPortKind::RawSocket : NetworkPortKind::Rfc2217;
        m_PortName = NetworkPortNameFor(GetText(kAddressEdit), kind);
        if (!m_PortName) {
            SetText(kHintText, kNetworkPortHint);  // stays open for a correction
            return;
        }
        Close();
    } else if (id == kCancelButton) {
        m_PortName.reset();
        Close();
    }
}

}  // namespace orv
