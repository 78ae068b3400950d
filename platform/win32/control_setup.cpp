#include "platform/win32/control_setup.h"

#include <algorithm>
#include <string>

#include "platform/win32/control_access.h"
#include "platform/win32/drop_list_painter.h"
#include "platform/win32/resources.h"

namespace orv {

namespace {

// A list's or combo's first entries, one per line; a final line break ends the last entry.
void AddTemplateItems(const Control& control, const char* items) {
    if (items == nullptr) {
        return;
    }
    // "A\nB\n" gives the entries "A" and "B": after "B" start is 4, the size, so no empty entry
    // follows. An empty line in the middle does become an empty entry.
    const std::string all = items;
    size_t start = 0;
    while (start < all.size()) {
        const size_t end = std::min(all.find('\n', start), all.size());
        AddItem(control, all.substr(start, end - start));
        start = end + 1;
    }
}

// A picture shows an icon, else a bitmap, by its resource path.
void LoadPicture(HWND picture, const char* path) {
    const std::string image = path != nullptr ? path : "";
    if (HICON icon = LoadIconImage(image, 0)) {
        SendMessageW(picture, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    } else if (HBITMAP bitmap = LoadBitmapImage(image)) {
        // The static was created with the icon type; it takes a bitmap only once its type bits say
        // SS_BITMAP. The other bits, such as SS_CENTERIMAGE, stay.
        SetWindowLongPtrW(picture, GWL_STYLE,
                          (GetWindowLongPtrW(picture, GWL_STYLE) & ~SS_TYPEMASK) | SS_BITMAP);
        SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    }
}

void SetUpControl(HWND dialog, const ControlTemplate& t, const Control& control) {
    switch (t.kind) {
        case ControlKind::Edit:
            if (t.textLimit > 0) {
                SendMessageW(control.hwnd, EM_LIMITTEXT, static_cast<WPARAM>(t.textLimit), 0);
            }
            break;
        case ControlKind::ComboBox:
            AddTemplateItems(control, t.items);
            SetControlText(control, t.text != nullptr ? t.text : "");  // the field's text
            break;
        case ControlKind::DropList:
            SetDropListItemHeights(control.hwnd);
            AddTemplateItems(control, t.items);
            break;
        case ControlKind::ListBox:
            AddTemplateItems(control, t.items);
            break;
        case ControlKind::Picture:
            LoadPicture(control.hwnd, t.text);
            break;
        case ControlKind::Progress:
            SendMessageW(control.hwnd, PBM_SETRANGE32, 0, 100);
            SendMessageW(control.hwnd, PBM_SETPOS, 0, 0);
            break;
        case ControlKind::DefaultPushButton:
            // The button's style gives it the default look; this message makes the dialog act on
            // its id when Enter is pressed.
            SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(t.id), 0);
            break;
        default:
            break;
    }
}

}  // namespace

SetUpResult SetUpControls(HWND dialog, std::span<const ControlTemplate> controls) {
    SetUpResult result;
    std::map<int, Control>& byId = result.byId;
    HWND child = GetWindow(dialog, GW_CHILD);
    int radioGroups = 0;
    int radioGroup = kNoRadioGroup;
    for (const ControlTemplate& t : controls) {
        // The dialog manager made the controls in template order.
        HWND hwnd =
            child != nullptr && GetDlgCtrlID(child) == t.id ? child : GetDlgItem(dialog, t.id);
        if (hwnd == nullptr) {
            continue;
        }
        child = GetWindow(hwnd, GW_HWNDNEXT);
        result.places.push_back({hwnd, t.x, t.y, t.width, t.height});
        Control control{t.kind, t.style, hwnd};
        if (t.kind == ControlKind::RadioButton) {
            if ((t.style & kGroupStart) != 0 || radioGroup == kNoRadioGroup) {
                radioGroup = radioGroups++;
            }
            // A radio button that only the program checks takes no part in the exclusion.
            if ((t.style & kManualCheck) == 0) {
                control.radioGroup = radioGroup;
            }
        }
        SetUpControl(dialog, t, control);
        if (t.id != kNoId && byId.count(t.id) == 0) {
            byId.emplace(t.id, control);
        }
    }
    return result;
}

}  // namespace orv
