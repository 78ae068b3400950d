// The Intel HEX reader. Fields are taken at fixed character positions of a line; a position past
// the line's stored characters reads as digit 0, like any character below '0'.
#include "updater/hex/hex_reader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>

#include "platform/format.h"

namespace orv {
namespace {

constexpr size_t kLineCapacity = 1024;
// Longest file read: the text of a full image written one byte per record is about 16 MB.
constexpr long kMaxFileLength = 64L << 20;
constexpr uint8_t kRecordData = 0x00;
constexpr uint8_t kRecordEnd = 0x01;
constexpr uint8_t kRecordSegment = 0x02;
constexpr uint8_t kRecordVersion = 0x56;

// Digit value of every character code: 'a'.. -> c - 0x57, 'A'.. -> c - 0x37, '0'.. -> c - 0x30,
// below '0' -> 0 (no further validation, so 'g' is 16 and ':' is 10).
constexpr std::array<uint8_t, 256> MakeDigitTable() {
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        int digit = 0;
        if (c >= 'a') {
            digit = c - 0x57;
        } else if (c >= 'A') {
            digit = c - 0x37;
        } else if (c >= '0') {
            digit = c - 0x30;
        }
        table[c] = static_cast<uint8_t>(digit);
    }
    return table;
}
constexpr std::array<uint8_t, 256> kDigit = MakeDigitTable();

// One collected line: a view into the file text.
struct Line {
    const uint8_t* text;
    size_t length;

    uint8_t Byte(size_t position) const {
        const uint8_t high = position < length ? kDigit[text[position]] : 0;
        const uint8_t low = position + 1 < length ? kDigit[text[position + 1]] : 0;
        return static_cast<uint8_t>(high * 16 + low);
    }
    // Data byte i of the record.
    uint8_t Data(size_t i) const { return Byte(9 + 2 * i); }
};

}  // namespace

HexParseResult ParseHexImage(const uint8_t* text, size_t length, FlashImage& image) {
    HexParseResult out;
    image.size = 0;
    image.complete = false;
    uint32_t segment = 0;
    bool end = false;
    size_t p = 0;
    auto fail = [&](int result) {
        image.size = 0;
        out.result = result;
        return out;
    };
    while (p < length) {
        // Collect one line: CR and LF are stored (both count as CR) and end it; 0xFF and the
        // end of the text set the end flag; 1024 stored characters end it as well.
        const uint8_t* start = text + p;
        size_t stored = 0;
        while (stored < kLineCapacity) {
            if (p >= length || text[p] == 0xFF) {
                end = true;
                break;
            }
            const uint8_t c = text[p++];
            ++stored;
            if (c == '\r' || c == '\n') {
                break;
            }
        }
        const Line current{start, stored};
        if (stored == 0 || current.text[0] != ':') {
            if (end) {
                break;
            }
            continue;
        }
        if (end) {
            break;  // a record not closed by a line end is not processed
        }
        const uint8_t count = current.Byte(1);
        const uint8_t addressHigh = current.Byte(3);
        const uint8_t addressLow = current.Byte(5);
        const uint8_t type = current.Byte(7);
        const uint8_t checksum = current.Byte(9 + 2 * static_cast<size_t>(count));
        uint8_t sum = static_cast<uint8_t>(count + addressHigh + addressLow + type);
        switch (type) {
            case kRecordData: {
                const uint32_t first = segment * 16 + (addressHigh * 256u + addressLow);
                const uint32_t extent = first + count;
                if (extent > static_cast<uint32_t>(FlashImage::kCapacity)) {
                    return fail(kHexUnsupportedRecord);
                }
                for (size_t i = 0; i < count; ++i) {
                    const uint8_t value = current.Data(i);
                    image.image[first + i] = value;
                    sum = static_cast<uint8_t>(sum + value);
                }
                image.size = std::max(image.size, static_cast<int32_t>(extent));
                break;
            }
            case kRecordEnd:
                end = true;
                out.endRecordSeen = true;
                break;
            case kRecordSegment: {
                const uint8_t high = current.Data(0);
                const uint8_t low = current.Data(1);
                segment = high * 256u + low;
                sum = static_cast<uint8_t>(sum + high + low);
                break;
            }
            case kRecordVersion: {
                const uint8_t unit = current.Data(0);
                const uint8_t high = current.Data(1);
                const uint8_t low = current.Data(2);
                image.targetUnit = unit;
                image.version = (high * 256 + low) / 100.0;
                out.versionRecordSeen = true;
                sum = static_cast<uint8_t>(sum + unit + high + low);
                break;
            }
            default:
                return fail(kHexUnsupportedRecord);
        }
        if (static_cast<uint8_t>(sum + checksum) != 0) {
            return fail(kHexChecksumError);
        }
        if (end) {
            break;
        }
    }
    image.complete = out.endRecordSeen && image.size > 0;
    return out;
}

HexLoadResult LoadHexFile(const std::string& path, FlashImage& image, std::string& log) {
    HexLoadResult out;
    image.image.fill(0);
    image.size = 0;
    image.complete = false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) {
        return out;
    }
    if (std::fgetc(file.get()) == EOF && std::ferror(file.get())) {
        return out;  // opens but cannot be read, such as a directory; errno tells why
    }
    long length = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) {
        length = std::ftell(file.get());
    }
    if (length < 0 || length > kMaxFileLength || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        // Not a file of measurable length (a directory, a device) or far larger than any
        // image's text: treated as a file that cannot be read.
        errno = length > kMaxFileLength ? EFBIG : EINVAL;
        return out;
    }
    const size_t size = static_cast<size_t>(length);
    const std::unique_ptr<uint8_t[]> text(new (std::nothrow) uint8_t[size == 0 ? 1 : size]);
    if (!text) {
        errno = ENOMEM;
        return out;
    }
    std::fill_n(text.get(), size, static_cast<uint8_t>(0xFF));
    const size_t read = std::fread(text.get(), 1, size, file.get());
    if (read < size && std::ferror(file.get())) {
        return out;  // errno tells why
    }
    // A short read without an error leaves 0xFF, which ends the text there.
    out.opened = true;
    log += ">> Reading Flash Hexfile...  \r\n";
    log += path + ".....  ";
    if (size == 0) {
        log += "done.  \r\nWarning: Hexfile is empty! ";
        return out;
    }
    out.parse = ParseHexImage(text.get(), size, image);
    out.parsed = out.parse.result == kHexOk;
    return out;
}

std::string LoadResultText(int result, const FlashImage& image) {
    if (result < 0) {
        return "fail. \r\n";
    }
    if (image.size == 0) {
        return "done. \r\nWarning: Hexfile is empty!";
    }
    return Format("done. \r\nSize is %d bytes.", image.size);
}

std::string VersionText(const FlashImage& image) {
    return Format("%3.2f", image.version);
}

}  // namespace orv
