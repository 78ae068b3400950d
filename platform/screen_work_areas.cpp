#include "platform/screen_work_areas.h"

#include <utility>

#include "platform/dialog_backend.h"

namespace orv {

namespace {

// Read and written on the user-interface thread only, as the windows are.
std::vector<Rect>& Declared() {
    static std::vector<Rect> areas;
    return areas;
}

}  // namespace

std::vector<Rect> ScreenWorkAreas() {
    return Declared().empty() ? SystemWorkAreas() : Declared();
}

void DeclareScreenWorkAreas(std::vector<Rect> areas) {
    Declared() = std::move(areas);
}

}  // namespace orv
