/*
 * Runs the controller's protocol over a SerialSession while the caller waits in RunUntil. Received
 * bytes pass through the frame link to OnAnswer, which dispatches each answer that acts and then
 * counts it; timer expiries go to OnRequestTimer. Both get this object as their ControllerActions,
 * through which they send requests, set timers and report messages and progress.
 */
#include "controller/headless/headless_link.h"

#include "controller/model/controller_data.h"
#include "controller/protocol/exchange.h"
#include "controller/protocol/request_builder.h"
#include "controller/protocol/response_dispatcher.h"
#include "controller/protocol/retransmission.h"

namespace orv {

namespace {

// How often the loop looks at the interrupt and the quiet limit when nothing else wakes it.
constexpr int kPollMs = 50;

// The Administrator's lists right after a .sif load: their first entries selected.
constexpr AdminListSelection kListsAfterLoad{0, 0};

}  // namespace

Answer RecordedPrompts::MessageBox(const std::string& text, Buttons buttons, Icon /*icon*/) {
    texts.push_back(text);
    return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}

HeadlessLink::HeadlessLink(SerialSession& session)
    : m_Session(session),
      m_Data(std::make_unique<ControllerData>()),
      m_Link(
          [this](uint8_t code, uint8_t* staging) {
              return BuildRequest(code, *m_Data, kListsAfterLoad, staging);
          },
          [this](const uint8_t* frame, size_t size) { return m_Session.WriteFrame(frame, size); },
          [this](const PayloadView& payload) { OnAnswer(payload); }) {}

// Defined here because the unique_ptr needs the complete ControllerData to delete it.
HeadlessLink::~HeadlessLink() = default;

void HeadlessLink::OnAnswer(const PayloadView& payload) {
    const uint8_t code = payload.Code();
    if (!AnswerActs(code, m_Data->transfer.exchange)) {
        return;
    }
    // Counted only after the dispatch, so once Answers() has risen the answer has been handled; a
    // callback run during the dispatch still sees the old count.
    DispatchResponse(payload, *m_Data, *this);
    // Keeps the index inside m_Answers, which ends at kLastAcuCode.
    if (code <= kLastAcuCode) {
        ++m_Answers[code];
        if (code != STATUS || m_PollCounts) {
            m_LastAnswer = Clock::now();
        }
    }
}

bool HeadlessLink::RunUntil(const std::function<bool()>& done,
                            const std::function<bool()>& interrupted, const Limits& limits) {
    const Clock::time_point start = Clock::now();
    // The quiet time starts afresh with each run, but the answer counts carry over: a condition on
    // a code answered earlier holds at once.
    m_LastAnswer = start;
    m_PollCounts = limits.pollCounts;
    bool finished = false;
    m_Session.RunUntil([this] { m_Link.OnReceive(m_Session.Queue()); },
                       [this](int id) { OnRequestTimer(id, *m_Data, *this); },
                       [&] {
                           // Asked before the limits and kept, so a goal reached just as a limit
                           // passes still counts as success.
                           finished = done();
                           const Clock::time_point now = Clock::now();
                           return finished || m_Session.LinkLost() || interrupted() ||
                                  now - m_LastAnswer > limits.quiet ||
                                  (limits.total.count() > 0 && now - start > limits.total);
                       },
                       kPollMs);
    return finished;
}

bool HeadlessLink::SendCommand(uint8_t code) {
    if (!m_Session.IsOpen() || m_Session.LinkLost()) {
        return false;
    }
    m_Link.SendCommand(code);
    return true;
}

void HeadlessLink::SetTimer(int id, int periodMs) {
    m_Session.Timers().SetTimer(id, periodMs);
}

void HeadlessLink::KillTimer(int id) {
    m_Session.Timers().KillTimer(id);
}

void HeadlessLink::ShowMessage(const std::string& text, MessageStyle /*style*/) {
    // Shares the list with the prompts' boxes, so Messages() holds both in the order they came.
    m_Prompts.texts.push_back(text);
}

void HeadlessLink::RecordStatus() {
    if (onStatus) {
        onStatus();
    }
}

void HeadlessLink::SetProgressRange(ProgressWindow /*window*/, int total) {
    // Kept because positions arrive without their total; the range has to be set before the first
    // position.
    m_ProgressTotal = total;
}

void HeadlessLink::SetProgressPosition(ProgressWindow /*window*/, int position) {
    if (onProgress) {
        onProgress(position, m_ProgressTotal);
    }
}

}  // namespace orv
