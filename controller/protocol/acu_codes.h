// The ACU request and response codes. An answer carries the code of the request it answers.
#pragma once

#include <cstdint>

namespace orv {

enum AcuCode : uint8_t {
    CONNECT = 1,
    ANTENNA_INFO = 2,
    REGION_INFO = 3,
    SATELLITE_INFO = 4,
    DATA_LOAD_BEGIN = 6,
    DATA_LOAD_REGION = 7,
    DATA_LOAD_SATELLITE = 8,
    DATA_LOAD_END = 9,
    DATA_UPDATE_BEGIN = 10,
    DATA_UPDATE_REGION = 11,
    DATA_UPDATE_SATELLITE = 12,
    DATA_UPDATE_END = 13,
    STATUS = 14,
    ANTENNA_RESTART = 15,
    SETUP_MODE = 16,
    TARGET_CHANGE = 17,
    EDIT_SATELLITE = 18,
    SET_LOCAL_FREQUENCY = 19,
    SET_DISEQC = 20,
    DIAGNOSIS_START = 21,
    DIAGNOSIS_ITEM = 22,
    DIAGNOSIS_RESULT = 23,
    DIAGNOSIS_STOP = 24,
    MOVE_TO_POSITION = 25,
    MOVE_AZ = 26,
    MOVE_EL = 27,
    MOVE_SKEW = 28,
    SET_ANTENNA_PARAMETERS = 29,
    FACTORY_SETTING = 30,
    FACTORY_PROGRESS = 31,
    FACTORY_DONE = 32,
    LCD_WRITE_1 = 33,
    LCD_WRITE_2 = 34,
    LCD_WRITE_3 = 35,
    LCD_WRITE_4 = 36,
    LCD_WRITE_5 = 37,
    LCD_READ_1 = 38,
    LCD_READ_2 = 39,
    LCD_READ_3 = 40,
    LCD_READ_4 = 41,
    LCD_READ_5 = 42,
};

constexpr uint8_t kLastAcuCode = 42;

// The code's name as written in logs ("CONNECT"), or "" for codes without one.
const char* AcuCodeName(uint8_t code);

}  // namespace orv
