/*
 * Describes each protocol code in one constant table: how its request is laid out, when its answer
 * is accepted, what the answer does to the timer, what happens when the wait expires and which
 * exchange it belongs to. The row's position is the code, as the rows carry no number of their
 * own, so a row inserted or removed in the middle would shift the meaning of every later code.
 * Callers reach the table through AcuCatalogue, and AcuCodeName goes the same way, so both treat
 * an unknown code alike. Nothing here changes at run time.
 */
#include "controller/protocol/acu_catalogue.h"

#include <array>

#include "controller/model/controller_data.h"

namespace orv {

namespace {

using L = RequestLayout;
using A = AnswerRule;
using T = AnswerTimer;
using X = ExpiryPolicy;
using E = Exchange;

// Indexed by code, 0..42.
constexpr std::array<AcuCodeInfo, kLastAcuCode + 1> kCatalogue = {{
    {"", L::NotSent, A::Unknown, T::Keep, X::None, E::None},  // 0
    {"CONNECT", L::CodeOnly, A::Asked, T::Stop, X::RetryConnect, E::Handshake},
    {"ANTENNA_INFO", L::CodeOnly, A::Asked, T::Stop, X::HandshakeResend, E::Handshake},
    {"REGION_INFO", L::CodeOnly, A::Asked, T::Stop, X::HandshakeResend, E::Handshake},
    {"SATELLITE_INFO", L::DownloadIndex, A::AskedForIndex, T::Stop, X::HandshakeResend,
     E::Handshake},
    {"", L::NotSent, A::Unknown, T::Keep, X::None, E::None},  // 5
    // The unit starts its upload by itself.
    {"DATA_LOAD_BEGIN", L::NotSent, A::Report, T::Stop, X::None, E::UnitUpload},
    {"DATA_LOAD_REGION", L::RegionBlock, A::Asked, T::Stop, X::EndUpload, E::UnitUpload},
    {"DATA_LOAD_SATELLITE", L::LibrarySatellite, A::Asked, T::Stop, X::EndUpload, E::UnitUpload},
    {"DATA_LOAD_END", L::CodeOnly, A::Asked, T::Stop, X::EndUpload, E::UnitUpload},
    {"DATA_UPDATE_BEGIN", L::UpdateHeader, A::Asked, T::Stop, X::EndUpload, E::OperatorUpload},
    {"DATA_UPDATE_REGION", L::RegionBlock, A::Asked, T::Stop, X::EndUpload, E::OperatorUpload},
    {"DATA_UPDATE_SATELLITE", L::LibrarySatellite, A::Asked, T::Stop, X::EndUpload,
     E::OperatorUpload},
    {"DATA_UPDATE_END", L::CodeOnly, A::Asked, T::Stop, X::EndUpload, E::OperatorUpload},
    // The poll's answer leaves the poll timer running.
    {"STATUS", L::CodeOnly, A::Report, T::Keep, X::Resend, E::None},
    {"ANTENNA_RESTART", L::CodeOnly, A::Asked, T::Stop, X::Resend, E::None},
    {"SETUP_MODE", L::CodeOnly, A::Asked, T::Stop, X::Resend, E::None},
    {"TARGET_CHANGE", L::TargetIndex, A::Asked, T::Stop, X::Resend, E::None},
    {"EDIT_SATELLITE", L::EditSatellite, A::Asked, T::Stop, X::Resend, E::None},
    {"SET_LOCAL_FREQUENCY", L::LocalFrequency, A::Asked, T::Stop, X::Resend, E::None},
    {"SET_DISEQC", L::DiseqcMode, A::Asked, T::Stop, X::Resend, E::None},
    {"DIAGNOSIS_START", L::CodeOnly, A::Asked, T::Stop, X::Resend, E::Diagnosis},
    // The unit's diagnosis reports act whenever they come.
    {"DIAGNOSIS_ITEM", L::NotSent, A::Report, T::Keep, X::None, E::None},
    {"DIAGNOSIS_RESULT", L::NotSent, A::Report, T::Keep, X::None, E::None},
    {"DIAGNOSIS_STOP", L::CodeOnly, A::Asked, T::Stop, X::Resend, E::Diagnosis},
    {"MOVE_TO_POSITION", L::MoveTargets, A::Asked, T::Stop, X::Resend, E::None},
    {"MOVE_AZ", L::MoveTargets, A::Asked, T::Stop, X::Resend, E::None},
    {"MOVE_EL", L::MoveTargets, A::Asked, T::Stop, X::Resend, E::None},
    {"MOVE_SKEW", L::MoveTargets, A::Asked, T::Stop, X::Resend, E::None},
    {"SET_ANTENNA_PARAMETERS", L::Parameters, A::Asked, T::Stop, X::Resend, E::None},
    {"FACTORY_SETTING", L::CodeOnly, A::Asked, T::Stop, X::Resend, E::FactorySetting},
    // The unit's factory reports; timer 31 bounds the wait for the next one.
    {"FACTORY_PROGRESS", L::NotSent, A::Report, T::Keep, X::EndFactory, E::FactorySetting},
    {"FACTORY_DONE", L::NotSent, A::Report, T::Keep, X::None, E::FactorySetting},
    {"LCD_WRITE_1", L::LcdText, A::Asked, T::Stop, X::Resend, E::LcdWrite},
    {"LCD_WRITE_2", L::LcdText, A::Asked, T::Stop, X::Resend, E::LcdWrite},
    {"LCD_WRITE_3", L::LcdText, A::Asked, T::Stop, X::Resend, E::LcdWrite},
    {"LCD_WRITE_4", L::LcdText, A::Asked, T::Stop, X::Resend, E::LcdWrite},
    {"LCD_WRITE_5", L::LcdText, A::Asked, T::Stop, X::Resend, E::LcdWrite},
    {"LCD_READ_1", L::CodeOnly, A::Asked, T::Stop, X::Resend, E::LcdRead},
    {"LCD_READ_2", L::CodeOnly, A::Asked, T::Stop, X::Resend, E::LcdRead},
    {"LCD_READ_3", L::CodeOnly, A::Asked, T::Stop, X::Resend, E::LcdRead},
    {"LCD_READ_4", L::CodeOnly, A::Asked, T::Stop, X::Resend, E::LcdRead},
    {"LCD_READ_5", L::CodeOnly, A::Asked, T::Stop, X::Resend, E::LcdRead},
}};

}  // namespace

// The lookup works for every byte value, so a code taken straight from received data needs no
// check beforehand. The reference points into the constant table and stays valid for the whole
// run. To tell a code in use from a gap, look at the entry's fields: codes 0 and 5 are inside the
// range but are neither sent nor known as answers.
const AcuCodeInfo& AcuCatalogue(uint8_t code) {
    // The comparison has to come before the indexing, because the array's operator[] does not
    // check its bounds. Code 42 finds the last row, LCD_READ_5, while 43 or 255 falls back to row
    // 0, which has an empty name.
    return kCatalogue[code <= kLastAcuCode ? code : 0];
}

// Gives an empty string, not null, for the gaps and for codes past the end, so the result can be
// printed as it is. The text belongs to the table and must not be freed.
const char* AcuCodeName(uint8_t code) {
    return AcuCatalogue(code).name;
}

}  // namespace orv
