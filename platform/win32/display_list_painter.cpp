#include "platform/win32/display_list_painter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/win32_text.h"

namespace orv {

namespace {

COLORREF ToColorRef(Rgb rgb) {
    return RGB(rgb.r, rgb.g, rgb.b);
}

// A solid pen `width` pixels wide. Wider than one pixel it has square ends and mitred joins, so
// that the end points are covered as a one-pixel line covers them.
HPEN SolidPen(Rgb color, int width) {
    if (width <= 1) {
        return CreatePen(PS_SOLID, 1, ToColorRef(color));
    }
    LOGBRUSH brush{BS_SOLID, ToColorRef(color), 0};
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER,
                        static_cast<DWORD>(width), &brush, 0, nullptr);
}

// Joins the points with a solid pen. GDI leaves out the last pixel of a one-pixel line, so that
// pixel is set on its own.
void StrokePoints(HDC dc, const std::vector<Point>& points, Rgb color, int width) {
    if (points.size() < 2) {
        return;
    }
    std::vector<POINT> native;
    native.reserve(points.size());
    for (const Point p : points) {
        native.push_back({p.x, p.y});
    }
    HPEN pen = SolidPen(color, width);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Polyline(dc, native.data(), static_cast<int>(native.size()));
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    if (width <= 1) {
        SetPixelV(dc, native.back().x, native.back().y, ToColorRef(color));
    }
}

UINT ToDrawTextAlignment(TextAlign align) {
    switch (align) {
        case TextAlign::Centre:
            return DT_CENTER;
        case TextAlign::Right:
            return DT_RIGHT;
        case TextAlign::Left:
            break;
    }
    return DT_LEFT;
}

// `font` without smoothed edges, so that a text's pixels are in its own colour; null when
// `font` is null or unreadable.
HFONT PlainFont(HFONT font) {
    LOGFONTW description{};
    if (font == nullptr || GetObjectW(font, sizeof description, &description) == 0) {
        return nullptr;
    }
    description.lfQuality = NONANTIALIASED_QUALITY;
    return CreateFontIndirectW(&description);
}

struct ItemPainter {
    HDC dc;

    void operator()(const LineItem& line) const {
        StrokePoints(dc, {line.from, line.to}, line.color, line.width);
    }
    void operator()(const PolylineItem& polyline) const {
        StrokePoints(dc, polyline.points, polyline.color, polyline.width);
    }
    void operator()(const FilledRectItem& item) const {
        const Rect& r = item.rect;
        if (r.width <= 0 || r.height <= 0) {
            return;
        }
        const RECT area{r.x, r.y, r.x + r.width, r.y + r.height};
        HBRUSH brush = CreateSolidBrush(ToColorRef(item.color));
        FillRect(dc, &area, brush);
        DeleteObject(brush);
    }
    // The bounding box of Ellipse excludes its right and bottom edges: one more on those sides
    // reaches `radius` pixels beyond the centre everywhere.
    void operator()(const CircleItem& circle) const {
        if (circle.radius <= 0) {
            return;
        }
        HPEN pen = CreatePen(PS_SOLID, 1, ToColorRef(circle.outline));
        HBRUSH brush = circle.filled ? CreateSolidBrush(ToColorRef(circle.fill)) : nullptr;
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, brush != nullptr ? brush : GetStockObject(NULL_BRUSH));
        const Point c = circle.centre;
        Ellipse(dc, c.x - circle.radius, c.y - circle.radius, c.x + circle.radius + 1,
                c.y + circle.radius + 1);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        if (brush != nullptr) {
            DeleteObject(brush);
        }
        DeleteObject(pen);
    }
    // DrawText cuts what does not fit at the box (no DT_NOCLIP).
    void operator()(const TextItem& item) const {
        const Rect& r = item.box;
        if (r.width <= 0 || r.height <= 0 || item.text.empty()) {
            return;
        }
        RECT box{r.x, r.y, r.x + r.width, r.y + r.height};
        const std::wstring text = WidenUtf8(item.text);
        SetTextColor(dc, ToColorRef(item.color));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                  ToDrawTextAlignment(item.align) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
};

}  // namespace

void PaintDisplayList(HDC dc, const RECT& area, HFONT font, const DisplayList& list) {
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    HFONT textFont = PlainFont(font);
    if (textFont != nullptr) {
        SelectObject(dc, textFont);
    }
    SetBkMode(dc, TRANSPARENT);
    const ItemPainter paint{dc};
    for (const DisplayItem& item : list.items) {
        std::visit(paint, item);
    }
    RestoreDC(dc, saved);
    if (textFont != nullptr) {
        DeleteObject(textFont);
    }
}

}  // namespace orv
