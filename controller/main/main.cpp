// The controller program orvanel.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/utf8_files.h"
#include "cli/exit_codes.h"
#include "controller/headless/headless_controller.h"
#include "controller/headless/orvanel_options.h"
#include "controller/main/orvanel_app.h"
#include "controller/protocol/acu_frame_notes.h"
#include "serial/headless/interrupts.h"
#include "serial/headless/terminal.h"
#include "serial/traffic_recorder.h"

namespace {

int RunHeadless(const orv::HeadlessRequest& request) {
    orv::ControllerIo io;
    io.progress = orv::IsTerminal(stderr) ? stderr : nullptr;
    io.interrupt = &orv::CatchInterrupts();
    return orv::RunHeadlessController(request, io);
}

}  // namespace

// `orvanel [FILE.sif | FILE.lcd] [--trace FILE]`: a file named on the command line (a file
// manager opening it) is loaded: a satellite information file as default data once the start-up
// connection is over, an LCD text file into the LCD font page at once.
// `orvanel --port PORT COMMAND`: the command without a window (controller/headless).
// The command line is read before the window system starts, so that --help, a usage error and
// the commands without a window need no display.
int main(int argc, char** argv) {
    const orv::ParsedOrvanelOptions parsed =
        orv::ParseOrvanelOptions(orv::ProgramArguments(argc, argv));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "orvanel: %s (see --help)\n", parsed.error.c_str());
        return orv::kExitUsage;
    }
    const orv::OrvanelOptions& options = parsed.options;
    if (options.help) {
        std::fputs(orv::OrvanelUsage().c_str(), stdout);
        return orv::kExitOk;
    }
    orv::TrafficRecorder recorder("orvanel", ORV_VERSION, std::make_unique<orv::AcuFrameNotes>());
    if (std::string error;
        !options.tracePath.empty() && !recorder.StartTrace(options.tracePath, &error)) {
        std::fprintf(stderr, "orvanel: %s\n", error.c_str());
        return orv::kExitUsage;
    }
    if (options.headless) {
        const int code = RunHeadless(options.request);
        // A command that went well but whose trace was cut short (a full disk) does not pass for
        // a complete record of it; the command's own failure stays the exit code's first concern.
        if (!options.tracePath.empty() && !recorder.EndTrace() && code == orv::kExitOk) {
            return orv::kExitUsage;
        }
        return code;
    }
    if (!options.tracePath.empty()) {
        recorder.FinishTraceOnSignals();
    }
    orv::Application application(argc, argv, "ORVANEL");
    orv::COrvanelApp app;
    return app.Run(application, options.filePath, &recorder);
}
