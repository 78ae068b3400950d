// The application object of a program's main: the Qt application, the "C" numeric locale and the
// dialog font fallback, and the run of the modal main window.
#pragma once

#include <memory>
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
std::unique_ptr<Prompts> MakeQtPrompts(Dialog& owner);

}  // namespace orv
