// Where windows open on a screen of a declared size: the screens' work areas declared for the
// length of a test, and the check that a box opens centred over its owner and wholly on the
// owner's screen.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "platform/screen_work_areas.h"

namespace orv::window_test {

// A laptop's screen: 1366 x 768 less a task bar of 40 pixels.
constexpr Rect kLaptopWorkArea{0, 0, 1366, 728};

// The screens' work areas are `areas` while this lives, then the system's again.
class DeclaredScreens {
  public:
    explicit DeclaredScreens(std::vector<Rect> areas) { DeclareScreenWorkAreas(std::move(areas)); }
    ~DeclaredScreens() { DeclareScreenWorkAreas({}); }
    DeclaredScreens(const DeclaredScreens&) = delete;
    DeclaredScreens& operator=(const DeclaredScreens&) = delete;
};

// With `owner` shown at a few places of a laptop screen, the window `open` makes (owned by
// `owner`) and shows lies centred over it, moved only as far as it takes to lie wholly on the
// screen.
void ExpectOpensCentredOver(Dialog& owner, const std::function<std::unique_ptr<Dialog>()>& open);

}  // namespace orv::window_test
