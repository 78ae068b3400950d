#include "connection/program_services.h"

#include "connection/mark_note_dialog.h"
#include "connection/network_port_dialog.h"
#include "platform/application.h"
#include "platform/save_to_file.h"
#include "serial/port_details.h"
#include "serial/port_list.h"

namespace orv {

PortServices SystemPorts() {
    return {
        .listPorts = ListSerialPorts,
        .describePort = [](const std::string& name) { return DescribePort(name); },
        .deviceIdentity = DeviceIdentity,
    };
}

void AddSaveTrafficLogCommand(Dialog& window, Prompts& prompts, TrafficRecorder* recorder) {
    if (recorder == nullptr) {
        return;
    }
    AddWindowMenuCommand(window, kSaveTrafficLogMenuText, [&prompts, recorder] {
        SaveToPickedFile(prompts, kTrafficLogFilter, recorder->SuggestedFileName(),
                         recorder->Writer());
    });
}

void AddMarkTrafficLogCommand(Dialog& window, TrafficRecorder* recorder, NoteQuestion askNote) {
    if (recorder == nullptr) {
        return;
    }
    if (!askNote) {
        askNote = [&window] { return MarkNoteDialog(&window).Ask(); };
    }
    AddWindowMenuCommand(window, kMarkTrafficLogMenuText, [recorder, askNote = std::move(askNote)] {
        if (const std::optional<std::string> note = askNote()) {
            recorder->Mark(*note);
        }
    });
}

void AddNetworkPortCommand(Dialog& window, PortConnection& connection,
                           NetworkPortQuestion askPort) {
    if (!askPort) {
        askPort = [&window] { return NetworkPortDialog(&window).Ask(); };
    }
    AddWindowMenuCommand(window, kNetworkPortMenuText, [&connection, askPort = std::move(askPort)] {
        if (const std::optional<std::string> name = askPort()) {
            connection.AddNetworkPort(*name);
        }
    });
}

}  // namespace orv
