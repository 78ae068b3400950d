/*
 * Words the outcome of a HEX load for the operator. Depending on Opened(), either LoadReadingText
 * or UnreadableText is empty for a given load; LoadResultText continues the line begun for a
 * parsed file.
 */
#include "updater/hex/load_log.h"

#include "base/format.h"

namespace orv {

std::string LoadReadingText(const std::string& path, const HexLoadResult& load) {
    if (!load.Opened()) {
        return "";
    }
    std::string text = ">> Reading Flash Hexfile...  \r\n" + path + ".....  ";
    // An empty file gets its verdict here; otherwise the line stays open for LoadResultText.
    if (load.file == HexFileOutcome::Empty) {
        text += "done.  \r\nWarning: Hexfile is empty! ";
    }
    return text;
}

std::string LoadResultText(HexResult result, const FlashImage& image) {
    if (result != HexResult::Ok) {
        return "fail. \r\n";
    }
    if (image.size == 0) {
        return "done. \r\nWarning: Hexfile is empty!";
    }
    return Format("done. \r\nSize is %d bytes.", image.size);
}

std::string UnreadableText(const std::string& path, const HexLoadResult& load) {
    if (load.Opened()) {
        return "";
    }
    return "cannot read " + path + ": " + load.readError.Reason();
}

std::string VersionText(const FlashImage& image) {
    // Version bytes 0x01 and 0x23 make 291 / 100.0, shown as 2.91.
    return Format("%3.2f", image.version);
}

}  // namespace orv
