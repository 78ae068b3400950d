// Dialog: the operations on controls addressed by id. An unknown id does nothing and reads as
// empty, zero or -1.
#include <algorithm>

#include "platform/dialog.h"
#include "platform/dialog_backend.h"
#include "platform/win32/control_access.h"
#include "platform/win32/dialog_events.h"
#include "platform/win32/glyph_fallback.h"
#include "platform/win32/tool_tips.h"

namespace orv {

// The window layer's way into a dialog's state (platform/dialog_events.h).
DialogState& DialogEvents::State(Dialog& dialog) {
    return *dialog.m_Impl;
}
const DialogState& DialogEvents::State(const Dialog& dialog) {
    return *dialog.m_Impl;
}

namespace {

bool HasStyle(HWND hwnd, LONG_PTR style) {
    return (GetWindowLongPtrW(hwnd, GWL_STYLE) & style) != 0;
}

// Accepts null, so that callers check for an unknown id and a wrong kind in one test.
bool IsProgress(const Control* c) {
    return c != nullptr && c->kind == ControlKind::Progress;
}

// The font whose character cell is at most `heightPx` high, in the face of the current one.
HFONT CellHeightFont(HWND control, int heightPx, int weight) {
    // Starts from the control's current font, so face, italics and character set carry over. A
    // control that reports no font gets the stock GUI font as the pattern. The caller owns the
    // result and must delete it.
    LOGFONTW description{};
    auto* current = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    if (current == nullptr || GetObjectW(current, sizeof description, &description) == 0) {
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    }
    // Width 0 lets the system choose the width that suits the new height; the old width would
    // distort the glyphs.
    description.lfWidth = 0;
    // Font weights run from 0 to 1000, with 400 as normal and 700 as bold; 1200 becomes 1000.
    description.lfWeight = std::clamp(weight, 0, 1000);
    // A positive height asks for the cell height (the line height), not the glyphs'.
    description.lfHeight = heightPx;
    return CreateFontIndirectW(&description);
}

// The entries' tooltips follow the entries: kept beside them by index.
std::vector<std::string>* EntryTips(Dialog& dialog, int id) {
    // Looks up without creating: a box has a list of tips only after SetItemToolTip was first used
    // on it, and until then this gives null.
    DialogState& state = DialogEvents::State(dialog);
    const auto it = state.itemToolTips.find(id);
    return it != state.itemToolTips.end() ? &it->second : nullptr;
}

}  // namespace

void Dialog::SetText(int id, const std::string& text) {
    if (const Control* c = FindControl(*this, id)) {
        SetControlText(*c, text);
        FitFontToText(DialogEvents::State(*this), c->hwnd);
    }
}

std::string Dialog::GetText(int id) const {
    const Control* c = FindControl(*this, id);
    return c != nullptr ? ControlText(*c) : std::string();
}

void Dialog::SetToolTip(int id, const std::string& text) {
    if (const Control* c = FindControl(*this, id)) {
        DialogState& state = DialogEvents::State(*this);
        state.toolTipTexts[id] = text;
        // A dropped list keeps its combo box's tooltip away until it closes.
        if (!IsCombo(*c) || SendMessageW(c->hwnd, CB_GETDROPPEDSTATE, 0, 0) == 0) {
            SetControlToolTip(state, c->hwnd, text);
        }
    }
}

std::string Dialog::GetToolTip(int id) const {
    const DialogState& state = DialogEvents::State(*this);
    const auto it = state.toolTipTexts.find(id);
    return FindControl(*this, id) != nullptr && it != state.toolTipTexts.end() ? it->second
                                                                               : std::string();
}

void Dialog::EnableControl(int id, bool enable) {
    if (const Control* c = FindControl(*this, id)) {
        ::EnableWindow(c->hwnd, enable);
    }
}

bool Dialog::IsControlEnabled(int id) const {
    const Control* c = FindControl(*this, id);
    return c != nullptr && !HasStyle(c->hwnd, WS_DISABLED);
}

void Dialog::ShowControl(int id, bool show) {
    if (const Control* c = FindControl(*this, id)) {
        ::ShowWindow(c->hwnd, show ? SW_SHOW : SW_HIDE);
    }
}

bool Dialog::IsControlVisible(int id) const {
    const Control* c = FindControl(*this, id);
    return c != nullptr && HasStyle(c->hwnd, WS_VISIBLE);
}

Rect Dialog::ControlRect(int id) const {
    const Control* c = FindControl(*this, id);
    if (c == nullptr) {
        return {};
    }
    RECT r{};
    GetWindowRect(c->hwnd, &r);
    MapWindowPoints(HWND_DESKTOP, DialogEvents::State(*this).window, reinterpret_cast<POINT*>(&r),
                    2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Dialog::SetTextColor(int id, Rgb color) {
    if (const Control* c = FindControl(*this, id)) {
        DialogEvents::State(*this).textColors[id] = RGB(color.r, color.g, color.b);
        // A themed group box draws its title in the theme's colour; the classic one takes the
        // colour its window gives (WM_CTLCOLORSTATIC). A theme class list naming no class turns
        // the theme off (an empty one does not, on every system).
        if (c->kind == ControlKind::GroupBox) {
            SetWindowTheme(c->hwnd, L" ", L" ");
        }
        InvalidateRect(c->hwnd, nullptr, TRUE);
    }
}

void Dialog::SetFont(int id, int heightPx, int weight) {
    const Control* c = FindControl(*this, id);
    if (c == nullptr || heightPx <= 0) {
        return;
    }
    HFONT font = CellHeightFont(c->hwnd, DialogEvents::State(*this).scale.Y(heightPx), weight);
    if (font == nullptr) {
        return;
    }
    SendMessageW(c->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    HFONT& kept = DialogEvents::State(*this).fonts[id];
    if (kept != nullptr) {
        DeleteObject(kept);
    }
    kept = font;
    FitFontToText(DialogEvents::State(*this), c->hwnd);
}

void Dialog::Check(int id, bool checked) {
    const Control* c = FindControl(*this, id);
    if (c == nullptr || (c->kind != ControlKind::RadioButton && c->kind != ControlKind::CheckBox)) {
        return;
    }
    if (checked && c->radioGroup != kNoRadioGroup) {
        for (const auto& [other, control] : DialogEvents::State(*this).controls) {
            if (control.radioGroup == c->radioGroup && control.hwnd != c->hwnd) {
                SendMessageW(control.hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
            }
        }
    }
    SendMessageW(c->hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool Dialog::IsChecked(int id) const {
    const Control* c = FindControl(*this, id);
    return c != nullptr &&
           (c->kind == ControlKind::RadioButton || c->kind == ControlKind::CheckBox) &&
           SendMessageW(c->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Dialog::ResetContent(int id) {
    if (const Control* c = FindControl(*this, id)) {
        ResetItems(*c);
        if (std::vector<std::string>* tips = EntryTips(*this, id)) {
            tips->clear();
        }
    }
}

int Dialog::AddString(int id, const std::string& text) {
    const Control* c = FindControl(*this, id);
    const int index = c != nullptr ? AddItem(*c, text) : -1;
    std::vector<std::string>* tips = EntryTips(*this, id);
    if (index >= 0 && tips != nullptr && static_cast<size_t>(index) <= tips->size()) {
        tips->insert(tips->begin() + index, std::string());
    }
    return index;
}

int Dialog::InsertString(int id, int index, const std::string& text) {
    const Control* c = FindControl(*this, id);
    const int at = c != nullptr ? InsertItem(*c, index, text) : -1;
    std::vector<std::string>* tips = EntryTips(*this, id);
    if (at >= 0 && tips != nullptr && static_cast<size_t>(at) <= tips->size()) {
        tips->insert(tips->begin() + at, std::string());
    }
    return at;
}

std::string Dialog::GetItemText(int id, int index) const {
    const Control* c = FindControl(*this, id);
    return c != nullptr ? ItemText(*c, index) : std::string();
}

void Dialog::SetItemToolTip(int id, int index, const std::string& text) {
    const Control* c = FindControl(*this, id);
    if (c == nullptr || index < 0 || index >= ItemCount(*c)) {
        return;
    }
    DialogState& state = DialogEvents::State(*this);
    std::vector<std::string>& tips = state.itemToolTips[id];
    tips.resize(static_cast<size_t>(ItemCount(*c)));
    tips[static_cast<size_t>(index)] = text;
    COMBOBOXINFO combo{};
    combo.cbSize = sizeof combo;
    if (IsList(*c)) {
        AddEntryToolTips(state, c->hwnd);
    } else if (IsCombo(*c) && GetComboBoxInfo(c->hwnd, &combo)) {
        AddEntryToolTips(state, combo.hwndList);
    }
}

std::string Dialog::GetItemToolTip(int id, int index) const {
    const DialogState& state = DialogEvents::State(*this);
    const auto it = state.itemToolTips.find(id);
    if (FindControl(*this, id) == nullptr || it == state.itemToolTips.end() || index < 0 ||
        static_cast<size_t>(index) >= it->second.size()) {
        return {};
    }
    return it->second[static_cast<size_t>(index)];
}

void Dialog::ReplaceEditText(int id, const std::string& text) {
    if (const Control* c = FindControl(*this, id)) {
        ReplaceEdit(*c, text);
    }
}

void Dialog::AppendEditText(int id, const std::string& text) {
    if (const Control* c = FindControl(*this, id)) {
        AppendEdit(*c, text);
    }
}

void Dialog::InsertEditText(int id, const std::string& text) {
    if (const Control* c = FindControl(*this, id)) {
        InsertEdit(*c, text);
    }
}

// A position outside the range is clamped to it; a new range keeps the position inside.
void Dialog::SetProgressRange(int id, int low, int high) {
    const Control* c = FindControl(*this, id);
    if (!IsProgress(c)) {
        return;
    }
    const int pos = GetProgressPos(id);
    const int top = std::max(low, high);
    SendMessageW(c->hwnd, PBM_SETRANGE32, static_cast<WPARAM>(low), top);
    SendMessageW(c->hwnd, PBM_SETPOS, static_cast<WPARAM>(std::clamp(pos, low, top)), 0);
}

void Dialog::SetProgressPos(int id, int pos) {
    const Control* c = FindControl(*this, id);
    if (!IsProgress(c)) {
        return;
    }
    PBRANGE range{};
    SendMessageW(c->hwnd, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    SendMessageW(
        c->hwnd, PBM_SETPOS,
        static_cast<WPARAM>(std::clamp(pos, range.iLow, std::max(range.iLow, range.iHigh))), 0);
}

int Dialog::GetProgressPos(int id) const {
    const Control* c = FindControl(*this, id);
    return IsProgress(c) ? static_cast<int>(SendMessageW(c->hwnd, PBM_GETPOS, 0, 0)) : 0;
}

namespace {

bool IsPlaceholder(const Control* c) {
    return c != nullptr && c->kind == ControlKind::Placeholder;
}

}  // namespace

// The list is kept with the dialog and painted whenever the placeholder paints (WM_DRAWITEM).
void Dialog::SetDisplayList(int id, DisplayList list) {
    const Control* c = FindControl(*this, id);
    if (!IsPlaceholder(c)) {
        return;
    }
    DialogEvents::State(*this).displayLists[id] = std::move(list);
    InvalidateRect(c->hwnd, nullptr, TRUE);
}

const DisplayList* Dialog::GetDisplayList(int id) const {
    if (!IsPlaceholder(FindControl(*this, id))) {
        return nullptr;
    }
    const DialogState& state = DialogEvents::State(*this);
    const auto list = state.displayLists.find(id);
    return list != state.displayLists.end() ? &list->second : nullptr;
}

}  // namespace orv
