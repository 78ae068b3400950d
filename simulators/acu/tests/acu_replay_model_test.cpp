/*
 * Checks the replay model through its Take call, with requests given as raw bytes. One test builds
 * a log from chosen answers and compares, byte for byte, what the model then says of the unit; the
 * other checks how much input one call consumes and how it names the frame. The factory answers
 * are the expected result wherever the log shows nothing usable, so a change of the factory data
 * must be made here too.
 */
#include "simulators/acu/acu_replay_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "controller/protocol/acu_frame.h"
#include "serial/traffic_log_reader.h"

namespace orv::acusim {
namespace {

using Bytes = std::vector<uint8_t>;

// Tokens are split at white space, so a literal continued on the next line must end in a space.
// Without it "30" and "36" would join to "3036", and the cast would keep only 0x36, one byte
// short.
Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    std::istringstream in(hex);
    std::string byte;
    while (in >> byte) {
        bytes.push_back(static_cast<uint8_t>(std::strtoul(byte.c_str(), nullptr, 16)));
    }
    return bytes;
}

// A payload in hex as a frame, framed by the controller's encoder.
Bytes Framed(const std::string& payloadHex) {
    return EncodeFrame(FromHex(payloadHex));
}

// Answers the emulated ACU gave with its factory data, as the controller recorded them
// (tests/e2e/replay/target_change.log).
const Bytes kFactoryAntennaInfo = FromHex(
    "02 32 02 01 02 00 54 56 52 4F 2D 36 30 20 53 45 41 20 54 52 41 43 4B 45 52 20 41 53 32 34 30 "
    "36 30 30 30 31 32 33 00 69 00 DB 00 78 09 6A 04 B5 05 3C 00 00 09 03");
// Given as a whole frame, not through Framed, so the length and sum bytes are compared with
// recorded ones: 41 is 65 payload bytes, which makes a frame of 69.
const Bytes kFactoryRegionInfo = FromHex(
    "02 41 03 00 00 03 57 45 53 54 20 45 55 52 4F 50 45 20 05 00 01 02 03 04 05 01 00 00 26 16 29 "
    "68 00 00 96 01 2C 01 F4 00 C8 01 5E 02 26 00 FA 01 90 02 58 2D 00 00 2D 00 00 00 1E 00 3C 03 "
    "64 45 13 93 4E BC 03");
const Bytes kFactorySatellite0 = FromHex(
    "02 2B 04 00 01 41 53 54 52 41 20 31 20 20 20 00 C0 45 2C 62 55 F0 00 01 31 3B 55 F0 00 01 2C "
    "62 55 F0 00 01 31 3B 55 F0 00 01 00 00 00 6D 03");
const Bytes kFactorySatellite1 = FromHex(
    "02 2B 04 01 02 48 4F 54 42 49 52 44 20 20 20 00 82 45 2B 1A 6B 6C 01 3E 31 35 6B 6C 01 3E 2B "
    "1A 6B 6C 01 3E 31 35 6B 6C 01 3E 00 00 00 13 03");

// Another site's unit: model "TVRO-85 SEA TRACKER", serial AS2406000999; region 2 of continent 1
// (of 4) "NORTH SEA" tracking its second satellite, library number 11 first; working index 0 is
// "SEA SAT 1" at 1.0 W.
const Bytes kSiteAntennaInfo = Framed(
    "02 01 02 00 54 56 52 4F 2D 38 35 20 53 45 41 20 54 52 41 43 4B 45 52 20 41 53 32 34 30 36 30 "
    "30 30 39 39 39 00 69 00 DB 00 78 09 6A 04 B5 05 3C 00 00");
const Bytes kSiteRegionInfo = Framed(
    "03 01 02 04 4E 4F 52 54 48 20 53 45 41 20 20 20 05 01 0B 02 03 04 05 01 00 00 26 16 29 68 00 "
    "00 96 01 2C 01 F4 00 C8 01 5E 02 26 00 FA 01 90 02 58 2D 00 00 2D 00 00 00 1E 00 3C 03 64 45 "
    "13 93 4E");
// After code 04 come working index 00 and library number 0B, the 11 that kSiteRegionInfo lists
// first. The position is 00 0A, 10 tenths of a degree, then 57 for 'W'.
const Bytes kSiteSatellite0 = Framed(
    "04 00 0B 53 45 41 20 53 41 54 20 31 20 00 0A 57 2C 62 55 F0 00 01 31 3B 55 F0 00 01 2C 62 55 "
    "F0 00 01 31 3B 55 F0 00 01 00 00 00");

// Requests as whole frames: 02, length, payload, sum, 03. The sum takes in the length, so
// kSatellite1 carries 2 + 4 + 1 = 7.
const Bytes kConnect = FromHex("02 01 01 02 03");
const Bytes kAntennaInfo = FromHex("02 01 02 03 03");
const Bytes kRegionInfo = FromHex("02 01 03 04 03");
const Bytes kSatellite0 = FromHex("02 02 04 00 06 03");
const Bytes kSatellite1 = FromHex("02 02 04 01 07 03");
const Bytes kStatus = FromHex("02 01 0E 0F 03");

std::string Hex(const Bytes& bytes) {
    return HexText(bytes.data(), bytes.size());
}

// A log of `answers`, each read after a request of its own (the bytes do not matter here).
TrafficLog LogOf(const std::vector<Bytes>& answers) {
    std::string text = "# orvanel 2.19 port /dev/ttyUSB0 started 2026-12-15T21:00:00+0000\n";
    int second = 0;
    for (const Bytes& answer : answers) {
        // Counts from 1, so the second answer is read at 2.100000, a tenth of a second after its
        // request.
        ++second;
        text += std::to_string(second) + ".000000 > " + Hex(kStatus) + "\n";
        text += std::to_string(second) + ".100000 < " + Hex(answer) + "\n";
    }
    return ParseTrafficLog(text);
}

Bytes Answer(ReplayModel& model, const Bytes& request) {
    const std::optional<ReplayModel::Answer> answer =
        model.Take(request.data(), request.size(), 1'000'000);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a missing answer is
    // reported here and the caller goes on with empty bytes.
    EXPECT_TRUE(answer);
    return answer ? answer->bytes : Bytes{};
}

TEST(AcuReplayModel, TellsTheUnitAsTheRecordShowsItAndItsOwnDataWhereTheRecordShowsNone) {
    struct Case {
        const char* name;
        std::vector<Bytes> recorded;
        Bytes antennaInfo, regionInfo, satellite0, satellite1;
    };
    // A status answer holds a position and receiver values too, but the unit is not taken from it,
    // so a log of polls leaves the factory data.
    const Bytes status = Framed(
        "0E 00 04 03 12 01 03 64 45 13 93 4E 05 3C 00 00 2B 40 FF 2B 0C 61 "
        "2B 03 63");
    // The frame itself is good, but its payload ends after 9 bytes, inside the 12-byte region
    // name, so the reader returns nothing.
    const Bytes shortRegion = Framed("03 01 02 04 4E 4F 52 54 48");
    // The answer of the region cut by a frame of another: it fails its checks.
    Bytes brokenRegion(kSiteRegionInfo.begin(), kSiteRegionInfo.begin() + 20);
    brokenRegion.insert(brokenRegion.end(), kConnect.begin(), kConnect.end());
    // In the first case the factory answers follow the site's and must not replace them. Its
    // region lists number 2 at working index 1, which the log never describes, so the factory
    // record of number 2 is expected. In the third case only index 0 of the factory region
    // changes, from number 1 to 0B.
    const std::vector<Case> cases = {
        {"a whole handshake recorded, each answer once more after it",
         {kSiteAntennaInfo, kSiteRegionInfo, kSiteSatellite0, kFactoryAntennaInfo,
          kFactoryRegionInfo, kFactorySatellite0},
         kSiteAntennaInfo,
         kSiteRegionInfo,
         kSiteSatellite0,
         kFactorySatellite1},
        {"polls only",
         {status, status},
         kFactoryAntennaInfo,
         kFactoryRegionInfo,
         kFactorySatellite0,
         kFactorySatellite1},
        {"a satellite without its region",
         {kSiteSatellite0},
         kFactoryAntennaInfo,
         Framed("03 00 00 03 57 45 53 54 20 45 55 52 4F 50 45 20 05 00 0B 02 03 04 05 01 00 00 26 "
                "16 29 68 00 00 96 01 2C 01 F4 00 C8 01 5E 02 26 00 FA 01 90 02 58 2D 00 00 2D 00 "
                "00 00 1E 00 3C 03 64 45 13 93 4E"),
         kSiteSatellite0,
         kFactorySatellite1},
        {"answers too short or broken",
         {shortRegion, brokenRegion, Framed("02 01 02")},
         kFactoryAntennaInfo,
         kFactoryRegionInfo,
         kFactorySatellite0,
         kFactorySatellite1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case. No CONNECT comes before the questions, so each must be
        // answered without one.
        AcuReplayModel model(LogOf(c.recorded));
        // Compared as hex text, so that a failure prints readable bytes.
        EXPECT_EQ(Hex(Answer(model, kAntennaInfo)), Hex(c.antennaInfo));
        EXPECT_EQ(Hex(Answer(model, kRegionInfo)), Hex(c.regionInfo));
        EXPECT_EQ(Hex(Answer(model, kSatellite0)), Hex(c.satellite0));
        EXPECT_EQ(Hex(Answer(model, kSatellite1)), Hex(c.satellite1));
    }
}

TEST(AcuReplayModel, TakesOneRequestAtATime) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::optional<size_t> length;  // nothing: no whole request yet
        std::string frame;
        bool answered;
    };
    // Ten bytes in all, of which one Take may consume only the first five.
    Bytes two = kConnect;
    two.insert(two.end(), kStatus.begin(), kStatus.end());
    // The length counts everything used up: two bytes of noise and a five-byte request make 7. A
    // wrong sum (10 where 0F is due) uses up its own five bytes and leaves the CONNECT behind it
    // for the next call. Framed reads hex, so "63" is code 99.
    const std::vector<Case> cases = {
        {"a request", kConnect, 5, "CONNECT", true},
        {"a request and the next", two, 5, "CONNECT", true},
        {"noise before it", FromHex("55 AA 02 01 0E 0F 03"), 7, "STATUS", true},
        {"half a request", FromHex("02 02 04"), std::nullopt, "", false},
        {"a wrong sum", FromHex("02 01 0E 10 03 02 01 01 02 03"), 5, "bad sum", false},
        {"a code the unit does not take", Framed("05"), 5, "unknown code 5", false},
        {"a code without a name", Framed("63"), 5, "unknown code 99", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty log, so an answer can come only from the model's own data.
        AcuReplayModel model(LogOf({}));
        const std::optional<ReplayModel::Answer> answer =
            model.Take(c.bytes.data(), c.bytes.size(), 0);
        // Ends the test on a mismatch, so inside the branch below c.length is known to hold a
        // value.
        ASSERT_EQ(answer.has_value(), c.length.has_value());
        if (answer) {
            EXPECT_EQ(answer->length, *c.length);
            EXPECT_EQ(answer->frame, c.frame);
            // Empty bytes mean that input was used up without an answer, unlike no result at all,
            // which means that more bytes are needed.
            EXPECT_EQ(!answer->bytes.empty(), c.answered);
        }
    }
}

}  // namespace
}  // namespace orv::acusim
