// tembrik: the firmware updater. With --flash it programs a HEX file without a window; otherwise
// it opens the updater window.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/utf8_files.h"
#include "serial/headless/interrupts.h"
#include "serial/headless/terminal.h"
#include "serial/traffic_recorder.h"
#include "updater/headless/headless_update.h"
#include "updater/headless/tembrik_options.h"
#include "updater/protocol/boot_frame_notes.h"
#include "updater/window/tembrik_window.h"

int main(int argc, char** argv) {
    const orv::ParsedTembrikOptions parsed =
        orv::ParseTembrikOptions(orv::ProgramArguments(argc, argv));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tembrik: %s (see --help)\n", parsed.error.c_str());
        return orv::kExitUsage;
    }
    const orv::TembrikOptions& options = parsed.options;
    if (options.mode == orv::TembrikMode::Help) {
        std::fputs(orv::TembrikUsage().c_str(), stdout);
        return orv::kExitOk;
    }
    // The window keeps the last minutes for "Save Traffic Log..."; a headless run, which has
    // nothing to save them with, records only into its --trace file.
    std::optional<orv::TrafficRecorder> recorder;
    if (options.mode == orv::TembrikMode::Window || !options.tracePath.empty()) {
        recorder.emplace("tembrik", ORV_VERSION, std::make_unique<orv::BootFrameNotes>());
    }
    if (std::string error;
        !options.tracePath.empty() && !recorder->StartTrace(options.tracePath, &error)) {
        std::fprintf(stderr, "tembrik: %s\n", error.c_str());
        return orv::kExitTrace;
    }
    if (options.mode == orv::TembrikMode::Window) {
        if (!options.tracePath.empty()) {
            recorder->FinishTraceOnSignals();
        }
        return orv::RunTembrikWindow(argc, argv, options.hexPath, options.ident, *recorder);
    }
    orv::HeadlessIo io;
    io.progress = orv::IsTerminal(stderr) ? stderr : nullptr;
    io.interrupt = &orv::CatchInterrupts();
    const int code = orv::RunHeadlessUpdate(options, io);
    // A flash that went well but whose trace was cut short (a full disk) does not pass for a
    // complete record of it; the update's own failure stays the exit code's first concern.
    if (recorder && !recorder->EndTrace() && code == orv::kExitOk) {
        return orv::kExitTrace;
    }
    return code;
}
