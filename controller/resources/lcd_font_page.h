// Layout of the LCD display font page (dialog 152): one edit per LCD text.
#pragma once

#include "platform/dialog_template.h"

namespace orv {

extern const DialogTemplate kLcdFontTemplate;

namespace lcd_font {
constexpr int kTemplateId = 152;
constexpr int kTextLength = 20;  // every LCD text but the serial number
constexpr int kSerialNumberLength = 12;

constexpr int kCompany = 1015;
constexpr int kDish37SingleInitialize = 1016;
constexpr int kDish37SingleVersion = 1017;
constexpr int kDish37MultiInitialize = 1029;
constexpr int kDish37MultiVersion = 1030;
constexpr int kDish45SingleInitialize = 1035;
constexpr int kDish45SingleVersion = 1036;
constexpr int kDish45MultiInitialize = 1037;
constexpr int kDish45MultiVersion = 1038;
constexpr int kDish60SingleInitialize = 1039;
constexpr int kDish60SingleVersion = 1040;
constexpr int kDish60MultiInitialize = 1041;
constexpr int kDish60MultiVersion = 1042;
constexpr int kSerialNumber = 1071;

constexpr int kFontLoad = 1178;
constexpr int kViewAndWrite = 1111;
constexpr int kRead = 1110;
constexpr int kBack = 1002;
}  // namespace lcd_font

}  // namespace orv
