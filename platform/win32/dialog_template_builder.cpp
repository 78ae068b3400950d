/*
 * Serialises a dialog description into the word stream of an extended dialog template.
 * BuildDialogTemplate writes the header and then has WriteControl append the items, all through
 * one TemplateWriter that collects 16-bit words and hands them over as DWORDs at the end. The
 * order and width of the writes are the binary format itself, so none may be moved, dropped or
 * resized.
 */
#include "platform/win32/dialog_template_builder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "base/win32_text.h"
#include "platform/win32/control_styles.h"

namespace orv {

namespace {

// Appends words and keeps the items on DWORD boundaries.
class TemplateWriter {
  public:
    void Word(WORD value) { m_Words.push_back(value); }
    // Low word first, as a DWORD lies in memory on Windows, so that Finish can copy the words
    // unchanged: 0x00010002 is stored as 0x0002, 0x0001.
    void Dword(DWORD value) {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    // Template coordinates are 16-bit: larger values are clipped, not wrapped.
    void Short(int value) {
        // 40000 becomes 32767 here; the bare cast would turn it into -25536.
        const int clipped = std::clamp<int>(value, std::numeric_limits<int16_t>::min(),
                                            std::numeric_limits<int16_t>::max());
        Word(static_cast<WORD>(static_cast<int16_t>(clipped)));
    }
    // A null text is written as an empty one: the terminating zero word must be there, or the
    // reader would take the next field for text.
    void Text(const char* utf8) {
        const std::wstring wide = WidenUtf8(utf8 != nullptr ? utf8 : "");
        for (const wchar_t c : wide) {
            Word(static_cast<WORD>(c));
        }
        Word(0);
    }
    void AlignToDword() {
        if (m_Words.size() % 2 != 0) {
            Word(0);
        }
    }
    std::vector<DWORD> Finish() {
        // An even word count lets the halving lose nothing and the copy fit exactly: 27 words are
        // padded to 28 and fill 14 DWORDs.
        AlignToDword();
        std::vector<DWORD> dwords(m_Words.size() / 2);
        std::memcpy(dwords.data(), m_Words.data(), m_Words.size() * sizeof(WORD));
        return dwords;
    }

  private:
    std::vector<WORD> m_Words;
};

void WriteControl(TemplateWriter& out, const ControlTemplate& t) {
    const NativeControl native = NativeControlOf(t);
    out.AlignToDword();
    out.Dword(0);  // help id
    out.Dword(native.exStyle);
    out.Dword(native.style);
    out.Short(t.x);
    out.Short(t.y);
    out.Short(t.width);
    out.Short(t.height);
    out.Dword(static_cast<DWORD>(t.id));
    // 0xFFFF tells the dialog manager that a predefined class atom follows; without it the field
    // is read as a zero-terminated class name.
    if (native.classAtom != 0) {
        out.Word(0xFFFF);
        out.Word(native.classAtom);
    } else {
        for (const wchar_t* c = native.className; *c != L'\0'; ++c) {
            out.Word(static_cast<WORD>(*c));
        }
        out.Word(0);
    }
    // Texts of lists and pictures are no captions: entries and images are added afterwards.
    const bool captioned = t.kind != ControlKind::Picture && t.kind != ControlKind::ListBox &&
                           t.kind != ControlKind::DropList;
    out.Text(captioned ? t.text : "");
    out.Word(0);  // no creation data
}

}  // namespace

// A child dialog returns early, so the caption, system menu, minimize and centre flags have no
// effect on it. DS_SETFONT is set on both paths because BuildDialogTemplate writes the font fields
// unconditionally, and the dialog manager expects them just when that style is present.
DWORD DialogWindowStyle(uint32_t style) {
    if ((style & kDialogChild) != 0) {
        return WS_CHILD | DS_CONTROL | DS_SETFONT;
    }
    DWORD native = WS_POPUP | DS_SETFONT | DS_MODALFRAME;
    if ((style & kDialogCaption) != 0) {
        native |= WS_CAPTION;
    }
    if ((style & kDialogSystemMenu) != 0) {
        // The system menu sits in the title bar, so it brings the caption along even when
        // kDialogCaption is not set.
        native |= WS_CAPTION | WS_SYSMENU;
    }
    if ((style & kDialogMinimizeBox) != 0) {
        native |= WS_MINIMIZEBOX;
    }
    if ((style & kDialogCenter) != 0) {
        native |= DS_CENTER;
    }
    return native;
}

std::vector<DWORD> BuildDialogTemplate(const DialogTemplate& tmpl, const DialogFace& face) {
    TemplateWriter out;
    out.Word(1);       // version
    out.Word(0xFFFF);  // extended template
    out.Dword(0);      // help id
    out.Dword(0);      // extended style
    out.Dword(DialogWindowStyle(tmpl.style));
    // The count must equal the number of items that follow, so it is capped at 65535, the same
    // limit at which the loop below stops.
    out.Word(static_cast<WORD>(std::min<size_t>(tmpl.controls.size(), 0xFFFF)));
    out.Short(0);
    out.Short(0);
    out.Short(tmpl.width);
    out.Short(tmpl.height);
    out.Word(0);  // no menu
    out.Word(0);  // the dialog class
    out.Text(tmpl.caption);
    out.Word(static_cast<WORD>(DialogFontPoints(tmpl)));
    out.Word(static_cast<WORD>(face.weight));
    out.Word(MAKEWORD(FALSE, DEFAULT_CHARSET));  // italic, character set
    out.Text(face.face.c_str());
    for (size_t i = 0; i < tmpl.controls.size() && i < 0xFFFF; ++i) {
        WriteControl(out, tmpl.controls[i]);
    }
    return out.Finish();
}

}  // namespace orv
