/*
 * Decides when a lost port may be tried again and drives the attempt. Await records what
 * identifies the device and switches the caller's timer on; each look then goes through
 * ReturnedEntry, which checks the device node before it searches the port list. A successful open
 * does not end the wait by itself: the caller calls Stop and then MarkReconnected, in that order,
 * because Stop resets the state.
 */
#include "serial/port_return_watch.h"

#include <utility>

#include "serial/network/network_address.h"
#include "serial/traffic_tap.h"

namespace orv {

namespace {

constexpr const char* kAwaitingReturnToolTip =
    " was lost: it is connected again when it is back.";  // after the port's short name
constexpr const char* kReconnectedToolTip = "Connected again after the link was lost.";

}  // namespace

PortReturnWatch::PortReturnWatch(DescribeFn describe, IdentifyFn identify, ScheduleFn schedule)
    : m_Describe(std::move(describe)),
      m_Identify(std::move(identify)),
      m_Schedule(std::move(schedule)) {}

void PortReturnWatch::Await(const std::string& name) {
    const PortDetails details = m_Describe(name);
    m_State = State::Awaiting;
    m_Name = name;
    m_ByIdPath = details.byIdPath;
    m_Watched = StablePortIdentity(details);
    m_Network = IsNetworkPortName(name);
    m_Identity = m_Identify && !m_Network ? m_Identify(m_Watched) : std::string();
    // If the node had already vanished when the loss was noticed, there is no old identity to
    // compare with, so whichever node appears next counts as returned.
    m_SeenGone = m_Identity.empty();
    m_Schedule(true);
}

void PortReturnWatch::Stop() {
    m_State = State::Idle;
    m_Name.clear();
    m_Schedule(false);
}

void PortReturnWatch::MarkReconnected() {
    m_State = State::Reconnected;
}

bool PortReturnWatch::OperatorTookOver(const std::string& picked) {
    // Picking the awaited device itself lets the wait go on; an empty pick ends it.
    if (!Awaiting() || (!picked.empty() && Awaits(picked))) {
        return false;
    }
    Stop();
    return true;
}

bool PortReturnWatch::Awaits(const std::string& name) const {
    if (!Awaiting()) {
        return false;
    }
    // An adapter lost as ttyUSB0 and back as ttyUSB1 still matches, because its by-id link is
    // compared and not its name.
    return m_ByIdPath.empty() ? name == m_Name : m_Describe(name).byIdPath == m_ByIdPath;
}

int PortReturnWatch::TryReopen(const std::function<const std::vector<std::string>&()>& listPorts,
                               const std::function<bool(int index)>& open) {
    const int index = ReturnedEntry(listPorts);
    // A failed open changes no state, so the timer keeps running and the next look tries again.
    if (index < 0 || !open(index)) {
        return -1;
    }
    Reopened(listPorts()[index]);
    return index;
}

int PortReturnWatch::ReturnedEntry(
    const std::function<const std::vector<std::string>&()>& listPorts) {
    if (!Awaiting()) {
        return -1;
    }
    if (!m_Network) {
        if (!m_Identify) {
            Stop();
            return -1;
        }
        const std::string identity = m_Identify(m_Watched);
        if (identity.empty()) {
            // Remembered across looks, so that a node which returns with its former identity is
            // accepted too.
            m_SeenGone = true;
            return -1;
        }
        // This is still the node that failed. A different identity passes even if the absence fell
        // between two looks and was never observed.
        if (!m_SeenGone && identity == m_Identity) {
            return -1;
        }
    }
    const std::vector<std::string>& names = listPorts();
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        if (Awaits(names[i])) {
            return i;
        }
    }
    return -1;
}

void PortReturnWatch::Reopened(const std::string& name) {
    if (TrafficTap* tap = InstalledTrafficTap()) {
        tap->Link("returned " + name);
    }
}

std::string PortReturnWatch::IndicatorToolTip(bool connected,
                                              const std::string& portToolTip) const {
    if (connected) {
        // The extra line stays until Stop or Await changes the state.
        return m_State == State::Reconnected ? std::string(kReconnectedToolTip) + "\n" + portToolTip
                                             : portToolTip;
    }
    return Awaiting() ? ShortPortName(m_Name) + kAwaitingReturnToolTip : std::string();
}

}  // namespace orv
