#include "platform/win32/glyph_fallback.h"

#include <algorithm>
#include <map>
#include <vector>

namespace orv {

namespace {

// Faces with Hangul and the full-width forms: Windows' Korean, Japanese and Chinese interface
// faces, then those of the Debian font packages.
constexpr const wchar_t* kFallbackFaces[] = {
    L"Malgun Gothic", L"Gulim",           L"Yu Gothic UI",     L"Meiryo UI",
    L"MS UI Gothic",  L"Microsoft YaHei", L"NanumGothic",      L"Noto Sans CJK KR",
    L"UnDotum",       L"Baekmuk Gulim",   L"Arial Unicode MS",
};

std::wstring WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), length + 1)));
    return text;
}

// The characters that are drawn, each once and in order: control characters (line breaks, tabs,
// the C1 codes a Latin-1 byte field may hold) take no glyph.
std::wstring Drawn(const std::wstring& text) {
    std::wstring drawn;
    for (const wchar_t c : text) {
        if (c >= 0x20 && !(c >= 0x7F && c <= 0x9F)) {
            drawn.push_back(c);
        }
    }
    std::sort(drawn.begin(), drawn.end());
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    return drawn;
}

HFONT WithFace(const LOGFONTW& like, const wchar_t* face) {
    LOGFONTW description = like;
    lstrcpynW(description.lfFaceName, face, LF_FACESIZE);
    description.lfCharSet = DEFAULT_CHARSET;
    return CreateFontIndirectW(&description);
}

int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM faces) {
    // Vertical faces ("@NAME") set their glyphs on their side.
    if ((type & TRUETYPE_FONTTYPE) != 0 && font->lfFaceName[0] != L'@') {
        reinterpret_cast<std::vector<std::wstring>*>(faces)->push_back(font->lfFaceName);
    }
    return 1;
}

std::vector<std::wstring> InstalledFaces() {
    std::vector<std::wstring> faces;
    HDC dc = GetDC(nullptr);
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(dc, &all, AddFace, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, dc);
    return faces;
}

bool Covers(const LOGFONTW& like, const wchar_t* face, const std::wstring& characters) {
    HFONT candidate = WithFace(like, face);
    const bool covers = candidate != nullptr && FontHasGlyphs(candidate, characters);
    if (candidate != nullptr) {
        DeleteObject(candidate);
    }
    return covers;
}

// The first face, of the known ones and then of all installed, that has a glyph for each of
// `characters`; empty when none has. Remembered per set of characters, since the search may
// make a font of every installed face; the memory is bounded against texts from the line.
const std::wstring& FaceCovering(const LOGFONTW& like, const std::wstring& characters) {
    constexpr size_t kRemembered = 256;
    static std::map<std::wstring, std::wstring> found;
    if (const auto known = found.find(characters); known != found.end()) {
        return known->second;
    }
    if (found.size() >= kRemembered) {
        found.clear();
    }
    std::wstring& face = found[characters];
    for (const wchar_t* candidate : kFallbackFaces) {
        if (Covers(like, candidate, characters)) {
            face = candidate;
            return face;
        }
    }
    for (const std::wstring& candidate : InstalledFaces()) {
        if (Covers(like, candidate.c_str(), characters)) {
            face = candidate;
            return face;
        }
    }
    return face;
}

// The program's own font of the control, else the dialog's.
HFONT OwnFont(const DialogState& state, HWND control) {
    const auto own = state.fonts.find(GetDlgCtrlID(control));
    if (own != state.fonts.end()) {
        return own->second;
    }
    return reinterpret_cast<HFONT>(SendMessageW(state.window, WM_GETFONT, 0, 0));
}

void DropFallback(DialogState& state, HWND control) {
    const auto kept = state.fallbackFonts.find(control);
    if (kept != state.fallbackFonts.end()) {
        DeleteObject(kept->second);
        state.fallbackFonts.erase(kept);
    }
}

}  // namespace

bool FontHasGlyphs(HFONT font, const std::wstring& text) {
    if (font == nullptr) {
        return false;
    }
    const std::wstring drawn = Drawn(text);
    if (drawn.empty()) {
        return true;
    }
    std::vector<WORD> glyphs(drawn.size());
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    const DWORD done = GetGlyphIndicesW(dc, drawn.c_str(), static_cast<int>(drawn.size()),
                                        glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    if (done == GDI_ERROR) {
        return false;
    }
    for (const WORD glyph : glyphs) {
        if (glyph == 0xFFFF) {
            return false;
        }
    }
    return true;
}

HFONT CreateFallbackFont(HFONT font, const std::wstring& text) {
    LOGFONTW like{};
    if (font == nullptr || GetObjectW(font, sizeof like, &like) == 0) {
        return nullptr;
    }
    const std::wstring& face = FaceCovering(like, Drawn(text));
    return face.empty() ? nullptr : WithFace(like, face.c_str());
}

HFONT FontForText(HFONT font, const std::wstring& text) {
    if (font == nullptr || FontHasGlyphs(font, text)) {
        return font;
    }
    HFONT fallback = CreateFallbackFont(font, text);
    if (fallback == nullptr) {
        return font;
    }
    DeleteObject(font);
    return fallback;
}

void FitFontToText(DialogState& state, HWND control) {
    if (state.window == nullptr || control == nullptr) {
        return;
    }
    HFONT own = OwnFont(state, control);
    const std::wstring text = WindowText(control);
    const bool hadFallback = state.fallbackFonts.count(control) != 0;
    if (FontHasGlyphs(own, text)) {
        if (hadFallback) {
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(own), TRUE);
            DropFallback(state, control);
        }
        return;
    }
    HFONT fallback = CreateFallbackFont(own, text);
    if (fallback == nullptr) {
        return;  // no installed face has them: the own font draws what it can
    }
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fallback), TRUE);
    DropFallback(state, control);
    state.fallbackFonts[control] = fallback;
}

void FitFontsToTexts(DialogState& state) {
    for (const ControlPlace& place : state.places) {
        FitFontToText(state, place.hwnd);
    }
}

}  // namespace orv
