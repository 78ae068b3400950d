// The Intel HEX reader on any text. After every parse the result is one of the three, a failed
// parse leaves no size and no complete image, the size stays inside the flash. A parse that
// succeeds with a small image goes round: the image written out again as HEX text by the tests'
// independent writer must read back to the same bytes, size, target unit and version.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "updater/hex/hex_reader.h"
#include "updater/testing/hex_writer.h"

namespace {

using namespace orv;

// Larger images are not written out again: the text of 1 MiB takes milliseconds to write.
constexpr int32_t kRoundTripLimit = 4096;

void CheckResult(const HexParseResult& result, const FlashImage& image) {
    const bool known = result.result == HexResult::Ok ||
                       result.result == HexResult::UnsupportedRecord ||
                       result.result == HexResult::ChecksumError;
    const bool failedEmpty = result.result == HexResult::Ok || (image.size == 0 && !image.complete);
    const bool completeRule = image.complete == (result.result == HexResult::Ok &&
                                                 result.endRecordSeen && image.size > 0);
    if (!known || !failedEmpty || !completeRule || image.size < 0 ||
        image.size > FlashImage::kCapacity) {
        __builtin_trap();
    }
}

void CheckRoundTrip(const FlashImage& image, FlashImage& again) {
    const std::vector<uint8_t> bytes(image.image.begin(), image.image.begin() + image.size);
    const auto versionWord = static_cast<uint16_t>(std::lround(image.version * 100));
    const std::string text = testing_hex::ImageText(bytes, image.targetUnit, versionWord);
    const HexParseResult result =
        ParseHexImage(reinterpret_cast<const uint8_t*>(text.data()), text.size(), again);
    CheckResult(result, again);
    if (result.result != HexResult::Ok || !again.complete || again.size != image.size ||
        again.targetUnit != image.targetUnit || again.version != image.version ||
        !std::equal(bytes.begin(), bytes.end(), again.image.begin())) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    // Two images of 1 MiB for the process. The reader neither reads nor clears the bytes a parse
    // does not write, so what an earlier input left there changes no result.
    static const auto image = std::make_unique<FlashImage>();
    static const auto again = std::make_unique<FlashImage>();
    const HexParseResult result = ParseHexImage(input, size, *image);
    CheckResult(result, *image);
    if (result.result == HexResult::Ok && image->size > 0 && image->size <= kRoundTripLimit) {
        CheckRoundTrip(*image, *again);
    }
    return 0;
}
