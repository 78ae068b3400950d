#include "platform/win32/win32_prompts.h"

#include <vector>

#include "platform/win32/message_loop.h"
#include "serial/win32_text.h"

namespace orv {

namespace {

std::wstring& PromptCaption() {
    static std::wstring caption;
    return caption;
}

UINT BoxStyle(const ShownMessage& message) {
    UINT style = MB_APPLMODAL | MB_SETFOREGROUND;
    switch (message.buttons) {
        case Buttons::Ok:
            style |= MB_OK;
            break;
        case Buttons::OkCancel:
            style |= MB_OKCANCEL;
            break;
        case Buttons::YesNo:
            style |= MB_YESNO;
            break;
    }
    switch (message.icon) {
        case Icon::Exclamation:
            style |= MB_ICONEXCLAMATION;
            break;
        case Icon::Question:
            style |= MB_ICONQUESTION;
            break;
        case Icon::None:
            break;
    }
    return style;
}

// The button pressed; anything else (the box could not be shown) counts as the cancelling one.
Answer ToAnswer(int pressed, Buttons buttons) {
    switch (pressed) {
        case IDOK:
            return Answer::Ok;
        case IDCANCEL:
            return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        case IDYES:
            return Answer::Yes;
        case IDNO:
            return Answer::No;
        default:
            return CancellingButton(buttons);
    }
}

// "Description|patterns|...||" as the dialog's list of NUL-separated pairs ending in two NULs.
std::wstring ToOpenFileFilter(const std::string& pairs) {
    std::wstring filter = WidenUtf8(pairs);
    for (wchar_t& c : filter) {
        if (c == L'|') {
            c = L'\0';
        }
    }
    filter.append(2, L'\0');
    return filter;
}

}  // namespace

void SetPromptCaption(const std::string& caption) {
    PromptCaption() = WidenUtf8(caption);
}

Answer Win32Prompts::MessageBox(const std::string& text, Buttons buttons, Icon icon) {
    return m_Gate.MessageBox({text, buttons, icon},
                             [this](const ShownMessage& message) { return ShowBox(message); });
}

Answer Win32Prompts::ShowBox(const ShownMessage& message) {
    const OtherWindowsDisabled blocked(Owner());
    const std::wstring text = WidenUtf8(message.text);
    return ToAnswer(MessageBoxW(Owner(), text.c_str(), PromptCaption().c_str(), BoxStyle(message)),
                    message.buttons);
}

std::optional<std::string> Win32Prompts::OpenFile(const std::string& filter) {
    return m_Gate.OpenFile([this, &filter] { return ShowOpenFile(filter); },
                           [this](const ShownMessage& message) { return ShowBox(message); });
}

std::optional<std::string> Win32Prompts::ShowOpenFile(const std::string& filter) {
    const OtherWindowsDisabled blocked(Owner());
    const std::wstring patterns = ToOpenFileFilter(filter);
    std::vector<wchar_t> path(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = Owner();
    dialog.lpstrFilter = patterns.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.Flags =
        OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) {
        return std::nullopt;
    }
    return NarrowToUtf8(path.data(), wcsnlen(path.data(), path.size()));
}

}  // namespace orv
