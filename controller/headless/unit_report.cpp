/*
 * Turns the data received from the unit into a UnitReport, building the text and the JSON side by
 * side from the same ControllerData. The helpers at the top trim fixed-length fields and decode
 * the LNB type and the two-bit diagnosis states, so both forms word a value alike. Nothing here
 * talks to the unit or prints: the data must already hold the answer a report is about, and it is
 * only read. Inner JSON objects are finished as strings first and then handed to the outer one
 * through JsonArray and Value.
 */
#include "controller/headless/unit_report.h"

#include <span>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "base/latin1.h"
#include "controller/headless/json_text.h"
#include "controller/lcd/lcd_data.h"
#include "controller/model/controller_data.h"
#include "controller/resources/antenna_diagnosis_page.h"
#include "controller/resources/main_dialog.h"

namespace orv {

namespace {

// The fourth value two bits can hold, 0, has no constant; ItemResult shows it as NOT TESTED
// through its default.
constexpr uint32_t kItemTesting = 1;
constexpr uint32_t kItemPassed = 2;
constexpr uint32_t kItemFailed = 3;

// A fixed-length field as the windows show it, without its padding blanks.
std::string Trimmed(std::string text) {
    // In "THOR  " the last non-blank is at 3, so erasing starts at 4. For a field of blanks
    // find_last_not_of gives npos, and npos + 1 wraps to 0, which empties the text.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}
std::string FieldText(std::span<const char> field) {
    return Trimmed(FieldToUtf8(field));
}
// For fields kept as bytes, such as the LCD texts; a span of uint8_t does not convert to a span of
// char.
std::string FieldText(std::span<const uint8_t> field) {
    return Trimmed(FieldToUtf8(field));
}

// The span covers the parameter itself and is good only during this call. Unlike FieldText this
// does not trim, so a blank stays a blank.
std::string CharField(char c) {
    return FieldToUtf8(std::span<const char>(&c, 1));
}

// Item 1 has the highest two bits and item 10 the lowest: the shift is 18 for item 1, 6 for item
// 7, 0 for item 10. With 0xEAA29, item 1 gives 3 (failed) and item 10 gives 1 (under test). `item`
// counts from 1 and must not pass 10, or the shift count turns negative.
uint32_t ItemState(const ControllerData& data, int item) {
    return (data.DiagnosisWord >> (20 - 2 * item)) & 3u;
}

const char* ItemResult(uint32_t state) {
    switch (state) {
        case kItemPassed:
            return "PASS";
        case kItemFailed:
            return "FAIL";
        case kItemTesting:
            return "TESTING";
        default:
            return "NOT TESTED";
    }
}

// An index outside the region's list gives an empty name instead of a read beyond
// WorkingSatellites; a target number of 0, less 1, ends here as -1.
std::string TargetName(const ControllerData& data, int index) {
    return index >= 0 && index < kRegionSatellites ? FieldText(data.WorkingSatellites[index].name)
                                                   : "";
}

// The region's LNB as the Administrator page names it, and its local oscillators in MHz.
std::string LnbTypeName(uint8_t lnbType) {
    // A type other than 0 and 1 appears as its number: 2 gives "2".
    return lnbType == 0 ? "Single Band" : lnbType == 1 ? "Universal" : Format("%u", lnbType);
}

// Returned as decimal text because both users want text: LnbText joins the entries, and InfoReport
// passes them to JsonArray as they are, where they stand as unquoted numbers. The type decides
// which of the record's oscillator fields are read.
std::vector<std::string> LocalFrequencies(const RegionRecord& region) {
    if (region.lnb_type == 0) {
        return {std::to_string(region.single_lo)};
    }
    if (region.lnb_type == 1) {
        return {std::to_string(region.universal_low_lo), std::to_string(region.universal_high_lo)};
    }
    // For another type no oscillator field is chosen; the JSON list becomes [] and LnbText leaves
    // out the unit.
    return {};
}

// Type 1 with oscillators 9750 and 10600 gives "Universal, 9750 / 10600 MHz"; type 2 gives just
// "2".
std::string LnbText(const RegionRecord& region) {
    std::string text = LnbTypeName(region.lnb_type);
    const std::vector<std::string> frequencies = LocalFrequencies(region);
    for (size_t i = 0; i < frequencies.size(); ++i) {
        text += (i == 0 ? ", " : " / ") + frequencies[i];
    }
    return frequencies.empty() ? text : text + " MHz";
}

}  // namespace

// Goes byte by byte and never grows the text, so the reserved size is enough. The report functions
// here do not call it; that is left to whoever prints their text.
std::string TerminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // In UTF-8 the C1 controls are 0xC2 followed by 0x80 to 0x9F. 0xC2 0xA0, the no-break
        // space, lies just above that range and stays. The length test comes first, so a 0xC2 that
        // ends the text is not followed by a read past it.
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c1) {
            // Steps over the second byte, so the pair becomes one '?' and no stray continuation
            // byte is copied.
            ++i;
            out += '?';
        } else if ((byte < 0x20 && byte != '\n') || byte == 0x7F) {
            out += '?';
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string AntennaStateName(int antennaState) {
    // The table starts at the first state that lights a lamp, so lower states give a negative row
    // and higher ones a row past its end; both return "".
    const int row = antennaState - main_dlg::kFirstLampState;
    return row >= 0 && row < static_cast<int>(std::size(main_dlg::kStatusLampNames))
               ? main_dlg::kStatusLampNames[row]
               : "";
}

// The selection's continent indexes kContinentNames without a range test, so the selection must be
// valid before this is called.
UnitReport InfoReport(const ControllerData& data) {
    const AntennaInfo& info = data.antenna_info;
    const RegionRecord& region = data.Region(data.selection.continent, data.selection.region);
    const std::string continent = FieldText(kContinentNames[data.selection.continent]);
    const std::string regionName = FieldText(region.name);
    UnitReport report;
    report.text = Format(
        "Model:             %s\n"
        "Serial number:     %s\n"
        "Antenna software:  %.2f\n"
        "ACU software:      %.2f\n"
        "Library:           %.2f\n"
        "Antenna power:     %.2f V\n"
        "ACU power:         %.2f V\n"
        "Receiver voltage:  %.2f V\n"
        "Region:            %s / %s\n"
        "LNB:               %s\n"
        "Satellites:\n",
        FieldText(info.model_name).c_str(), FieldText(info.serial_number).c_str(),
        info.antenna_software_version, info.acu_software_version, info.library_version,
        info.antenna_power, info.acu_power, data.acu_status.receiver_voltage, continent.c_str(),
        regionName.c_str(), LnbText(region).c_str());
    std::vector<std::string> satellites;
    // The count comes from the region record but the loop reads WorkingSatellites, so it is capped
    // at the number of satellites a region can have.
    const int count = std::min<int>(region.satellite_count, kRegionSatellites);
    for (int i = 0; i < count; ++i) {
        const SatelliteRecord& s = data.WorkingSatellites[i];
        const std::string name = FieldText(s.name);
        const std::string hemisphere = CharField(s.hemisphere);
        // The text numbers the satellites by position and stars the selected one, while the JSON
        // gives each record's own number. The JSON's "target" is the position, counted from 1.
        report.text +=
            Format("  %2d %s %-10s %5.1f%s\n", i + 1, i == data.selection.target_index ? "*" : " ",
                   name.c_str(), s.longitude, hemisphere.c_str());
        satellites.push_back(JsonObject()
                                 .Whole("number", s.number)
                                 .Text("name", name)
                                 .Number("longitude", s.longitude, 1)
                                 .Text("hemisphere", hemisphere)
                                 .Json());
    }
    report.json = JsonObject()
                      .Text("model_name", FieldText(info.model_name))
                      .Text("serial_number", FieldText(info.serial_number))
                      .Number("antenna_software_version", info.antenna_software_version, 2)
                      .Number("acu_software_version", info.acu_software_version, 2)
                      .Number("library_version", info.library_version, 2)
                      .Number("antenna_power", info.antenna_power, 2)
                      .Number("acu_power", info.acu_power, 2)
                      .Number("receiver_voltage", data.acu_status.receiver_voltage, 2)
                      .Text("continent", continent)
                      .Text("region", regionName)
                      .Whole("target", data.selection.target_index + 1)
                      .Text("lnb_type", LnbTypeName(region.lnb_type))
                      .Value("local_frequencies", JsonArray(LocalFrequencies(region)))
                      .Value("satellites", JsonArray(satellites))
                      .Json();
    return report;
}

// Angles, signal and GPS link come from the status, but longitude and latitude from the selected
// region's record. Only a gps_link of 1 counts as linked.
UnitReport StatusReport(const ControllerData& data) {
    const AcuStatus& s = data.acu_status;
    const RegionRecord& region = data.Region(data.selection.continent, data.selection.region);
    const std::string stateName = AntennaStateName(s.antenna_state);
    const std::string target = TargetName(data, data.selection.target_index);
    const std::string lonHemisphere = CharField(region.longitude_hemisphere);
    const std::string latHemisphere = CharField(region.latitude_hemisphere);
    UnitReport report;
    // A state that lights no lamp prints as its number, 1 as "state 1"; the JSON keeps the empty
    // name beside the number. The string made by the inner Format lives until the whole statement
    // ends, so its c_str() is still valid when the outer one reads it.
    report.text = Format(
        "%s  signal %u  AZ %.2f EL %.2f Skew %.2f  GPS %s %.2f%s %.2f%s  target %d %s\n",
        stateName.empty() ? Format("state %d", s.antenna_state).c_str() : stateName.c_str(),
        s.signal_level, s.azimuth, s.elevation, s.skew, s.gps_link == 1 ? "linked" : "not linked",
        region.longitude, lonHemisphere.c_str(), region.latitude, latHemisphere.c_str(),
        data.selection.target_index + 1, target.c_str());
    report.json = JsonObject()
                      .Whole("antenna_state", s.antenna_state)
                      .Text("antenna_state_name", stateName)
                      .Whole("signal_level", s.signal_level)
                      .Number("azimuth", s.azimuth, 2)
                      .Number("elevation", s.elevation, 2)
                      .Number("skew", s.skew, 2)
                      .Flag("gps_linked", s.gps_link == 1)
                      .Number("longitude", region.longitude, 2)
                      .Text("longitude_hemisphere", lonHemisphere)
                      .Number("latitude", region.latitude, 2)
                      .Text("latitude_hemisphere", latHemisphere)
                      .Number("receiver_voltage", s.receiver_voltage, 2)
                      .Whole("target", data.selection.target_index + 1)
                      .Text("target_name", target)
                      .Json();
    return report;
}

UnitReport DiagnosisReport(const ControllerData& data) {
    UnitReport report;
    std::vector<std::string> items;
    // Items count from 1, as ItemState expects, and the name table from 0.
    for (int item = 1; item <= antenna_diagnosis::kItemCount; ++item) {
        const char* name = antenna_diagnosis::kItemNames[item - 1];
        const char* result = ItemResult(ItemState(data, item));
        report.text += Format("%2d %-22s %s\n", item, name, result);
        items.push_back(
            JsonObject().Whole("item", item).Text("name", name).Text("result", result).Json());
    }
    // The verdict comes from DiagnosisPassed rather than from this loop, so the report cannot
    // disagree with a caller that asks that function directly.
    report.json =
        JsonObject().Flag("passed", DiagnosisPassed(data)).Value("items", JsonArray(items)).Json();
    return report;
}

UnitReport CommandReport(const HeadlessRequest& request, const ControllerData& data) {
    const AcuStatus& s = data.acu_status;
    UnitReport report;
    switch (request.command) {
        case HeadlessCommand::Restart:
            report.text = "Antenna restarted\n";
            report.json = JsonObject().Text("command", "restart").Json();
            break;
        case HeadlessCommand::SetupMode: {
            const std::string stateName = AntennaStateName(s.antenna_state);
            report.text = Format("Setup mode: %s  AZ %.2f EL %.2f Skew %.2f\n", stateName.c_str(),
                                 s.azimuth, s.elevation, s.skew);
            report.json = JsonObject()
                              .Text("command", "setup-mode")
                              .Whole("antenna_state", s.antenna_state)
                              .Text("antenna_state_name", stateName)
                              .Number("azimuth", s.azimuth, 2)
                              .Number("elevation", s.elevation, 2)
                              .Number("skew", s.skew, 2)
                              .Json();
            break;
        }
        // Every command other than restart and setup-mode ends here and is reported as a target
        // change, so a new command needs a case of its own. Target 5 takes its name from
        // WorkingSatellites[4].
        default: {
            const std::string target = TargetName(data, request.target - 1);
            report.text = Format("Target: %d %s\n", request.target, target.c_str());
            report.json = JsonObject()
                              .Text("command", "target")
                              .Whole("target", request.target)
                              .Text("target_name", target)
                              .Json();
            break;
        }
    }
    return report;
}

UnitReport LcdReport(const HeadlessRequest& request, const ControllerData& data) {
    // A command other than LcdRead is worded as a write.
    const bool read = request.command == HeadlessCommand::LcdRead;
    UnitReport report;
    report.text = Format(read ? "LCD texts read into %s\n" : "LCD texts written from %s\n",
                         request.file.c_str());
    std::vector<std::string> texts;
    // A blank field still adds a line and a "" to the list, so the position in "texts" keeps
    // telling which field it is.
    for (const LcdField& field : kLcdFields) {
        const std::string text = FieldText(
            std::span<const uint8_t>(data.LcdDisplayData.data() + field.offset, field.width));
        report.text += "  " + text + "\n";
        texts.push_back(JsonString(text));
    }
    report.json = JsonObject()
                      .Text("command", read ? "lcd-read" : "lcd-write")
                      .Text("file", request.file)
                      .Value("texts", JsonArray(texts))
                      .Json();
    return report;
}

bool DiagnosisPassed(const ControllerData& data) {
    for (int item = 1; item <= antenna_diagnosis::kItemCount; ++item) {
        const uint32_t state = ItemState(data, item);
        // State 0 does not prevent a pass, so a word of 0, with nothing tested, passes as well.
        // 0xAAAAB fails through item 10, and 0x6AAAA because item 1 is still under test.
        if (state == kItemFailed || state == kItemTesting) {
            return false;
        }
    }
    return true;
}

}  // namespace orv
