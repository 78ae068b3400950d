// Writes the seed corpus of the acu_frames fuzzer into the folder given on the command line:
// the frame layer's edge cases (shortest and longest frames, a bad checksum or end byte, noise,
// a frame inside a frame), and the answers of the in-process ACU (simulators/acu) to every
// request, in the exchanges the controller runs.
//   fuzz_seeds_acu_frames fuzz/seeds/acu_frames
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/acu_frame.h"
#include "controller/protocol/request_builder.h"
#include "simulators/acu/acu_device.h"

namespace {

using namespace orv;
using Bytes = std::vector<uint8_t>;

constexpr uint64_t kAskAll = (uint64_t{1} << 42) - 1;

// The fuzzer's 12-byte header (see acu_frames_fuzzer.cpp).
Bytes Header(uint64_t asked, uint8_t piece, uint8_t flags, uint8_t fileMode = 0) {
    Bytes h;
    for (int i = 0; i < 6; ++i) {
        h.push_back(static_cast<uint8_t>(asked >> (8 * i)));
    }
    h.insert(h.end(), {piece, flags, fileMode, 2, 0, 1});
    return h;
}

uint64_t Ask(std::initializer_list<int> codes) {
    uint64_t mask = 0;
    for (int code : codes) {
        mask |= uint64_t{1} << (code - 1);
    }
    return mask;
}

class Writer {
  public:
    explicit Writer(std::string folder) : m_Folder(std::move(folder)) {}
    void Seed(const std::string& name, const Bytes& header, const Bytes& stream) {
        std::ofstream out(m_Folder + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(header.data()),
                  static_cast<std::streamsize>(header.size()));
        out.write(reinterpret_cast<const char*>(stream.data()),
                  static_cast<std::streamsize>(stream.size()));
        ++m_Count;
    }
    int Count() const { return m_Count; }

  private:
    std::string m_Folder;
    int m_Count = 0;
};

void Append(Bytes& stream, const Bytes& more) {
    stream.insert(stream.end(), more.begin(), more.end());
}

// The in-process ACU answering the controller's requests, built from the controller's data.
class AcuExchange {
  public:
    Bytes Answer(uint8_t code) {
        uint8_t staging[kFrameBufferSize];
        const uint8_t len = BuildRequest(code, *m_Data, {}, staging);
        m_Now += 100;
        std::optional<acusim::Payload> answer = m_Acu.Handle(PayloadView{staging, len}, m_Now);
        return answer ? EncodeFrame(*answer) : Bytes{};
    }
    // The unit's own reports over `ms` milliseconds.
    Bytes Reports(int64_t ms) {
        Bytes stream;
        for (int64_t end = m_Now + ms; m_Now < end; m_Now += 50) {
            for (const acusim::Payload& report : m_Acu.Tick(m_Now)) {
                Append(stream, EncodeFrame(report));
            }
        }
        return stream;
    }
    ControllerData& Data() { return *m_Data; }

  private:
    std::unique_ptr<ControllerData> m_Data = std::make_unique<ControllerData>();
    acusim::AcuDevice m_Acu{0};
    int64_t m_Now = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    Writer w(argv[1]);

    // The frame layer's examples, as in controller/protocol/tests/frame_test.cpp.
    const Bytes code1 = {0x02, 0x01, 0x01, 0x02, 0x03};
    w.Seed("frame_code1", Header(kAskAll, 63, 0), code1);
    w.Seed("frame_len0", Header(kAskAll, 63, 0), {0x02, 0x00, 0x00, 0x03});
    w.Seed("frame_bad_sum_etx", Header(kAskAll, 63, 0),
           {0x02, 0x01, 0x01, 0x03, 0x03, 0x02, 0x01, 0x01, 0x02, 0x04});
    w.Seed("frame_noise_split", Header(kAskAll, 0, 0), {0xFF, 0x00, 0x02, 0x01, 0x01, 0x02, 0x03});
    w.Seed("frame_inner_frame", Header(kAskAll, 63, 0),
           {0x02, 0x05, 0x02, 0x01, 0x01, 0x02, 0x03, 0x00, 0x03, 0x02, 0x01, 0x01, 0x02, 0x03});
    Bytes longest(255);
    for (size_t i = 0; i < longest.size(); ++i) {
        longest[i] = static_cast<uint8_t>(i + 1);
    }
    longest[0] = STATUS;
    w.Seed("frame_len255", Header(0, 63, 0), EncodeFrame(longest));
    // A SETUP_MODE answer: setup mode on, with the antenna state and position.
    w.Seed(
        "setup_mode_example", Header(Ask({SETUP_MODE}), 63, 0),
        {0x02, 0x0B, 0x10, 0x06, 0x2B, 0x23, 0x28, 0x2D, 0x00, 0x64, 0x2B, 0x00, 0x00, 0x53, 0x03});

    // The connect handshake: only CONNECT asked, the chain asks for the rest.
    {
        AcuExchange x;
        Bytes stream = x.Answer(CONNECT);
        Append(stream, x.Answer(ANTENNA_INFO));
        Append(stream, x.Answer(REGION_INFO));
        for (int i = 0; i < 5; ++i) {
            x.Data().transfer.download_cursor = static_cast<uint32_t>(i);
            Append(stream, x.Answer(SATELLITE_INFO));
        }
        for (int i = 0; i < 3; ++i) {
            Append(stream, x.Answer(STATUS));
        }
        w.Seed("handshake", Header(Ask({CONNECT}), 63, 0), stream);
        w.Seed("handshake_split", Header(Ask({CONNECT}), 2, 4), stream);
    }
    // Every code's answer, each asked for.
    {
        AcuExchange x;
        Bytes stream;
        for (int code = 1; code <= kLastAcuCode; ++code) {
            Append(stream, x.Answer(static_cast<uint8_t>(code)));
        }
        w.Seed("every_answer", Header(kAskAll, 63, 1), stream);
        w.Seed("every_answer_unasked", Header(0, 63, 0), stream);
    }
    // The diagnosis run and the factory setting: answers, then the unit's reports.
    {
        AcuExchange x;
        Bytes stream = x.Answer(DIAGNOSIS_START);
        Append(stream, x.Reports(3500));
        Append(stream, x.Answer(DIAGNOSIS_STOP));
        w.Seed("diagnosis", Header(Ask({DIAGNOSIS_START}), 63, 0), stream);
        w.Seed("diagnosis_skew", Header(Ask({DIAGNOSIS_START}), 63, 8), stream);
    }
    {
        AcuExchange x;
        Bytes stream = x.Answer(FACTORY_SETTING);
        Append(stream, x.Reports(4000));
        w.Seed("factory_setting", Header(Ask({FACTORY_SETTING}), 63, 0), stream);
    }
    // The LCD chains.
    {
        AcuExchange x;
        Bytes write;
        Bytes read;
        for (int code = LCD_WRITE_1; code <= LCD_WRITE_5; ++code) {
            Append(write, x.Answer(static_cast<uint8_t>(code)));
        }
        for (int code = LCD_READ_1; code <= LCD_READ_5; ++code) {
            Append(read, x.Answer(static_cast<uint8_t>(code)));
        }
        w.Seed("lcd_write", Header(Ask({LCD_WRITE_1}), 63, 0), write);
        w.Seed("lcd_read", Header(Ask({LCD_READ_1}), 63, 0), read);
    }
    // Upload A, started by the unit, in each file mode's walk.
    for (uint8_t mode : {0, 6, 12}) {
        AcuExchange x;
        Bytes stream = EncodeFrame(Bytes{DATA_LOAD_BEGIN});
        for (int i = 0; i < 4; ++i) {
            Append(stream, x.Answer(DATA_LOAD_REGION));
        }
        for (int i = 0; i < 3; ++i) {
            Append(stream, x.Answer(DATA_LOAD_SATELLITE));
        }
        Append(stream, x.Answer(DATA_LOAD_END));
        w.Seed("upload_a_mode" + std::to_string(mode), Header(0, 63, 4, mode), stream);
    }
    // A hostile unit: box-opening answers again and again, a hang-up mid-frame.
    {
        Bytes stream;
        for (int i = 0; i < 20; ++i) {
            for (uint8_t code : {EDIT_SATELLITE, SET_LOCAL_FREQUENCY, SET_DISEQC,
                                 SET_ANTENNA_PARAMETERS, LCD_WRITE_5, FACTORY_SETTING}) {
                Append(stream, EncodeFrame(Bytes{code, 0x00, 0x14}));
            }
        }
        w.Seed("hostile_repeats", Header(Ask({EDIT_SATELLITE, FACTORY_SETTING}), 63, 0), stream);
        Bytes cut = {0x02, 0x19, 0x0E, 0x01, 0x02};
        Append(cut, code1);
        w.Seed("cut_frame_reset", Header(kAskAll, 4, 2), cut);
    }
    std::printf("%d seeds written to %s\n", w.Count(), argv[1]);
    return 0;
}
