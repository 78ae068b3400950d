/*
 * Lays out the LCD text page as a constant table assembled from five pieces: a heading part, three
 * dish groups of the same shape and a closing part. DishGroup produces the repeated shape from a
 * title, a top edge and four ids, and Join concatenates the pieces in argument order. All of this
 * happens at compile time, so the dialog template refers to one finished array.
 */
#include "controller/resources/lcd_font_page.h"

#include <algorithm>
#include <array>

namespace orv {
namespace {

using enum ControlKind;
using namespace lcd_font;

// Typed letters are turned into capitals in the text edits and in the serial number edit.
constexpr uint32_t kLcdEditStyle = kUpperCase;

// Fixes the width and length limit shared by the display texts. The serial number edit is written
// out separately because it is narrower and has its own limit.
constexpr ControlTemplate LcdEdit(int id, int x, int y) {
    return {id, Edit, "", x, y, 105, 12, kLcdEditStyle, kTextLength};
}

// One "Dish" group: column headings, row labels and the Single and Multi edits of the
// initialize and version texts.
constexpr std::array<ControlTemplate, 9> DishGroup(const char* title, int top, int singleInitialize,
                                                   int singleVersion, int multiInitialize,
                                                   int multiVersion) {
    // Offsets are measured from the top of the group. Each label sits 2 units below its edit to
    // share its middle line: the Single row centres on top + 26, the Multi row on top + 40.
    return {{
        {kNoId, GroupBox, title, 7, top, 266, 50},
        {kNoId, Text, "Initialize Display Font", 45, top + 10, 105, 8},
        {kNoId, Text, "Version Display Font", 160, top + 10, 105, 8},
        {kNoId, Text, "Single", 13, top + 22, 30, 8},
        {kNoId, Text, "Multi", 13, top + 36, 30, 8},
        LcdEdit(singleInitialize, 45, top + 20),
        LcdEdit(singleVersion, 160, top + 20),
        LcdEdit(multiInitialize, 45, top + 34),
        LcdEdit(multiVersion, 160, top + 34),
    }};
}

// The four ids are plain integers in the order single initialize, single version, multi
// initialize, multi version; a swapped pair would still compile and tie an edit to the wrong text.
// The tops 36, 90 and 144 leave 4 units between the 50-unit boxes.
constexpr auto kDish37 = DishGroup("Dish 37cm", 36, kDish37SingleInitialize, kDish37SingleVersion,
                                   kDish37MultiInitialize, kDish37MultiVersion);
constexpr auto kDish45 = DishGroup("Dish 45cm", 90, kDish45SingleInitialize, kDish45SingleVersion,
                                   kDish45MultiInitialize, kDish45MultiVersion);
constexpr auto kDish60 = DishGroup("Dish 60cm", 144, kDish60SingleInitialize, kDish60SingleVersion,
                                   kDish60MultiInitialize, kDish60MultiVersion);

constexpr std::array kHead = {
    ControlTemplate{kNoId, Text, "First Main Display Font", 10, 6, 120, 8},
    ControlTemplate{kNoId, Text, "COMPANY", 10, 20, 40, 8},
    LcdEdit(kCompany, 55, 18),
};

// The order here does not follow the screen: Font Load and Read stand at the top of the page,
// beside the heading part.
constexpr std::array kTail = {
    ControlTemplate{kNoId, Text, "S/N LCD Display Font", 10, 198, 120, 8},
    ControlTemplate{kNoId, Text, "Serial Number", 10, 212, 53, 8},
    ControlTemplate{kSerialNumber, Edit, "", 65, 210, 70, 12, kLcdEditStyle, kSerialNumberLength},
    ControlTemplate{kFontLoad, PushButton, "Font Load", 170, 4, 48, 14},
    ControlTemplate{kViewAndWrite, PushButton, "View ＆ Write", 150, 208, 58, 14},
    ControlTemplate{kRead, PushButton, "Read", 222, 4, 48, 14},
    ControlTemplate{kBack, PushButton, "BACK", 215, 208, 58, 14},
};

template <std::size_t... N>
constexpr auto Join(const std::array<ControlTemplate, N>&... parts) {
    // The size is the sum of the part sizes, here 3 + 9 + 9 + 9 + 7 = 37, so a control added to a
    // part needs no count changed here.
    std::array<ControlTemplate, (N + ...)> all{};
    // Marks where the next part begins. The comma fold runs left to right and raises n after each
    // copy, so the parts land one after another without gaps or overlap.
    std::size_t n = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + n), n += parts.size()), ...);
    return all;
}

constexpr auto kControls = Join(kHead, kDish37, kDish45, kDish60, kTail);

}  // namespace

constinit const DialogTemplate kLcdFontTemplate{
    lcd_font::kTemplateId, "", 280, 235, "Verdana", 8, kDialogChild, kControls};

}  // namespace orv
