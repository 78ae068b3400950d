#include "platform/qt/lamp_painter.h"

#include <QPen>

#include "platform/qt/conversions.h"

namespace orv {

void PaintLamp(QPainter& painter, const Lamp& lamp) {
    const Rect& r = lamp.rect;
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ToQColor(kWhite), 1));
    painter.setBrush(ToQColor(lamp.fill));
    // With a one-pixel pen the outline of a w-1 wide shape spans w pixels.
    const QRect outline(r.x, r.y, r.width - 1, r.height - 1);
    if (lamp.shape == LampShape::Ellipse) {
        painter.drawEllipse(outline);
    } else {
        painter.drawRect(outline);
    }
    if (!lamp.text.empty()) {
        painter.setPen(ToQColor(lamp.textColor));
        painter.drawText(QRect(r.x, r.y, r.width, r.height), Qt::AlignCenter | Qt::TextSingleLine,
                         ToQString(lamp.text));
    }
    painter.restore();
}

}  // namespace orv
