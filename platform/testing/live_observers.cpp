/*
 * Observes a running Qt program from timers on its own event loop. BoxOperator polls for visible
 * message boxes and clicks their first button once they have been up long enough; Heartbeat
 * measures the gaps between its own expiries. Both keep their Qt members in an Impl, and its
 * timer's callback holds a plain pointer to that Impl, which is valid because the timer is
 * destroyed with it.
 */
#include "platform/testing/live_observers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <map>

namespace orv::window_test {

namespace {

std::vector<QMessageBox*> VisibleBoxes() {
    std::vector<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box != nullptr && box->isVisible()) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

}  // namespace

struct BoxOperator::Impl {
    QTimer poll;
    QElapsedTimer clock;
    std::map<QMessageBox*, qint64> seenAt;
    int afterMs = 0;
    int mostOpen = 0;
    int openNow = 0;
    std::vector<std::string> answered;

    void Tick() {
        const std::vector<QMessageBox*> boxes = VisibleBoxes();
        openNow = static_cast<int>(boxes.size());
        mostOpen = std::max(mostOpen, openNow);
        // Boxes no longer visible are forgotten first, so a new box at the same address starts its
        // own wait.
        for (auto it = seenAt.begin(); it != seenAt.end();) {
            it = std::find(boxes.begin(), boxes.end(), it->first) == boxes.end() ? seenAt.erase(it)
                                                                                 : std::next(it);
        }
        for (QMessageBox* box : boxes) {
            const auto [it, added] = seenAt.emplace(box, clock.elapsed());
            // A box is timed from the tick that first saw it and is not clicked in that tick. With
            // afterMs 100, one first seen at 230 is answered at the first tick from 330 on. The
            // list of buttons must not be empty, as first() needs an element.
            if (!added && clock.elapsed() - it->second >= afterMs && !box->buttons().isEmpty()) {
                answered.push_back(box->text().toStdString());
                // Erased before the click, which can close the box and run other code.
                seenAt.erase(it);
                box->buttons().first()->click();
                return;  // one per tick: the next box opens from the event loop
            }
        }
    }
};

BoxOperator::BoxOperator(int afterMs) : m_Impl(std::make_unique<Impl>()) {
    m_Impl->afterMs = afterMs;
    m_Impl->clock.start();
    QObject::connect(&m_Impl->poll, &QTimer::timeout, [impl = m_Impl.get()] { impl->Tick(); });
    m_Impl->poll.start(10);
}

BoxOperator::~BoxOperator() = default;

int BoxOperator::MostOpenAtOnce() const {
    return m_Impl->mostOpen;
}
int BoxOperator::OpenNow() const {
    // Counted afresh, since the number from the last tick may be out of date.
    return static_cast<int>(VisibleBoxes().size());
}
std::vector<std::string> BoxOperator::Answered() const {
    return m_Impl->answered;
}

struct Heartbeat::Impl {
    QTimer timer;
    QElapsedTimer since;
    int periodMs = 0;
    int beats = 0;
    qint64 mostLate = 0;
};

Heartbeat::Heartbeat(int periodMs) : m_Impl(std::make_unique<Impl>()) {
    m_Impl->periodMs = periodMs;
    m_Impl->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_Impl->timer, &QTimer::timeout, [impl = m_Impl.get()] {
        const qint64 gap = impl->since.restart();
        ++impl->beats;
        // With a period of 50, a gap of 80 counts as 30 late. An early expiry gives a negative
        // number, which the starting value of 0 keeps out.
        impl->mostLate = std::max(impl->mostLate, gap - impl->periodMs);
    });
    Restart();
}

Heartbeat::~Heartbeat() = default;

void Heartbeat::Restart() {
    m_Impl->beats = 0;
    m_Impl->mostLate = 0;
    // Started together with the timer, so the first gap is measured from here and not from an
    // earlier run.
    m_Impl->since.start();
    m_Impl->timer.start(m_Impl->periodMs);
}
int Heartbeat::Beats() const {
    return m_Impl->beats;
}
int Heartbeat::MostLateMs() const {
    return static_cast<int>(m_Impl->mostLate);
}

}  // namespace orv::window_test
