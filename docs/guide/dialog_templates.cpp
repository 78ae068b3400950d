// guide-dialog-templates: prints the dialog templates of both programs as one JSON object, so
// that the guide's picture script places its markers from the same tables the windows are built
// from: {"kMainDialogTemplate": {"width": W, "height": H, "controls": [[id, x, y, w, h], ...]}}
// with sizes and places in dialog units.
#include <cstdio>

#include "controller/resources/administrator_page.h"
#include "controller/resources/antenna_diagnosis_page.h"
#include "controller/resources/antenna_information_page.h"
#include "controller/resources/lcd_font_page.h"
#include "controller/resources/lcd_view_dialog.h"
#include "controller/resources/main_dialog.h"
#include "controller/resources/monitor_dialog.h"
#include "controller/resources/satellite_information_page.h"
#include "controller/resources/set_gps_page.h"
#include "updater/resources/main_dialog.h"
#include "updater/resources/software_update_page.h"

namespace {

struct NamedTemplate {
    const char* name;
    const orv::DialogTemplate* dialog;
};

// The windows the guide's pictures show, by the names their headers declare them with.
const NamedTemplate kTemplates[] = {
    {"kMainDialogTemplate", &orv::kMainDialogTemplate},
    {"kSetGpsTemplate", &orv::kSetGpsTemplate},
    {"kSatelliteInformationTemplate", &orv::kSatelliteInformationTemplate},
    {"kAntennaDiagnosisTemplate", &orv::kAntennaDiagnosisTemplate},
    {"kAntennaInformationTemplate", &orv::kAntennaInformationTemplate},
    {"kAdministratorTemplate", &orv::kAdministratorTemplate},
    {"kLcdFontTemplate", &orv::kLcdFontTemplate},
    {"kLcdViewTemplate", &orv::kLcdViewTemplate},
    {"kMonitorDialogTemplate", &orv::kMonitorDialogTemplate},
    {"kTembrikDialogTemplate", &orv::kTembrikDialogTemplate},
    {"kSoftwareUpdateTemplate", &orv::kSoftwareUpdateTemplate},
};

}  // namespace

int main() {
    std::printf("{");
    const char* templateSeparator = "\n";
    for (const NamedTemplate& entry : kTemplates) {
        const orv::DialogTemplate& dialog = *entry.dialog;
        std::printf("%s\"%s\": {\"width\": %d, \"height\": %d, \"controls\": [", templateSeparator,
                    entry.name, dialog.width, dialog.height);
        const char* controlSeparator = "";
        for (const orv::ControlTemplate& c : dialog.controls) {
            std::printf("%s[%d, %d, %d, %d, %d]", controlSeparator, c.id, c.x, c.y, c.width,
                        c.height);
            controlSeparator = ", ";
        }
        std::printf("]}");
        templateSeparator = ",\n";
    }
    std::printf("\n}\n");
    return 0;
}
