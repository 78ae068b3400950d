// The texts the controls and the window menu show on the Win32 backend: the glyphs of the font
// each control (or menu entry) draws with, the room each control draws its text in, and glyph
// renderings read back from a bitmap.
#include <algorithm>
#include <string>
#include <vector>

#include "base/win32_text.h"
#include "platform/testing/window_driver.h"
#include "platform/win32/caption_painter.h"
#include "platform/win32/dialog_events.h"
#include "platform/win32/dialog_proc.h"
#include "platform/win32/menu_entry_painter.h"
#include "platform/win32/menu_items.h"

namespace orv::window_test {

namespace {

// A button's frame (two pixels) and the gap inside it that the focus rectangle keeps.
constexpr int kButtonFrame = 2;
constexpr int kButtonCaptionInset = 3;
// The check box or radio circle beside a caption, at 96 DPI.
constexpr int kCheckMark96 = 13;
// The brightness below which a pixel is ink: the face of a button is lighter.
constexpr int kInkLevel = 200;

std::wstring WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), length + 1)));
    return text;
}

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[32] = {};
    GetClassNameW(hwnd, name, 32);
    return name;
}

// The characters of `text` that `font` has no glyph for; line breaks and tabs take none.
std::u32string MissingGlyphs(HDC dc, HFONT font, const std::wstring& text) {
    std::u32string missing;
    const HGDIOBJ previous = SelectObject(dc, font);
    for (const wchar_t c : text) {
        WORD glyph = 0;
        if (c == L'\r' || c == L'\n' || c == L'\t') {
            continue;
        }
        if (GetGlyphIndicesW(dc, &c, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR ||
            glyph == 0xFFFF) {
            missing.push_back(static_cast<char32_t>(c));
        }
    }
    SelectObject(dc, previous);
    return missing;
}

std::string Describe(const RECT& text, int roomWidth, int roomHeight) {
    return "text " + std::to_string(text.right - text.left) + "x" +
           std::to_string(text.bottom - text.top) + " in room " + std::to_string(roomWidth) + "x" +
           std::to_string(roomHeight);
}

// The rows of the control's client area, drawn at `height` pixels, that hold ink (pixels darker
// than a button's face, the grey of a disabled caption included) inside the focus rectangle that
// lies at its caption inset.
int InkRows(HWND control, int height) {
    RECT client{};
    GetClientRect(control, &client);
    RECT frame{};
    GetWindowRect(control, &frame);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    const UINT keep = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
    SetWindowPos(control, nullptr, 0, 0, frameWidth, height + frameHeight - client.bottom, keep);
    HDC screen = GetDC(control);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, height);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                 PRF_CLIENT | PRF_ERASEBKGND);
    int rows = 0;
    for (int y = kButtonFrame; y < height - kButtonFrame; ++y) {
        for (int x = kButtonCaptionInset + 1; x < client.right - kButtonCaptionInset - 1; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 3 * kInkLevel) {
                ++rows;
                break;
            }
        }
    }
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(control, screen);
    SetWindowPos(control, nullptr, 0, 0, frameWidth, frameHeight, keep);
    return rows;
}

// Whether a multi-line button draws all of its caption: as many rows of ink as it draws with
// room to spare below and above.
bool DrawsWholeCaption(HWND control, std::string& extent) {
    RECT client{};
    GetClientRect(control, &client);
    const int drawn = InkRows(control, client.bottom);
    const int whole = InkRows(control, 4 * client.bottom);
    extent += ", " + std::to_string(drawn) + " of " + std::to_string(whole) + " rows of ink drawn";
    return drawn >= whole;
}

// Whether the text of `control` (its font selected into `dc`) lies in the room the control
// draws it in: buttons inside their frame, a check box's caption beside its mark, a group box's
// title one character in from each side, a label in its rectangle, wrapped where it wraps.
bool Fits(HDC dc, HWND control, const std::wstring& text, std::string& extent) {
    RECT client{};
    GetClientRect(control, &client);
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    int roomWidth = client.right;
    int roomHeight = client.bottom;
    UINT format = DT_CALCRECT;
    if (ClassOf(control) == L"Button") {
        const LONG_PTR type = style & BS_TYPEMASK;
        const bool multiline = (style & BS_MULTILINE) != 0;
        format |= multiline ? DT_WORDBREAK | DT_CENTER : DT_SINGLELINE;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
            roomWidth -= 2 * kButtonCaptionInset;
            roomHeight -= 2 * kButtonFrame;
        } else if (type == BS_GROUPBOX) {
            roomWidth -= 2 * metrics.tmAveCharWidth;
        } else {
            int digit = 0;
            GetCharWidth32W(dc, L'0', L'0', &digit);
            roomWidth -= MulDiv(kCheckMark96, GetDeviceCaps(dc, LOGPIXELSX), 96) + digit / 2;
        }
    } else {
        const LONG_PTR type = style & SS_TYPEMASK;
        const bool wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
        format |= wraps ? DT_WORDBREAK : DT_SINGLELINE;
        if ((style & SS_NOPREFIX) != 0) {
            format |= DT_NOPREFIX;
        }
    }
    RECT extentRect{0, 0, std::max(roomWidth, 1), 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extentRect, format);
    extent = Describe(extentRect, roomWidth, roomHeight);
    return extentRect.right - extentRect.left <= roomWidth &&
           extentRect.bottom - extentRect.top <= roomHeight;
}

// The window's own captioned controls: buttons and labels, not its pages or lists.
std::vector<HWND> CaptionedControls(HWND window) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring name = ClassOf(child);
        if (StateOfWindow(child) == nullptr && (name == L"Button" || name == L"Static") &&
            GetWindowTextLengthW(child) > 0) {
            controls.push_back(child);
        }
    }
    return controls;
}

HFONT FontOf(HWND hwnd) {
    return reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
}

// A square of `side` pixels, white, with `draw` run on it, read back.
template <typename Draw>
Rendering RenderSquare(int side, HFONT font, Draw draw) {
    Rendering out;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr && bits != nullptr) {
        const HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
        const HGDIOBJ previousFont = SelectObject(dc, font);
        const RECT all{0, 0, side, side};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        draw(dc);
        GdiFlush();
        out.width = side;
        out.height = side;
        const auto* pixels = static_cast<const uint32_t*>(bits);
        out.pixels.assign(pixels, pixels + static_cast<size_t>(side) * static_cast<size_t>(side));
        for (uint32_t& pixel : out.pixels) {
            pixel &= 0x00FFFFFF;
        }
        SelectObject(dc, previousFont);
        SelectObject(dc, previousBitmap);
    }
    if (bitmap != nullptr) {
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return out;
}

}  // namespace

std::vector<ShownText> ShownTexts(Dialog& dialog) {
    std::vector<ShownText> texts;
    HWND window = DialogEvents::State(dialog).window;
    if (window == nullptr) {
        return texts;
    }
    HDC dc = GetDC(window);
    for (HWND control : CaptionedControls(window)) {
        const std::wstring text = WindowText(control);
        HFONT font = FontOf(control);
        ShownText shown{NarrowToUtf8(text.c_str(), text.size()), MissingGlyphs(dc, font, text)};
        const HGDIOBJ previous = SelectObject(dc, font);
        shown.fits = Fits(dc, control, text, shown.extent);
        SelectObject(dc, previous);
        const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
        if (ClassOf(control) == L"Button" && (style & BS_MULTILINE) != 0) {
            shown.fits = DrawsWholeCaption(control, shown.extent) && shown.fits;
        }
        texts.push_back(std::move(shown));
    }
    ReleaseDC(window, dc);
    return texts;
}

std::vector<ShownText> WindowMenuTexts(Dialog& dialog) {
    std::vector<ShownText> texts;
    HWND hwnd = static_cast<HWND>(dialog.NativeHandle());
    HWND root = hwnd != nullptr ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    HMENU menu = root != nullptr ? GetSystemMenu(root, FALSE) : nullptr;
    if (menu == nullptr) {
        return texts;
    }
    HDC dc = GetDC(nullptr);
    for (const MenuItem& item : MenuItems(menu)) {
        // The program's commands lie below the system's own (SC_SIZE and up).
        if (item.id >= SC_SIZE || item.text.empty()) {
            continue;
        }
        const std::wstring& text = item.text;
        // An entry the window draws itself has the font the window picks for it; the system
        // draws the others in its menu font.
        HFONT font = CreateMenuEntryFont(root, (item.type & MFT_OWNERDRAW) != 0 ? text : L"");
        texts.push_back({NarrowToUtf8(text.c_str(), text.size()), MissingGlyphs(dc, font, text)});
        DeleteObject(font);
    }
    ReleaseDC(nullptr, dc);
    return texts;
}

ShownText WindowTitleText(Dialog& dialog) {
    HWND hwnd = static_cast<HWND>(dialog.NativeHandle());
    HWND root = hwnd != nullptr ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    if (root == nullptr) {
        return {};
    }
    const std::wstring title = WindowText(root);
    HFONT font = CreateCaptionFont(root, title);
    HDC dc = GetDC(nullptr);
    ShownText shown{NarrowToUtf8(title.c_str(), title.size()), MissingGlyphs(dc, font, title)};
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return shown;
}

GlyphRenderings RenderGlyph(Dialog& dialog, const std::string& text, char32_t c) {
    GlyphRenderings out;
    HWND window = DialogEvents::State(dialog).window;
    if (window == nullptr) {
        return out;
    }
    const std::wstring wanted = WidenUtf8(text);
    for (HWND control : CaptionedControls(window)) {
        if (WindowText(control) != wanted) {
            continue;
        }
        HFONT font = FontOf(control);
        HDC dc = GetDC(window);
        const HGDIOBJ previous = SelectObject(dc, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(window, dc);
        const int side = std::max<int>(metrics.tmHeight, 1);
        const auto character = static_cast<wchar_t>(c);
        out.drawn =
            RenderSquare(side, font, [&](HDC square) { TextOutW(square, 0, 0, &character, 1); });
        // Glyph 0 of a TrueType face is its missing-glyph box, which the system draws for a
        // character the font lacks.
        const WORD missingGlyph = 0;
        out.missingBox = RenderSquare(side, font, [&](HDC square) {
            ExtTextOutW(square, 0, 0, ETO_GLYPH_INDEX, nullptr,
                        reinterpret_cast<LPCWSTR>(&missingGlyph), 1, nullptr);
        });
        break;
    }
    return out;
}

}  // namespace orv::window_test
