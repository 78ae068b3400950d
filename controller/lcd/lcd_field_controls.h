// Which controls show each LCD field: its edit on the LCD font page and the first of its row of
// character cells in the LCD view, in the order of kLcdFields.
#pragma once

#include <array>

#include "controller/lcd/lcd_data.h"

namespace orv {

struct LcdFieldControls {
    int editId;     // edit control of the LCD font page
    int firstCell;  // first character cell of the LCD view
};

extern const std::array<LcdFieldControls, std::tuple_size_v<decltype(kLcdFields)>>
    kLcdFieldControls;

}  // namespace orv
