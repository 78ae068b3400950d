#include "platform/win32/dialog_scale.h"

namespace orv {

namespace {

constexpr int kDefaultDpi = 96;
constexpr int kPointsPerInch = 72;

DialogUnits MeasureFont(HDC dc, HFONT font) {
    const HGDIOBJ previous = SelectObject(dc, font);
    static constexpr wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE alphabet{};
    TEXTMETRICW metrics{};
    const bool measured = GetTextExtentPoint32W(dc, kAlphabet, 52, &alphabet) != 0 &&
                          GetTextMetricsW(dc, &metrics) != 0;
    SelectObject(dc, previous);
    if (!measured) {
        return {};
    }
    return {DialogUnits::AverageCharWidth(alphabet.cx), static_cast<int>(metrics.tmHeight)};
}

}  // namespace

PixelScale MeasureDialogScale(HWND dialog, int fontPoints) {
    auto* font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    LOGFONTW description{};
    if (font == nullptr || fontPoints <= 0 ||
        GetObjectW(font, sizeof description, &description) == 0) {
        return {};
    }
    description.lfHeight = -MulDiv(fontPoints, kDefaultDpi, kPointsPerInch);
    description.lfWidth = 0;
    HFONT at96 = CreateFontIndirectW(&description);
    if (at96 == nullptr) {
        return {};
    }
    HDC dc = GetDC(dialog);
    const DialogUnits atDpi = MeasureFont(dc, font);
    const DialogUnits atDefault = MeasureFont(dc, at96);
    ReleaseDC(dialog, dc);
    DeleteObject(at96);
    return PixelScale::Between(atDefault, atDpi);
}

}  // namespace orv
