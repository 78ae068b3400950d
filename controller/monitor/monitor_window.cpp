#include "controller/monitor/monitor_window.h"

#include <chrono>

#include "controller/monitor/signal_chart.h"
#include "controller/monitor/sky_view.h"
#include "controller/monitor/status_sample.h"
#include "controller/resources/monitor_dialog.h"
#include "platform/display_list.h"
#include "platform/pixel_scale.h"

namespace orv {

namespace {

constexpr int kGapToNeighbour = 8;  // between the two windows' frames

int64_t SteadyClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

MonitorWindow::MonitorWindow(Dialog* parent, TimerService* timers, std::function<int64_t()> nowMs)
    : Dialog(kMonitorDialogTemplate,
             {.parent = parent, .timers = timers, .swallowEnterEscape = false}),
      m_NowMs(nowMs ? std::move(nowMs) : SteadyClockMs) {}

void MonitorWindow::Open(const Rect& beside) {
    if (!m_Placed) {
        PlaceWindow({beside.x + beside.width + kGapToNeighbour, beside.y}, beside);
        m_Placed = true;
    }
    ShowWindow(true);
    DrawIfShown();
}

void MonitorWindow::RecordStatus(const ControllerData& data) {
    m_History.Add(SampleStatus(data, m_NowMs()));
    DrawIfShown();
}

void MonitorWindow::LinkEnded() {
    m_History.LinkLost(m_NowMs());
    DrawIfShown();
}

// The drawings are made for the views' 96-DPI size in the layout's figures (their line heights
// and margins are 96-DPI figures) and grow with the dialog, as the template's controls do.
void MonitorWindow::DrawIfShown() {
    if (!IsWindowVisible()) {
        return;
    }
    using namespace monitor_dlg;
    const PixelScale scale = LayoutScale();
    const Rect chart = ControlLayoutRect(kSignalChart);
    SetDisplayList(
        kSignalChart,
        ToWindowPixels(BuildSignalChart(m_History, m_NowMs(), chart.width, chart.height), scale));
    const Rect sky = ControlLayoutRect(kSkyView);
    SetDisplayList(kSkyView, ToWindowPixels(BuildSkyView(m_History, sky.width, sky.height), scale));
    ++m_DrawCount;
}

}  // namespace orv
