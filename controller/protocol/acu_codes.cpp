/*
 * Turns an ACU code into its log name by indexing a constant table that has one entry for each
 * value from 0 to 42.
 */
#include "controller/protocol/acu_codes.h"

namespace orv {

const char* AcuCodeName(uint8_t code) {
    // Position is the code, so the gaps at 0 and 5 need their empty entries; dropping the second
    // would name code 6 DATA_LOAD_REGION.
    static const char* const kNames[kLastAcuCode + 1] = {
        "",
        "CONNECT",
        "ANTENNA_INFO",
        "REGION_INFO",
        "SATELLITE_INFO",
        "",
        "DATA_LOAD_BEGIN",
        "DATA_LOAD_REGION",
        "DATA_LOAD_SATELLITE",
        "DATA_LOAD_END",
        "DATA_UPDATE_BEGIN",
        "DATA_UPDATE_REGION",
        "DATA_UPDATE_SATELLITE",
        "DATA_UPDATE_END",
        "STATUS",
        "ANTENNA_RESTART",
        "SETUP_MODE",
        "TARGET_CHANGE",
        "EDIT_SATELLITE",
        "SET_LOCAL_FREQUENCY",
        "SET_DISEQC",
        "DIAGNOSIS_START",
        "DIAGNOSIS_ITEM",
        "DIAGNOSIS_RESULT",
        "DIAGNOSIS_STOP",
        "MOVE_TO_POSITION",
        "MOVE_AZ",
        "MOVE_EL",
        "MOVE_SKEW",
        "SET_ANTENNA_PARAMETERS",
        "FACTORY_SETTING",
        "FACTORY_PROGRESS",
        "FACTORY_DONE",
        "LCD_WRITE_1",
        "LCD_WRITE_2",
        "LCD_WRITE_3",
        "LCD_WRITE_4",
        "LCD_WRITE_5",
        "LCD_READ_1",
        "LCD_READ_2",
        "LCD_READ_3",
        "LCD_READ_4",
        "LCD_READ_5",
    };
    // The bounds check comes before the read: 43 would index past the last entry.
    return code <= kLastAcuCode ? kNames[code] : "";
}

}  // namespace orv
