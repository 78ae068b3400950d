// COrvanelApp: the controller program's application object. It builds the main window with
// the real serial port, port list and message boxes and runs it modally; the program ends when
// the window closes.
#pragma once

#include <string>

#include "controller/main/orvanel_dlg.h"
#include "platform/application.h"

namespace orv {

class TrafficRecorder;

class COrvanelApp {
  public:
    // `path`, the command line's file: a .lcd file goes into the LCD font page at once, as
    // "Font Load" takes it; any other (a .sif file) is loaded as default data once the start-up
    // connection is over, as "   Load   Default Data" loads the file chosen in its dialog. With a
    // `recorder`, the window menu offers "Save Traffic Log..." of its history.
    int Run(Application& application, const std::string& path = {},
            TrafficRecorder* recorder = nullptr);
};

}  // namespace orv
