/*
 * Decides from a port's name and its peer's numeric address whether to warn about an unprotected
 * line.
 */
#include "serial/network/line_warning.h"

#include <string_view>

#include "serial/network/network_address.h"

namespace orv {

bool IsLoopbackAddress(const std::string& numericAddress) {
    std::string_view address = numericAddress;
    if (address == "::1") {
        return true;
    }
    if (address.starts_with("::ffff:")) {
        address.remove_prefix(7);
    }
    return address.starts_with("127.") && address.find(':') == std::string_view::npos;
}

std::string UnprotectedLineWarning(const std::string& portName, const std::string& peerAddress) {
    const auto address = ParseNetworkPortName(portName);
    // The connected address decides, not the host in the name, so a name that resolves to this
    // machine gives no warning.
    if (!address || IsLoopbackAddress(peerAddress)) {
        return {};
    }
    return "Warning: the line at " + NetworkEndpoint(*address) +
           " travels without login or encryption; reach it through an SSH tunnel "
           "(ssh -L PORT:localhost:PORT HOST) and open localhost instead.";
}

}  // namespace orv
