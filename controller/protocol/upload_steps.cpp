/*
 * Moves a default-data upload forward one request at a time: an answer advances the position kept
 * in the transfer state, and the next request code is sent under a step timer. The walk goes
 * through regions as the file mode directs, then satellites, then the end code. The position must
 * be set before the first region answer is handled, since AfterRegionSent counts on from it. Both
 * uploads can share the steps because the caller passes in the request codes.
 */
#include "controller/protocol/upload_steps.h"

#include <algorithm>

#include "controller/model/controller_data.h"
#include "controller/protocol/guarded_send.h"

namespace orv {

namespace {

constexpr uint8_t kAllContinentsMode = 12;

// The six modes 6 to 11 stand for continents 0 to 5, so mode 8 walks continent 2.
bool IsOneContinentMode(uint8_t fileMode) {
    return fileMode >= 6 && fileMode <= 11;
}

// Regions of the continent the walk is in; never beyond the region table.
uint32_t RegionCount(const ControllerData& data, uint32_t continent) {
    // The continent can come straight from the file mode, so it is checked before it indexes the
    // table. A result of 0 makes a walk treat the continent as finished after the region just
    // sent.
    if (continent >= kContinentCount) {
        return 0;
    }
    return std::min<uint32_t>(data.default_data.regions_per_continent[continent],
                              kRegionsPerContinent);
}

// Satellite 0 is requested without looking at the satellite count; the count is first compared
// after its answer, so an empty library still sends one satellite request.
void SendFirstSatellite(const UploadCodes& codes, ControllerData& data,
                        ControllerActions& actions) {
    data.transfer.upload_satellite = 0;
    SendGuarded(actions, codes.satellite, kUploadStepPeriodMs);
}

}  // namespace

std::string ProgressPercentText(uint32_t count, uint32_t total) {
    if (total == 0) {
        return "0";
    }
    // 64-bit so that count × 100 cannot wrap. A walk may send more steps than the total (the
    // empty continents' region 0): the text stops at 100 as the bar stops when full.
    return std::to_string(std::min<uint64_t>(uint64_t{count} * 100 / total, 100));
}

// A mode outside 6 to 12 is itself the continent index, with the region taken from the data set:
// mode 3 with region 7 starts and stays at continent 3, region 7.
void ChooseLoadStart(ControllerData& data) {
    const DefaultDataSet& set = data.default_data;
    TransferState& t = data.transfer;
    if (IsOneContinentMode(set.file_mode)) {
        t.upload_continent = set.file_mode - 6;
        t.upload_region = 0;
    } else if (set.file_mode == kAllContinentsMode) {
        t.upload_continent = 0;
        t.upload_region = 0;
    } else {
        t.upload_continent = set.file_mode;
        t.upload_region = set.region_or_count;
    }
}

void UploadProgressStep(ControllerData& data, ControllerActions& actions) {
    TransferState& t = data.transfer;
    ++t.progress_count;
    actions.SetProgressPosition(ProgressWindow::Update, static_cast<int>(t.progress_count));
    actions.SetProgressText(ProgressWindow::Update,
                            ProgressPercentText(t.progress_count, t.progress_total));
}

void AfterRegionSent(const UploadCodes& codes, ControllerData& data, ControllerActions& actions) {
    TransferState& t = data.transfer;
    const uint8_t mode = data.default_data.file_mode;
    if (IsOneContinentMode(mode)) {
        ++t.upload_region;
        // The index is raised before the comparison: with 3 regions, the answers for 0 and 1
        // request 1 and 2, and the answer for 2 moves on to the satellites.
        if (t.upload_region < RegionCount(data, t.upload_continent)) {
            SendGuarded(actions, codes.region, kUploadStepPeriodMs);
        } else {
            SendFirstSatellite(codes, data, actions);
        }
    } else if (mode == kAllContinentsMode) {
        // After the last continent the index rests at kContinentCount. A further region answer
        // then stops here, so it neither moves the position nor restarts the satellites.
        if (t.upload_continent >= kContinentCount) {
            return;
        }
        // The count is compared only after a region was sent, so region 0 of a continent
        // without regions is sent too.
        ++t.upload_region;
        // With counts 2 and 0, the walk sends regions 0 and 1 of the first continent, then region
        // 0 of the second, where 1 >= 0 moves it on at once.
        if (t.upload_region >= RegionCount(data, t.upload_continent)) {
            t.upload_region = 0;
            ++t.upload_continent;
        }
        if (t.upload_continent == kContinentCount) {
            SendFirstSatellite(codes, data, actions);
        } else {
            SendGuarded(actions, codes.region, kUploadStepPeriodMs);
        }
    } else {
        SendFirstSatellite(codes, data, actions);
    }
}

void AfterSatelliteSent(const UploadCodes& codes, ControllerData& data,
                        ControllerActions& actions) {
    TransferState& t = data.transfer;
    ++t.upload_satellite;
    // With a count of 3, satellites 1 and 2 are requested here, and the answer for satellite 2
    // brings the end code.
    if (t.upload_satellite < data.default_data.satellite_count) {
        SendGuarded(actions, codes.satellite, kUploadStepPeriodMs);
    } else {
        SendGuarded(actions, codes.end, kUploadStepPeriodMs);
    }
}

}  // namespace orv
