#include "platform/win32/tool_tips.h"

#include "base/win32_text.h"

namespace orv {

namespace {

// Lamp tools are numbered from here, out of the way of window handles.
constexpr UINT_PTR kLampToolBase = 1;
// Wide enough for a port's description; longer lines wrap.
constexpr int kMaxTipWidth = 400;

HWND ToolTipWindow(DialogState& state) {
    if (state.toolTips == nullptr && state.window != nullptr) {
        state.toolTips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                         WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, state.window,
                                         nullptr, GetModuleHandleW(nullptr), nullptr);
        if (state.toolTips != nullptr) {
            SendMessageW(state.toolTips, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
        }
    }
    return state.toolTips;
}

TOOLINFOW Tool(const DialogState& state, UINT flags, UINT_PTR id) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // With TTF_SUBCLASS the tooltip window watches the mouse messages itself, so the message loop
    // needn't relay them.
    tool.uFlags = flags | TTF_SUBCLASS;
    tool.hwnd = state.window;
    tool.uId = id;
    return tool;
}

// Replaces the tool by one with `text`, or removes it for an empty text.
void PutTool(HWND tips, TOOLINFOW tool, const std::string& text) {
    SendMessageW(tips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (text.empty()) {
        return;
    }
    // The tool only points at this buffer, which must live until the message has been handled.
    std::wstring wide = WidenUtf8(text);
    tool.lpszText = wide.data();
    SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

void SetControlToolTip(DialogState& state, HWND control, const std::string& text) {
    if (HWND tips = ToolTipWindow(state)) {
        PutTool(tips, Tool(state, TTF_IDISHWND, reinterpret_cast<UINT_PTR>(control)), text);
    }
}

void SetLampToolTip(DialogState& state, int slot, const Lamp& lamp) {
    HWND tips = lamp.toolTip.empty() ? state.toolTips : ToolTipWindow(state);
    if (tips == nullptr) {
        return;
    }
    TOOLINFOW tool = Tool(state, 0, kLampToolBase + static_cast<UINT_PTR>(slot));
    const Rect r = state.LampArea(lamp);
    tool.rect = {r.x, r.y, r.x + r.width, r.y + r.height};
    PutTool(tips, tool, lamp.toolTip);
}

void AddEntryToolTips(DialogState& state, HWND list) {
    HWND tips = ToolTipWindow(state);
    if (tips == nullptr || list == nullptr) {
        return;
    }
    TOOLINFOW tool = Tool(state, TTF_IDISHWND, reinterpret_cast<UINT_PTR>(list));
    // A tool already present for this list is kept as it is, so repeated calls add nothing.
    if (SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) {
        return;
    }
    // The text callback makes the tooltip ask the dialog window for the text each time it needs
    // it.
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void SetComboToolTipDropped(DialogState& state, HWND combo, int id, bool dropped) {
    if (state.toolTips == nullptr) {
        return;
    }
    if (dropped) {
        SendMessageW(state.toolTips, TTM_POP, 0, 0);
        SetControlToolTip(state, combo, {});
        return;
    }
    const auto text = state.toolTipTexts.find(id);
    SetControlToolTip(state, combo, text != state.toolTipTexts.end() ? text->second : "");
}

}  // namespace orv
