// What a Dialog holds on the Win32 side besides the common part: its window, its controls by id,
// display lists, background bitmap, fonts and text colours, tooltips and the mailbox for tasks
// posted from other threads.
#pragma once

#include "platform/win32/windows_headers.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/dialog_state_common.h"
#include "platform/display_list.h"

namespace orv {

constexpr int kNoRadioGroup = -1;

struct Control {
    ControlKind kind;
    uint32_t style;
    HWND hwnd;
    int radioGroup = kNoRadioGroup;  // exclusive group of a radio button the operator checks
};

// Where the template puts a control, in dialog units, to lay it out again at another DPI.
struct ControlPlace {
    HWND hwnd;
    int x, y, width, height;
};

// Receives tasks posted from any thread while the dialog lives; closed before the window goes.
struct PostBox {
    std::mutex mutex;
    HWND window = nullptr;
    std::deque<std::function<void()>> tasks;
};

// A modal run of the window; outlives the dialog when the dialog is destroyed inside it.
struct ModalRun {
    bool ended = false;
    bool dialogGone = false;
};

struct DialogState : DialogStateCommon {
    HWND window = nullptr;  // null once Windows destroyed it with a parent or owner window
    HWND toolTips = nullptr;
    int fontPoints = 0;  // of the dialog's font, to measure its scale again at another DPI
    std::map<int, Control> controls;
    std::vector<ControlPlace> places;           // every control of the template, in its order
    int templateWidth = 0, templateHeight = 0;  // dialog units
    HFONT dpiFont = nullptr;  // owned: the dialog's font once laid out for another DPI
    std::map<int, DisplayList> displayLists;  // by placeholder id, painted over its lamps
    std::map<int, COLORREF> textColors;
    std::map<int, HFONT> fonts;  // owned, deleted with the dialog
    // Owned: the fonts of controls whose texts have characters their own font lacks.
    std::map<HWND, HFONT> fallbackFonts;
    std::map<int, std::string> toolTipTexts;
    std::map<int, std::vector<std::string>> itemToolTips;  // parallel to a list's entries
    HBITMAP background = nullptr;
    POINT backgroundAt{};
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    std::shared_ptr<PostBox> postBox = std::make_shared<PostBox>();
    std::shared_ptr<ModalRun> modalRun;

    // The control's entry, or nullptr for an unknown id or a window that is gone.
    const Control* Find(int id) const;
    HWND Hwnd(int id) const;
};

// The Dialog's own handle on its state.
struct Dialog::Impl : DialogState {};

// The state of one of our dialog windows, or nullptr for any other window.
DialogState* StateOfWindow(HWND hwnd);

}  // namespace orv
