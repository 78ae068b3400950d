#include "platform/win32/dialog_face.h"

#include "base/win32_text.h"
#include "platform/font_stand_ins.h"

namespace orv {

namespace {

// The face the dialog manager takes for a template that names none.
constexpr const char* kSystemDialogFace = "MS Shell Dlg";

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

}  // namespace

bool IsFaceInstalled(const std::string& face) {
    const std::wstring wide = WidenUtf8(face);
    if (wide.empty() || wide.size() >= LF_FACESIZE) {
        return false;
    }
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, wide.c_str(), LF_FACESIZE);
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &wanted, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

DialogFace ChooseDialogFace(const DialogTemplate& tmpl) {
    const std::string face =
        tmpl.fontFace != nullptr && *tmpl.fontFace != '\0' ? tmpl.fontFace : kSystemDialogFace;
    if (!IsFaceInstalled(face)) {
        const FontStandIn* standIn = FindFontStandIn(face.c_str());
        if (standIn != nullptr && IsFaceInstalled(standIn->standIn)) {
            return {standIn->standIn, standIn->weight};
        }
    }
    return {face, kNormalFontWeight};
}

}  // namespace orv
