#include "platform/win32/dialog_proc.h"

#include <string>

#include "base/win32_text.h"
#include "platform/win32/dialog_events.h"
#include "platform/win32/display_list_painter.h"
#include "platform/win32/dpi_layout.h"
#include "platform/win32/drop_list_painter.h"
#include "platform/win32/lamp_painter.h"
#include "platform/win32/tool_tips.h"

namespace orv {

namespace {

constexpr const wchar_t* kStateProperty = L"OrvDialogState";

// The number of busy dialogs, not a flag: when one of two finishes, 1 remains and the wait cursor
// stays.
int g_WaitCursors = 0;

HBRUSH WhiteBrush() {
    return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

// The control entry that belongs to a child window (not a later control with the same id).
const Control* ControlOf(const DialogState& state, HWND child) {
    // Find goes by id, and SetUpControls keeps only the first window of an id. Comparing the
    // window makes a second child with that id give null instead of passing for the first.
    const Control* control = state.Find(GetDlgCtrlID(child));
    return control != nullptr && control->hwnd == child ? control : nullptr;
}

// A click checks a radio button of a group and unchecks the others; one that only the program
// checks stays as it is.
void CheckClickedRadio(const DialogState& state, const Control& clicked) {
    if (clicked.radioGroup == kNoRadioGroup) {
        return;
    }
    for (const auto& [id, control] : state.controls) {
        if (control.radioGroup == clicked.radioGroup) {
            // The clicked button is set here too, because the native style is BS_RADIOBUTTON,
            // which does not check itself.
            SendMessageW(control.hwnd, BM_SETCHECK,
                         control.hwnd == clicked.hwnd ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

void OnControlNotification(DialogState& state, HWND child, int code) {
    const Control* control = ControlOf(state, child);
    if (control == nullptr || state.owner == nullptr) {
        return;
    }
    const int id = GetDlgCtrlID(child);
    switch (control->kind) {
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton:
        case ControlKind::RadioButton:
        case ControlKind::CheckBox:
            if (code == BN_CLICKED) {
                CheckClickedRadio(state, *control);
                DialogEvents::Command(*state.owner, id);
            }
            break;
        case ControlKind::DropList:
        case ControlKind::ComboBox:
            // A pick ends with CBN_SELENDOK (also for the entry already selected); keys that
            // move the selection of a closed box only send CBN_SELCHANGE.
            if (code == CBN_SELENDOK ||
                (code == CBN_SELCHANGE && !SendMessageW(child, CB_GETDROPPEDSTATE, 0, 0))) {
                DialogEvents::SelectionChange(*state.owner, id);
            } else if (code == CBN_DROPDOWN || code == CBN_CLOSEUP) {
                SetComboToolTipDropped(state, child, id, code == CBN_DROPDOWN);
            }
            break;
        case ControlKind::ListBox:
            if (code == LBN_SELCHANGE) {
                DialogEvents::SelectionChange(*state.owner, id);
            }
            break;
        default:
            break;
    }
}

void OnCommand(DialogState& state, WPARAM wParam, LPARAM lParam) {
    // A control's notification carries its window in lParam; the command the dialog manager makes
    // of Escape can come with zero there.
    if (lParam != 0) {
        OnControlNotification(state, reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return;
    }
    // Escape without a Cancel button of that id; swallowing windows never get here by key.
    if (LOWORD(wParam) == IDCANCEL && !state.swallowEnterEscape && state.owner != nullptr) {
        DialogEvents::CloseRequest(*state.owner);
    }
}

// Whether a lamp lies (partly) under the child window, whose top-left corner is `origin` in the
// dialog's client coordinates.
bool LampUnder(const DialogState& state, HWND child, POINT origin) {
    RECT area{};
    GetClientRect(child, &area);
    OffsetRect(&area, origin.x, origin.y);
    for (const auto& [slot, lamp] : state.lamps) {
        const Rect r = state.LampArea(lamp);
        const RECT lampArea{r.x, r.y, r.x + r.width, r.y + r.height};
        RECT common{};
        if (IntersectRect(&common, &area, &lampArea)) {
            return true;
        }
    }
    return false;
}

// A text label that lies over a lamp (a label is often wider than its text) shows the background
// and the lamps under it and draws its text over them, as a placeholder does; any other label
// fills itself white.
bool PaintedUnderLabel(const DialogState& state, HDC dc, HWND child) {
    // Check boxes, group boxes and read-only edits send WM_CTLCOLORSTATIC as well, so the class
    // decides. Eight characters hold "Static" with its terminator, and a longer name is cut to
    // seven, which cannot match.
    wchar_t className[8] = {};
    GetClassNameW(child, className, 8);
    POINT origin{0, 0};
    // Turns the label's corner into the dialog's client coordinates, the ones in which lamps are
    // placed.
    MapWindowPoints(child, state.window, &origin, 1);
    if (lstrcmpiW(className, L"Static") != 0 || !LampUnder(state, child, origin)) {
        return false;
    }
    RECT area{};
    GetClientRect(child, &area);
    FillRect(dc, &area, WhiteBrush());
    // The label draws its text after this message returns, so what lies beneath must be painted
    // now; the transparent mode set next keeps the text from filling its own background over it.
    PaintClientContent(state, dc, origin);
    SetBkMode(dc, TRANSPARENT);
    return true;
}

// Sets the colours on the control's device context and returns the brush for its background. The
// text colour comes first, as it holds for each of the cases that follow.
HBRUSH OnControlColour(const DialogState& state, UINT message, HDC dc, HWND child) {
    const auto colour = state.textColors.find(GetDlgCtrlID(child));
    const bool coloured = colour != state.textColors.end() && ControlOf(state, child) != nullptr;
    if (coloured) {
        SetTextColor(dc, colour->second);
    }
    // Edits and list boxes keep the system's window colour. A disabled or read-only edit sends
    // WM_CTLCOLORSTATIC instead and so ends up white.
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) {
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return GetSysColorBrush(COLOR_WINDOW);
    }
    if (message == WM_CTLCOLORSTATIC && PaintedUnderLabel(state, dc, child)) {
        // A null brush stops the label from filling over the content that was just painted into
        // it.
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    SetBkColor(dc, RGB(255, 255, 255));
    return WhiteBrush();
}

// Where a push button's caption goes: inside its frame and the gap the focus rectangle keeps.
constexpr int kCaptionInset = 3;

// The caption of a push button with a text colour of its own, drawn in that colour over the
// background the button drew (a themed button draws its caption in the theme's colour), and the
// caption of a multi-line push button, wrapped at the word breaks of the whole room inside the
// frame and centred in it: the system's own layout of such captions narrows the room to the
// widest line it found and wraps again there, which breaks lines that fit (a caption with runs
// of blanks loses its last line).
LRESULT OnButtonCustomDraw(const DialogState& state, const NMCUSTOMDRAW& draw) {
    const Control* control = ControlOf(state, draw.hdr.hwndFrom);
    if (draw.dwDrawStage != CDDS_PREPAINT || control == nullptr ||
        (control->kind != ControlKind::PushButton &&
         control->kind != ControlKind::DefaultPushButton)) {
        return CDRF_DODEFAULT;
    }
    const auto colour = state.textColors.find(static_cast<int>(draw.hdr.idFrom));
    const bool coloured = colour != state.textColors.end();
    const bool multiline = (GetWindowLongPtrW(control->hwnd, GWL_STYLE) & BS_MULTILINE) != 0;
    if (!coloured && !multiline) {
        return CDRF_DODEFAULT;
    }
    std::wstring caption(static_cast<size_t>(GetWindowTextLengthW(control->hwnd)) + 1, L'\0');
    caption.resize(static_cast<size_t>(
        GetWindowTextW(control->hwnd, caption.data(), static_cast<int>(caption.size()))));
    const bool disabled = (draw.uItemState & CDIS_DISABLED) != 0;
    SetBkMode(draw.hdc, TRANSPARENT);
    SetTextColor(draw.hdc, disabled   ? GetSysColor(COLOR_GRAYTEXT)
                           : coloured ? colour->second
                                      : GetSysColor(COLOR_BTNTEXT));
    RECT area = draw.rc;
    if (multiline) {
        RECT room = area;
        InflateRect(&room, -kCaptionInset, -kCaptionInset);
        RECT text = room;
        DrawTextW(draw.hdc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
        const int height = text.bottom - text.top;
        room.top = area.top + (area.bottom - area.top - height) / 2;
        room.bottom = room.top + height;
        DrawTextW(draw.hdc, caption.c_str(), static_cast<int>(caption.size()), &room,
                  DT_CENTER | DT_WORDBREAK);
    } else {
        DrawTextW(draw.hdc, caption.c_str(), static_cast<int>(caption.size()), &area,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if ((draw.uItemState & CDIS_FOCUS) != 0) {
        InflateRect(&area, -kCaptionInset, -kCaptionInset);
        DrawFocusRect(draw.hdc, &area);
    }
    return CDRF_SKIPDEFAULT;
}

void Paint(DialogState& state, HWND hwnd) {
    PAINTSTRUCT paint;
    // BeginPaint also marks the area as painted; without it WM_PAINT would keep coming back.
    HDC dc = BeginPaint(hwnd, &paint);
    PaintClientContent(state, dc, {0, 0});
    EndPaint(hwnd, &paint);
}

// A placeholder shows the background and the lamps that lie under it, then its display list.
void DrawPlaceholder(const DialogState& state, const DRAWITEMSTRUCT& item) {
    // The placeholder's corner in the dialog's client area. With the corner at 100, 40, a lamp at
    // 110, 50 belongs at 10, 10 of the placeholder.
    POINT origin{0, 0};
    MapWindowPoints(item.hwndItem, state.window, &origin, 1);
    FillRect(item.hDC, &item.rcItem, WhiteBrush());
    PaintClientContent(state, item.hDC, origin);
    const auto list = state.displayLists.find(static_cast<int>(item.CtlID));
    if (list != state.displayLists.end()) {
        const auto font = reinterpret_cast<HFONT>(SendMessageW(state.window, WM_GETFONT, 0, 0));
        PaintDisplayList(item.hDC, item.rcItem, font, list->second);
    }
}

void RunPostedTask(DialogState& state) {
    // Takes one task for each message, which keeps the order of posting. A message that finds the
    // queue empty does nothing.
    const std::shared_ptr<PostBox> box = state.postBox;
    std::function<void()> task;
    {
        const std::lock_guard lock(box->mutex);
        if (box->tasks.empty()) {
            return;
        }
        task = std::move(box->tasks.front());
        box->tasks.pop_front();
    }
    // Runs after the lock is released, because the task may itself call Post or destroy the
    // dialog, and both lock the same mutex.
    task();
}

// The tooltip of the list entry under the pointer (a list box, or a combo box's open list).
void FillEntryToolTip(const DialogState& state, NMTTDISPINFOW& info) {
    // The tooltip reads through lpszText after this function has returned, so the buffer must
    // outlive the call. It holds until the next request on the same thread.
    thread_local std::wstring text;
    text.clear();
    info.lpszText = const_cast<wchar_t*>(L"");
    // For these tips the id is the window handle of the list, not a number; the loop finds the
    // control that owns that list.
    const auto list = reinterpret_cast<HWND>(info.hdr.idFrom);
    for (const auto& [id, control] : state.controls) {
        COMBOBOXINFO combo{};
        combo.cbSize = sizeof combo;
        const bool isCombo =
            control.kind == ControlKind::DropList || control.kind == ControlKind::ComboBox;
        const bool isList = control.kind == ControlKind::ListBox && control.hwnd == list;
        if (!isList &&
            !(isCombo && GetComboBoxInfo(control.hwnd, &combo) && combo.hwndList == list)) {
            continue;
        }
        const auto tips = state.itemToolTips.find(id);
        POINT at;
        GetCursorPos(&at);
        ScreenToClient(list, &at);
        // The low word is the nearest entry and the high word is 1 when the point is outside the
        // client area, so entry 2 with a high word of 1 shows no tip. The point must be in the
        // list's client coordinates, hence the conversion above.
        const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
        const size_t index = LOWORD(hit);
        if (tips != state.itemToolTips.end() && HIWORD(hit) == 0 && index < tips->second.size()) {
            text = WidenUtf8(tips->second[index]);
            info.lpszText = text.data();
        }
        return;
    }
}

INT_PTR Handle(DialogState& state, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CTLCOLORDLG:
            return reinterpret_cast<INT_PTR>(WhiteBrush());
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            return reinterpret_cast<INT_PTR>(OnControlColour(
                state, message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
        case WM_PAINT:
            Paint(state, hwnd);
            return TRUE;
        case WM_PRINTCLIENT:
            PaintClientContent(state, reinterpret_cast<HDC>(wParam), {0, 0});
            return TRUE;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlType == ODT_STATIC) {
                DrawPlaceholder(state, *item);
                return TRUE;
            }
            if (item->CtlType == ODT_COMBOBOX) {
                DrawDropListItem(*item);
                return TRUE;
            }
            return FALSE;
        }
        case WM_COMMAND:
            OnCommand(state, wParam, lParam);
            return TRUE;
        case WM_CLOSE:
            if (state.owner != nullptr) {
                DialogEvents::CloseRequest(*state.owner);
            }
            return TRUE;
        case WM_SETCURSOR:
            if (g_WaitCursors > 0) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, TRUE);
                return TRUE;
            }
            return FALSE;
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->code == TTN_GETDISPINFOW && header->hwndFrom == state.toolTips &&
                header->idFrom != 0) {
                FillEntryToolTip(state, *reinterpret_cast<NMTTDISPINFOW*>(lParam));
                return TRUE;
            }
            if (header->code == NM_CUSTOMDRAW) {
                SetWindowLongPtrW(
                    hwnd, DWLP_MSGRESULT,
                    OnButtonCustomDraw(state, *reinterpret_cast<const NMCUSTOMDRAW*>(lParam)));
                return TRUE;
            }
            return FALSE;
        }
        case WM_DPICHANGED:
            LayOutForDpi(state, HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
            return TRUE;
        case WM_GETFONT:
            if (state.dpiFont != nullptr) {
                SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, reinterpret_cast<LONG_PTR>(state.dpiFont));
                return TRUE;
            }
            return FALSE;
        case kPostedTaskMessage:
            RunPostedTask(state);
            return TRUE;
        case WM_NCDESTROY:
            RemovePropW(hwnd, kStateProperty);
            state.window = nullptr;
            state.toolTips = nullptr;
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

DialogState* StateOfWindow(HWND hwnd) {
    return hwnd != nullptr ? static_cast<DialogState*>(GetPropW(hwnd, kStateProperty)) : nullptr;
}

bool WaitCursorShown() {
    return g_WaitCursors > 0;
}

void CountWaitCursor(bool busy) {
    // Each true must be paired with one false, or the count never returns to 0; SetWaitCursor
    // ensures this by passing on changes only.
    g_WaitCursors += busy ? 1 : -1;
    HCURSOR cursor = LoadCursorW(nullptr, busy || g_WaitCursors > 0 ? IDC_WAIT : IDC_ARROW);
    // Set at once, since WM_SETCURSOR would bring the new shape only with the next movement of the
    // mouse.
    SetCursor(cursor);
}

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The pointer that the Dialog constructor handed to CreateDialogIndirectParamW. The state
        // is not owned by the window, which merely refers to it.
        auto* state = reinterpret_cast<DialogState*>(lParam);
        state->window = hwnd;
        SetPropW(hwnd, kStateProperty, state);
        return TRUE;
    }
    // Messages that come before WM_INITDIALOG or after WM_NCDESTROY find no property and get the
    // default treatment.
    DialogState* state = StateOfWindow(hwnd);
    return state != nullptr ? Handle(*state, hwnd, message, wParam, lParam) : FALSE;
}

}  // namespace orv
