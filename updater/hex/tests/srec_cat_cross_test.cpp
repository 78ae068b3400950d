// The reader against HEX files written by srec_cat (20-bit segmented addressing) from random
// images with gaps.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "updater/hex/hex_reader.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Each round builds a random image in memory, writes its pieces as binary files, has srec_cat
// merge them into one HEX file and loads that with LoadHexFile. The loaded bytes and size must
// equal what was built. The fixed seed gives the same pieces on every run.
TEST(SrecCatCrossCheck, RandomImagesWithSegments) {
    const std::string srecCat = SREC_CAT_PATH;
    // CMake's find_program leaves a value ending in NOTFOUND when it finds nothing, so a machine
    // without the tool skips the test instead of failing it.
    if (srecCat.empty() || srecCat.find("NOTFOUND") != std::string::npos) {
        GTEST_SKIP() << "srec_cat is not installed (Debian package srecord)";
    }
    const fs::path dir = fs::temp_directory_path() / ("srec-cross-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::mt19937 random(2024);
    bool segmentAboveZero = false;  // srec_cat wrote a segment record other than 0
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // One to three pieces in distinct 256 KiB quarters of the image, so they never overlap.
        std::vector<uint8_t> expected(FlashImage::kCapacity, 0);
        int32_t extent = 0;
        std::string command = srecCat;
        const int pieces = 1 + round % 3;
        for (int p = 0; p < pieces; ++p) {
            // The highest end within a quarter is 0x1FFFF + 0x18000 = 0x37FFF, below 0x40000, so a
            // piece stays in its quarter. Round 2 uses quarters 2, 3 and 0.
            const uint32_t quarter = (round + p) % 4 * 0x40000;
            const uint32_t offset = quarter + static_cast<uint32_t>(random() % 0x20000);
            const uint32_t size = 1 + static_cast<uint32_t>(random() % 0x18000);
            std::vector<uint8_t> bytes(size);
            for (uint8_t& b : bytes) {
                b = static_cast<uint8_t>(random());
            }
            std::copy(bytes.begin(), bytes.end(), expected.begin() + offset);
            // The last piece need not be the highest one (round 2 ends with quarter 0), hence the
            // maximum.
            extent = std::max<int32_t>(extent, static_cast<int32_t>(offset + size));
            const fs::path piece = dir / ("piece" + std::to_string(p) + ".bin");
            // The temporary stream closes the file at the end of this statement, before srec_cat
            // reads it.
            std::ofstream(piece, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            command += " " + piece.string() + " -binary -offset " + std::to_string(offset);
        }
        const fs::path hex = dir / "image.hex";
        const int recordLength = 16 << (round % 3);  // 16, 32, 64 data bytes per record
        command += " -o " + hex.string() +
                   " -intel -address-length=3 -obs=" + std::to_string(recordLength);
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(hex);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        // A segment record starts with length 02, address 0000 and type 02, nine characters with
        // the colon, so its segment value is the four digits at offset 9.
        for (size_t at = text.find(":02000002"); at != std::string::npos;
             at = text.find(":02000002", at + 1)) {
            segmentAboveZero |= text.compare(at + 9, 4, "0000") != 0;
        }

        auto image = std::make_unique<FlashImage>();
        image->image.fill(0xEE);  // the load clears it
        const HexLoadResult r = LoadHexFile(hex.string(), *image);
        EXPECT_EQ(r.parse.result, HexResult::Ok);
        EXPECT_TRUE(r.parse.endRecordSeen);
        EXPECT_EQ(image->size, extent);
        // The comparison runs over the full capacity: gaps and the tail must read 0, not the 0xEE
        // filled in before the load.
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), image->image.begin()));
    }
    // Checked over all rounds together, because a low image such as round 0's may need no segment.
    // Without it the test could pass with segmented addressing unused.
    EXPECT_TRUE(segmentAboveZero);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace orv
