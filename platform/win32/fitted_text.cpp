/*
 * Shortens a text by giving ElideEnd a function that converts each candidate to UTF-16 and
 * measures its width in the device context's current font.
 */
#include "platform/win32/fitted_text.h"

#include "base/win32_text.h"
#include "platform/text_fit.h"

namespace orv {

std::wstring FittedText(HDC dc, const std::string& text, int room) {
    return WidenUtf8(ElideEnd(text, room, [dc](const std::string& part) {
        const std::wstring wide = WidenUtf8(part);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        return static_cast<int>(size.cx);
    }));
}

}  // namespace orv
