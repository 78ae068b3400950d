// Fitting a one-line text into a width: what a control or lamp shows of a text too long for it.
// The backends measure; the rule is the same for all of them.
#pragma once

#include <functional>
#include <string>

namespace orv {

// The ellipsis that stands for the cut-off end (U+2026, UTF-8).
inline constexpr const char* kEllipsis = "\u2026";

// `text` (UTF-8) when `widthOf(text)` fits `room` pixels; else its longest beginning, cut between
// characters, followed by the ellipsis, that fits; else the ellipsis alone. `widthOf` gives the
// width in pixels of a text as the control paints it.
std::string ElideEnd(const std::string& text, int room,
                     const std::function<int(const std::string&)>& widthOf);

}  // namespace orv
