#include "platform/screen_fit.h"

#include <algorithm>

namespace orv {

bool FitsOnScreens(const Rect& window, const std::vector<Rect>& screens) {
    if (window.width <= 0) {
        return false;
    }
    // A 200 pixel wide window needs 40 pixels on the screen, a 30 pixel wide one all 30.
    const int needed = std::min(window.width, kGrabStripMinWidth);
    return std::any_of(screens.begin(), screens.end(), [&](const Rect& screen) {
        const bool rowsInside =
            window.y >= screen.y && static_cast<long long>(window.y) + kGrabStripHeight <=
                                        static_cast<long long>(screen.y) + screen.height;
        // The sums are widened so that coordinates near the int limits cannot overflow. On a
        // screen from 0 to 1920, a 200 wide window at x 1880 shows 40 pixels and passes; at 1890
        // it shows 30 and fails.
        const long long left = std::max<long long>(window.x, screen.x);
        const long long right =
            std::min<long long>(static_cast<long long>(window.x) + window.width,
                                static_cast<long long>(screen.x) + screen.width);
        return rowsInside && right - left >= needed;
    });
}

}  // namespace orv
