// The updater's dialog tables: sizes, fonts, the controls the program addresses, and controls
// that stay inside their dialog without overlapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "updater/resources/about_dialog.h"
#include "updater/resources/main_dialog.h"
#include "updater/resources/software_update_page.h"

namespace orv {
namespace {

// The font and layout tests loop over this list, so a new dialog is covered by them only once it
// is added here. It holds addresses, not copies, and so doesn't depend on the templates being
// initialized first.
const DialogTemplate* const kDialogs[] = {&kTembrikDialogTemplate, &kSoftwareUpdateTemplate,
                                          &kTembrikAboutTemplate};

// Returns the first control with the id, or null when there is none. Unaddressed controls share
// kNoId, so a search for that would just give the first of them.
const ControlTemplate* Find(const DialogTemplate& t, int id) {
    auto it = std::find_if(t.controls.begin(), t.controls.end(),
                           [id](const ControlTemplate& c) { return c.id == id; });
    return it == t.controls.end() ? nullptr : &*it;
}

// Tells the layout test which controls to measure closed. With its full height the file list would
// reach 32 + 80 = 112 and seem to cover the buttons at y = 48.
bool IsDropDown(const ControlTemplate& c) {
    return c.kind == ControlKind::DropList || c.kind == ControlKind::ComboBox;
}

// Ids and sizes are written as plain numbers, not through the header constants, so that a
// renumbered constant fails here instead of changing both sides at once.
TEST(UpdaterDialogs, IdsSizesCaptionsAndFonts) {
    EXPECT_EQ(kTembrikDialogTemplate.id, 102);
    EXPECT_EQ(kTembrikDialogTemplate.width, 280);
    EXPECT_EQ(kTembrikDialogTemplate.height, 230);
    EXPECT_STREQ(kTembrikDialogTemplate.caption, "TVRO Software Updater");
    EXPECT_EQ(kSoftwareUpdateTemplate.id, 140);
    // Compares the whole style, so one more flag on the page fails too.
    EXPECT_EQ(kSoftwareUpdateTemplate.style, kDialogChild);
    EXPECT_EQ(kTembrikAboutTemplate.id, 100);
    EXPECT_STREQ(kTembrikAboutTemplate.caption, "Tembrik 정보");
    for (const DialogTemplate* t : kDialogs) {
        EXPECT_STREQ(t->fontFace, "Segoe UI Semibold") << t->id;
        EXPECT_EQ(t->fontPoints, 12) << t->id;
    }
}

TEST(UpdaterDialogs, AddressedControlsHaveTheirKindAndText) {
    struct Addressed {
        const DialogTemplate* tmpl;
        int id;
        ControlKind kind;
        // A std::string makes the comparison below go by characters; two plain character pointers
        // would be compared by address.
        std::string text;
    };
    const Addressed addressed[] = {
        {&kTembrikDialogTemplate, 1000, ControlKind::DropList, ""},
        {&kTembrikDialogTemplate, 1001, ControlKind::PushButton, "Connect"},
        {&kTembrikDialogTemplate, 1002, ControlKind::PushButton, "Reflesh"},
        {&kTembrikDialogTemplate, 1003, ControlKind::Placeholder, ""},
        {&kSoftwareUpdateTemplate, 1205, ControlKind::Text, ""},
        {&kSoftwareUpdateTemplate, 1206, ControlKind::Placeholder, ""},
        {&kSoftwareUpdateTemplate, 1207, ControlKind::Placeholder, ""},
        {&kSoftwareUpdateTemplate, 1211, ControlKind::ComboBox, ""},
        {&kSoftwareUpdateTemplate, 1212, ControlKind::PushButton, "Select Flash Hexfile"},
        {&kSoftwareUpdateTemplate, 1213, ControlKind::Progress, ""},
        {&kSoftwareUpdateTemplate, 1214, ControlKind::PushButton, "Program Update"},
        {&kSoftwareUpdateTemplate, 1215, ControlKind::Edit, ""},
        {&kSoftwareUpdateTemplate, 1216, ControlKind::PushButton, "Clear Log"},
        {&kTembrikAboutTemplate, 1, ControlKind::DefaultPushButton, "확인"},
    };
    for (const Addressed& a : addressed) {
        const ControlTemplate* c = Find(*a.tmpl, a.id);
        // A missing control ends the test here, before the null pointer is used. The checks after
        // it only record a failure, so one run reports the mismatches of later controls as well.
        ASSERT_NE(c, nullptr) << a.id;
        EXPECT_EQ(c->kind, a.kind) << a.id;
        EXPECT_EQ(c->text, a.text) << a.id;
    }
    // The lookups from here on go without a null check: 1215, 1211 and 1205 are in the table
    // above, and the loop has already asserted that they exist.
    const ControlTemplate* log = Find(kSoftwareUpdateTemplate, 1215);
    // Masking with three flags and expecting two demands that both are set and kReadOnly is clear,
    // while other style flags are ignored.
    EXPECT_EQ(log->style & (kMultiline | kVScroll | kReadOnly), kMultiline | kVScroll)
        << "a multi-line log with a scroll bar, not read-only";
    EXPECT_NE(Find(kSoftwareUpdateTemplate, 1211)->style & kAlignRight, 0u);
    EXPECT_NE(Find(kSoftwareUpdateTemplate, 1205)->style & kSunken, 0u);
}

// These controls have no id of their own, so they are searched by their exact text within the
// given dialog.
TEST(UpdaterDialogs, LabelsAreThere) {
    struct Label {
        const DialogTemplate* tmpl;
        const char* text;
    };
    for (const auto& [tmpl, label] : {Label{&kSoftwareUpdateTemplate, "ACU Flash File"},
                                      Label{&kSoftwareUpdateTemplate, "Antenna Flash File"},
                                      Label{&kSoftwareUpdateTemplate, "Ver."},
                                      Label{&kSoftwareUpdateTemplate, "Status Log Output"},
                                      Label{&kSoftwareUpdateTemplate, "Antenna Software Update"},
                                      Label{&kTembrikDialogTemplate, "Serial Communication"},
                                      Label{&kTembrikAboutTemplate, "Tembrik, 버전 1.0"}}) {
        const auto& controls = tmpl->controls;
        EXPECT_TRUE(
            std::any_of(controls.begin(), controls.end(),
                        [label](const ControlTemplate& c) { return std::string(c.text) == label; }))
            << label;
    }
}

TEST(UpdaterDialogs, ControlsLieInsideTheirDialogWithoutOverlapping) {
    for (const DialogTemplate* t : kDialogs) {
        const auto& controls = t->controls;
        // The inner loop starts at i + 1, so each pair is compared once and no control is compared
        // with itself.
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const ControlTemplate& a = controls[i];
            // A drop-down's height includes its opened list; closed it is about 12 units high.
            const int bottom = a.y + (IsDropDown(a) ? 12 : a.height);
            EXPECT_GE(a.x, 0) << a.text;
            EXPECT_GE(a.y, 0) << a.text;
            EXPECT_LE(a.x + a.width, t->width) << t->id << " " << a.id << " " << a.text;
            EXPECT_LE(bottom, t->height) << t->id << " " << a.id << " " << a.text;
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const ControlTemplate& b = controls[j];
                // A group box encloses other controls by design, so it is left out of the overlap
                // check; its own bounds were still checked above.
                if (a.kind == ControlKind::GroupBox || b.kind == ControlKind::GroupBox) {
                    continue;
                }
                const int bBottom = b.y + (IsDropDown(b) ? 12 : b.height);
                // Two rectangles are apart when one ends before the other starts on at least one
                // axis; a shared edge counts as apart. On the main window the refresh button ends
                // at 102 + 40 = 142 and the indicator starts at 148, so the first term holds.
                const bool apart =
                    a.x + a.width <= b.x || b.x + b.width <= a.x || bottom <= b.y || bBottom <= a.y;
                EXPECT_TRUE(apart) << t->id << ": " << a.id << " \"" << a.text << "\" overlaps "
                                   << b.id << " \"" << b.text << "\"";
            }
        }
    }
}

}  // namespace
}  // namespace orv
