// The controller program orvanel.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "controller/main/orvanel_app.h"
#include "controller/main/orvanel_options.h"
#include "controller/protocol/acu_frame_notes.h"
#include "platform/utf8_files.h"
#include "serial/traffic_recorder.h"

// `orvanel [FILE.sif | FILE.lcd] [--trace FILE]`: a file named on the command line (a file
// manager opening it) is loaded: a satellite information file as default data once the start-up
// connection is over, an LCD text file into the LCD font page at once.
// The command line is read before the window system starts, so that --help and a usage error
// need no display.
int main(int argc, char** argv) {
    const orv::ParsedOrvanelOptions parsed =
        orv::ParseOrvanelOptions(orv::ProgramArguments(argc, argv));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "orvanel: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(orv::OrvanelUsage().c_str(), stdout);
        return 0;
    }
    orv::TrafficRecorder recorder("orvanel", ORV_VERSION, std::make_unique<orv::AcuFrameNotes>());
    if (std::string error; !parsed.options.tracePath.empty() &&
                           !recorder.StartTrace(parsed.options.tracePath, &error)) {
        std::fprintf(stderr, "orvanel: %s\n", error.c_str());
        return 2;
    }
    if (!parsed.options.tracePath.empty()) {
        recorder.FinishTraceOnSignals();
    }
    orv::Application application(argc, argv, "ORVANEL");
    orv::COrvanelApp app;
    return app.Run(application, parsed.options.filePath, &recorder);
}
