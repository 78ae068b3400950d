#include "platform/win32/control_styles.h"

namespace orv {

namespace {

// The ordinals of the predefined dialog control classes.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;
constexpr WORD kListBoxClass = 0x0083;
constexpr WORD kComboBoxClass = 0x0085;

bool Has(const ControlTemplate& t, uint32_t style) {
    return (t.style & style) != 0;
}

DWORD StaticAlignment(const ControlTemplate& t) {
    if (Has(t, kAlignCenter)) {
        return SS_CENTER;
    }
    return Has(t, kAlignRight) ? SS_RIGHT : SS_LEFT;
}

DWORD EditAlignment(const ControlTemplate& t) {
    if (Has(t, kAlignCenter)) {
        return ES_CENTER;
    }
    return Has(t, kAlignRight) ? ES_RIGHT : ES_LEFT;
}

// Statics draw their text as it stands ("&" is no mnemonic there) and let clicks through.
NativeControl Static(const ControlTemplate& t) {
    DWORD style = SS_NOPREFIX;
    switch (t.kind) {
        case ControlKind::Placeholder:
            style |= SS_OWNERDRAW;  // paints the lamps that lie under it
            break;
        case ControlKind::Picture:
            style |= SS_ICON | SS_CENTERIMAGE;
            break;
        default:
            style |= StaticAlignment(t);
            if (Has(t, kVCenter)) {
                style |= SS_CENTERIMAGE;
            }
            break;
    }
    if (Has(t, kSunken)) {
        style |= SS_SUNKEN;
    } else if (Has(t, kBorder)) {
        style |= WS_BORDER;
    }
    return {kStaticClass, nullptr, style, 0};
}

NativeControl Edit(const ControlTemplate& t) {
    DWORD style = WS_TABSTOP | WS_BORDER | EditAlignment(t);
    if (Has(t, kMultiline)) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    } else {
        style |= ES_AUTOHSCROLL;
    }
    if (Has(t, kVScroll)) {
        style |= WS_VSCROLL;
    }
    if (Has(t, kReadOnly)) {
        style |= ES_READONLY;
    }
    if (Has(t, kNumber)) {
        style |= ES_NUMBER;
    }
    if (Has(t, kUpperCase)) {
        style |= ES_UPPERCASE;
    }
    return {kEditClass, nullptr, style, 0};
}

// Entries are kept sorted by the window layer itself (kSorted), with the same order on every
// system, so the native sort styles stay off. A drop-down list is drawn by its window
// (drop_list_painter.h).
NativeControl Combo(const ControlTemplate& t) {
    DWORD style = WS_TABSTOP | WS_VSCROLL;
    style |= t.kind == ControlKind::DropList
                 ? CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS
                 : CBS_DROPDOWN | CBS_AUTOHSCROLL;
    return {kComboBoxClass, nullptr, style, 0};
}

NativeControl List(const ControlTemplate& t) {
    DWORD style = WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    if (Has(t, kNoSelection)) {
        style |= LBS_NOSEL;
    }
    return {kListBoxClass, nullptr, style, 0};
}

}  // namespace

NativeControl NativeControlOf(const ControlTemplate& t) {
    NativeControl native;
    switch (t.kind) {
        case ControlKind::PushButton:
            native = {kButtonClass, nullptr, BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP, 0};
            break;
        case ControlKind::DefaultPushButton:
            native = {kButtonClass, nullptr, BS_DEFPUSHBUTTON | BS_MULTILINE | WS_TABSTOP, 0};
            break;
        case ControlKind::GroupBox:
            native = {kButtonClass, nullptr, BS_GROUPBOX, 0};
            break;
        case ControlKind::Text:
        case ControlKind::Placeholder:
        case ControlKind::Picture:
            native = Static(t);
            break;
        case ControlKind::DropList:
        case ControlKind::ComboBox:
            native = Combo(t);
            break;
        case ControlKind::ListBox:
            native = List(t);
            break;
        case ControlKind::Edit:
            native = Edit(t);
            break;
        case ControlKind::RadioButton:
            // The window layer keeps the groups exclusive itself: a radio button that only the
            // program checks sits among the others without taking part.
            native = {kButtonClass, nullptr, BS_RADIOBUTTON | WS_TABSTOP, 0};
            if (Has(t, kGroupStart)) {
                native.style |= WS_GROUP;
            }
            break;
        case ControlKind::CheckBox:
            native = {kButtonClass, nullptr, BS_AUTOCHECKBOX | WS_TABSTOP, 0};
            break;
        case ControlKind::Progress:
            native = {0, PROGRESS_CLASSW, 0, 0};
            break;
    }
    native.style |= WS_CHILD;
    if (!Has(t, kHidden)) {
        native.style |= WS_VISIBLE;
    }
    if (Has(t, kDisabled)) {
        native.style |= WS_DISABLED;
    }
    return native;
}

}  // namespace orv
