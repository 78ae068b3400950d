#include "controller/lcd/lcd_data.h"

#include <algorithm>

#include "controller/resources/lcd_font_page.h"
#include "controller/resources/lcd_view_dialog.h"

namespace orv {

namespace {
using namespace lcd_font;
using namespace lcd_view;
}  // namespace

constinit const std::array<LcdField, 14> kLcdFields = {{
    {0, 20, 2, kCompany, kCompanyFirstCell},
    {20, 20, 4, kDish37SingleInitialize, kDish37SingleInitializeFirstCell},
    {40, 20, 5, kDish37MultiInitialize, kDish37MultiInitializeFirstCell},
    {60, 20, 6, kDish37SingleVersion, kDish37SingleVersionFirstCell},
    {80, 20, 7, kDish37MultiVersion, kDish37MultiVersionFirstCell},
    {100, 20, 9, kDish45SingleInitialize, kDish45SingleInitializeFirstCell},
    {120, 20, 10, kDish45MultiInitialize, kDish45MultiInitializeFirstCell},
    {140, 20, 11, kDish45SingleVersion, kDish45SingleVersionFirstCell},
    {160, 20, 12, kDish45MultiVersion, kDish45MultiVersionFirstCell},
    {180, 20, 14, kDish60SingleInitialize, kDish60SingleInitializeFirstCell},
    {200, 20, 15, kDish60MultiInitialize, kDish60MultiInitializeFirstCell},
    {220, 20, 16, kDish60SingleVersion, kDish60SingleVersionFirstCell},
    {240, 20, 17, kDish60MultiVersion, kDish60MultiVersionFirstCell},
    {260, 12, 19, kSerialNumber, kSerialNumberFirstCell},
}};

void SetLcdField(std::array<uint8_t, kLcdDataSize>& lcd, const LcdField& field,
                 std::string_view text) {
    uint8_t* out = lcd.data() + field.offset;
    const size_t n = std::min(text.size(), field.width);
    for (size_t i = 0; i < field.width; ++i) {
        out[i] = i < n ? static_cast<uint8_t>(text[i]) : uint8_t{' '};
    }
}

std::string LcdFieldBytes(const std::array<uint8_t, kLcdDataSize>& lcd, const LcdField& field) {
    const uint8_t* bytes = lcd.data() + field.offset;
    return std::string(bytes, bytes + field.width);
}

void ParseLcdFile(const std::vector<std::string>& lines, std::array<uint8_t, kLcdDataSize>& lcd) {
    for (const LcdField& field : kLcdFields) {
        const size_t index = static_cast<size_t>(field.fileLine - 1);
        if (index >= lines.size()) {
            continue;
        }
        // The value ends at the first CR or LF.
        const std::string_view line = lines[index];
        SetLcdField(lcd, field, line.substr(0, line.find_first_of("\r\n")));
    }
}

}  // namespace orv
