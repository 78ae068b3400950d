// What the monitor window shows: the STATUS answers of the last ten minutes, each with the
// antenna state, signal level, target and the dish's and the target's pointing, and the times at
// which the link was lost. Bounded in time and in count, whatever the unit sends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace orv {

struct SkyPosition {
    double azimuth = 0;    // degrees from north, clockwise
    double elevation = 0;  // degrees above the horizon
};

struct StatusSample {
    int64_t timeMs = 0;  // steady clock
    uint32_t signalLevel = 0;
    uint8_t antennaState = 0;
    std::string targetName;  // UTF-8, without trailing blanks
    SkyPosition dish;        // as the unit reports it
    SkyPosition target;      // computed from the site's position and the target's longitude
};

class StatusHistory {
  public:
    static constexpr int64_t kSpanMs = 10 * 60 * 1000;
    // Ten answers a second for the whole span: far more than the one-second poll brings, so
    // only a unit that floods the line reaches it; the oldest answers go first then.
    static constexpr size_t kMaxSamples = 6000;

    // A STATUS answer; a time before the last event's counts as the last event's.
    void Add(StatusSample sample);
    // The link is gone: what follows is not joined to what came before.
    void LinkLost(int64_t timeMs);

    // Whether a STATUS answer came after the last loss of the link.
    bool Linked() const { return m_Linked; }
    const std::deque<StatusSample>& Samples() const { return m_Samples; }
    // Times at which the link was lost, oldest first.
    const std::deque<int64_t>& Losses() const { return m_Losses; }

  private:
    // Forgets what is older than the span before `nowMs`.
    void Forget(int64_t nowMs);
    int64_t LastEventMs() const;

    std::deque<StatusSample> m_Samples;
    std::deque<int64_t> m_Losses;
    bool m_Linked = false;
};

}  // namespace orv
