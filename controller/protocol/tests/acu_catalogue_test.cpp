// The catalogue's rows against a list written out by hand from the ACU protocol's code table,
// request catalogue, response table and timer rules, column by column as they state them; and
// the dispatcher's handler table, kept apart, against the catalogue.
#include "controller/protocol/acu_catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "controller/model/controller_data.h"
#include "controller/protocol/response_dispatcher.h"

namespace orv {
namespace {

// Every code number a frame can carry.
constexpr int kLastFrameCode = 255;

// The named codes; every other code has no name.
const std::map<int, std::string> kNames = {
    {1, "CONNECT"},
    {2, "ANTENNA_INFO"},
    {3, "REGION_INFO"},
    {4, "SATELLITE_INFO"},
    {6, "DATA_LOAD_BEGIN"},
    {7, "DATA_LOAD_REGION"},
    {8, "DATA_LOAD_SATELLITE"},
    {9, "DATA_LOAD_END"},
    {10, "DATA_UPDATE_BEGIN"},
    {11, "DATA_UPDATE_REGION"},
    {12, "DATA_UPDATE_SATELLITE"},
    {13, "DATA_UPDATE_END"},
    {14, "STATUS"},
    {15, "ANTENNA_RESTART"},
    {16, "SETUP_MODE"},
    {17, "TARGET_CHANGE"},
    {18, "EDIT_SATELLITE"},
    {19, "SET_LOCAL_FREQUENCY"},
    {20, "SET_DISEQC"},
    {21, "DIAGNOSIS_START"},
    {22, "DIAGNOSIS_ITEM"},
    {23, "DIAGNOSIS_RESULT"},
    {24, "DIAGNOSIS_STOP"},
    {25, "MOVE_TO_POSITION"},
    {26, "MOVE_AZ"},
    {27, "MOVE_EL"},
    {28, "MOVE_SKEW"},
    {29, "SET_ANTENNA_PARAMETERS"},
    {30, "FACTORY_SETTING"},
    {31, "FACTORY_PROGRESS"},
    {32, "FACTORY_DONE"},
    {33, "LCD_WRITE_1"},
    {34, "LCD_WRITE_2"},
    {35, "LCD_WRITE_3"},
    {36, "LCD_WRITE_4"},
    {37, "LCD_WRITE_5"},
    {38, "LCD_READ_1"},
    {39, "LCD_READ_2"},
    {40, "LCD_READ_3"},
    {41, "LCD_READ_4"},
    {42, "LCD_READ_5"},
};

using Codes = std::set<int>;

Codes Range(int first, int last) {
    Codes codes;
    for (int code = first; code <= last; ++code) {
        codes.insert(code);
    }
    return codes;
}

Codes Join(std::initializer_list<Codes> parts) {
    Codes codes;
    for (const Codes& part : parts) {
        codes.insert(part.begin(), part.end());
    }
    return codes;
}

// Each column: the codes of each value; codes in none of them have the column's default.
template <typename Value>
struct Column {
    Value otherwise;
    std::vector<std::pair<Value, Codes>> groups;

    Value For(int code) const {
        for (const auto& [value, codes] : groups) {
            if (codes.count(code) != 0) {
                return value;
            }
        }
        return otherwise;
    }
};

const Column<RequestLayout> kRequestLayouts = {
    RequestLayout::NotSent,
    {
        {RequestLayout::CodeOnly,
         Join({Range(1, 3), {9, 13}, Range(14, 16), {21, 24, 30}, Range(38, 42)})},
        {RequestLayout::DownloadIndex, {4}},
        {RequestLayout::RegionBlock, {7, 11}},
        {RequestLayout::LibrarySatellite, {8, 12}},
        {RequestLayout::UpdateHeader, {10}},
        {RequestLayout::TargetIndex, {17}},
        {RequestLayout::EditSatellite, {18}},
        {RequestLayout::LocalFrequency, {19}},
        {RequestLayout::DiseqcMode, {20}},
        {RequestLayout::MoveTargets, Range(25, 28)},
        {RequestLayout::Parameters, {29}},
        {RequestLayout::LcdText, Range(33, 37)},
    },
};

const Column<AnswerRule> kAnswerRules = {
    AnswerRule::Unknown,
    {
        // The unit's own reports and the poll's answer.
        {AnswerRule::Report, {6, 14, 22, 23, 31, 32}},
        {AnswerRule::AskedForIndex, {4}},
        {AnswerRule::Asked,
         Join({Range(1, 3), Range(7, 13), Range(15, 21), Range(24, 30), Range(33, 42)})},
    },
};

// Every known code's answer stops the timer with its id, but the poll's answer and the
// unit's reports that come without a request of their own.
const Column<AnswerTimer> kAnswerTimers = {
    AnswerTimer::Keep,
    {{AnswerTimer::Stop,
      Join({Range(1, 4), Range(6, 13), Range(15, 21), Range(24, 30), Range(33, 42)})}},
};

const Column<ExpiryPolicy> kExpiryPolicies = {
    ExpiryPolicy::None,
    {
        {ExpiryPolicy::RetryConnect, {1}},
        // Re-sent in the start-up handshake, a bounded wait otherwise.
        {ExpiryPolicy::HandshakeResend, Range(2, 4)},
        {ExpiryPolicy::EndUpload, Range(7, 13)},
        {ExpiryPolicy::Resend, Join({Range(14, 21), Range(24, 30), Range(33, 42)})},
        // The wait for a running factory setting's next report.
        {ExpiryPolicy::EndFactory, {31}},
    },
};

const Column<Exchange> kExchanges = {
    Exchange::None,
    {
        {Exchange::Handshake, Range(1, 4)},
        {Exchange::UnitUpload, Range(6, 9)},
        {Exchange::OperatorUpload, Range(10, 13)},
        {Exchange::Diagnosis, {21, 24}},
        {Exchange::FactorySetting, Range(30, 32)},
        {Exchange::LcdWrite, Range(33, 37)},
        {Exchange::LcdRead, Range(38, 42)},
    },
};

TEST(AcuCatalogue, EveryRowAsListed) {
    for (int code = 0; code <= kLastFrameCode; ++code) {
        SCOPED_TRACE(code);
        const AcuCodeInfo& info = AcuCatalogue(static_cast<uint8_t>(code));
        const auto named = kNames.find(code);
        const std::string name = named != kNames.end() ? named->second : "";
        EXPECT_EQ(info.name, name);
        EXPECT_EQ(AcuCodeName(static_cast<uint8_t>(code)), name);
        EXPECT_EQ(info.request, kRequestLayouts.For(code));
        EXPECT_EQ(info.answer, kAnswerRules.For(code));
        EXPECT_EQ(info.timer_on_answer, kAnswerTimers.For(code));
        EXPECT_EQ(info.expiry, kExpiryPolicies.For(code));
        EXPECT_EQ(info.exchange, kExchanges.For(code));
    }
}

TEST(AcuCatalogue, CodesWithoutANameAreUnknownEverywhere) {
    for (int code : {0, 5, 43, 100, 255}) {
        SCOPED_TRACE(code);
        const AcuCodeInfo& info = AcuCatalogue(static_cast<uint8_t>(code));
        EXPECT_STREQ(info.name, "");
        EXPECT_EQ(info.request, RequestLayout::NotSent);
        EXPECT_EQ(info.answer, AnswerRule::Unknown);
        EXPECT_EQ(info.timer_on_answer, AnswerTimer::Keep);
        EXPECT_EQ(info.expiry, ExpiryPolicy::None);
        EXPECT_EQ(info.exchange, Exchange::None);
        EXPECT_EQ(HandlerFor(static_cast<uint8_t>(code)), nullptr);
    }
}

// Agreement between the columns, and with the dispatcher's handlers.
TEST(AcuCatalogue, ColumnsAgree) {
    for (int code = 1; code <= kLastAcuCode; ++code) {
        SCOPED_TRACE(code);
        const AcuCodeInfo& info = AcuCatalogue(static_cast<uint8_t>(code));
        const bool named = info.name[0] != '\0';
        EXPECT_EQ(named, info.answer != AnswerRule::Unknown);
        // A request that goes out has a timer that either re-sends it or bounds its wait.
        if (info.request != RequestLayout::NotSent) {
            EXPECT_NE(info.expiry, ExpiryPolicy::None);
        }
        // An answer that must be asked for answers a request the controller sends.
        if (info.answer == AnswerRule::Asked || info.answer == AnswerRule::AskedForIndex) {
            EXPECT_NE(info.request, RequestLayout::NotSent);
        }
        // The unit's reports and the poll's answer always do something.
        if (info.answer == AnswerRule::Report) {
            EXPECT_NE(HandlerFor(static_cast<uint8_t>(code)), nullptr);
        }
        // An answer that does nothing but stop its timer must stop it.
        if (named && HandlerFor(static_cast<uint8_t>(code)) == nullptr) {
            EXPECT_EQ(info.timer_on_answer, AnswerTimer::Stop);
        }
    }
}

}  // namespace
}  // namespace orv
