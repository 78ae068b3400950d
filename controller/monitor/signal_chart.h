// The monitor's strip chart: the signal level of the STATUS answers of the last ten minutes as a
// line, over background bands in the colour of the antenna state, with the target's name where
// it changed, a red mark where the link was lost, and "No link" while there is none.
#pragma once

#include <cstdint>

#include "controller/monitor/status_history.h"
#include "platform/display_list.h"

namespace orv {

// How long an answer stands for the antenna when no next one comes (the poll stopped, a reply
// lost): past it, the line and its band end and the chart shows a gap.
constexpr int64_t kSampleHoldMs = 5000;

// The plot inside a chart of the given size: left of it the level scale, above it the legend,
// below it the time scale. Its left and bottom edges are the axes.
Rect SignalPlotArea(int width, int height);

// The level at the top of the scale: the smallest 1, 2 or 5 times a power of ten that is at least
// `highestLevel`, and at least 10. The scale is divided into five steps.
uint32_t SignalScaleTop(uint32_t highestLevel);

// The chart of `history` for a control of `width` x `height` pixels whose right edge is `nowMs`
// and left edge ten minutes before it.
DisplayList BuildSignalChart(const StatusHistory& history, int64_t nowMs, int width, int height);

}  // namespace orv
