// The real tembrik, headless, flashing the real boot-sim through Debian's ser2net on loopback, in
// both of the server's modes: the unit's line reached over the network.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "simulators/common/child_process.h"
#include "simulators/common/testing/delay_relay.h"
#include "simulators/common/testing/ser2net_server.h"
#include "simulators/common/testing/serial_side.h"
#include "simulators/common/testing/temp_folder.h"
#include "updater/testing/hex_writer.h"

namespace orv {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

// The parameter is the server's mode, so each test body runs once per mode. The full updates chain
// boot-sim, ser2net and tembrik, then compare the simulator's dump with the image that went into
// the HEX file.
class TembrikNetworkTest : public testing::TestWithParam<Ser2netMode> {
  protected:
    void SetUp() override { ASSERT_TRUE(m_Folder.Made()); }
    // Runs after a failed ASSERT too, which only returns from the test body. The servers and
    // relays are locals of the tests and are gone by then.
    void TearDown() override {
        m_Tembrik.Stop();
        m_Sim.Stop();
    }

    // A dump that was not written reads as empty, so it fails the comparison instead of throwing.
    Bytes Dump() const {
        std::ifstream in(m_Folder.File("dump.bin"), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    // Declared before the processes, so it is destroyed after them.
    TempFolder m_Folder{"tembrik-network"};
    ChildProcess m_Sim;
    ChildProcess m_Tembrik;
};

TEST_P(TembrikNetworkTest, FlashesBothUnitsThroughTheServer) {
    for (const char* unit : {"acu", "antenna"}) {
        SCOPED_TRACE(unit);
        const bool antenna = std::string(unit) == "antenna";
        // On the second pass the first unit's simulator is still running.
        m_Sim.Stop();
        const std::string link = m_Folder.File(unit);
        // Both units dump to the same path. Their images come from different seeds, so a dump left
        // by the first cannot pass for the second's.
        ASSERT_TRUE(StartSimulator(m_Sim, BOOT_SIM_PATH, link,
                                   {"--unit", unit, "--dump", m_Folder.File("dump.bin")}));
        Ser2netServer server;
        // Resolves the link to the device itself; canonical() throws if the link does not exist,
        // so the simulator has to be up first.
        ASSERT_TRUE(server.Start(std::filesystem::canonical(link).string(), GetParam()));

        // Two segments and a short last block; 0xFF bytes (Telnet's IAC) in the image.
        Bytes image = testing_hex::RandomImage(70000, antenna ? 21 : 20);
        // Telnet sends a data byte 0xFF twice, a raw connection once; the same image must arrive
        // either way. The step of 97 shifts the byte's place in the 64-byte blocks: offset 97 is
        // index 33 of the second block, 194 index 2 of the fourth.
        for (size_t i = 0; i < image.size(); i += 97) {
            image[i] = 0xFF;
        }
        const std::string hex = m_Folder.File(std::string(unit) + ".hex");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // when tembrik starts.
        std::ofstream(hex, std::ios::binary)
            << testing_hex::ImageText(image, antenna ? 2 : 1, 0x0123);
        ASSERT_TRUE(
            m_Tembrik.Start({TEMBRIK_PATH, "--port", server.PortName(), "--flash", hex}, true));
        EXPECT_TRUE(m_Tembrik.WaitForLine(">> Starting application..... done.", 60s));
        EXPECT_EQ(m_Tembrik.WaitExit(30s), 0);
        EXPECT_TRUE(Dump() == image) << "dump of " << Dump().size() << " bytes";
    }
}

TEST_P(TembrikNetworkTest, AServerThatIsNotThereIsAPortThatCannotBeOpened) {
    const uint16_t port = FreeLoopbackPort();
    const std::string hex = m_Folder.File("small.hex");
    std::ofstream(hex, std::ios::binary)
        << testing_hex::ImageText(testing_hex::RandomImage(100, 1), 1, 0x0123);
    const std::string name =
        std::string(GetParam() == Ser2netMode::Rfc2217 ? "rfc2217" : "socket") +
        "://127.0.0.1:" + std::to_string(port);
    ASSERT_TRUE(m_Tembrik.Start({TEMBRIK_PATH, "--port", name, "--flash", hex}, true));
    // Some output is required, whatever its text; the exit code 4 tells a port failure from a HEX
    // file error, which gives 3.
    std::string line;
    EXPECT_TRUE(m_Tembrik.WaitForLine("", 30s, &line));
    EXPECT_EQ(m_Tembrik.WaitExit(30s), 4);
}

TEST_P(TembrikNetworkTest, FlashesAcrossASatelliteHop) {
    // 350 ms each way, 700 ms round trip: the enter-bootloader answer comes after the local
    // line's 500 ms wait. A few blocks only: each takes a round trip.
    const std::string link = m_Folder.File("unit");
    ASSERT_TRUE(StartSimulator(m_Sim, BOOT_SIM_PATH, link, {"--dump", m_Folder.File("dump.bin")}));
    Ser2netServer server;
    ASSERT_TRUE(server.Start(std::filesystem::canonical(link).string(), GetParam()));
    DelayRelay relay;
    ASSERT_TRUE(relay.Start(server.Port(), 350));
    // Four blocks, about 2.8 s of round trips. The 70,000 bytes of the other test would be 1,094
    // blocks and some 766 s, far beyond the 60 s wait.
    const Bytes image = testing_hex::RandomImage(200, 7);
    const std::string hex = m_Folder.File("small.hex");
    std::ofstream(hex, std::ios::binary) << testing_hex::ImageText(image, 1, 0x0123);
    // The relay's port, not the server's, or the traffic would bypass the delay; the scheme has to
    // match the server's mode.
    const std::string name =
        std::string(GetParam() == Ser2netMode::Rfc2217 ? "rfc2217" : "socket") +
        "://127.0.0.1:" + std::to_string(relay.Port());
    ASSERT_TRUE(m_Tembrik.Start({TEMBRIK_PATH, "--port", name, "--flash", hex}, true));
    EXPECT_TRUE(m_Tembrik.WaitForLine(">> Starting application..... done.", 60s));
    EXPECT_EQ(m_Tembrik.WaitExit(30s), 0);
    EXPECT_TRUE(Dump() == image) << "dump of " << Dump().size() << " bytes";
}

// Test names must be unique within the suite: a third mode would need a name of its own here, as
// everything but Rfc2217 becomes Raw.
std::string ModeName(const testing::TestParamInfo<Ser2netMode>& mode) {
    return mode.param == Ser2netMode::Rfc2217 ? "Rfc2217" : "Raw";
}

INSTANTIATE_TEST_SUITE_P(BothModes, TembrikNetworkTest,
                         testing::Values(Ser2netMode::Rfc2217, Ser2netMode::Raw), ModeName);

}  // namespace
}  // namespace orv
