#include "platform/qt/lamp_painter.h"

#include <QFontMetrics>
#include <QPen>

#include "platform/qt/conversions.h"
#include "platform/text_fit.h"

namespace orv {

namespace {

// Pixels kept free on each side of a lamp's text: the outline and a gap of two.
constexpr int kTextMargin = 3;

}  // namespace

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
        // A text too long for the lamp shows its beginning and an ellipsis, never a middle part.
        const QFontMetrics metrics = painter.fontMetrics();
        const std::string shown =
            ElideEnd(lamp.text, r.width - 2 * kTextMargin, [&metrics](const std::string& text) {
                return metrics.horizontalAdvance(ToQString(text));
            });
        painter.setPen(ToQColor(lamp.textColor));
        painter.drawText(QRect(r.x, r.y, r.width, r.height), Qt::AlignCenter | Qt::TextSingleLine,
                         ToQString(shown));
    }
    painter.restore();
}

}  // namespace orv
