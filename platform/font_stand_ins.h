// The faces of the dialog templates that Linux and Wine lack, and the installed faces that stand
// in for them on both backends. A stand-in has about the width and weight of the face it
// replaces, and each template's widest caption fits its control in it (the window tests'
// geometry and glyph checks hold it to that at every scale): for Verdana, DejaVu Sans, a wide
// sans-serif face like it; for the narrower Segoe UI Semibold, DejaVu Sans Condensed at the
// semibold weight (DejaVu has no semibold: its bold face draws it).
#pragma once

#include <cctype>

namespace orv {

struct FontStandIn {
    const char* face;
    const char* standIn;
    int weight;  // 400 normal, 600 semibold, as both systems count weights
};

inline constexpr int kNormalFontWeight = 400;

inline constexpr FontStandIn kFontStandIns[] = {
    {"Verdana", "DejaVu Sans", kNormalFontWeight},
    {"Segoe UI Semibold", "DejaVu Sans Condensed", 600},
};

// Where a template's face is not installed and has no stand-in of its own.
inline constexpr const char* kFallbackFontFace = "DejaVu Sans";

// The stand-in of `face` (case ignored), or null.
inline const FontStandIn* FindFontStandIn(const char* face) {
    if (face == nullptr) {
        return nullptr;
    }
    for (const FontStandIn& standIn : kFontStandIns) {
        const char* a = face;
        const char* b = standIn.face;
        while (*a != '\0' && *b != '\0' &&
               std::tolower(static_cast<unsigned char>(*a)) ==
                   std::tolower(static_cast<unsigned char>(*b))) {
            ++a;
            ++b;
        }
        if (*a == '\0' && *b == '\0') {
            return &standIn;
        }
    }
    return nullptr;
}

}  // namespace orv
