// Paints a lamp: its shape with a one-pixel white outline and its fill, then its text centred on
// one line. The shape covers exactly the lamp's rectangle.
#pragma once

#include <QPainter>

#include "platform/dialog.h"

namespace orv {

void PaintLamp(QPainter& painter, const Lamp& lamp);

}  // namespace orv
