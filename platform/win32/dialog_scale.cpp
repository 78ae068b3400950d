/*
 * Turns a font into dialog units and compares them with those of the same face at 96 DPI to get
 * the scale for pixel figures. MeasureDialogScale starts from the font the dialog has now, while
 * ScaleFrom96 takes units already measured. The 96-DPI font serves for the comparison alone and is
 * deleted once measured.
 */
#include "platform/win32/dialog_scale.h"

namespace orv {

namespace {

constexpr int kDefaultDpi = 96;
constexpr int kPointsPerInch = 72;

HFONT DialogFont(HWND dialog) {
    return reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
}

}  // namespace

HFONT CreateDialogFont(HWND dialog, int points, int dpi) {
    HFONT font = DialogFont(dialog);
    LOGFONTW description{};
    if (font == nullptr || points <= 0 || GetObjectW(font, sizeof description, &description) == 0) {
        return nullptr;
    }
    // A negative height asks GDI for the character height without internal leading, as point sizes
    // are meant: 9 points at 96 DPI give MulDiv(9, 96, 72) = 12, so -12.
    description.lfHeight = -MulDiv(points, dpi, kPointsPerInch);
    description.lfWidth = 0;
    return CreateFontIndirectW(&description);
}

DialogUnits MeasureFontUnits(HWND dialog, HFONT font) {
    if (font == nullptr) {
        return {};
    }
    static constexpr wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = GetDC(dialog);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE alphabet{};
    TEXTMETRICW metrics{};
    const bool measured = GetTextExtentPoint32W(dc, kAlphabet, 52, &alphabet) != 0 &&
                          GetTextMetricsW(dc, &metrics) != 0;
    // The font has to leave the device context here, since ScaleFrom96 deletes it right after
    // measuring.
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    if (!measured) {
        return {};
    }
    return {DialogUnits::AverageCharWidth(alphabet.cx), static_cast<int>(metrics.tmHeight)};
}

PixelScale ScaleFrom96(HWND dialog, int fontPoints, const DialogUnits& units) {
    HFONT at96 = CreateDialogFont(dialog, fontPoints, kDefaultDpi);
    if (at96 == nullptr) {
        return {};
    }
    const DialogUnits atDefault = MeasureFontUnits(dialog, at96);
    DeleteObject(at96);
    return PixelScale::Between(atDefault, units);
}

PixelScale MeasureDialogScale(HWND dialog, int fontPoints) {
    return ScaleFrom96(dialog, fontPoints, MeasureFontUnits(dialog, DialogFont(dialog)));
}

}  // namespace orv
