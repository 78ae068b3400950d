// Dialog 140: the update page inside the updater's main window, with the ids of the controls the
// program addresses.
#pragma once

#include "platform/dialog_template.h"

namespace orv {

namespace software_update {
constexpr int kDialogId = 140;

constexpr int kVersion = 1205;
constexpr int kAcuIndicator = 1206;      // placeholder of the ACU target indicator
constexpr int kAntennaIndicator = 1207;  // placeholder of the antenna unit target indicator
constexpr int kFileList = 1211;
constexpr int kSelectFileButton = 1212;
constexpr int kProgress = 1213;
constexpr int kProgramUpdateButton = 1214;
constexpr int kStatusLog = 1215;
constexpr int kClearLogButton = 1216;
}  // namespace software_update

extern const DialogTemplate kSoftwareUpdateTemplate;

}  // namespace orv
