// Intel HEX text for tests and benchmarks, written independently of the reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orv::testing_hex {

// One record without a line end: count, address, type, data, two's complement checksum.
std::string Record(uint8_t type, uint16_t address, const std::vector<uint8_t>& data);

// A whole file for `image` (loaded at address 0): the version record for `unit` and
// `versionWord`, 16-byte data records addressed through a segment record per 64 KiB, and the
// end-of-file record, lines ended by CR LF.
std::string ImageText(const std::vector<uint8_t>& image, uint8_t unit, uint16_t versionWord);

// `size` random bytes from `seed`, with every control byte of both framings (02, 03, 10, 1B)
// among them.
std::vector<uint8_t> RandomImage(size_t size, uint32_t seed);

}  // namespace orv::testing_hex
