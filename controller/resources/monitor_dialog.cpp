/*
 * Defines the monitor window's fixed layout, with two titled placeholders side by side.
 */
#include "controller/resources/monitor_dialog.h"

namespace orv {

namespace {

using enum ControlKind;
using namespace monitor_dlg;

constexpr ControlTemplate kControls[] = {
    {kNoId, Text, "Signal level, last 10 minutes", 7, 5, 300, 8},
    {kSignalChart, Placeholder, "", 7, 15, 310, 160},
    {kNoId, Text, "Sky view (north up)", 325, 5, 150, 8},
    {kSkyView, Placeholder, "", 325, 15, 160, 160},
};

}  // namespace

// The size leaves 7 units beyond the sky view, which ends at x 485 and y 175.
const DialogTemplate kMonitorDialogTemplate = {
    kTemplateId, "ORVANEL Monitor", 492, 182, "Verdana", 8, kDialogCaption | kDialogSystemMenu,
    kControls,
};

}  // namespace orv
