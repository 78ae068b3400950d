// The application object of a program's main: the window system's application (Qt's, or the
// common controls on Win32), the "C" numeric locale, the dialog font fallback, and the run of the
// modal main window.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/dialog.h"
#include "platform/prompts.h"

namespace orv {

class Application {
  public:
    // `argc` and `argv` must outlive the application, as main's own do. The display name titles
    // message boxes (the program's file name when empty).
    Application(int& argc, char** argv, const std::string& displayName = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Shows `mainWindow` and runs it until it closes; returns RunModal's result.
    int Run(Dialog& mainWindow);

  private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

// Message boxes and open-file dialogs, modal over `owner`.
std::unique_ptr<Prompts> MakePrompts(Dialog& owner);

// Message boxes and open-file dialogs of a main window that takes them while it is built: until
// SetOwner nobody is asked (a box answers Cancel, the file dialog is cancelled), then they are
// MakePrompts(owner).
class LateOwnerPrompts : public Prompts {
  public:
    void SetOwner(Dialog& owner) { m_Prompts = MakePrompts(owner); }
    Answer MessageBox(const std::string& text, Buttons buttons, Icon icon) override;
    std::optional<std::string> OpenFile(const std::string& filter,
                                        const std::string& folder = {}) override;
    std::optional<std::string> SaveFile(const std::string& filter,
                                        const std::string& suggestedName) override;

  private:
    std::unique_ptr<Prompts> m_Prompts;
};

// A command of the window menu, below those added before, and the F1 key for the window's first
// command; `run` is called on the UI thread. The window menu opens with the right mouse button on
// the window. On Win32 `text` is also an entry of the real system menu of the window (the title
// bar's menu); Qt has no such menu.
void AddWindowMenuCommand(Dialog& window, const std::string& text, std::function<void()> run);

}  // namespace orv
