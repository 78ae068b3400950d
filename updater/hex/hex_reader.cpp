// The Intel HEX reader: the file read in one piece, cut into lines, each record line applied to
// the image. Fields are taken at fixed character positions of a line; a position past the line's
// characters reads as digit 0, like any character below '0'.
#include "updater/hex/hex_reader.h"

#include <algorithm>
#include <array>
#include <optional>

namespace orv {
namespace {

constexpr size_t kLineCapacity = 1024;
// Longest file read: the text of a full image written one byte per record is about 16 MB.
constexpr size_t kMaxFileLength = size_t{64} << 20;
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

// One line of the text: a view into it.
struct Line {
    const uint8_t* text;
    size_t length;

    bool IsRecord() const { return length > 0 && text[0] == ':'; }
    // The byte of the two digits at `position`.
    uint8_t Byte(size_t position) const {
        const uint8_t high = position < length ? kDigit[text[position]] : 0;
        const uint8_t low = position + 1 < length ? kDigit[text[position + 1]] : 0;
        return static_cast<uint8_t>(high * 16 + low);
    }
};

// The fields of a record line at their fixed positions; the line's length is not compared with
// the count.
struct Record {
    Line line;

    uint8_t Count() const { return line.Byte(1); }
    uint8_t AddressHigh() const { return line.Byte(3); }
    uint8_t AddressLow() const { return line.Byte(5); }
    uint8_t Type() const { return line.Byte(7); }
    uint8_t Data(size_t i) const { return line.Byte(9 + 2 * i); }
    uint8_t Checksum() const { return Data(Count()); }
};

// Cuts the line that starts at `position` and moves `position` past it. A line ends after its CR
// or LF (kept as its last character) or after 1024 characters. Nothing when 0xFF or the end of
// the text comes first: the text ends there, and that line is not processed.
std::optional<Line> CutLine(const uint8_t* text, size_t length, size_t& position) {
    const size_t start = position;
    while (position - start < kLineCapacity) {
        if (position >= length || text[position] == 0xFF) {
            return std::nullopt;
        }
        const uint8_t c = text[position++];
        if (c == '\r' || c == '\n') {
            break;
        }
    }
    return Line{text + start, position - start};
}

// Applies records to the image in their order: data by segment and address, the segment, the
// version record; and tests each record's checksum.
class RecordReader {
  public:
    explicit RecordReader(FlashImage& image) : m_Image(image) {}

    // Acts on one record; false once the parse is over (the end-of-file record, or a failure).
    bool Take(const Record& record) {
        uint8_t sum = static_cast<uint8_t>(record.Count() + record.AddressHigh() +
                                           record.AddressLow() + record.Type());
        if (!Apply(record, sum)) {
            return Fail(HexResult::UnsupportedRecord);
        }
        if (static_cast<uint8_t>(sum + record.Checksum()) != 0) {
            return Fail(HexResult::ChecksumError);
        }
        return !m_Result.endRecordSeen;
    }

    const HexParseResult& Result() const { return m_Result; }

  private:
    // The record's effect by its type, each data byte used added to `sum`; false for a type not
    // handled and for data beyond the image.
    bool Apply(const Record& record, uint8_t& sum) {
        switch (record.Type()) {
            case kRecordData:
                return ApplyData(record, sum);
            case kRecordEnd:
                m_Result.endRecordSeen = true;
                return true;
            case kRecordSegment: {
                const uint8_t high = UsedData(record, 0, sum);
                const uint8_t low = UsedData(record, 1, sum);
                m_Segment = high * 256u + low;
                return true;
            }
            case kRecordVersion: {
                m_Image.targetUnit = UsedData(record, 0, sum);
                const uint8_t high = UsedData(record, 1, sum);
                const uint8_t low = UsedData(record, 2, sum);
                m_Image.version = (high * 256 + low) / 100.0;
                m_Result.versionRecordSeen = true;
                return true;
            }
            default:
                return false;
        }
    }

    bool ApplyData(const Record& record, uint8_t& sum) {
        const uint32_t first = m_Segment * 16 + (record.AddressHigh() * 256u + record.AddressLow());
        const uint8_t count = record.Count();
        const uint32_t extent = first + count;
        if (extent > static_cast<uint32_t>(FlashImage::kCapacity)) {
            return false;
        }
        for (size_t i = 0; i < count; ++i) {
            m_Image.image[first + i] = UsedData(record, i, sum);
        }
        m_Image.size = std::max(m_Image.size, static_cast<int32_t>(extent));
        return true;
    }

    static uint8_t UsedData(const Record& record, size_t i, uint8_t& sum) {
        const uint8_t value = record.Data(i);
        sum = static_cast<uint8_t>(sum + value);
        return value;
    }

    bool Fail(HexResult result) {
        m_Image.size = 0;
        m_Result.result = result;
        return false;
    }

    FlashImage& m_Image;
    uint32_t m_Segment = 0;
    HexParseResult m_Result;
};

}  // namespace

HexParseResult ParseHexImage(const uint8_t* text, size_t length, FlashImage& image) {
    image.size = 0;
    image.complete = false;
    RecordReader reader(image);
    size_t position = 0;
    while (position < length) {
        const std::optional<Line> line = CutLine(text, length, position);
        if (!line || (line->IsRecord() && !reader.Take(Record{*line}))) {
            break;
        }
    }
    const HexParseResult& result = reader.Result();
    image.complete = result.result == HexResult::Ok && result.endRecordSeen && image.size > 0;
    return result;
}

HexLoadResult LoadHexFile(const std::string& path, FlashImage& image) {
    HexLoadResult out;
    image.image.fill(0);
    image.size = 0;
    image.complete = false;
    const FileContents text = ReadRegularFile(path, kMaxFileLength);
    if (text.error) {
        out.readError = text.error;
    } else if (text.bytes.empty()) {
        out.file = HexFileOutcome::Empty;
    } else {
        out.file = HexFileOutcome::Parsed;
        out.parse = ParseHexImage(reinterpret_cast<const uint8_t*>(text.bytes.data()),
                                  text.bytes.size(), image);
    }
    return out;
}

}  // namespace orv
