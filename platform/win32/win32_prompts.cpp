#include "platform/win32/win32_prompts.h"

#include <algorithm>
#include <vector>

#include "base/win32_text.h"
#include "platform/win32/message_loop.h"

namespace orv {

namespace {

// Created on first use and empty until SetPromptCaption is called, so the caption has to be set
// before the first box that should carry it.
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
            // A box with only OK offers no Cancel to its caller, so closing it counts as Ok.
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
    // "Logs|*.log" has no closing bars, so both NULs are added here; after a filter that already
    // ends in bars the extra ones do no harm, since the dialog stops at the first pair.
    filter.append(2, L'\0');
    return filter;
}

// The extension the save dialog adds to a name typed without one: that of the first filter's
// first pattern ("*.log" gives "log"), none for "*.*" or a pattern without an extension.
std::wstring DefaultExtension(const std::string& pairs) {
    const size_t patternsAt = pairs.find('|');
    if (patternsAt == std::string::npos) {
        return {};
    }
    // For "Logs|*.log;*.txt|" the bar is at 4 and the end at 10, which leaves the five characters
    // "*.log". Without a further separator `end` is npos, and substr takes the rest of the string.
    const size_t end = pairs.find_first_of(";|", patternsAt + 1);
    const std::string pattern = pairs.substr(patternsAt + 1, end - patternsAt - 1);
    const size_t dot = pattern.rfind('.');
    if (dot == std::string::npos) {
        return {};
    }
    const std::string extension = pattern.substr(dot + 1);
    // A wildcard can't be appended to a file name, so "*.*" yields no extension.
    if (extension.empty() || extension.find_first_of("*?") != std::string::npos) {
        return {};
    }
    return WidenUtf8(extension);
}

enum class FileDialog { Open, Save };

// The system's open or save dialog over `owner`, with `suggestedName` filled in; the save dialog
// adds the first filter's extension to a name typed without one and asks before overwriting.
std::optional<std::string> PickFile(HWND owner, const std::string& filter,
                                    const std::string& folder, const std::string& suggestedName,
                                    FileDialog kind) {
    const OtherWindowsDisabled blocked(owner);
    const std::wstring patterns = ToOpenFileFilter(filter);
    const std::wstring extension = DefaultExtension(filter);
    // The dialog reads the suggested name from this buffer and writes the chosen path back into
    // it. It is filled with NULs, and the copy below stops one short of its size, so even an
    // overlong suggestion stays terminated.
    std::vector<wchar_t> path(32768, L'\0');
    const std::wstring suggested = WidenUtf8(suggestedName);
    const std::wstring startFolder = WidenUtf8(folder);
    std::copy_n(suggested.begin(), std::min(suggested.size(), path.size() - 1), path.begin());
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = patterns.c_str();
    // Filters are counted from 1; 0 would mean a custom filter.
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    // With nullptr the system chooses the starting folder.
    dialog.lpstrInitialDir = startFolder.empty() ? nullptr : startFolder.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    BOOL picked = FALSE;
    if (kind == FileDialog::Save) {
        dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
        dialog.Flags |= OFN_OVERWRITEPROMPT;
        picked = GetSaveFileNameW(&dialog);
    } else {
        dialog.Flags |= OFN_FILEMUSTEXIST;
        picked = GetOpenFileNameW(&dialog);
    }
    // Cancelling and a dialog that failed both end here, and the caller can't tell them apart.
    if (!picked) {
        return std::nullopt;
    }
    return NarrowToUtf8(path.data(), wcsnlen(path.data(), path.size()));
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
    // Once the owner window is gone, Owner() gives nullptr: the box then has no owner, and the
    // guard spares no window.
    const OtherWindowsDisabled blocked(Owner());
    const std::wstring text = WidenUtf8(message.text);
    return ToAnswer(MessageBoxW(Owner(), text.c_str(), PromptCaption().c_str(), BoxStyle(message)),
                    message.buttons);
}

std::optional<std::string> Win32Prompts::OpenFile(const std::string& filter,
                                                  const std::string& folder) {
    // The callback refers to the caller's strings, so it may run only before this call returns.
    return m_Gate.OpenFile([this, &filter, &folder] { return ShowOpenFile(filter, folder); },
                           [this](const ShownMessage& message) { return ShowBox(message); });
}

std::optional<std::string> Win32Prompts::ShowOpenFile(const std::string& filter,
                                                      const std::string& folder) {
    return PickFile(Owner(), filter, folder, {}, FileDialog::Open);
}

std::optional<std::string> Win32Prompts::SaveFile(const std::string& filter,
                                                  const std::string& suggestedName) {
    // Saving uses the gate's OpenFile as well, so both kinds of file dialog pass through the same
    // entry of the gate.
    return m_Gate.OpenFile(
        [this, &filter, &suggestedName] { return ShowSaveFile(filter, suggestedName); },
        [this](const ShownMessage& message) { return ShowBox(message); });
}

std::optional<std::string> Win32Prompts::ShowSaveFile(const std::string& filter,
                                                      const std::string& suggestedName) {
    return PickFile(Owner(), filter, {}, suggestedName, FileDialog::Save);
}

}  // namespace orv
