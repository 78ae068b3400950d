// Layout of the LCD view window "ACU LCD Display" (dialog 151): every LCD text as a row of
// twenty character cells, the way the ACU's display lays it out.
#pragma once

#include "platform/dialog_template.h"

namespace orv {

extern const DialogTemplate kLcdViewTemplate;

namespace lcd_view {
constexpr int kTemplateId = 151;
constexpr int kCellsPerRow = 20;

// First cell of each row; cell k of a row has the id first + k.
constexpr int kCompanyFirstCell = 1112;
constexpr int kDish37SingleInitializeFirstCell = 1133;
constexpr int kDish37SingleVersionFirstCell = 1196;
constexpr int kDish37MultiInitializeFirstCell = 1216;
constexpr int kDish37MultiVersionFirstCell = 1236;
constexpr int kDish45SingleInitializeFirstCell = 1256;
constexpr int kDish45SingleVersionFirstCell = 1277;
constexpr int kDish45MultiInitializeFirstCell = 1297;
constexpr int kDish45MultiVersionFirstCell = 1317;
constexpr int kDish60SingleInitializeFirstCell = 1337;
constexpr int kDish60SingleVersionFirstCell = 1358;
constexpr int kDish60MultiInitializeFirstCell = 1378;
constexpr int kDish60MultiVersionFirstCell = 1398;

// The serial number screen: "SN:", twelve serial bytes, a blank, "EXIT".
constexpr int kSerialScreenFirstCell = 1153;
constexpr int kSerialNumberFirstCell = 1156;
constexpr int kSerialNumberCells = 12;
constexpr int kSerialBlankCell = 1168;

// Labels and group boxes.
constexpr int kCompanyLabel = 1132;
constexpr int kDish37Group = 1177;
constexpr int kDish45Group = 1426;
constexpr int kDish60Group = 1429;
constexpr int kDish37InitializeLabel = 1173;
constexpr int kDish37VersionLabel = 1418;
constexpr int kDish45InitializeLabel = 1424;
constexpr int kDish45VersionLabel = 1425;
constexpr int kDish60InitializeLabel = 1427;
constexpr int kDish60VersionLabel = 1428;
constexpr int kSerialNumberLabel = 1174;

constexpr int kWrite = 1176;
constexpr int kClose = 1178;
}  // namespace lcd_view

}  // namespace orv
