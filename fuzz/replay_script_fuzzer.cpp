// A replay on any record and any program: the input up to its first zero byte is the traffic
// log, the rest the bytes the program writes, fed in pieces of 1 to 8 bytes 100 ms apart, to a
// replay without a model and to one with acu-sim's model (which reads the unit from the log's
// answers). The counts agree with each other and with the reports, no answer comes before its
// request, and every answer of the model is one checked ACU frame.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "controller/protocol/acu_frame.h"
#include "serial/traffic_log_reader.h"
#include "simulators/acu/acu_replay_model.h"
#include "simulators/common/replay_script.h"

namespace {

using namespace orv;

void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// Whether `bytes` are one whole frame that passes its checks, and nothing else.
bool IsOneCheckedFrame(const std::vector<uint8_t>& bytes) {
    FrameAssembler assembler;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (assembler.Push(bytes[i])) {
            return i + 1 == bytes.size();
        }
    }
    return false;
}

// acu-sim's model, its every answer checked: it takes at least one of the bytes given and at most
// all, and answers with one checked frame or nothing.
class CheckedModel : public ReplayModel {
  public:
    explicit CheckedModel(const TrafficLog& log) : m_Model(log) {}

    std::optional<Answer> Take(const uint8_t* bytes, size_t count, int64_t nowMicros) override {
        std::optional<Answer> answer = m_Model.Take(bytes, count, nowMicros);
        Check(!answer ||
              (answer->length >= 1 && answer->length <= count && !answer->frame.empty() &&
               (answer->bytes.empty() || IsOneCheckedFrame(answer->bytes))));
        return answer;
    }

  private:
    acusim::AcuReplayModel m_Model;
};

void Play(const TrafficLog& log, const uint8_t* program, size_t size, ReplayModel* model) {
    const std::vector<ReplayExchange> exchanges = ExchangesOf(log);
    size_t lastLine = 0;
    for (const ReplayExchange& exchange : exchanges) {
        Check(exchange.line > lastLine && !exchange.request.empty());
        lastLine = exchange.line;
        for (const ReplayAnswer& answer : exchange.answers) {
            Check(answer.afterMicros >= 0);
        }
        Check(!exchange.hangUp || exchange.hangUp->afterMicros >= 0);
    }
    ReplayScript script(exchanges, model);
    size_t reports = 0;
    size_t modelNotes = 0;
    int64_t micros = 0;
    for (size_t at = 0, piece = 0; at < size; ++piece) {
        const size_t length = std::min<size_t>(1 + piece % 8, size - at);
        const ReplayScript::Reaction reaction = script.Feed(program + at, length, micros);
        at += length;
        micros += 100'000;
        reports += reaction.reports.size();
        modelNotes += reaction.modelAnswers.size();
        for (const ReplayAnswer& answer : reaction.answers) {
            Check(answer.afterMicros >= 0);
        }
    }
    Check(script.Answered() <= script.Recorded());
    Check(script.Unknown() <= script.Divergences() && script.Divergences() == reports);
    if (model == nullptr) {
        Check(modelNotes == 0 && script.ModelAnswered() == 0);
    } else {
        Check(script.Unknown() == 0 && script.ModelAnswered() <= modelNotes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    const auto* end = input + size;
    const uint8_t* split = input;
    while (split != end && *split != 0) {
        ++split;
    }
    const TrafficLog log = ParseTrafficLog(
        std::string_view(reinterpret_cast<const char*>(input), static_cast<size_t>(split - input)));
    const uint8_t* program = split == end ? end : split + 1;
    const auto programSize = static_cast<size_t>(end - program);
    Play(log, program, programSize, nullptr);
    CheckedModel model(log);
    Play(log, program, programSize, &model);
    return 0;
}
