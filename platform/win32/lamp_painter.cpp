#include "platform/win32/lamp_painter.h"

#include "platform/win32/fitted_text.h"

namespace orv {

namespace {

// Pixels kept free on each side of a lamp's text: the outline and a gap of two.
constexpr int kTextMargin = 3;

COLORREF ToColorRef(Rgb rgb) {
    return RGB(rgb.r, rgb.g, rgb.b);
}

void PaintBackground(const DialogState& state, HDC dc, POINT origin) {
    BITMAP info{};
    if (state.background == nullptr || GetObjectW(state.background, sizeof info, &info) == 0) {
        return;
    }
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, state.background);
    // The bitmap is drawn for 96 DPI: it grows as its place does.
    const Rect area = state.scale.ToWindow(
        {state.backgroundAt.x, state.backgroundAt.y, info.bmWidth, info.bmHeight});
    SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, area.x - origin.x, area.y - origin.y, area.width, area.height, source, 0, 0,
               info.bmWidth, info.bmHeight, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
}

// An outline of one white pixel around the fill; the shape covers exactly the lamp's rectangle.
void PaintLamp(HDC dc, const Lamp& lamp, POINT origin) {
    const Rect& r = lamp.rect;
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    RECT area{r.x - origin.x, r.y - origin.y, r.x - origin.x + r.width, r.y - origin.y + r.height};
    HPEN pen = CreatePen(PS_SOLID, 1, ToColorRef(kWhite));
    HBRUSH brush = CreateSolidBrush(ToColorRef(lamp.fill));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    if (lamp.shape == LampShape::Ellipse) {
        Ellipse(dc, area.left, area.top, area.right, area.bottom);
    } else {
        Rectangle(dc, area.left, area.top, area.right, area.bottom);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
    if (!lamp.text.empty()) {
        // A text too long for the lamp shows its beginning and an ellipsis, never a middle part.
        const std::wstring text = FittedText(dc, lamp.text, r.width - 2 * kTextMargin);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ToColorRef(lamp.textColor));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

}  // namespace

void PaintClientContent(const DialogState& state, HDC dc, POINT origin) {
    const int saved = SaveDC(dc);
    PaintBackground(state, dc, origin);
    if (state.window != nullptr) {
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(state.window, WM_GETFONT, 0, 0)));
    }
    for (const auto& [slot, lamp] : state.lamps) {
        Lamp shown = lamp;
        shown.rect = state.LampArea(lamp);
        PaintLamp(dc, shown, origin);
    }
    RestoreDC(dc, saved);
}

}  // namespace orv
