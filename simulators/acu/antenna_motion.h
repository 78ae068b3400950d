// The antenna's state and movement over time: initialise, search, tracking; stop/setup with
// moves by hand; diagnosis. The axes slew toward their targets at a finite speed. Time is given
// by the caller in milliseconds, so tests drive it with a fake clock.
#pragma once

#include <cstdint>
#include <optional>

#include "simulators/acu/acu_records.h"

namespace orv::acusim {

enum AntennaState : uint8_t {
    kInitialise = 2,
    kSearch = 3,
    kTracking = 4,
    kStopSetup = 6,
    kDiagnosis = 7,
};

class AntennaMotion {
  public:
    static constexpr int64_t kInitialiseMs = 1500;     // self-check, the axes hold still
    static constexpr int64_t kMinSearchMs = 1500;      // a search lasts at least this long...
    static constexpr double kDegreesPerSecond = 10.0;  // ...and until the dish points at the target

    // Starts initialising at `nowMs` from `position`, then searches for `satellite`.
    AntennaMotion(int64_t nowMs, const Axes& position, const Axes& satellite);

    // Brings the state and the axes forward to `nowMs`; an earlier time changes nothing.
    void AdvanceTo(int64_t nowMs);

    // Initialise again, then search for `satellite`.
    void Restart(int64_t nowMs, const Axes& satellite);
    // Search for `satellite` at once (a target change).
    void Retarget(int64_t nowMs, const Axes& satellite);
    // Stop tracking and hold the current position (stop/setup).
    void Stop(int64_t nowMs);
    // Stop and slew the given axes to new targets; the others hold.
    void MoveTo(int64_t nowMs, std::optional<double> azimuth, std::optional<double> elevation,
                std::optional<double> skew);
    // Run the self-test: the axes hold; Stop ends it.
    void StartDiagnosis(int64_t nowMs);

    AntennaState State() const { return m_State; }
    const Axes& Position() const { return m_Position; }
    // Received signal level: none while initialising, weak while searching or stopped, strong
    // while tracking; varies a little with time.
    uint16_t SignalLevel() const;
    // 1 linked, 2 not linked (the GPS receiver has no fix while the ACU initialises).
    uint8_t GpsLink() const { return m_State == kInitialise ? 2 : 1; }

  private:
    void Enter(AntennaState state, int64_t atMs);
    // Moves every axis toward its target for the time from the last update to `toMs`.
    void SlewTo(int64_t toMs);
    // When the slowest axis reaches its target, at the current speed.
    int64_t ArrivalMs() const;

    AntennaState m_State = kInitialise;
    int64_t m_PhaseStartMs = 0;
    int64_t m_LastMs = 0;
    Axes m_Position;
    Axes m_Target;
    Axes m_Satellite;  // pointing of the satellite to search and track
};

}  // namespace orv::acusim
