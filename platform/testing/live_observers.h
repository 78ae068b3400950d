// Observers for tests that run windows in real time (end-to-end tests with real message boxes):
// an operator who answers every message box after a while, and a heartbeat that shows whether
// the UI thread stays responsive. Qt-free to include; link orv_window_test_main.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace orv::window_test {

// Answers each message box with its first button `afterMs` milliseconds after it appeared,
// and notes how many were ever open at once. Works inside boxes' own event loops.
class BoxOperator {
  public:
    explicit BoxOperator(int afterMs);
    ~BoxOperator();
    BoxOperator(const BoxOperator&) = delete;
    BoxOperator& operator=(const BoxOperator&) = delete;

    int MostOpenAtOnce() const;
    int OpenNow() const;
    // The texts of the boxes answered, in order.
    std::vector<std::string> Answered() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

// A timer of `periodMs` on the UI thread; notes how late its expiries come.
class Heartbeat {
  public:
    explicit Heartbeat(int periodMs);
    ~Heartbeat();
    Heartbeat(const Heartbeat&) = delete;
    Heartbeat& operator=(const Heartbeat&) = delete;

    int Beats() const;
    // The longest time between two expiries beyond the period, in milliseconds.
    int MostLateMs() const;
    void Restart();

  private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace orv::window_test
