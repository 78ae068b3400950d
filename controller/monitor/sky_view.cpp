/*
 * Draws the sky as a polar plot seen from below the zenith point: elevation 90 at the centre, the
 * horizon on the outer ring, north up and east to the right. BuildSkyView takes the geometry from
 * the control's size, lays down background and frame, then adds either the pointings or the idle
 * text. Trail, dish and target go through the same SkyPoint projection, so they line up with the
 * frame's rings. Nothing is kept between calls; the history is only read.
 */
#include "controller/monitor/sky_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "base/format.h"
#include "controller/monitor/monitor_palette.h"

namespace orv {

namespace {

using namespace monitor_palette;

constexpr int kLineHeight = 16;
constexpr int kNumbersHeight = 2 * kLineHeight;
constexpr int kLetterSpace = 16;  // around the horizon, for N, E, S and W
constexpr int kRingStepDegrees = 30;
constexpr int kDishRadius = 4;
constexpr int kTargetRadius = 8;
constexpr const char* kDegree = "\xC2\xB0";

void AddPlotFrame(DisplayList& list, const SkyGeometry& sky) {
    const auto [cx, cy] = sky.centre;
    const int r = sky.radius;
    list.Add(LineItem{{cx - r, cy}, {cx + r, cy}, kGrid, 1});
    list.Add(LineItem{{cx, cy - r}, {cx, cy + r}, kGrid, 1});
    for (int elevation = 0; elevation < 90; elevation += kRingStepDegrees) {
        // Linear in elevation like SkyPoint, but in whole pixels: radius 100 gives rings of 100,
        // 66 and 33 for 0, 30 and 60 degrees. The loop stops short of 90, whose ring would have
        // radius 0.
        const int ringRadius = r * (90 - elevation) / 90;
        list.Add(CircleItem{sky.centre, ringRadius, kAxis, false, {}});
        list.Add(TextItem{{cx + 3, cy - ringRadius, 40, kLineHeight},
                          std::to_string(elevation) + kDegree,
                          kLabel,
                          TextAlign::Left});
    }
    const int letter = kLetterSpace;
    // Centres each letter's box in the margin outside the horizon, so it spans r to r + 16.
    const int out = r + letter / 2;
    const struct {
        const char* name;
        int dx, dy;
    } letters[] = {{"N", 0, -out}, {"E", out, 0}, {"S", 0, out}, {"W", -out, 0}};
    for (const auto& l : letters) {
        list.Add(TextItem{{cx + l.dx - letter / 2, cy + l.dy - letter / 2, letter, letter},
                          l.name,
                          kLabel,
                          TextAlign::Centre});
    }
}

// Prints the angles as received: an elevation of -5 reads -5.0 although SkyPoint puts its marker
// on the horizon.
std::string PointingText(const char* what, const SkyPosition& p) {
    return Format("%s  AZ %.1f%s  EL %.1f%s", what, p.azimuth, kDegree, p.elevation, kDegree);
}

// The dish's last positions since the link's last loss, oldest first.
std::vector<Point> Trail(const StatusHistory& history, const SkyGeometry& sky) {
    const auto& samples = history.Samples();
    // With no loss recorded, INT64_MIN lets each sample pass the time test below.
    const int64_t lastLoss = history.Losses().empty() ? INT64_MIN : history.Losses().back();
    std::vector<Point> trail;
    // The min keeps the unsigned subtraction from wrapping while the history is shorter than the
    // trail.
    const size_t first = samples.size() - std::min(samples.size(), kSkyTrailLength);
    for (size_t i = first; i < samples.size(); ++i) {
        if (samples[i].timeMs < lastLoss) {
            continue;
        }
        if (const auto p = SkyPoint(sky, samples[i].dish)) {
            trail.push_back(*p);
        }
    }
    return trail;
}

// Needs at least one sample, because back() on an empty container is undefined; BuildSkyView
// checks this first.
void AddPointings(DisplayList& list, const StatusHistory& history, const SkyGeometry& sky,
                  const Rect& numbers) {
    const StatusSample& latest = history.Samples().back();
    list.Add(PolylineItem{Trail(history, sky), kTrail, 1});
    if (const auto target = SkyPoint(sky, latest.target)) {
        list.Add(CircleItem{*target, kTargetRadius, kTarget, false, {}});
        list.Add(CircleItem{*target, kTargetRadius - 1, kTarget, false, {}});
    }
    if (const auto dish = SkyPoint(sky, latest.dish)) {
        list.Add(CircleItem{*dish, kDishRadius, kDish, true, kDish});
    }
    const std::string targetWhat =
        latest.targetName.empty() ? std::string("Target") : "Target " + latest.targetName;
    list.Add(TextItem{{numbers.x, numbers.y, numbers.width, kLineHeight},
                      PointingText("Dish", latest.dish),
                      kDish,
                      TextAlign::Centre});
    list.Add(TextItem{{numbers.x, numbers.y + kLineHeight, numbers.width, kLineHeight},
                      PointingText(targetWhat.c_str(), latest.target),
                      kTarget,
                      TextAlign::Centre});
}

}  // namespace

SkyGeometry SkyGeometryFor(int width, int height) {
    const int plotHeight = std::max(0, height - kNumbersHeight);
    const int side = std::min(width, plotHeight);
    // A 200 x 232 control leaves 200 x 200 for the plot: centre (100, 100), radius 100 - 16 = 84.
    // The lower bound of 1 keeps the radius positive in a tiny control.
    return {{width / 2, plotHeight / 2}, std::max(1, side / 2 - kLetterSpace)};
}

std::optional<Point> SkyPoint(const SkyGeometry& geometry, SkyPosition position) {
    // Clamping would let a NaN through, and lround has no defined result for it.
    if (!std::isfinite(position.azimuth) || !std::isfinite(position.elevation)) {
        return std::nullopt;
    }
    const double azimuth = std::fmod(position.azimuth, 360.0) * std::numbers::pi / 180.0;
    const double elevation = std::clamp(position.elevation, 0.0, 90.0);
    // With radius 90, azimuth 90 and elevation 30, r is 60 and the point lies 60 pixels right of
    // the centre. Negative azimuths work too, as sine and cosine are periodic.
    const double r = geometry.radius * (90.0 - elevation) / 90.0;
    return Point{geometry.centre.x + static_cast<int>(std::lround(r * std::sin(azimuth))),
                 geometry.centre.y - static_cast<int>(std::lround(r * std::cos(azimuth)))};
}

DisplayList BuildSkyView(const StatusHistory& history, int width, int height) {
    const SkyGeometry sky = SkyGeometryFor(width, height);
    const Rect numbers{0, std::max(0, height - kNumbersHeight), width, kNumbersHeight};
    DisplayList list;
    list.Add(FilledRectItem{{0, 0, width, height}, kBackground});
    AddPlotFrame(list, sky);
    // After a loss the old samples may remain, so the link is tested as well as the history.
    if (history.Linked() && !history.Samples().empty()) {
        AddPointings(list, history, sky, numbers);
    } else {
        list.Add(TextItem{numbers, kNoLinkText, kIdleText, TextAlign::Centre});
    }
    return list;
}

}  // namespace orv
