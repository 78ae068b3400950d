/*
 * Builds the control tables of both progress windows from one constexpr function, so that an edit
 * to the layout reaches both.
 */
#include "controller/resources/progress_dialogs.h"

#include <array>

namespace orv {
namespace {

using enum ControlKind;
using namespace progress_dialog;

// The label has to stay first, since the tests read it at index 0. It needs static storage, as a
// string literal has, for the constexpr tables to hold its address.
constexpr std::array<ControlTemplate, 4> ProgressControls(const char* label) {
    return {{
        {kNoId, Text, label, 7, 6, 40, 8},
        {kPercent, Text, "", 170, 6, 40, 8, kAlignRight},
        {kPercentSign, Text, "%", 212, 6, 12, 8},
        {kBar, Progress, "", 7, 20, 219, 14},
    }};
}

constexpr auto kLoadControls = ProgressControls("Load:");
constexpr auto kUpdateControls = ProgressControls("Update:");

// A popup with a dialog frame and neither caption nor close box.
constexpr uint32_t kProgressStyle = kDialogCenter;

}  // namespace

constinit const DialogTemplate kLoadProgressTemplate{
    kLoadTemplateId, "", 233, 41, "Verdana", 8, kProgressStyle, kLoadControls};
constinit const DialogTemplate kUpdateProgressTemplate{
    kUpdateTemplateId, "", 233, 41, "Verdana", 8, kProgressStyle, kUpdateControls};

}  // namespace orv
