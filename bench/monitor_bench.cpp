// What the monitor costs per STATUS answer: hidden, one history entry (the sample taken from the
// controller's data, with its pointing computation); shown, also the chart and the sky view of a
// full ten-minute history, built as display lists.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "controller/model/controller_data.h"
#include "controller/monitor/signal_chart.h"
#include "controller/monitor/sky_view.h"
#include "controller/monitor/status_history.h"
#include "controller/monitor/status_sample.h"

namespace orv {
namespace {

constexpr int64_t kPollMs = 1000;
constexpr int kChartWidth = 540;  // about the monitor window's controls
constexpr int kChartHeight = 260;
constexpr int kSkySize = 280;

ControllerData& Data() {
    static ControllerData data = [] {
        ControllerData d;
        RegionRecord& region = d.CurrentRegion();
        region.longitude = 127.0;
        region.longitude_hemisphere = 'E';
        region.latitude = 37.5;
        region.latitude_hemisphere = 'N';
        d.WorkingSatellites[0].longitude = 113.0;
        d.WorkingSatellites[0].hemisphere = 'E';
        d.acu_status.antenna_state = 4;
        d.acu_status.signal_level = 812;
        return d;
    }();
    return data;
}

// Ten minutes of answers, one a second.
StatusHistory FullHistory() {
    StatusHistory history;
    for (int64_t t = 0; t <= StatusHistory::kSpanMs; t += kPollMs) {
        history.Add(SampleStatus(Data(), t));
    }
    return history;
}

void BM_HiddenMonitorPerStatus(benchmark::State& state) {
    StatusHistory history = FullHistory();
    int64_t now = StatusHistory::kSpanMs;
    for (auto _ : state) {
        now += kPollMs;
        history.Add(SampleStatus(Data(), now));
    }
    benchmark::DoNotOptimize(history.Samples().size());
}
BENCHMARK(BM_HiddenMonitorPerStatus);

void BM_ShownMonitorPerStatus(benchmark::State& state) {
    StatusHistory history = FullHistory();
    int64_t now = StatusHistory::kSpanMs;
    for (auto _ : state) {
        now += kPollMs;
        history.Add(SampleStatus(Data(), now));
        DisplayList chart = BuildSignalChart(history, now, kChartWidth, kChartHeight);
        DisplayList sky = BuildSkyView(history, kSkySize, kSkySize);
        benchmark::DoNotOptimize(chart.items.data());
        benchmark::DoNotOptimize(sky.items.data());
    }
}
BENCHMARK(BM_ShownMonitorPerStatus);

}  // namespace
}  // namespace orv
