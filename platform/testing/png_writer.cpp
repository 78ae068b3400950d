/*
 * Builds the whole PNG in memory, then writes it to disk in one go. WritePng lays the pixels out
 * as RGB rows, Stored wraps those in a zlib stream, and PutChunk frames header, image data and end
 * marker. The helpers append to the vector they are given, so the order of calls is the order of
 * bytes in the file.
 */
#include "platform/testing/png_writer.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace orv::window_test {

namespace {

// Table-driven CRC-32, lowest bit first; the table is built once, on the first call. Because the
// value is complemented on entry and on exit, a result can be passed back as `crc` to continue
// over more data. Empty input returns `crc` unchanged.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

// Both sums are reduced at every byte, so they stay below 65521 and fit 16 bits each in the
// result. Empty data gives 1; the single byte 0x61 gives a = b = 98, so 0x00620062.
uint32_t Adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1;
    uint32_t b = 0;
    for (const uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// `kind` must have at least four characters. The length counts `data` alone, while the CRC covers
// kind and data, which is why `start` is taken after the length.
void PutChunk(std::vector<uint8_t>& file, const char* kind, const std::vector<uint8_t>& data) {
    PutBigEndian(file, static_cast<uint32_t>(data.size()));
    const size_t start = file.size();
    file.insert(file.end(), kind, kind + 4);
    file.insert(file.end(), data.begin(), data.end());
    PutBigEndian(file, Crc32(file.data() + start, file.size() - start));
}

// The zlib stream of `raw` in stored (uncompressed) deflate blocks.
std::vector<uint8_t> Stored(const std::vector<uint8_t>& raw) {
    // The largest length the two-byte size field of a block can hold.
    constexpr size_t kBlock = 65535;
    std::vector<uint8_t> out{0x78, 0x01};
    size_t pos = 0;
    // Runs at least once, so that empty input still gets a block marked as last. 70000 bytes
    // become a block of 65535 with flag 0 and one of 4465 with flag 1.
    do {
        const size_t size = std::min(kBlock, raw.size() - pos);
        const bool last = pos + size == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(size));
        out.push_back(static_cast<uint8_t>(size >> 8));
        // The length is followed by its complement, both low byte first: 4465 (0x1171) is written
        // as 71 11 8E EE.
        out.push_back(static_cast<uint8_t>(~size));
        out.push_back(static_cast<uint8_t>(~size >> 8));
        out.insert(out.end(), raw.begin() + static_cast<ptrdiff_t>(pos),
                   raw.begin() + static_cast<ptrdiff_t>(pos + size));
        pos += size;
    } while (pos < raw.size());
    // The checksum covers the raw bytes without the block headers and, unlike the block lengths,
    // goes high byte first.
    PutBigEndian(out, Adler32(raw));
    return out;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
    // The signs are checked before the casts, which would turn a negative size into a huge one.
    // The count must match exactly, as the loops below index `pixels` unchecked.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return false;
    }
    std::vector<uint8_t> raw;
    // Each row takes one filter byte and three bytes per pixel: a 2 by 2 image needs 14.
    raw.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
            raw.push_back(static_cast<uint8_t>(pixel >> 16));
            raw.push_back(static_cast<uint8_t>(pixel >> 8));
            raw.push_back(static_cast<uint8_t>(pixel));
        }
    }
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    std::vector<uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", Stored(raw));
    PutChunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

}  // namespace orv::window_test
