#include "controller/defaults/sif_reader.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>

#include "controller/model/controller_data.h"
#include "controller/model/space_padded.h"

namespace orv {

namespace {

constexpr int kLastFileMode = 12;
constexpr int kAllContinentsMode = 12;
constexpr int kFirstContinentMode = 6;
constexpr int kFirstRegionLine = 8;  // separator before region block 0
constexpr int kRegionBlockLines = 7;
constexpr int kSatelliteBlockLines = 6;

bool IsSeparator(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}

// The number a field starts with, as the C library's decimal conversion reads it: leading
// white space, an optional sign, digits; 0 when there are none. Huge values saturate.
int64_t FieldNumber(std::string_view field) {
    // strtoll needs a terminated string, which a view into the middle of a line does not give.
    const std::string text(field);
    return std::strtoll(text.c_str(), nullptr, 10);
}

// The parts of the controller's data that a file fills, staged so that a refused file changes
// nothing.
struct SifTables {
    std::array<RegionRecord, kRegionCount> regions;
    std::array<SatelliteRecord, kLibrarySize> library;
    DefaultDataSet set;
};

class SifParser {
  public:
    SifParser(const std::vector<std::string>& lines, SifTables& out) : m_Lines(lines), m_Out(out) {}

    std::optional<SifProblem> Run();

  private:
    // The file's line `index` with CR LF appended; lines past the end are empty.
    std::string Line(int index) const {
        // The appended CR LF closes the last word, which SifField would otherwise not return. A
        // line that is empty or past the end is a bare CR LF with empty fields 0 and 1, so those
        // two still store 0 or blanks, and only later fields keep their old values.
        const size_t i = static_cast<size_t>(index);
        return (i < m_Lines.size() ? m_Lines[i] : std::string()) + "\r\n";
    }
    // Field k of line `index` as a number; a missing field reads 0.
    int64_t Number(int index, int k) const {
        // SifField returns a view into this string, so it needs a name that outlives the
        // conversion below.
        const std::string line = Line(index);
        const auto field = SifField(line, k);
        return field ? FieldNumber(*field) : 0;
    }
    void Refuse(int index, std::string what) {
        if (!m_Problem) {
            m_Problem = SifProblem{index + 1, std::move(what)};
        }
    }
    // Checks the full 64-bit value, so callers must test before they narrow it: a mode of 268 cast
    // to uint8_t first would pass as 12.
    bool Within(int index, int64_t value, int64_t low, int64_t high, const char* what) {
        if (value < low || value > high) {
            Refuse(index, std::string(what) + " " + std::to_string(value) + " is outside " +
                              std::to_string(low) + ".." + std::to_string(high));
            return false;
        }
        return true;
    }

    int ReadFileMode();
    void ReadRegionBlock(int header);
    void ReadSatellite(int first, SatelliteRecord& s);

    const std::vector<std::string>& m_Lines;
    SifTables& m_Out;
    std::optional<SifProblem> m_Problem;
};

// Stores field k of `line` through `store` when the line has that field; a missing field leaves
// the model's value as it was.
template <typename Store>
void IfField(const std::string& line, int k, Store store) {
    if (const auto field = SifField(line, k)) {
        store(*field);
    }
}

// An empty field stores 0, unlike a missing one, for which IfField does not call the setter at
// all. The setter holds a reference to its target and is used at once.
template <typename Field>
auto AsNumber(Field& target) {
    return [&target](std::string_view f) { target = static_cast<Field>(FieldNumber(f)); };
}

auto AsHundredths(double& target) {
    // The conversion to double comes before the division, so 4075 gives 40.75 and not 40.
    return [&target](std::string_view f) { target = static_cast<double>(FieldNumber(f)) / 100; };
}

auto AsFirstCharacter(char& target) {
    return [&target](std::string_view f) { target = f.empty() ? '\0' : f.front(); };
}

// Copies a name field and pads it with spaces to `width`; false when it is longer.
bool CopyName(std::string_view field, char* name, size_t width) {
    if (field.size() > width) {
        return false;
    }
    CopySpacePadded(field, std::span(name, width));
    return true;
}

// Returns how many region blocks follow. A refusal also returns 0, so the caller has to look at
// m_Problem before it trusts the number.
int SifParser::ReadFileMode() {
    DefaultDataSet& set = m_Out.set;
    const int64_t mode = Number(1, 0);
    if (!Within(1, mode, 0, kLastFileMode, "file mode")) {
        return 0;
    }
    set.file_mode = static_cast<uint8_t>(mode);
    if (mode < kFirstContinentMode) {
        const int64_t region = Number(1, 1);
        if (!Within(1, region, 0, kRegionsPerContinent - 1, "region index")) {
            return 0;
        }
        set.region_or_count = static_cast<uint8_t>(region);
        return 1;
    }
    // Mode 8 gives first = last = 2 and takes its count from field 1. Mode 12 runs over continents
    // 0 to 5 and takes fields 1 to 6. Counts of continents outside the range stay as they were.
    const int first = mode == kAllContinentsMode ? 0 : static_cast<int>(mode) - kFirstContinentMode;
    const int last = mode == kAllContinentsMode ? kContinentCount - 1 : first;
    int blocks = 0;
    for (int c = first; c <= last; ++c) {
        const int64_t count = Number(1, 1 + c - first);
        if (!Within(1, count, 0, kRegionsPerContinent, "region count")) {
            return 0;
        }
        set.regions_per_continent[c] = static_cast<uint8_t>(count);
        blocks += static_cast<int>(count);
    }
    // Field 1 has already passed the range check in the first round of the loop, so the cast loses
    // nothing. For mode 12 it is the count of continent 0.
    set.region_or_count = static_cast<uint8_t>(Number(1, 1));
    return blocks;
}

void SifParser::ReadRegionBlock(int header) {
    const int64_t continent = Number(header, 0);
    const int64_t index = Number(header, 1);
    if (!Within(header, continent, 0, kContinentCount - 1, "continent") ||
        !Within(header, index, 0, kRegionsPerContinent - 1, "region index")) {
        return;
    }
    // The block's own header picks the record, not its position in the file: continent 3, index 7
    // is entry 307 at 100 regions per continent.
    RegionRecord& r = m_Out.regions[continent * kRegionsPerContinent + index];

    const int a = header + 1;
    const std::string lineA = Line(a);
    IfField(lineA, 0, [&](std::string_view f) {
        if (!CopyName(f, r.name.data(), kRegionNameLength)) {
            Refuse(a, "region name longer than 12 characters");
        }
    });
    IfField(lineA, 1, [&](std::string_view f) {
        const int64_t count = FieldNumber(f);
        if (Within(a, count, 0, kRegionSatellites, "satellite count")) {
            r.satellite_count = static_cast<uint8_t>(count);
        }
    });
    IfField(lineA, 2, AsNumber(r.target_index));

    const std::string lineB = Line(header + 2);
    // A refused count leaves the staged record's earlier count in place while the rest of the
    // block is still read, so the bound is held to the array size here too.
    for (int k = 0; k < std::min<int>(r.satellite_count, kRegionSatellites); ++k) {
        IfField(lineB, k, AsNumber(r.satellite_numbers[k]));
    }

    const std::string lineC = Line(header + 3);
    IfField(lineC, 0, AsNumber(r.lnb_type));
    IfField(lineC, 1, AsNumber(r.single_lo));
    IfField(lineC, 2, AsNumber(r.universal_low_lo));
    IfField(lineC, 3, AsNumber(r.universal_high_lo));
    IfField(lineC, 4, AsNumber(r.diseqc_mode));

    const std::string lineD = Line(header + 4);
    // Three fields per set: set 2 takes fields 6, 7 and 8, and the adjustments and times follow
    // from field 9.
    for (int s = 0; s < 3; ++s) {
        AntennaParameterSet& set = r.parameter_sets[s];
        IfField(lineD, 3 * s, AsHundredths(set.tracking_scale));
        IfField(lineD, 3 * s + 1, AsNumber(set.detect_level_threshold));
        IfField(lineD, 3 * s + 2, AsNumber(set.tracking_level_threshold));
    }
    IfField(lineD, 9, AsHundredths(r.el_adjust));
    IfField(lineD, 10, AsHundredths(r.skew_adjust));
    IfField(lineD, 11, AsNumber(r.signal_lost_time));
    IfField(lineD, 12, AsNumber(r.antenna_break_time));

    const std::string lineE = Line(header + 5);
    IfField(lineE, 0, AsHundredths(r.longitude));
    IfField(lineE, 1, AsFirstCharacter(r.longitude_hemisphere));
    IfField(lineE, 2, AsHundredths(r.latitude));
    IfField(lineE, 3, AsFirstCharacter(r.latitude_hemisphere));
}

// Reads five lines starting at `first`; the sixth line of the block is skipped by the caller's
// step.
void SifParser::ReadSatellite(int first, SatelliteRecord& s) {
    IfField(Line(first), 0, AsNumber(s.number));

    const int b = first + 1;
    const std::string lineB = Line(b);
    IfField(lineB, 0, [&](std::string_view f) {
        if (!CopyName(f, s.name.data(), kSatelliteNameLength)) {
            Refuse(b, "satellite name longer than 10 characters");
        }
    });
    // Satellite longitudes are in tenths of a degree, while region positions are in hundredths:
    // 1130 here is 113.0.
    IfField(lineB, 1,
            [&](std::string_view f) { s.longitude = static_cast<double>(FieldNumber(f)) / 10; });
    IfField(lineB, 2, AsFirstCharacter(s.hemisphere));

    // Lines C and D: vertical, then horizontal; low band, then high band.
    constexpr TransponderSlot kSlots[2][2] = {{kVerticalLow, kVerticalHigh},
                                              {kHorizontalLow, kHorizontalHigh}};
    for (int polarity = 0; polarity < 2; ++polarity) {
        const std::string line = Line(first + 2 + polarity);
        for (int band = 0; band < 2; ++band) {
            // Each band takes three fields, so the high band of the second line reads fields 3 to
            // 5 into kHorizontalHigh.
            Transponder& t = s.transponders[kSlots[polarity][band]];
            IfField(line, 3 * band, AsNumber(t.frequency));
            IfField(line, 3 * band + 1, AsNumber(t.symbol_rate));
            IfField(line, 3 * band + 2, AsNumber(t.nid));
        }
    }

    const std::string lineE = Line(first + 4);
    IfField(lineE, 0, AsNumber(s.verification));
    IfField(lineE, 1, AsNumber(s.polarisation));
    IfField(lineE, 2, AsNumber(s.tone));
}

std::optional<SifProblem> SifParser::Run() {
    if (m_Lines.size() > static_cast<size_t>(kSifMaxLines)) {
        // Refuse adds 1, so the reported line is 2001, the first one over the limit.
        Refuse(kSifMaxLines, "the file has more than 2000 lines");
        return m_Problem;
    }
    {
        const std::string line0 = Line(0);
        const auto id = SifField(line0, 3);
        // A missing id is set to 0 here, whereas the IfField calls keep the old value.
        m_Out.set.data_id = id ? static_cast<uint32_t>(FieldNumber(*id)) : 0;
    }
    const int blocks = ReadFileMode();
    for (int j = 0; j < blocks && !m_Problem; ++j) {
        ReadRegionBlock(kFirstRegionLine + 1 + kRegionBlockLines * j);
    }
    if (m_Problem) {
        return m_Problem;
    }
    const int countLine = kFirstRegionLine + 1 + kRegionBlockLines * blocks;
    const int64_t count = Number(countLine, 0);
    if (!Within(countLine, count, 0, kLibrarySize, "satellite count")) {
        return m_Problem;
    }
    m_Out.set.satellite_count = static_cast<uint8_t>(count);
    for (int s = 0; s < count && !m_Problem; ++s) {
        // The first satellite starts two lines after the count, as the line between is not read.
        // Slots fill in file order, whatever number the record carries, and slots past the count
        // keep their contents.
        ReadSatellite(countLine + 2 + kSatelliteBlockLines * s, m_Out.library[s]);
    }
    return m_Problem;
}

}  // namespace

std::optional<std::string_view> SifField(std::string_view lineWithEnd, int k) {
    size_t start = 0;
    for (int field = 0; start <= lineWithEnd.size(); ++field) {
        size_t end = start;
        while (end < lineWithEnd.size() && !IsSeparator(lineWithEnd[end])) {
            ++end;
        }
        if (end == lineWithEnd.size()) {
            return std::nullopt;  // characters after the last separator end no field
        }
        // Two neighbouring separators make end equal to start, which returns an empty field and
        // still uses up an index.
        if (field == k) {
            return lineWithEnd.substr(start, end - start);
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<SifProblem> ParseSatelliteInformationFile(const std::vector<std::string>& lines,
                                                        ControllerData& data) {
    // The stage starts as a copy of the current data because whole tables are copied back below;
    // starting from blank records would wipe the regions and satellites that the file does not
    // name.
    auto staged = std::make_unique<SifTables>(
        SifTables{data.RegionTable, data.SatelliteLibrary, data.default_data});
    if (auto problem = SifParser(lines, *staged).Run()) {
        return problem;
    }
    data.RegionTable = staged->regions;
    data.SatelliteLibrary = staged->library;
    data.default_data = staged->set;
    return std::nullopt;
}

uint32_t ProgressTotal(const DefaultDataSet& set) {
    // One region is the answer for modes 0 to 5 and also for values above 12.
    uint32_t regions = 1;
    if (set.file_mode >= kFirstContinentMode && set.file_mode < kAllContinentsMode) {
        regions = set.regions_per_continent[set.file_mode - kFirstContinentMode];
    } else if (set.file_mode == kAllContinentsMode) {
        regions = 0;
        for (uint8_t count : set.regions_per_continent) {
            regions += count;
        }
    }
    return regions + set.satellite_count;
}

}  // namespace orv
