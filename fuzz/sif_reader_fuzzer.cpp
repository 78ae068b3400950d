// The .sif reader on any text: the bytes as the file's lines, read into the controller's data.
// A refused file must leave the data exactly as it was and name a line of the file; a read one
// must leave every count and index inside its table and every satellite name's closing zero
// byte in place.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "controller/defaults/sif_reader.h"
#include "controller/model/controller_data.h"
#include "fuzz/text_lines_input.h"

namespace {

using namespace orv;

// The parts of ControllerData the reader fills, compared byte for byte.
template <typename Table>
bool Same(const Table& a, const Table& b) {
    static_assert(std::is_trivially_copyable_v<Table>);
    return std::memcmp(&a, &b, sizeof(Table)) == 0;
}

template <typename Table>
void CopyBytes(Table& to, const Table& from) {
    static_assert(std::is_trivially_copyable_v<Table>);
    std::memcpy(&to, &from, sizeof(Table));
}

void CheckRead(const ControllerData& data) {
    const DefaultDataSet& set = data.default_data;
    bool inside = set.file_mode <= 12 && set.satellite_count <= kLibrarySize &&
                  (set.file_mode >= 6 || set.region_or_count < kRegionsPerContinent);
    for (uint8_t count : set.regions_per_continent) {
        inside = inside && count <= kRegionsPerContinent;
    }
    for (const RegionRecord& r : data.RegionTable) {
        inside = inside && r.satellite_count <= kRegionSatellites;
    }
    for (const SatelliteRecord& s : data.SatelliteLibrary) {
        inside = inside && s.name[kSatelliteNameLength] == '\0';
    }
    if (!inside) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    // ControllerData is large: made once, its reader's tables set back to zero per input.
    static const auto before = std::make_unique<const ControllerData>();
    static const auto data = std::make_unique<ControllerData>();
    static std::vector<std::string> lines;
    CopyBytes(data->RegionTable, before->RegionTable);
    CopyBytes(data->SatelliteLibrary, before->SatelliteLibrary);
    CopyBytes(data->default_data, before->default_data);

    fuzz::SplitLines(input, size, kSifMaxLines, lines);
    if (const auto problem = ParseSatelliteInformationFile(lines, *data)) {
        // The line named is one of the file's (lines past its end read as empty, which nothing
        // refuses), or the first line past the limit for a file that is too long.
        const bool tooLong = lines.size() > static_cast<size_t>(kSifMaxLines);
        const bool named =
            tooLong ? problem->line == kSifMaxLines + 1
                    : problem->line >= 1 && static_cast<size_t>(problem->line) <= lines.size();
        if (!named || problem->what.empty() || !Same(data->RegionTable, before->RegionTable) ||
            !Same(data->SatelliteLibrary, before->SatelliteLibrary) ||
            !Same(data->default_data, before->default_data)) {
            __builtin_trap();
        }
    } else {
        if (lines.size() > static_cast<size_t>(kSifMaxLines)) {
            __builtin_trap();  // a file of more than 2000 lines must be refused
        }
        CheckRead(*data);
    }
    lines.clear();
    return 0;
}
