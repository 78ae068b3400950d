// Intel HEX reader: record types 00 (data), 01 (end of file), 02 (extended segment address) and
// 56 (version record: target unit and firmware version). One pass over the file held in one
// piece, no allocation per line or record. It words nothing for the operator: the front ends
// tell the outcome (load_log.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/file_read.h"
#include "updater/hex/flash_image.h"

namespace orv {

// The result of a parse, with the numbers the updater gives its load results.
enum class HexResult : int8_t {
    Ok = 0,                  // parsed to the end
    UnsupportedRecord = -1,  // a record type not handled, or data beyond the image
    ChecksumError = -2,
};

struct HexParseResult {
    HexResult result = HexResult::Ok;
    // An end-of-file record was read (before its checksum was tested): enables "Program Update".
    bool endRecordSeen = false;
    // A version record was read: target unit and version changed, redraw the target indicators.
    bool versionRecordSeen = false;
};

// Parses HEX text into `image`: resets size (to 0) and `complete`, but not the image bytes,
// target or version (LoadHexFile clears the bytes). Lines end at CR, LF or CR LF; lines not
// starting with ':' are skipped; a line not closed by a line end is not processed.
HexParseResult ParseHexImage(const uint8_t* text, size_t length, FlashImage& image);

// How far a load of a file got.
enum class HexFileOutcome : uint8_t {
    Unreadable,  // the file could not be opened or read, is no regular file or is too large:
                 // `readError` tells why
    Empty,       // the file holds no bytes
    Parsed,      // the text was parsed: `parse` tells how it went
};

struct HexLoadResult {
    HexFileOutcome file = HexFileOutcome::Unreadable;
    FileReadError readError;  // why an unreadable file could not be read
    HexParseResult parse;

    // The file could be read (a dialog load puts its path in the file list).
    bool Opened() const { return file != HexFileOutcome::Unreadable; }
    // The text was parsed to the end: the version is shown.
    bool Parsed() const { return file == HexFileOutcome::Parsed && parse.result == HexResult::Ok; }
};

// Loads the file at `path` (UTF-8): clears the image bytes, reads the file in one piece (a regular
// file of at most 64 MiB) and parses it.
HexLoadResult LoadHexFile(const std::string& path, FlashImage& image);

}  // namespace orv
