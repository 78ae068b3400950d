#include "platform/win32/control_access.h"

#include <vector>

#include "base/win32_text.h"

namespace orv {

namespace {

bool IsEdit(const Control& control) {
    return control.kind == ControlKind::Edit;
}

// The message of a combo box or of a list box.
UINT ListMessage(const Control& control, UINT comboMessage, UINT listMessage) {
    // Anything that is no combo box gets the list box message, so callers rule out other kinds
    // first.
    return IsCombo(control) ? comboMessage : listMessage;
}

std::wstring ItemWideText(const Control& control, int index) {
    const LRESULT length =
        SendMessageW(control.hwnd, ListMessage(control, CB_GETLBTEXTLEN, LB_GETTEXTLEN), index, 0);
    // Covers an empty entry and the negative error value for an index that does not exist.
    if (length <= 0) {
        return {};
    }
    // The reported length leaves out the terminating null, which the copy writes as well.
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(control.hwnd, ListMessage(control, CB_GETLBTEXT, LB_GETTEXT), index,
                     reinterpret_cast<LPARAM>(text.data()));
    return copied > 0 ? std::wstring(text.data(), static_cast<size_t>(copied)) : std::wstring();
}

// Where a sorted box puts `text`: after every entry that does not sort after it (case ignored).
int SortedPosition(const Control& control, const std::wstring& text) {
    // The entries must already be in order, as the scan stops at the first greater one. With
    // "Alpha", "beta", "Gamma" and the text "BETA", the equal "beta" is passed and "Gamma" stops
    // the scan at 2, so equal texts keep the order in which they were added.
    const int count = ItemCount(control);
    int index = 0;
    while (index < count) {
        const std::wstring entry = ItemWideText(control, index);
        if (CompareStringOrdinal(entry.c_str(), static_cast<int>(entry.size()), text.c_str(),
                                 static_cast<int>(text.size()), TRUE) == CSTR_GREATER_THAN) {
            break;
        }
        ++index;
    }
    return index;
}

// An upper-case edit (ES_UPPERCASE) capitalises whatever enters it; the program's own text stays
// as given, so the style is off while the program writes and only the operator's input is
// capitalised. The edit follows a change of the style (WM_STYLECHANGED).
void ReplaceSelection(HWND edit, const std::wstring& text) {
    const LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
    const bool upperCase = (style & ES_UPPERCASE) != 0;
    if (upperCase) {
        SetWindowLongPtrW(edit, GWL_STYLE, style & ~static_cast<LONG_PTR>(ES_UPPERCASE));
    }
    // FALSE means that the operator can't undo this replacement.
    SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    if (upperCase) {
        // Puts back the full style read at the start, so the operator's next input is capitalised
        // again.
        SetWindowLongPtrW(edit, GWL_STYLE, style);
    }
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

}  // namespace

// The length asked for first may be larger than the text, so the result is cut to the number of
// characters really copied.
std::wstring WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    if (length <= 0) {
        return {};
    }
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
    return std::wstring(text.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

bool IsCombo(const Control& control) {
    return control.kind == ControlKind::DropList || control.kind == ControlKind::ComboBox;
}

bool IsList(const Control& control) {
    return control.kind == ControlKind::ListBox;
}

void SetControlText(const Control& control, const std::string& text) {
    if (IsEdit(control)) {
        ReplaceEdit(control, text);
    } else if (control.kind == ControlKind::DropList) {
        // The first entry equal to the text, else the first that begins with it (case ignored).
        const std::wstring wide = WidenUtf8(text);
        // The -1 starts the search at the first entry. The exact search has to come first: with
        // the entries "COM10" and "COM1", the text "COM1" picks index 1, while a search by
        // beginning would stop at "COM10". If neither search finds anything, the selection stays
        // as it was.
        LRESULT index = SendMessageW(control.hwnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(wide.c_str()));
        if (index == CB_ERR) {
            index = SendMessageW(control.hwnd, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(wide.c_str()));
        }
        if (index != CB_ERR) {
            SendMessageW(control.hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        }
    } else if (!IsList(control) && control.kind != ControlKind::Picture &&
               control.kind != ControlKind::Progress) {
        SetWindowTextW(control.hwnd, WidenUtf8(text).c_str());
    }
}

// A list box gives its selected entry, or an empty text when none is selected. Pictures and
// progress bars give an empty text.
std::string ControlText(const Control& control) {
    std::wstring text;
    if (IsList(control)) {
        const int selected = SelectedItem(control);
        text = selected >= 0 ? ItemWideText(control, selected) : std::wstring();
    } else if (control.kind != ControlKind::Picture && control.kind != ControlKind::Progress) {
        text = WindowText(control.hwnd);
    }
    return NarrowToUtf8(text.data(), text.size());
}

int ItemCount(const Control& control) {
    if (!IsCombo(control) && !IsList(control)) {
        return 0;
    }
    const LRESULT count =
        SendMessageW(control.hwnd, ListMessage(control, CB_GETCOUNT, LB_GETCOUNT), 0, 0);
    // An error comes back negative and counts as no entries, so loops and range checks built on
    // the count need no case of their own.
    return count > 0 ? static_cast<int>(count) : 0;
}

// Puts the entry exactly at `index` without sorting, even in a sorted box. With three entries, 0
// to 3 are valid, 3 and -1 both append, and -2 or 4 gives -1 with nothing inserted.
int InsertItem(const Control& control, int index, const std::string& text) {
    if (!IsCombo(control) && !IsList(control)) {
        return -1;
    }
    const int count = ItemCount(control);
    if (index < -1 || index > count) {
        return -1;
    }
    const std::wstring wide = WidenUtf8(text);
    const LRESULT at = SendMessageW(
        control.hwnd, ListMessage(control, CB_INSERTSTRING, LB_INSERTSTRING),
        static_cast<WPARAM>(index == -1 ? count : index), reinterpret_cast<LPARAM>(wide.c_str()));
    // The system has more than one negative error value, such as for lack of memory; callers see
    // -1 for each.
    return at >= 0 ? static_cast<int>(at) : -1;
}

// The sort order is kept here and not by the window: a sorted box gets its place from
// SortedPosition, any other box appends. Entries put elsewhere with InsertItem break the order
// that the next sorted add relies on.
int AddItem(const Control& control, const std::string& text) {
    if ((control.style & kSorted) == 0 || (!IsCombo(control) && !IsList(control))) {
        return InsertItem(control, -1, text);
    }
    return InsertItem(control, SortedPosition(control, WidenUtf8(text)), text);
}

void ResetItems(const Control& control) {
    if (IsCombo(control) || IsList(control)) {
        // Emptying a combo box also clears its edit field, so the typed text is saved before the
        // reset and written back after it. A drop list has no typed text to keep.
        const std::wstring edit =
            control.kind == ControlKind::ComboBox ? WindowText(control.hwnd) : std::wstring();
        SendMessageW(control.hwnd, ListMessage(control, CB_RESETCONTENT, LB_RESETCONTENT), 0, 0);
        if (control.kind == ControlKind::ComboBox) {
            SetWindowTextW(control.hwnd, edit.c_str());  // the typed text is no entry
        }
    }
}

int SelectedItem(const Control& control) {
    if (!IsCombo(control) && !IsList(control)) {
        return -1;
    }
    const LRESULT selected =
        SendMessageW(control.hwnd, ListMessage(control, CB_GETCURSEL, LB_GETCURSEL), 0, 0);
    return selected >= 0 ? static_cast<int>(selected) : -1;
}

// An index out of range becomes -1, which removes the selection. Windows sends no selection
// notification for these messages, so a change by the program is not reported as the operator's
// pick.
void SelectItem(const Control& control, int index) {
    if (!IsCombo(control) && !IsList(control)) {
        return;
    }
    const int target = index >= 0 && index < ItemCount(control) ? index : -1;
    SendMessageW(control.hwnd, ListMessage(control, CB_SETCURSEL, LB_SETCURSEL),
                 static_cast<WPARAM>(target), 0);
}

std::string ItemText(const Control& control, int index) {
    // Checked before the message is sent; other kinds of control have a count of 0 and so always
    // end here.
    if (index < 0 || index >= ItemCount(control)) {
        return {};
    }
    const std::wstring text = ItemWideText(control, index);
    return NarrowToUtf8(text.data(), text.size());
}

void ReplaceEdit(const Control& control, const std::string& text) {
    if (IsEdit(control)) {
        // From 0 to -1 selects the whole text, so the replacement takes the place of all of it.
        SendMessageW(control.hwnd, EM_SETSEL, 0, -1);
        ReplaceSelection(control.hwnd, WidenUtf8(text));
    }
}

void AppendEdit(const Control& control, const std::string& text) {
    if (IsEdit(control)) {
        const int end = GetWindowTextLengthW(control.hwnd);
        // Start and end are equal, which puts the caret behind the last character with nothing
        // selected; the text already there stays.
        SendMessageW(control.hwnd, EM_SETSEL, static_cast<WPARAM>(end), end);
        ReplaceSelection(control.hwnd, WidenUtf8(text));
    }
}

// Writes over whatever is selected at the moment, or at the caret when nothing is.
void InsertEdit(const Control& control, const std::string& text) {
    if (IsEdit(control)) {
        ReplaceSelection(control.hwnd, WidenUtf8(text));
    }
}

}  // namespace orv
