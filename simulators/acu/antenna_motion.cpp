/*
 * Models the dish as a small state machine whose axes slew at constant speed. Each command first
 * brings the model up to its own time under the old target, then sets a new target and state, so
 * movement already made is kept. The getters read the result of the last update and do not advance
 * time themselves.
 */
#include "simulators/acu/antenna_motion.h"

#include <algorithm>
#include <cmath>

namespace orv::acusim {

namespace {

// Lands exactly on the target instead of overshooting: from 10 to 7 with step 2 gives 8, then 7.
double Approach(double from, double to, double step) {
    const double distance = to - from;
    return std::abs(distance) <= step ? to : from + std::copysign(step, distance);
}

}  // namespace

AntennaMotion::AntennaMotion(int64_t nowMs, const Axes& position, const Axes& satellite)
    : m_LastMs(nowMs), m_Position(position) {
    Restart(nowMs, satellite);
}

// Phase changes happen at their computed times, not at the call time, so one long jump passes
// through several phases. Started at 0 with the satellite 30 degrees away, a call at 10000 ends
// initialising at 1500 and search at 4500, and leaves the dish tracking.
void AntennaMotion::AdvanceTo(int64_t nowMs) {
    if (nowMs <= m_LastMs) {
        return;
    }
    if (m_State == kInitialise && nowMs >= m_PhaseStartMs + kInitialiseMs) {
        const int64_t end = m_PhaseStartMs + kInitialiseMs;
        // Slew to the phase end before changing the target; otherwise the axes would also move for
        // the time spent initialising.
        SlewTo(end);
        Enter(kSearch, end);
        m_Target = m_Satellite;
    }
    if (m_State == kSearch) {
        const int64_t end = std::max(m_PhaseStartMs + kMinSearchMs, ArrivalMs());
        if (nowMs >= end) {
            SlewTo(end);
            Enter(kTracking, end);
        }
    }
    SlewTo(nowMs);
}

void AntennaMotion::Restart(int64_t nowMs, const Axes& satellite) {
    AdvanceTo(nowMs);
    m_Satellite = satellite;
    m_Target = m_Position;
    Enter(kInitialise, nowMs);
}

void AntennaMotion::Retarget(int64_t nowMs, const Axes& satellite) {
    AdvanceTo(nowMs);
    m_Satellite = satellite;
    m_Target = satellite;
    Enter(kSearch, nowMs);
}

void AntennaMotion::Stop(int64_t nowMs) {
    AdvanceTo(nowMs);
    m_Target = m_Position;
    Enter(kStopSetup, nowMs);
}

void AntennaMotion::MoveTo(int64_t nowMs, std::optional<double> azimuth,
                           std::optional<double> elevation, std::optional<double> skew) {
    AdvanceTo(nowMs);
    if (m_State != kStopSetup) {
        // Drops the satellite as target, so axes without a new value stop here. If already in
        // stop/setup, they keep the target of an earlier move and finish it.
        m_Target = m_Position;
        Enter(kStopSetup, nowMs);
    }
    m_Target.azimuth = azimuth.value_or(m_Target.azimuth);
    m_Target.elevation = elevation.value_or(m_Target.elevation);
    m_Target.skew = skew.value_or(m_Target.skew);
}

void AntennaMotion::StartDiagnosis(int64_t nowMs) {
    AdvanceTo(nowMs);
    m_Target = m_Position;
    Enter(kDiagnosis, nowMs);
}

uint16_t AntennaMotion::SignalLevel() const {
    const int64_t wobble = (m_LastMs / 500) % 5;  // 0..4, changes twice a second
    switch (m_State) {
        case kInitialise:
            return 0;
        case kTracking:
            return static_cast<uint16_t>(780 + 6 * wobble);
        default:
            return static_cast<uint16_t>(120 + 15 * wobble);
    }
}

void AntennaMotion::Enter(AntennaState state, int64_t atMs) {
    m_State = state;
    m_PhaseStartMs = atMs;
}

// Knows nothing of phases, so a caller crossing a phase end must split the slew there.
void AntennaMotion::SlewTo(int64_t toMs) {
    if (toMs <= m_LastMs) {
        return;
    }
    const double step = kDegreesPerSecond * static_cast<double>(toMs - m_LastMs) / 1000.0;
    m_Position.azimuth = Approach(m_Position.azimuth, m_Target.azimuth, step);
    m_Position.elevation = Approach(m_Position.elevation, m_Target.elevation, step);
    m_Position.skew = Approach(m_Position.skew, m_Target.skew, step);
    m_LastMs = toMs;
}

// The axes move simultaneously at equal speed, so the largest distance decides: 25 degrees take
// 2500 ms.
int64_t AntennaMotion::ArrivalMs() const {
    const double distance = std::max({std::abs(m_Target.azimuth - m_Position.azimuth),
                                      std::abs(m_Target.elevation - m_Position.elevation),
                                      std::abs(m_Target.skew - m_Position.skew)});
    return m_LastMs + static_cast<int64_t>(std::ceil(distance / kDegreesPerSecond * 1000.0));
}

}  // namespace orv::acusim
