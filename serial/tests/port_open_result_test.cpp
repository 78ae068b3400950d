/*
 * Checks the sentence shown to the user for each way an open can end. Results are built directly
 * through the factory functions of PortOpenResult, so no port is touched. Known causes must give
 * fixed texts, while other errors must pass on the text of their std::error_category, brought into
 * the form of one sentence.
 */
#include "serial/port_open_result.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace orv {
namespace {

TEST(PortOpenText, SaysWhyAPortCannotBeOpened) {
    using C = PortOpenCause;
    // The default result stands for a successful open and has no text, which lets the loop derive
    // the expected Opened() from the text being empty.
    const std::pair<PortOpenResult, std::string> cases[] = {
        {PortOpenResult(), ""},
        {PortOpenResult::Failed(C::NotFound), "No such device."},
        {PortOpenResult::Failed(C::Busy), "Busy: in use by another program."},
        {PortOpenResult::HeldBy("ttyUSB0", "minicom", 1234),
         "ttyUSB0 is also open in minicom (PID 1234): close it first"},
        {PortOpenResult::Failed(C::Permission),
         "Permission denied: the user must be in the group that owns the device, usually dialout "
         "(sudo usermod -aG dialout USER), then log in again."},
        {PortOpenResult::Failed(C::NotSerial), "Not a serial device."},
        {PortOpenResult::Failed(C::OwnTerminal),
         "This is the terminal the program runs in, not a serial port."},
        {PortOpenResult::Failed(C::NetworkRefused),
         "Connection refused: nothing accepts connections at that address."},
        {PortOpenResult::Failed(C::NoSuchHost), "No such host."},
        {PortOpenResult::Failed(C::TimedOut), "Timed out: the host did not answer."},
    };
    for (const auto& [result, text] : cases) {
        EXPECT_EQ(PortOpenText(result), text) << static_cast<int>(result.cause);
        EXPECT_EQ(result.Opened(), text.empty()) << text;
    }
}

// A category whose texts come the way Windows gives them: with a full stop and a line end.
class SentenceCategory : public std::error_category {
  public:
    const char* name() const noexcept override { return "sentences"; }
    std::string message(int) const override { return "The device does not recognize it.\r\n"; }
};

TEST(PortOpenText, OtherErrorsGiveTheSystemsTextAsOneSentence) {
    // The system's text comes without a full stop here and must gain one; the category above
    // already has one, followed by a line end, and must lose just the line end.
    EXPECT_EQ(
        PortOpenText(PortOpenResult::System(std::error_code(EISDIR, std::generic_category()))),
        "Is a directory.");
    // A std::error_code refers to its category without owning it, so the category has to outlive
    // the code.
    static const SentenceCategory sentences;
    EXPECT_EQ(PortOpenText(PortOpenResult::System(std::error_code(22, sentences))),
              "The device does not recognize it.");
}

}  // namespace
}  // namespace orv
