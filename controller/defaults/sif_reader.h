// The satellite information file (.sif): regions with their satellite lists, LNB, DiSEqC,
// antenna parameter sets and GPS position, then a library of satellites with transponders.
// A pure reader from the file's lines to the controller's data; no window code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controller/model/controller_data_fwd.h"

namespace orv {

// The longest file the controller reads.
constexpr int kSifMaxLines = 2000;

// Field k of a line to which CR LF has been appended: each space, CR or LF ends a field, so two
// spaces in a row make an empty field, and the appended line end adds one last empty field.
// Nothing when the line has no field k.
std::optional<std::string_view> SifField(std::string_view lineWithEnd, int k);

// Why a file was refused: the first thing the data model has no room for, and the line where it
// stands (counted from 1, as editors count).
struct SifProblem {
    int line = 0;
    std::string what;
    bool operator==(const SifProblem&) const = default;
};

// Reads the file's lines (without their line ends) into DefaultDataSet, the region records
// named by the file's region headers and SatelliteLibrary[0..N-1]. Nothing is cleared first: what
// the file does not mention keeps its contents. A file that does not fit the tables (too many
// lines, a name too long, a continent, region, count or mode out of range) changes nothing at
// all and gives its first problem.
std::optional<SifProblem> ParseSatelliteInformationFile(const std::vector<std::string>& lines,
                                                        ControllerData& data);

// The steps of an upload of the loaded data: its regions (by file_mode: one continent's count,
// all six counts, or one region) and its satellites.
uint32_t ProgressTotal(const DefaultDataSet& set);

}  // namespace orv
