// Writes 24-bit PNG files from 0x00RRGGBB pixels, without compression (stored deflate blocks):
// for window renderings of the tests on systems without an image library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orv::window_test {

// `pixels` top row first; false when the file could not be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);

}  // namespace orv::window_test
