/*
 * Grows a drawing by moving each by-value item onto its end.
 */
#include "platform/display_list.h"

#include <utility>

namespace orv {

void DisplayList::Add(DisplayItem item) {
    items.push_back(std::move(item));
}

}  // namespace orv
