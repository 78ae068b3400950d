// The window layer's message loop: every loop it runs (modal runs, the window tests' event
// processing) hands each message to DispatchOne, which swallows Enter and Escape in the windows
// that ask for it and gives the dialogs their keyboard handling.
#pragma once

#include "platform/win32/windows_headers.h"

#include <functional>
#include <vector>

namespace orv {

void DispatchOne(MSG& message);

// Runs messages until `done` returns true; false when WM_QUIT came first (it is posted again
// for the loop outside).
bool RunMessagesUntil(const std::function<bool()>& done);

// While it lives, every visible enabled top-level window of this thread except `keep` is
// disabled, as a modal window or box needs; they are enabled again at its end.
class OtherWindowsDisabled {
  public:
    explicit OtherWindowsDisabled(HWND keep);
    ~OtherWindowsDisabled();
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

  private:
    HWND m_Keep;
    std::vector<HWND> m_Disabled;
};

}  // namespace orv
