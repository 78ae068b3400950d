/*
 * Computes the control table of the LCD view at compile time instead of spelling out its 293
 * entries. Build appends labels, cell rows, group boxes and buttons through small lambdas, taking
 * the dish sections from kDishes and each cell's starting text from CellText. The result is kept
 * in kBuilt, two static_asserts check its count and ids, and kLcdViewTemplate then publishes its
 * controls. Cell ids come from arithmetic on the header's first-cell ids, so those ids and the row
 * length must change together.
 */
#include "controller/resources/lcd_view_dialog.h"

#include <array>
#include <cstddef>

namespace orv {
namespace {

using enum ControlKind;
using namespace lcd_view;

constexpr int kCellSize = 12;
constexpr int kLeftHalfX = 10;
// A left row ends at 10 + 20 * 12 = 250, so the right row starts after a gap of 8 and ends at 498.
constexpr int kRightHalfX = 258;
constexpr int kLabelAboveRow = 12;  // a row's label stands this far above its cells
constexpr uint32_t kCellStyle = kAlignCenter | kVCenter | kBorder;

constexpr int kCompanyRowY = 25;
constexpr int kSerialRowY = 220;

struct DishRows {
    const char* title;
    int groupId;
    int initializeLabel;
    int versionLabel;
    int singleRowY;  // the Multi row follows 15 units below
    // Each of these is the first of kCellsPerRow consecutive ids, so the first ids of two rows
    // must lie at least 20 apart.
    int singleInitialize, singleVersion, multiInitialize, multiVersion;
};

constexpr int kMultiRowBelow = 15;

constexpr DishRows kDishes[] = {
    {"Antenna Dish 37cm Size", kDish37Group, kDish37InitializeLabel, kDish37VersionLabel, 65,
     kDish37SingleInitializeFirstCell, kDish37SingleVersionFirstCell,
     kDish37MultiInitializeFirstCell, kDish37MultiVersionFirstCell},
    {"Antenna Dish 45cm Size", kDish45Group, kDish45InitializeLabel, kDish45VersionLabel, 120,
     kDish45SingleInitializeFirstCell, kDish45SingleVersionFirstCell,
     kDish45MultiInitializeFirstCell, kDish45MultiVersionFirstCell},
    {"Antenna Dish 60cm Size", kDish60Group, kDish60InitializeLabel, kDish60VersionLabel, 175,
     kDish60SingleInitializeFirstCell, kDish60SingleVersionFirstCell,
     kDish60MultiInitializeFirstCell, kDish60MultiVersionFirstCell},
};

// The serial number screen's fixed characters; every other cell starts empty.
constexpr const char* CellText(int id) {
    // Build asks for the text of every cell in every row, so the ids tested here must not occur in
    // another row. The fixed characters are cells 0 to 2 and 15 to 19; cells 3 to 14, ids 1156 to
    // 1167, reach the default.
    switch (id) {
        case kSerialScreenFirstCell:
            return "S";
        case kSerialScreenFirstCell + 1:
            return "N";
        case kSerialScreenFirstCell + 2:
            return ":";
        case kSerialBlankCell:
            return " ";
        case kSerialBlankCell + 1:
            return "E";
        case kSerialBlankCell + 2:
            return "X";
        case kSerialBlankCell + 3:
            return "I";
        case kSerialBlankCell + 4:
            return "T";
        default:
            return "";
    }
}

// The leading 2 stands for the company and serial rows. That makes 14 rows of 20 cells, 8 labels,
// 3 boxes and 2 buttons, 293 in all.
constexpr std::size_t kRowCount = 2 + 4 * std::size(kDishes);
constexpr std::size_t kLabelCount = 2 + 2 * std::size(kDishes);
constexpr std::size_t kControlCount =
    kRowCount * kCellsPerRow + kLabelCount + std::size(kDishes) + 2;  // + group boxes, buttons

struct Built {
    std::array<ControlTemplate, kControlCount> controls{};
    std::size_t count = 0;
};

constexpr Built Build() {
    Built b;
    // In constant evaluation an index past the array's end is a compile error, so one control too
    // many stops the build here. One too few is caught by the static_assert on count.
    auto add = [&b](const ControlTemplate& c) { b.controls[b.count++] = c; };
    auto label = [&](int id, const char* text, int x, int rowY) {
        add({id, Text, text, x, rowY - kLabelAboveRow, 200, 8});
    };
    auto cells = [&](int firstId, int x, int y) {
        for (int k = 0; k < kCellsPerRow; ++k) {
            const int id = firstId + k;
            add({id, Text, CellText(id), x + kCellSize * k, y, kCellSize, kCellSize, kCellStyle});
        }
    };

    label(kCompanyLabel, "First Main Display : Company", kLeftHalfX, kCompanyRowY);
    cells(kCompanyFirstCell, kLeftHalfX, kCompanyRowY);

    for (const DishRows& dish : kDishes) {
        const int multiRowY = dish.singleRowY + kMultiRowBelow;
        // For the 37cm dish, singleRowY 65 puts the labels at 53, the box from 42 to 95 and the
        // Multi row from 80 to 92. The next box starts at 97.
        const int groupTop = dish.singleRowY - 23;
        add({dish.groupId, GroupBox, dish.title, 5, groupTop, 498, 53});
        label(dish.initializeLabel, "Second Main Display : Initialize / Model", kLeftHalfX,
              dish.singleRowY);
        label(dish.versionLabel, "Version Display : Model", kRightHalfX, dish.singleRowY);
        cells(dish.singleInitialize, kLeftHalfX, dish.singleRowY);
        cells(dish.singleVersion, kRightHalfX, dish.singleRowY);
        cells(dish.multiInitialize, kLeftHalfX, multiRowY);
        cells(dish.multiVersion, kRightHalfX, multiRowY);
    }

    label(kSerialNumberLabel, "Serial Number LCD Display", kLeftHalfX, kSerialRowY);
    cells(kSerialScreenFirstCell, kLeftHalfX, kSerialRowY);

    add({kWrite, PushButton, "Write", 388, 14, 52, 14});
    add({kClose, PushButton, "Close", 446, 14, 52, 14});
    return b;
}

// The view colours its statics by id, so each one has an id of its own.
constexpr bool EveryStaticHasAnId(const Built& b) {
    for (std::size_t i = 0; i < b.count; ++i) {
        const ControlTemplate& c = b.controls[i];
        if ((c.kind == Text || c.kind == GroupBox) && c.id == kNoId) {
            return false;
        }
    }
    return true;
}

constexpr Built kBuilt = Build();
static_assert(kBuilt.count == kControlCount);
static_assert(EveryStaticHasAnId(kBuilt));

}  // namespace

// constinit makes the compiler reject a run-time initializer, so the template is ready before any
// dynamic initialization in other translation units.
constinit const DialogTemplate kLcdViewTemplate{kTemplateId,
                                                "ACU LCD Display",
                                                508,
                                                244,
                                                "Verdana",
                                                8,
                                                kDialogCaption | kDialogSystemMenu | kDialogCenter,
                                                kBuilt.controls};

}  // namespace orv
