// Waiting for the device of a lost link to come back, so that a program connects to it again by
// itself, once. Shared by both programs: their main windows own the timer whose expiry calls
// TryReopen (the watch switches it on and off: it runs exactly while a device is awaited), and
// decide what ends the wait early.
//
// A USB adapter is awaited by its stable link under /dev/serial/by-id, which finds it again under
// another ttyUSB number; any other port by its path. Only a device node that went away or was
// made again counts as back: the one that failed is not opened again and again. A network port
// (serial/network/network_address.h) has no node: it is back when its server takes the
// connection again, so each look tries it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "serial/port_details.h"

namespace orv {

class PortReturnWatch {
  public:
    // What is known of a listed port (its by-id link above all).
    using DescribeFn = std::function<PortDetails(const std::string& name)>;
    // The identity of the device node a path leads to, empty when there is none (see
    // DeviceIdentity); null: a lost device is never seen again.
    using IdentifyFn = std::function<std::string(const std::string& path)>;
    // Starts (true) or stops (false) the timer whose expiry calls TryReopen.
    using ScheduleFn = std::function<void(bool on)>;

    PortReturnWatch(DescribeFn describe, IdentifyFn identify, ScheduleFn schedule);

    // The link of listed port `name` was lost: its device is awaited from now on.
    void Await(const std::string& name);
    // The wait is over (a connection was made, or the operator took over); also forgets that the
    // last connection was made again.
    void Stop();
    // The connection just made is the awaited device back again (after Stop).
    void MarkReconnected();
    // The operator took over: pressed Connect (`picked` empty), or picked listed port `picked`
    // other than the awaited device. Ends a wait under way; true when it did, so that the
    // indicator no longer announces it.
    bool OperatorTookOver(const std::string& picked = {});

    bool Awaiting() const { return m_State == State::Awaiting; }
    // The awaited port as it was listed; empty when nothing is awaited.
    const std::string& PortName() const { return m_Name; }
    // Whether listed port `name` is the awaited device: the same by-id link for a USB adapter,
    // else the same name.
    bool Awaits(const std::string& name) const;

    // One look at the awaited device. When it is back, `listPorts` gives the current port list
    // and `open` is tried on the entry that is the device; returns that entry's index once it
    // opened, else -1 (away, still the node that failed, not listed yet, not ready yet: the next
    // look tries again). Without an identity function the wait ends at the first look.
    int TryReopen(const std::function<const std::vector<std::string>&()>& listPorts,
                  const std::function<bool(int index)>& open);
    // The two halves of TryReopen, for a caller whose open completes later: the index of the
    // entry to try now (-1: none), and the note that the entry tried opened.
    int ReturnedEntry(const std::function<const std::vector<std::string>&()>& listPorts);
    void Reopened(const std::string& name);

    // The connection indicator's tooltip: while connected `portToolTip` (the port's details),
    // under a line saying it was made again after a lost link; while the device is awaited, a
    // line saying so; otherwise empty.
    std::string IndicatorToolTip(bool connected, const std::string& portToolTip) const;

  private:
    enum class State { Idle, Awaiting, Reconnected };

    DescribeFn m_Describe;
    IdentifyFn m_Identify;
    ScheduleFn m_Schedule;
    State m_State = State::Idle;
    std::string m_Name;      // as listed
    std::string m_ByIdPath;  // a USB adapter's stable link; empty for other ports
    std::string m_Watched;   // the path whose device node is awaited
    std::string m_Identity;  // that node when the link was lost
    bool m_SeenGone = false;
    bool m_Network = false;  // a network port: no device node to watch
};

}  // namespace orv
