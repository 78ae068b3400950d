/*
 * Turns a list of drawing items into QPainter calls, in list order, so a later item covers an
 * earlier one. PaintDisplayList visits each item with ItemPainter, whose overloads set the pen and
 * brush they need instead of relying on what the item before left behind. The painter's own state
 * is saved and restored around the whole list.
 */
#include "platform/qt/display_list_painter.h"

#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <algorithm>

#include "platform/qt/conversions.h"

namespace orv {

namespace {

// The centre of a pixel: a one-pixel pen there covers that pixel and no half of its neighbours.
QPointF Centre(Point p) {
    return QPointF(p.x + 0.5, p.y + 0.5);
}

// A width of zero or less becomes one pixel, since Qt takes zero as a cosmetic pen that ignores
// scaling. The square cap adds half a pen width at both ends: a one-pixel line from x 2 to x 5
// runs from 2.5 to 5.5 and so covers pixels 2 to 5 in full.
QPen SolidPen(Rgb color, int width) {
    QPen pen(ToQColor(color), std::max(width, 1));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

Qt::Alignment ToQtAlignment(TextAlign align) {
    switch (align) {
        case TextAlign::Centre:
            return Qt::AlignHCenter;
        case TextAlign::Right:
            return Qt::AlignRight;
        case TextAlign::Left:
            break;
    }
    return Qt::AlignLeft;
}

struct ItemPainter {
    QPainter& painter;

    void operator()(const LineItem& line) const {
        painter.setPen(SolidPen(line.color, line.width));
        painter.drawLine(Centre(line.from), Centre(line.to));
    }
    void operator()(const PolylineItem& polyline) const {
        // A single point draws nothing, not even a dot.
        if (polyline.points.size() < 2) {
            return;
        }
        QPolygonF points;
        points.reserve(static_cast<qsizetype>(polyline.points.size()));
        for (Point p : polyline.points) {
            points << Centre(p);
        }
        painter.setPen(SolidPen(polyline.color, polyline.width));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points);
    }
    void operator()(const FilledRectItem& rect) const {
        if (rect.rect.width > 0 && rect.rect.height > 0) {
            painter.fillRect(ToQRect(rect.rect), ToQColor(rect.color));
        }
    }
    void operator()(const CircleItem& circle) const {
        if (circle.radius <= 0) {
            return;
        }
        painter.setPen(SolidPen(circle.outline, 1));
        painter.setBrush(circle.filled ? QBrush(ToQColor(circle.fill)) : QBrush(Qt::NoBrush));
        // The outline adds half a pixel all round: radius 3 at x 10 spans 7 to 14, which is seven
        // pixels, or twice the radius plus one.
        painter.drawEllipse(Centre(circle.centre), circle.radius, circle.radius);
    }
    void operator()(const TextItem& text) const {
        // The clip belongs to this text alone; without the save and restore it would cut off the
        // items that follow. Intersecting keeps a clip the caller has set in force.
        painter.save();
        painter.setClipRect(ToQRect(text.box), Qt::IntersectClip);
        painter.setPen(ToQColor(text.color));
        painter.drawText(ToQRect(text.box),
                         ToQtAlignment(text.align) | Qt::AlignVCenter | Qt::TextSingleLine,
                         ToQString(text.text));
        painter.restore();
    }
};

}  // namespace

void PaintDisplayList(QPainter& painter, const DisplayList& list) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const ItemPainter paint{painter};
    for (const DisplayItem& item : list.items) {
        std::visit(paint, item);
    }
    painter.restore();
}

}  // namespace orv
