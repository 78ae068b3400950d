// Dialog layouts as data: a window's controls with their ids, texts, positions and sizes in
// dialog units, as the dialog resources define them. The window layer turns them into widgets.
#pragma once

#include <cstdint>
#include <span>

namespace orv {

constexpr int kNoId = -1;  // a control the program never addresses

enum class ControlKind {
    PushButton,
    DefaultPushButton,
    GroupBox,
    Text,         // static text; alignment from the style
    Placeholder,  // empty static frame whose rectangle places painted lamps
    Picture,      // static picture (icon or bitmap by resource id in `text`)
    DropList,     // drop-down list combo box (no typing)
    ComboBox,     // drop-down combo box with an edit field
    ListBox,
    Edit,
    RadioButton,
    CheckBox,
    Progress,
};

enum ControlStyle : uint32_t {
    kStyleNone = 0,
    kAlignCenter = 1u << 0,  // text alignment of statics and edits; left when neither is set
    kAlignRight = 1u << 1,
    kDisabled = 1u << 2,
    kHidden = 1u << 3,
    kMultiline = 1u << 4,  // edit: several lines, wraps
    kReadOnly = 1u << 5,
    kGroupStart = 1u << 6,  // radio button that starts a new group
    kSorted = 1u << 7,      // list or combo keeps its entries sorted
    kVScroll = 1u << 8,
    kNumber = 1u << 9,        // edit accepts digits only
    kSunken = 1u << 10,       // static with a sunken edge
    kNoSelection = 1u << 11,  // list box without selection
    kBorder = 1u << 12,       // static framed by a thin line
    kVCenter = 1u << 13,      // static text centred vertically as well
    kUpperCase = 1u << 14,    // edit: the operator's letters become capitals (see below)
    kManualCheck = 1u << 15   // radio button that only the program checks; a click leaves it
};

// kUpperCase, as every backend keeps it: whatever the operator enters into the edit ends in
// capitals, whichever way it comes (typed, from an input method, pasted by key or menu, dropped);
// each character is converted on its own, so the text keeps its length and the edit's limit
// holds. Text the program sets or inserts stays as given.

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;         // UTF-8
    int x, y, width, height;  // dialog units
    uint32_t style = kStyleNone;
    int textLimit = 0;            // edit: maximum characters, 0 for none
    const char* items = nullptr;  // list or combo: entries it starts with, one per line ("E\nW")
};

enum DialogStyle : uint32_t {
    kDialogNone = 0,
    kDialogSystemMenu = 1u << 0,
    kDialogMinimizeBox = 1u << 1,
    kDialogChild = 1u << 2,  // a page placed inside its parent, no frame or caption
    kDialogCaption = 1u << 3,
    kDialogCenter = 1u << 4,  // placed at the centre of the screen's work area
};

struct DialogTemplate {
    int id;
    const char* caption;  // UTF-8
    int width, height;    // dialog units
    const char* fontFace;
    int fontPoints;
    uint32_t style;
    std::span<const ControlTemplate> controls;
};

}  // namespace orv
