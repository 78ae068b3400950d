/*
 * Joins the ports named in an environment variable with the devices the platform reports, and
 * supplies the number-aware order by which the Linux listing sorts its names. ListSerialPorts only
 * fetches the two inputs. MergePortLists cuts the variable's value with EntryEnd and drops repeats
 * by device path, so the variable's entries come first.
 */
#include "serial/port_list.h"

#include <cctype>
#include <cstdlib>
#include <set>
#include <string_view>

#include "serial/network/network_address.h"
#include "serial/serial_port.h"

namespace orv {

namespace {

constexpr const char* kPortListVariable = "TVRO_SERIAL_PORTS";

bool IsDigit(char c) {
    // The cast is needed because isdigit is undefined for negative values, which bytes above 127
    // have where char is signed.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

size_t DigitRunEnd(std::string_view text, size_t from) {
    while (from < text.size() && IsDigit(text[from])) {
        ++from;
    }
    return from;
}

// Compares two digit runs as numbers of any length.
int CompareNumbers(std::string_view a, std::string_view b) {
    // In a run of zeros alone nothing is found and min caps the cut at the full length, so "000"
    // and "0" both become empty and compare equal.
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
    // Without leading zeros the longer run is the larger number ("10" over "9"), so nothing is
    // converted and no length can overflow.
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return a.compare(b);
}

// Where the entry at the start of `rest` ends: at the next separator, except that a network
// port's own colon (HOST:PORT, an IPv6 address in brackets) belongs to the entry.
size_t EntryEnd(std::string_view rest) {
    size_t from = 0;
    if (IsNetworkPortName(rest)) {
        from = rest.find("//") + 2;
        if (from < rest.size() && rest[from] == '[') {
            from = std::min(rest.find(']', from), rest.size());
        }
        from = std::min(rest.find(':', from), rest.size());
        from = std::min(from + 1, rest.size());
    }
    return rest.find(kPortListSeparator, from);
}

}  // namespace

std::vector<std::string> ListSerialPorts() {
    return MergePortLists(std::getenv(kPortListVariable), SystemSerialPorts());
}

std::vector<std::string> MergePortLists(const char* listed,
                                        const std::vector<std::string>& system) {
    std::vector<std::string> ports;
    std::set<std::string> devicePaths;
    const auto add = [&](const std::string& name) {
        // insert reports false for a path already present, so a device keeps its first spelling
        // and place.
        if (!name.empty() && devicePaths.insert(DevicePathFor(name)).second) {
            ports.push_back(name);
        }
    };
    if (listed != nullptr) {
        std::string_view rest = listed;
        for (size_t end = EntryEnd(rest); end != std::string_view::npos; end = EntryEnd(rest)) {
            add(std::string(rest.substr(0, end)));
            rest.remove_prefix(end + 1);
        }
        add(std::string(rest));
    }
    for (const std::string& device : system) {
        add(device);
    }
    return ports;
}

bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // The two positions advance separately, since equal numbers may differ in length: "p07a"
        // and "p7b" are decided by their last letters.
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const size_t endA = DigitRunEnd(a, i);
            const size_t endB = DigitRunEnd(b, j);
            const int order = CompareNumbers(std::string_view(a).substr(i, endA - i),
                                             std::string_view(b).substr(j, endB - j));
            if (order != 0) {
                return order < 0;
            }
            i = endA;
            j = endB;
        } else if (a[i] != b[j]) {
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        } else {
            ++i;
            ++j;
        }
    }
    if (a.size() - i != b.size() - j) {
        return a.size() - i < b.size() - j;
    }
    return a < b;  // equal up to leading zeros: keep the order total
}

}  // namespace orv
