// Intel HEX reader: record types 00 (data), 01 (end of file), 02 (extended segment address) and
// 56 (version record: target unit and firmware version). One pass over the file held in one
// piece, no allocation per line or record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "updater/hex/flash_image.h"

namespace orv {

// Results of a load.
constexpr int kHexOk = 0;                  // completed (also: file cannot be opened, empty file)
constexpr int kHexUnsupportedRecord = -1;  // record type not handled, or data beyond the image
constexpr int kHexChecksumError = -2;

struct HexParseResult {
    int result = kHexOk;
    // An end-of-file record was read (before its checksum was tested): enables "Program Update".
    bool endRecordSeen = false;
    // A version record was read: target unit and version changed, redraw the target indicators.
    bool versionRecordSeen = false;
};

// Parses HEX text into `image`: resets size (to 0) and `complete`, but not the image bytes,
// target or version (LoadHexFile clears the bytes). Lines end at CR, LF or CR LF; lines not
// starting with ':' are skipped; a line not closed by a line end is not processed.
HexParseResult ParseHexImage(const uint8_t* text, size_t length, FlashImage& image);

struct HexLoadResult {
    HexParseResult parse;
    bool opened = false;  // the file could be opened (a dialog load puts its path in the file list)
    bool parsed = false;  // the text was parsed to the end: show the version (VersionText)
};

// Loads the file at `path` (UTF-8): clears the image bytes, reads the file in one piece and
// parses it. The reader's status-log texts are appended to `log` (nothing when the file cannot
// be opened). The caller then appends LoadResultText.
HexLoadResult LoadHexFile(const std::string& path, FlashImage& image, std::string& log);

// What the caller appends after a load: "fail. \r\n", the empty warning or the size line.
std::string LoadResultText(int result, const FlashImage& image);

// The version as the window shows it ("%3.2f").
std::string VersionText(const FlashImage& image);

}  // namespace orv
