/*
 * Builds HEX text and the image bytes to go in it. ImageText puts the version record first, then
 * goes through the image in 16-byte steps, with Record adding the length and checksum of each
 * line.
 */
#include "updater/testing/hex_writer.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace orv::testing_hex {

std::string Record(uint8_t type, uint16_t address, const std::vector<uint8_t>& data) {
    std::string line = ":";
    unsigned sum = 0;
    char two[3];
    auto put = [&](uint8_t b) {
        sum += b;
        std::snprintf(two, sizeof two, "%02X", b);
        line += two;
    };
    put(static_cast<uint8_t>(data.size()));
    put(static_cast<uint8_t>(address >> 8));
    put(static_cast<uint8_t>(address & 0xFF));
    put(type);
    for (uint8_t b : data) {
        put(b);
    }
    // The outer remainder matters when the sum is a multiple of 256: the checksum must then be 00,
    // not 100, which wouldn't fit two digits. A sum of 0x5D gives A3.
    std::snprintf(two, sizeof two, "%02X", (0x100 - sum % 256) % 256);
    return line + two;
}

std::string ImageText(const std::vector<uint8_t>& image, uint8_t unit, uint16_t versionWord) {
    std::string text = Record(0x56, 0,
                              {unit, static_cast<uint8_t>(versionWord >> 8),
                               static_cast<uint8_t>(versionWord & 0xFF)}) +
                       "\r\n";
    text.reserve(image.size() * 3);
    for (size_t offset = 0; offset < image.size(); offset += 16) {
        // The segment counts 16-byte units: offset 0x12340 gives segment 0x1000 and record address
        // 0x2340. Its 16 bits cover offsets below 1 MiB.
        const size_t segment = offset >> 16 << 12;
        if (offset % 0x10000 == 0) {
            text +=
                Record(0x02, 0,
                       {static_cast<uint8_t>(segment >> 8), static_cast<uint8_t>(segment & 0xFF)}) +
                "\r\n";
        }
        const size_t end = std::min(image.size(), offset + 16);
        text += Record(0x00, static_cast<uint16_t>(offset - segment * 16),
                       std::vector<uint8_t>(image.begin() + offset, image.begin() + end)) +
                "\r\n";
    }
    return text + ":00000001FF\r\n";
}

std::vector<uint8_t> RandomImage(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> image(size);
    const uint8_t control[] = {0x02, 0x03, 0x10, 0x1B};
    for (size_t i = 0; i < size; ++i) {
        // Separate bits of one draw decide whether a control byte is used (about one in four),
        // which one, and the ordinary value.
        const uint32_t r = static_cast<uint32_t>(random());
        image[i] = r % 4 == 0 ? control[(r >> 8) % 4] : static_cast<uint8_t>(r >> 16);
    }
    return image;
}

}  // namespace orv::testing_hex
