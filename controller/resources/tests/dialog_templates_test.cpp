/*
 * Checks dialog templates as plain data, without opening a window. A parameterized suite runs the
 * same layout rules over the nine templates in kDialogs: identity, unique ids, bounds, overlap,
 * and which kinds may have limits or items. Separate tests then look up single controls through
 * Find and compare kinds, texts, positions and styles with expected values. Many expected ids are
 * literal numbers rather than header constants, so renumbering a control fails here even when
 * header and template still agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "controller/resources/administrator_page.h"
#include "controller/resources/antenna_diagnosis_page.h"
#include "controller/resources/antenna_information_page.h"
#include "controller/resources/lcd_font_page.h"
#include "controller/resources/lcd_view_dialog.h"
#include "controller/resources/progress_dialogs.h"
#include "controller/resources/satellite_information_page.h"
#include "controller/resources/set_gps_page.h"

namespace orv {
namespace {

// One row of expected values and the template they belong to. Holding a pointer means the row
// needs only the template's address, not its contents, when the table is initialized.
struct Dialog {
    const DialogTemplate* tmpl;
    int id, width, height;
    uint32_t style;
};

// Template id, size and window style of every dialog in this folder.
const Dialog kDialogs[] = {
    {&kSetGpsTemplate, 131, 280, 235, kDialogChild},
    {&kSatelliteInformationTemplate, 132, 280, 235, kDialogChild},
    {&kAntennaDiagnosisTemplate, 136, 280, 225, kDialogChild},
    {&kAntennaInformationTemplate, 137, 280, 235, kDialogChild},
    {&kAdministratorTemplate, 147, 280, 235, kDialogChild},
    {&kLoadProgressTemplate, 149, 233, 41, kDialogCenter},
    {&kUpdateProgressTemplate, 150, 233, 41, kDialogCenter},
    {&kLcdViewTemplate, 151, 508, 244, kDialogCaption | kDialogSystemMenu | kDialogCenter},
    {&kLcdFontTemplate, 152, 280, 235, kDialogChild},
};

// GoogleTest finds this overload through the namespace of Dialog and uses it to print the
// parameter; without it, a failure would show the struct's raw bytes.
void PrintTo(const Dialog& d, std::ostream* os) {
    *os << "dialog " << d.id;
}

// Returns the first control with the id, or null if there is none. It suits real ids only, because
// kNoId can belong to many controls. The pointer refers to the template's own entry, which lives
// as long as the program.
const ControlTemplate* Find(const DialogTemplate& t, int id) {
    auto it = std::find_if(t.controls.begin(), t.controls.end(),
                           [id](const ControlTemplate& c) { return c.id == id; });
    return it == t.controls.end() ? nullptr : &*it;
}

class EveryDialog : public testing::TestWithParam<Dialog> {};

TEST_P(EveryDialog, HasItsIdSizeStyleAndFont) {
    const Dialog& d = GetParam();
    EXPECT_EQ(d.tmpl->id, d.id);
    EXPECT_EQ(d.tmpl->width, d.width);
    EXPECT_EQ(d.tmpl->height, d.height);
    // Equality, not a bit test: a style flag too many fails just as one too few does.
    EXPECT_EQ(d.tmpl->style, d.style);
    EXPECT_STREQ(d.tmpl->fontFace, "Verdana");
    EXPECT_EQ(d.tmpl->fontPoints, 8);
    EXPECT_FALSE(d.tmpl->controls.empty());
}

TEST_P(EveryDialog, ControlIdsAreUnique) {
    std::set<int> seen;
    for (const ControlTemplate& c : GetParam().tmpl->controls) {
        // Captions may share kNoId, since nothing looks them up by id.
        if (c.id != kNoId) {
            // insert reports false in second when the id is already in the set, so the second
            // holder of an id is the one named in the message.
            EXPECT_TRUE(seen.insert(c.id).second) << "id " << c.id << " twice";
        }
    }
}

TEST_P(EveryDialog, ControlsLieInsideTheDialog) {
    const DialogTemplate& t = *GetParam().tmpl;
    for (const ControlTemplate& c : t.controls) {
        // A drop-down list's height includes its opened list, which may reach past the window.
        const bool dropDown = c.kind == ControlKind::DropList || c.kind == ControlKind::ComboBox;
        EXPECT_GE(c.x, 0) << c.text;
        EXPECT_GE(c.y, 0) << c.text;
        EXPECT_GT(c.width, 0) << c.text;
        EXPECT_GT(c.height, 0) << c.text;
        // Touching the edge is allowed: a control at x 180 with width 100 just fits a 280 unit
        // page.
        EXPECT_LE(c.x + c.width, t.width) << "id " << c.id << " " << c.text;
        if (!dropDown) {
            EXPECT_LE(c.y + c.height, t.height) << "id " << c.id << " " << c.text;
        } else {
            // For a drop-down list, 14 units stand in for the closed height, so only its closed
            // part has to fit.
            EXPECT_LE(c.y + 14, t.height) << "id " << c.id;
        }
    }
}

TEST_P(EveryDialog, ControlsDoNotOverlapOneAnother) {
    // Group boxes frame others on purpose; a drop-down list counts with its closed height.
    auto box = [](const ControlTemplate& c) {
        const bool dropDown = c.kind == ControlKind::DropList || c.kind == ControlKind::ComboBox;
        // The box is left, top, right, bottom. The satellite list of dialog 131, at y 123 with
        // height 100, counts as ending at 135 and so clears the buttons at 145; with its full
        // height it would end at 223 and collide with them.
        return std::array{c.x, c.y, c.x + c.width, c.y + (dropDown ? 12 : c.height)};
    };
    const auto& controls = GetParam().tmpl->controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a control with itself.
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const ControlTemplate& a = controls[i];
            const ControlTemplate& b = controls[j];
            if (a.kind == ControlKind::GroupBox || b.kind == ControlKind::GroupBox) {
                continue;
            }
            const auto p = box(a), q = box(b);
            // Two boxes are apart if one ends at or before the other's start on either axis. The
            // comparison includes equality because LCD cells share edges: the first ends at x 22,
            // where the second begins.
            const bool apart = p[2] <= q[0] || q[2] <= p[0] || p[3] <= q[1] || q[3] <= p[1];
            EXPECT_TRUE(apart) << "\"" << a.text << "\" (" << a.id << ") overlaps \"" << b.text
                               << "\" (" << b.id << ")";
        }
    }
}

TEST_P(EveryDialog, OnlyEditsHaveTextLimitsAndOnlyListsHaveItems) {
    for (const ControlTemplate& c : GetParam().tmpl->controls) {
        // The rule runs one way: a nonzero limit on another kind fails, while an edit's own limit
        // is left to the data exchange test below.
        if (c.kind != ControlKind::Edit) {
            EXPECT_EQ(c.textLimit, 0) << "id " << c.id;
        }
        // A list with no initial items passes, since a null pointer skips the check.
        if (c.items != nullptr) {
            EXPECT_TRUE(c.kind == ControlKind::DropList || c.kind == ControlKind::ComboBox ||
                        c.kind == ControlKind::ListBox)
                << "id " << c.id;
        }
    }
}

// The suite is registered once per row of kDialogs, so a new row there is enough to put another
// template through all the EveryDialog tests.
INSTANTIATE_TEST_SUITE_P(Resources, EveryDialog, testing::ValuesIn(kDialogs),
                         [](const testing::TestParamInfo<Dialog>& dialog) {
                             // The suffix must be unique and made of letters, digits or
                             // underscores. Dialog 131 gives names such as
                             // Resources/EveryDialog.ControlIdsAreUnique/Dialog131.
                             return "Dialog" + std::to_string(dialog.param.id);
                         });

// Controls the program addresses by id, with the kind it expects to find.
struct Addressed {
    // The template is part of the key because ids are unique only within one dialog: 1002 is a
    // drop-down list in dialog 131 and a push button in dialog 132.
    const DialogTemplate* tmpl;
    int id;
    ControlKind kind;
};

const Addressed kAddressed[] = {
    {&kSetGpsTemplate, 1049, ControlKind::Placeholder},
    {&kSetGpsTemplate, 1000, ControlKind::DropList},
    {&kSetGpsTemplate, 1001, ControlKind::DropList},
    {&kSetGpsTemplate, 1002, ControlKind::DropList},
    {&kSetGpsTemplate, 1067, ControlKind::DropList},
    {&kSetGpsTemplate, 1065, ControlKind::Edit},
    {&kSetGpsTemplate, 1083, ControlKind::Edit},
    {&kSetGpsTemplate, 1016, ControlKind::Edit},
    {&kSetGpsTemplate, 1081, ControlKind::Text},
    {&kSetGpsTemplate, 1088, ControlKind::Text},
    {&kSetGpsTemplate, 1084, ControlKind::Text},
    {&kSetGpsTemplate, 1086, ControlKind::Text},
    {&kSetGpsTemplate, 1004, ControlKind::PushButton},
    {&kSetGpsTemplate, 1005, ControlKind::PushButton},
    {&kSatelliteInformationTemplate, 1058, ControlKind::DropList},
    {&kSatelliteInformationTemplate, 1066, ControlKind::Edit},
    {&kSatelliteInformationTemplate, 1024, ControlKind::Edit},
    {&kSatelliteInformationTemplate, 1064, ControlKind::Edit},
    {&kSatelliteInformationTemplate, 1040, ControlKind::Edit},
    {&kSatelliteInformationTemplate, 1068, ControlKind::Text},
    {&kSatelliteInformationTemplate, 1039, ControlKind::RadioButton},
    {&kSatelliteInformationTemplate, 1043, ControlKind::RadioButton},
    {&kSatelliteInformationTemplate, 1045, ControlKind::RadioButton},
    {&kSatelliteInformationTemplate, 1177, ControlKind::PushButton},
    {&kSatelliteInformationTemplate, 1002, ControlKind::PushButton},
    {&kSatelliteInformationTemplate, 1003, ControlKind::PushButton},
    {&kAntennaDiagnosisTemplate, 1050, ControlKind::Placeholder},
    {&kAntennaDiagnosisTemplate, 1051, ControlKind::PushButton},
    {&kAntennaDiagnosisTemplate, 1078, ControlKind::Text},
    {&kAntennaDiagnosisTemplate, 1080, ControlKind::Text},
    {&kAntennaDiagnosisTemplate, 1018, ControlKind::Edit},
    {&kAntennaDiagnosisTemplate, 1022, ControlKind::Edit},
    {&kAntennaDiagnosisTemplate, 1006, ControlKind::PushButton},
    {&kAntennaDiagnosisTemplate, 1008, ControlKind::PushButton},
    {&kAntennaInformationTemplate, 1079, ControlKind::Text},
    {&kAntennaInformationTemplate, 1069, ControlKind::Text},
    {&kAntennaInformationTemplate, 1000, ControlKind::Text},
    {&kAntennaInformationTemplate, 1096, ControlKind::Text},
    {&kAntennaInformationTemplate, 1023, ControlKind::Edit},
    {&kAntennaInformationTemplate, 1076, ControlKind::Edit},
    {&kAntennaInformationTemplate, 1077, ControlKind::PushButton},
    {&kAdministratorTemplate, 1000, ControlKind::DropList},
    {&kAdministratorTemplate, 1096, ControlKind::DropList},
    {&kAdministratorTemplate, 1013, ControlKind::ListBox},
    {&kAdministratorTemplate, 1097, ControlKind::Text},
    {&kAdministratorTemplate, 1098, ControlKind::Text},
    {&kAdministratorTemplate, 1108, ControlKind::Text},
    {&kAdministratorTemplate, 1111, ControlKind::PushButton},
    {&kAdministratorTemplate, 1094, ControlKind::PushButton},
    {&kAdministratorTemplate, 1095, ControlKind::PushButton},
    {&kLoadProgressTemplate, 1110, ControlKind::Progress},
    {&kLoadProgressTemplate, 1111, ControlKind::Text},
    {&kUpdateProgressTemplate, 1110, ControlKind::Progress},
    {&kUpdateProgressTemplate, 1111, ControlKind::Text},
    {&kLcdViewTemplate, 1112, ControlKind::Text},
    {&kLcdViewTemplate, 1417, ControlKind::Text},
    {&kLcdViewTemplate, 1176, ControlKind::PushButton},
    {&kLcdViewTemplate, 1178, ControlKind::PushButton},
    {&kLcdFontTemplate, 1015, ControlKind::Edit},
    {&kLcdFontTemplate, 1042, ControlKind::Edit},
    {&kLcdFontTemplate, 1071, ControlKind::Edit},
    {&kLcdFontTemplate, 1178, ControlKind::PushButton},
    {&kLcdFontTemplate, 1111, ControlKind::PushButton},
    {&kLcdFontTemplate, 1110, ControlKind::PushButton},
    {&kLcdFontTemplate, 1002, ControlKind::PushButton},
};

TEST(DialogTemplates, ControlsTheProgramAddressesExist) {
    for (const Addressed& a : kAddressed) {
        const ControlTemplate* c = Find(*a.tmpl, a.id);
        // A missing control ends the test here, because the next line reads through the pointer. A
        // wrong kind is only recorded, so the remaining entries are still checked.
        ASSERT_NE(c, nullptr) << "dialog " << a.tmpl->id << " lacks control " << a.id;
        EXPECT_EQ(c->kind, a.kind) << "dialog " << a.tmpl->id << " control " << a.id;
    }
}

TEST(DialogTemplates, AddressedRangesAreComplete) {
    // Id ranges the program walks by arithmetic (first + offset).
    const std::pair<const DialogTemplate*, std::pair<int, int>> ranges[] = {
        {&kSatelliteInformationTemplate, {1024, 1045}},
        {&kSatelliteInformationTemplate, {1059, 1067}},
        {&kAdministratorTemplate, {1097, 1108}},
        {&kLcdViewTemplate, {1112, 1172}},
        {&kLcdViewTemplate, {1196, 1275}},
        {&kLcdViewTemplate, {1277, 1356}},
        {&kLcdViewTemplate, {1358, 1417}},
    };
    // Both ends are included. The four LCD ranges stop at 1172, 1275, 1356 and 1417 because the
    // rows are not all contiguous: 1276 and 1357 belong to no control. Together they cover the 14
    // rows of 20 cells and the company label, 1132.
    for (const auto& [tmpl, range] : ranges) {
        for (int id = range.first; id <= range.second; ++id) {
            EXPECT_NE(Find(*tmpl, id), nullptr) << "dialog " << tmpl->id << " id " << id;
        }
    }
}

// The 280 cells are 14 rows of 20, and the other 8 statics are labels. Group boxes are a kind of
// their own and are not counted.
TEST(DialogTemplates, LcdViewHas288StaticsOf280TwelveUnitCells) {
    int statics = 0, cells = 0;
    for (const ControlTemplate& c : kLcdViewTemplate.controls) {
        if (c.kind != ControlKind::Text) {
            continue;
        }
        ++statics;
        // Size alone tells a cell from a label, as labels are 200 by 8 units.
        if (c.width == 12 && c.height == 12) {
            ++cells;
            // Masking first lets a cell carry further style flags while still requiring these
            // three.
            EXPECT_EQ(c.style & (kAlignCenter | kVCenter | kBorder),
                      kAlignCenter | kVCenter | kBorder)
                << c.id;
        }
    }
    EXPECT_EQ(statics, 288);
    EXPECT_EQ(cells, 280);
    EXPECT_STREQ(kLcdViewTemplate.caption, "ACU LCD Display");
}

// Samples five rows from both halves of the window, including a Multi row: the 60cm dish's single
// row at 175 plus 15 gives y 190.
TEST(DialogTemplates, LcdViewRowsAreTwentyCellsTwelveUnitsApart) {
    const std::pair<int, std::pair<int, int>> rows[] = {
        {lcd_view::kCompanyFirstCell, {10, 25}},
        {lcd_view::kDish37SingleVersionFirstCell, {258, 65}},
        {lcd_view::kDish45SingleVersionFirstCell, {258, 120}},
        {lcd_view::kDish60MultiInitializeFirstCell, {10, 190}},
        {lcd_view::kSerialScreenFirstCell, {10, 220}},
    };
    for (const auto& [first, origin] : rows) {
        for (int k = 0; k < lcd_view::kCellsPerRow; ++k) {
            const ControlTemplate* c = Find(kLcdViewTemplate, first + k);
            ASSERT_NE(c, nullptr) << first + k;
            // For the company row, k = 19 is id 1131 at x 10 + 12 * 19 = 238.
            EXPECT_EQ(c->x, origin.first + 12 * k) << first + k;
            EXPECT_EQ(c->y, origin.second) << first + k;
        }
    }
    std::string serialScreen;
    for (int k = 0; k < lcd_view::kCellsPerRow; ++k) {
        // The serial row is also in the table above, so a missing cell has already ended the test
        // at ASSERT_NE and Find cannot return null here.
        const char* text = Find(kLcdViewTemplate, lcd_view::kSerialScreenFirstCell + k)->text;
        // An underscore marks an empty cell, which keeps it distinct from the blank cell's real
        // space.
        serialScreen += *text ? text : "_";
    }
    // Three fixed characters, twelve empty cells, one space and four letters make up the 20 cells.
    EXPECT_EQ(serialScreen, "SN:____________ EXIT");
}

// Texts are compared byte for byte, so trimming a blank or replacing a full-width sign with its
// ASCII form fails. Any control of the template may hold the text; its id and place do not matter.
TEST(DialogTemplates, ExactTextsKeepTheirBlanksAndWideCharacters) {
    const struct {
        const DialogTemplate* tmpl;
        const char* text;
    } texts[] = {
        {&kSetGpsTemplate, "Longitude ："},
        {&kSetGpsTemplate, "Angle ＆ Skew Calculation"},
        {&kSatelliteInformationTemplate, "Pol ＆ Band"},
        {&kSatelliteInformationTemplate, "DVD Decode"},
        {&kAdministratorTemplate, "⑧ Verfication"},
        {&kLcdFontTemplate, "View ＆ Write"},
        {&kLcdViewTemplate, "Second Main Display : Initialize / Model"},
        {&kAntennaDiagnosisTemplate, "Antenna Antenna_Diagnosis"},
    };
    for (const auto& t : texts) {
        const auto& controls = t.tmpl->controls;
        EXPECT_TRUE(
            std::any_of(controls.begin(), controls.end(),
                        [&](const ControlTemplate& c) { return std::string(c.text) == t.text; }))
            << "dialog " << t.tmpl->id << " lacks \"" << t.text << "\"";
    }
    // The serial screen's blank cell holds exactly one space.
    EXPECT_STREQ(Find(kLcdViewTemplate, lcd_view::kSerialBlankCell)->text, " ");
}

TEST(DialogTemplates, ProgressWindowsShareOneLayoutAndDifferInTheirLabel) {
    const auto& load = kLoadProgressTemplate.controls;
    const auto& update = kUpdateProgressTemplate.controls;
    // Equal sizes are required before the loop, which indexes both tables with one counter.
    ASSERT_EQ(load.size(), update.size());
    int differing = 0;
    for (std::size_t i = 0; i < load.size(); ++i) {
        EXPECT_EQ(load[i].id, update[i].id);
        EXPECT_EQ(load[i].x, update[i].x);
        EXPECT_EQ(load[i].width, update[i].width);
        // The comparison yields 0 or 1, so the sum counts the entries whose texts differ.
        differing += std::string(load[i].text) != update[i].text;
    }
    // Exactly one text may differ, and the next two checks place it at index 0, so the percent
    // sign must be the same in both windows.
    EXPECT_EQ(differing, 1);
    EXPECT_STREQ(load[0].text, "Load:");
    EXPECT_STREQ(update[0].text, "Update:");
    const ControlTemplate* bar = Find(kLoadProgressTemplate, progress_dialog::kBar);
    EXPECT_EQ(bar->width, 219);
    EXPECT_EQ(bar->height, 14);
}

// Looks each edit up by its header constant and compares the whole style word, so an extra flag
// such as kNumber on a field that should accept a decimal point fails.
TEST(DialogTemplates, EditLimitsAndStylesFollowTheDataExchange) {
    const struct {
        const DialogTemplate* tmpl;
        int id;
        int limit;
        uint32_t style;
    } edits[] = {
        {&kSetGpsTemplate, set_gps::kRegionLongitude, 5, kAlignRight},
        {&kSetGpsTemplate, set_gps::kRegionLatitude, 4, kAlignRight},
        {&kSetGpsTemplate, set_gps::kSatelliteLongitude, 5, kAlignRight},
        {&kSatelliteInformationTemplate, satellite_information::kName, 12, kUpperCase},
        {&kSatelliteInformationTemplate, satellite_information::kVerticalLowFrequency, 5,
         kAlignCenter | kNumber},
        {&kSatelliteInformationTemplate, satellite_information::kSingleLocalFrequency, 5,
         kAlignCenter | kNumber},
        {&kAntennaDiagnosisTemplate, antenna_diagnosis::kSkewStep, 5, kAlignCenter},
        {&kAntennaInformationTemplate, antenna_information::kTrackingScale, 4, kAlignCenter},
        {&kAntennaInformationTemplate, antenna_information::kAntennaBreakTime, 3, kAlignCenter},
        {&kLcdFontTemplate, lcd_font::kCompany, 20, kUpperCase},
        {&kLcdFontTemplate, lcd_font::kSerialNumber, 12, kUpperCase},
    };
    for (const auto& e : edits) {
        const ControlTemplate* c = Find(*e.tmpl, e.id);
        // Stops at the first missing edit, since the limit and style are read through this
        // pointer.
        ASSERT_NE(c, nullptr) << e.id;
        EXPECT_EQ(c->textLimit, e.limit) << e.id;
        EXPECT_EQ(c->style, e.style) << e.id;
    }
}

TEST(DialogTemplates, HiddenButtonsAndRadioGroupStarts) {
    // The two factory data buttons must exist in the template but start hidden, while the LCD font
    // button must start visible.
    EXPECT_TRUE(Find(kAdministratorTemplate, administrator::kLoadFactoryData)->style & kHidden);
    EXPECT_TRUE(Find(kAdministratorTemplate, administrator::kUpdateFactoryData)->style & kHidden);
    EXPECT_FALSE(Find(kAdministratorTemplate, administrator::kLcdDisplayFont)->style & kHidden);

    // Each radio group starts at its first button and runs on without another start.
    const std::pair<int, int> groups[] = {{1036, 4}, {1030, 3}, {1033, 3}, {1041, 3}, {1044, 2}};
    // Each pair is a first id and a button count. For {1030, 3}, button 1030 must start a group
    // and 1031 and 1032 must not; 1033 then starts the next one.
    for (const auto& [first, count] : groups) {
        for (int i = 0; i < count; ++i) {
            const ControlTemplate* c = Find(kSatelliteInformationTemplate, first + i);
            EXPECT_EQ(c->kind, ControlKind::RadioButton);
            // The masked value is reduced to true or false first, so the comparison holds
            // whichever bit the flag occupies.
            EXPECT_EQ((c->style & kGroupStart) != 0, i == 0) << first + i;
            // Only the DiSEqc indicators, 1041 to 1043, are checked by the program; a button in
            // another group with this flag fails.
            EXPECT_EQ((c->style & kManualCheck) != 0, first == 1041) << first + i;
        }
    }
    // Item order is part of the check, so swapping the two hemispheres fails even though both are
    // still offered.
    EXPECT_STREQ(Find(kSetGpsTemplate, set_gps::kRegionLongitudeHemisphere)->items, "E\nW");
    EXPECT_STREQ(Find(kSetGpsTemplate, set_gps::kRegionLatitudeHemisphere)->items, "N\nS");
}

}  // namespace
}  // namespace orv
