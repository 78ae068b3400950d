// The face a dialog's font is made in: the template's where it is installed, else its stand-in
// at the stand-in's weight, else the template's for the system to substitute.
#include "platform/win32/dialog_face.h"

#include <gtest/gtest.h>

#include <string>

#include "base/win32_text.h"
#include "platform/dialog.h"

namespace orv::test {
namespace {

struct FaceCase {
    const char* templateFace;
    const char* expectedFace;
    int expectedWeight;
};

TEST(DialogFace, TheStandInWhereTheTemplatesFaceIsMissing) {
    const FaceCase cases[] = {
        {"Verdana", "DejaVu Sans", 400},
        {"Segoe UI Semibold", "DejaVu Sans Condensed", 600},
        {"segoe ui semibold", "DejaVu Sans Condensed", 600},  // face names ignore case
        {"No Such Face 123", "No Such Face 123", 400},        // no stand-in: the system's choice
        {"Tahoma", "Tahoma", 400},                            // installed (Wine's own fonts)
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.templateFace);
        if (IsFaceInstalled(c.templateFace) && std::string(c.templateFace) != c.expectedFace) {
            continue;  // the face itself is there (a real Windows)
        }
        const DialogTemplate tmpl{1, "", 100, 50, c.templateFace, 8, 0, {}};
        const DialogFace face = ChooseDialogFace(tmpl);
        EXPECT_EQ(face.face, c.expectedFace);
        EXPECT_EQ(face.weight, c.expectedWeight);
    }
}

// The dialog manager makes the dialog's font in the stand-in: Wine's own substitution would draw
// both faces in DejaVu Sans, the semibold one at the normal weight.
TEST(DialogFace, ADialogDrawsInTheStandIn) {
    const FaceCase cases[] = {
        {"Verdana", "DejaVu Sans", 400},
        {"Segoe UI Semibold", "DejaVu Sans Condensed", 600},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.templateFace);
        if (IsFaceInstalled(c.templateFace)) {
            continue;  // the face itself is there (a real Windows)
        }
        const DialogTemplate tmpl{1, "", 100, 50, c.templateFace, 8, 0, {}};
        Dialog dialog(tmpl, {});
        HWND window = static_cast<HWND>(dialog.NativeHandle());
        HDC dc = GetDC(window);
        const HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(window, dc);
        EXPECT_EQ(NarrowToUtf8(face, wcslen(face)), c.expectedFace);
        EXPECT_GE(metrics.tmWeight, c.expectedWeight);
    }
}

}  // namespace
}  // namespace orv::test
