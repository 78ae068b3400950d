// CTembrikApp: the updater program's application object. It builds the main window with the real
// serial port, port list and message boxes and runs it modally; the program ends when the window
// closes.
#pragma once

#include <string>

#include "platform/application.h"

namespace orv {

class TrafficRecorder;

class CTembrikApp {
  public:
    // `hexPath`, when not empty, is loaded as picking it in the file list does; `identWord` is
    // the bootloaders' identification word (eight printable ASCII characters). With a
    // `recorder`, the window menu offers "Save Traffic Log..." of its history.
    int Run(Application& application, const std::string& hexPath, const std::string& identWord,
            TrafficRecorder* recorder = nullptr);
};

}  // namespace orv
