/*
 * Builds the application object before the app object, so the latter is destroyed first, and
 * returns Run's result unchanged as the exit code.
 */
#include "updater/window/tembrik_window.h"

#include "platform/application.h"
#include "updater/window/tembrik_app.h"

namespace orv {

int RunTembrikWindow(int argc, char** argv, const std::string& hexPath, const std::string& ident,
                     TrafficRecorder& recorder) {
    Application application(argc, argv, "TVRO Software Updater");
    CTembrikApp app;
    return app.Run(application, hexPath, ident, &recorder);
}

}  // namespace orv
