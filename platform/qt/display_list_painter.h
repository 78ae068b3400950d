// Paints a display list (platform/display_list.h) with a QPainter whose origin is the top-left
// corner of the control that shows it.
#pragma once

#include <QPainter>

#include "platform/display_list.h"

namespace orv {

void PaintDisplayList(QPainter& painter, const DisplayList& list);

}  // namespace orv
