/*
 * Links each LCD field to its edit control and to the first of its character cells by position
 * alone, so that code can walk the fields and their controls with one index.
 */
#include "controller/lcd/lcd_field_controls.h"

#include "controller/resources/lcd_font_page.h"
#include "controller/resources/lcd_view_dialog.h"

namespace orv {

namespace {
using namespace lcd_font;
using namespace lcd_view;
}  // namespace

// Row i must belong to kLcdFields[i]. The array takes its size from that table, so a surplus row
// does not compile, but a missing row would be filled with zeros and swapped rows would go
// unnoticed, showing texts in the wrong controls.
constinit const std::array<LcdFieldControls, std::tuple_size_v<decltype(kLcdFields)>>
    kLcdFieldControls = {{
        {kCompany, kCompanyFirstCell},
        {kDish37SingleInitialize, kDish37SingleInitializeFirstCell},
        {kDish37MultiInitialize, kDish37MultiInitializeFirstCell},
        {kDish37SingleVersion, kDish37SingleVersionFirstCell},
        {kDish37MultiVersion, kDish37MultiVersionFirstCell},
        {kDish45SingleInitialize, kDish45SingleInitializeFirstCell},
        {kDish45MultiInitialize, kDish45MultiInitializeFirstCell},
        {kDish45SingleVersion, kDish45SingleVersionFirstCell},
        {kDish45MultiVersion, kDish45MultiVersionFirstCell},
        {kDish60SingleInitialize, kDish60SingleInitializeFirstCell},
        {kDish60MultiInitialize, kDish60MultiInitializeFirstCell},
        {kDish60SingleVersion, kDish60SingleVersionFirstCell},
        {kDish60MultiVersion, kDish60MultiVersionFirstCell},
        {kSerialNumber, kSerialNumberFirstCell},
    }};

}  // namespace orv
