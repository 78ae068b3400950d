/*
 * Compares window rectangles with screen work areas by plain arithmetic, holding no state and
 * asking the system nothing: callers pass the areas in. Sums of a position and a length are made
 * in long long, because two large ints could overflow.
 */
#include "platform/screen_fit.h"

#include <algorithm>

namespace orv {

bool FitsOnScreens(const Rect& window, const std::vector<Rect>& screens) {
    if (window.width <= 0) {
        return false;
    }
    const int needed = std::min(window.width, kGrabStripMinWidth);
    // One screen must hold enough of the strip by itself: 60 pixels split 30 and 30 between two
    // screens fail the 40 needed.
    return std::any_of(screens.begin(), screens.end(), [&](const Rect& screen) {
        const bool rowsInside =
            window.y >= screen.y && static_cast<long long>(window.y) + kGrabStripHeight <=
                                        static_cast<long long>(screen.y) + screen.height;
        const long long left = std::max<long long>(window.x, screen.x);
        const long long right =
            std::min<long long>(static_cast<long long>(window.x) + window.width,
                                static_cast<long long>(screen.x) + screen.width);
        return rowsInside && right - left >= needed;
    });
}

namespace {

long long CommonLength(long long start, long long length, long long otherStart,
                       long long otherLength) {
    // Spans that lie apart give a negative difference; the 0 keeps two such negatives from
    // multiplying into a positive area.
    return std::max(
        0LL, std::min(start + length, otherStart + otherLength) - std::max(start, otherStart));
}

// The start of a span of `length` on [areaStart, areaStart + areaLength), moved as little as it
// takes; a span longer than the area starts with it.
int KeptOnSpan(int start, int length, int areaStart, int areaLength) {
    const long long lastStart = static_cast<long long>(areaStart) + areaLength - length;
    // The area's start is applied last, so it wins for a span that is too long. On 0 to 1920,
    // start 1800 with length 300 becomes 1620; length 2000 gives -80, then 0.
    const long long kept = std::max<long long>(std::min<long long>(start, lastStart), areaStart);
    return static_cast<int>(kept);
}

}  // namespace

std::optional<Rect> WorkAreaHolding(const Rect& window, const std::vector<Rect>& screens) {
    if (screens.empty()) {
        return std::nullopt;
    }
    const Rect* best = &screens.front();
    long long bestArea = 0;
    for (const Rect& screen : screens) {
        const long long area = CommonLength(window.x, window.width, screen.x, screen.width) *
                               CommonLength(window.y, window.height, screen.y, screen.height);
        // Strictly greater, so the earlier screen wins a tie.
        if (area > bestArea) {
            best = &screen;
            bestArea = area;
        }
    }
    return *best;
}

Point KeptOnArea(const Rect& frame, const Rect& area) {
    return {KeptOnSpan(frame.x, frame.width, area.x, area.width),
            KeptOnSpan(frame.y, frame.height, area.y, area.height)};
}

Point CentredOver(const Rect& owner, int width, int height) {
    // A larger inner length gives a negative half: 600 over an owner at 100, 400 wide, starts at
    // 0.
    const auto middle = [](int start, int length, int inner) {
        return static_cast<int>(start + (static_cast<long long>(length) - inner) / 2);
    };
    return {middle(owner.x, owner.width, width), middle(owner.y, owner.height, height)};
}

}  // namespace orv
