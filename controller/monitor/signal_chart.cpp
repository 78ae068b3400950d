#include "controller/monitor/signal_chart.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/format.h"
#include "controller/monitor/antenna_state_bands.h"
#include "controller/monitor/monitor_palette.h"

namespace orv {

namespace {

using namespace monitor_palette;

constexpr int kScaleWidth = 46;    // level labels left of the plot
constexpr int kLegendHeight = 20;  // state legend above it
constexpr int kTimeHeight = 18;    // time labels below it
constexpr int kRightMargin = 10;
constexpr int kLevelSteps = 5;
constexpr int64_t kMinuteMs = 60 * 1000;
constexpr int kMinutes = static_cast<int>(StatusHistory::kSpanMs / kMinuteMs);
constexpr int kLabelHeight = 16;
constexpr int kTargetLabelWidth = 90;
constexpr int kMinLabelWidth = 24;  // a short name, or the start of a longer one
constexpr int kLabelGap = 3;        // between a name and a mark
constexpr int kSwatch = 10;

// Pixels of the plot for times and levels.
class ChartScale {
  public:
    ChartScale(const Rect& plot, int64_t nowMs, uint32_t top)
        : m_Plot(plot), m_Start(nowMs - StatusHistory::kSpanMs), m_Top(top) {}

    // Times outside the span are held at the plot's edges, so marks that must not pile up at the
    // left are tested against Start() first. In a plot at x 46, 554 wide, an offset of 300000
    // gives 46 + 300000 * 553 / 600000 = 322.
    int X(int64_t timeMs) const {
        const int64_t offset = std::clamp<int64_t>(timeMs - m_Start, 0, StatusHistory::kSpanMs);
        return m_Plot.x + static_cast<int>(offset * (m_Plot.width - 1) / StatusHistory::kSpanMs);
    }
    // Counts up from the bottom row; a level above the top is held there. The product needs 64
    // bits, and m_Top must not be 0, which SignalScaleTop ensures by returning at least 10. In a
    // plot at y 20, 162 high, with a top of 200, level 100 gives 181 - 100 * 161 / 200 = 101.
    int Y(uint32_t level) const {
        const int64_t bottom = m_Plot.y + m_Plot.height - 1;
        return static_cast<int>(bottom - static_cast<int64_t>(std::min(level, m_Top)) *
                                             (m_Plot.height - 1) / m_Top);
    }
    int64_t Start() const { return m_Start; }
    const Rect& Plot() const { return m_Plot; }

  private:
    Rect m_Plot;
    int64_t m_Start;
    uint32_t m_Top;
};

// Where the answer at index `i` stops standing for the antenna: at the next answer, at a loss of
// the link, after kSampleHoldMs, or now, whichever comes first; and whether the line goes on to
// the next answer.
struct Span {
    int64_t endMs;
    bool joined;
};

Span SpanOf(const StatusHistory& history, size_t i, int64_t nowMs) {
    const auto& samples = history.Samples();
    const int64_t t = samples[i].timeMs;
    // The max keeps the end from falling before the start when `nowMs` is earlier than the answer.
    int64_t end = std::min(t + kSampleHoldMs, std::max(t, nowMs));
    // The binary search relies on StatusHistory keeping the losses in ascending order.
    const auto loss = std::lower_bound(history.Losses().begin(), history.Losses().end(), t);
    if (loss != history.Losses().end()) {
        end = std::min(end, *loss);
    }
    if (i + 1 < samples.size()) {
        const int64_t next = samples[i + 1].timeMs;
        // With answers at 1000 and 3000, no loss and now at 20000, the hold would end at 6000, so
        // the first span is {3000, true}. Were the second answer at 7000, it would be {6000,
        // false}, leaving a gap of one second.
        if (next <= end) {
            return {next, true};
        }
    }
    return {end, false};
}

void AddBands(DisplayList& list, const StatusHistory& history, const ChartScale& scale,
              int64_t nowMs) {
    const auto& samples = history.Samples();
    const Rect& plot = scale.Plot();
    std::optional<size_t> last;  // the band that the next one may extend
    for (size_t i = 0; i < samples.size(); ++i) {
        const std::optional<StateBand> band = BandOf(samples[i].antennaState);
        const int x0 = scale.X(samples[i].timeMs);
        const int x1 = scale.X(SpanOf(history, i, nowMs).endMs);
        // A state without a band, or a span too short to reach the next pixel, draws nothing and
        // also ends the run, so the next band starts a rectangle of its own.
        if (!band || x1 <= x0) {
            last.reset();
            continue;
        }
        // Spans of one colour merge when their edges meet: 100 to 110 followed by 110 to 120
        // becomes one rectangle of width 20. After a gap of a pixel or more the edges differ and a
        // new rectangle starts.
        if (last) {
            Rect& r = std::get<FilledRectItem>(list.items[*last]).rect;
            if (std::get<FilledRectItem>(list.items[*last]).color == band->color &&
                r.x + r.width == x0) {
                r.width = x1 - r.x;  // the same state goes on
                continue;
            }
        }
        last = list.items.size();
        list.Add(FilledRectItem{{x0, plot.y, x1 - x0, plot.height}, band->color});
    }
}

void AddGridAndScales(DisplayList& list, const ChartScale& scale, uint32_t top) {
    const Rect& plot = scale.Plot();
    const int left = plot.x;
    const int right = plot.x + plot.width - 1;
    const int bottom = plot.y + plot.height - 1;
    for (int step = 0; step <= kLevelSteps; ++step) {
        // The tops from SignalScaleTop are multiples of five, so dividing first loses nothing: 200
        // gives 0, 40, 80 and so on up to 200.
        const uint32_t level = top / kLevelSteps * step;
        const int y = scale.Y(level);
        if (step > 0) {
            list.Add(LineItem{{left + 1, y}, {right, y}, kGrid, 1});
        }
        list.Add(TextItem{{0, y - kLabelHeight / 2, left - 4, kLabelHeight},
                          std::to_string(level),
                          kLabel,
                          TextAlign::Right});
    }
    for (int minute = 0; minute <= kMinutes; ++minute) {
        const int x = scale.X(scale.Start() + minute * kMinuteMs);
        if (minute < kMinutes) {
            list.Add(LineItem{{x, plot.y}, {x, bottom - 1}, kGrid, 1});
        }
        // Even minutes are labelled by their distance from the right edge: minute 0 reads "-10
        // min", minute 8 "-2 min" and minute 10 "now".
        if (minute % 2 == 0) {
            const int ago = kMinutes - minute;
            const std::string text = ago == 0 ? std::string("now") : Format("-%d min", ago);
            list.Add(
                TextItem{{x - 30, bottom + 2, 60, kLabelHeight}, text, kLabel, TextAlign::Centre});
        }
    }
    list.Add(LineItem{{left, plot.y}, {left, bottom}, kAxis, 1});
    list.Add(LineItem{{left, bottom}, {right, bottom}, kAxis, 1});
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The names already drawn at the top of the plot: a name that would overlap one of them goes a
// line down, and is left out where it would overlap there too or the line is outside the plot.
class NameLines {
  public:
    explicit NameLines(const Rect& plot) : m_Plot(plot) {}

    // `box` on the first line where it is free; nullopt when there is none.
    std::optional<Rect> Place(Rect box) {
        for (int line = 0; line < kLines; ++line) {
            box.y = m_Plot.y + 1 + line * kLabelHeight;
            if (box.y + box.height > m_Plot.y + m_Plot.height) {
                break;
            }
            if (std::none_of(m_Placed.begin(), m_Placed.end(),
                             [&box](const Rect& placed) { return Overlap(placed, box); })) {
                m_Placed.push_back(box);
                return box;
            }
        }
        return std::nullopt;
    }

  private:
    static constexpr int kLines = 2;
    Rect m_Plot;
    std::vector<Rect> m_Placed;
};

// A mark and the new name where the target changed; the first answer shown names its target
// at the left. A name takes the room up to the next mark; a name with too little room is left
// out (its mark stays), except the last, which stands left of its mark at the plot's end, a line
// lower where that would overlap the name before it (NameLines).
void AddTargetNames(DisplayList& list, const StatusHistory& history, const ChartScale& scale) {
    struct Name {
        int x;
        const std::string* text;
    };
    const Rect& plot = scale.Plot();
    const int right = plot.x + plot.width;
    std::vector<Name> names;
    const std::string* previous = nullptr;
    for (const StatusSample& sample : history.Samples()) {
        const bool changed = previous != nullptr && *previous != sample.targetName;
        previous = &sample.targetName;
        if (sample.timeMs < scale.Start() || !(names.empty() || changed)) {
            continue;
        }
        const int x = scale.X(sample.timeMs);
        if (changed) {
            list.Add(LineItem{{x, plot.y}, {x, plot.y + plot.height - 2}, kLabel, 1});
        }
        names.push_back({x, &sample.targetName});
    }
    NameLines lines(plot);
    for (size_t i = 0; i < names.size(); ++i) {
        const auto [x, text] = names[i];
        const bool last = i + 1 == names.size();
        const int room = (last ? right : names[i + 1].x) - (x + kLabelGap) - kLabelGap;
        Rect box{x + kLabelGap, plot.y + 1, std::min(room, kTargetLabelWidth), kLabelHeight};
        TextAlign align = TextAlign::Left;
        if (room < kMinLabelWidth) {
            if (!last) {
                continue;
            }
            box.x = x - kLabelGap - kTargetLabelWidth;
            box.width = kTargetLabelWidth;
            align = TextAlign::Right;
        }
        if (text->empty()) {
            continue;
        }
        if (const std::optional<Rect> placed = lines.Place(box)) {
            list.Add(TextItem{*placed, *text, kLabel, align});
        }
    }
}

void AddLosses(DisplayList& list, const StatusHistory& history, const ChartScale& scale) {
    const Rect& plot = scale.Plot();
    for (int64_t loss : history.Losses()) {
        if (loss < scale.Start()) {
            continue;
        }
        const int x = scale.X(loss);
        list.Add(LineItem{{x, plot.y}, {x, plot.y + plot.height - 2}, kLinkLost, 1});
    }
}

void AddSignalLines(DisplayList& list, const StatusHistory& history, const ChartScale& scale,
                    int64_t nowMs) {
    const auto& samples = history.Samples();
    PolylineItem line{{}, kSignal, 2};
    for (size_t i = 0; i < samples.size(); ++i) {
        const Span span = SpanOf(history, i, nowMs);
        // A span that began before the plot but reaches into it is kept; its first point is then
        // held at the left edge.
        if (span.endMs < scale.Start()) {
            continue;
        }
        const int y = scale.Y(samples[i].signalLevel);
        line.points.push_back({scale.X(samples[i].timeMs), y});
        if (span.joined) {
            continue;
        }
        const Point end{scale.X(span.endMs), y};  // the level stands until the span ends
        if (end != line.points.back()) {
            line.points.push_back(end);
        }
        // The last answer is never joined to another, so a line that was begun is always added
        // before the loop ends.
        list.Add(line);
        line.points.clear();
    }
}

void AddLegend(DisplayList& list, int width) {
    const auto bands = StateBands();
    const int entryWidth = std::max(1, (width - kScaleWidth) / static_cast<int>(bands.size()));
    int x = kScaleWidth;
    for (const StateBand& band : bands) {
        const int swatchY = (kLegendHeight - kSwatch) / 2;
        list.Add(FilledRectItem{{x, swatchY, kSwatch, kSwatch}, band.color});
        list.Add(TextItem{{x + kSwatch + 3, 0, entryWidth - kSwatch - 4, kLegendHeight},
                          band.name,
                          kLabel,
                          TextAlign::Left});
        x += entryWidth;
    }
}

}  // namespace

Rect SignalPlotArea(int width, int height) {
    // The minimum of 2 keeps width - 1 and height - 1 positive for ChartScale in a tiny control. A
    // chart of 610 x 200 gives {46, 20, 554, 162}.
    return {kScaleWidth, kLegendHeight, std::max(2, width - kScaleWidth - kRightMargin),
            std::max(2, height - kLegendHeight - kTimeHeight)};
}

// Tries 10, 20, 50, 100, 200 and so on: 130 gives 200, and 0 gives 10. Above 2000000000 the next
// candidate is 5000000000, which does not fit in 32 bits, so the search runs in 64 and the result
// is capped at UINT32_MAX.
uint32_t SignalScaleTop(uint32_t highestLevel) {
    uint64_t power = 10;
    for (;;) {
        for (uint64_t factor : {1, 2, 5}) {
            if (factor * power >= highestLevel) {
                return static_cast<uint32_t>(std::min<uint64_t>(factor * power, UINT32_MAX));
            }
        }
        power *= 10;
    }
}

DisplayList BuildSignalChart(const StatusHistory& history, int64_t nowMs, int width, int height) {
    uint32_t highest = 0;
    for (const StatusSample& sample : history.Samples()) {
        highest = std::max(highest, sample.signalLevel);
    }
    const uint32_t top = SignalScaleTop(highest);
    const ChartScale scale(SignalPlotArea(width, height), nowMs, top);

    DisplayList list;
    list.Add(FilledRectItem{{0, 0, width, height}, kBackground});
    AddBands(list, history, scale, nowMs);
    AddGridAndScales(list, scale, top);
    AddTargetNames(list, history, scale);
    AddLosses(list, history, scale);
    AddSignalLines(list, history, scale, nowMs);
    AddLegend(list, width);
    if (!history.Linked()) {
        list.Add(TextItem{scale.Plot(), kNoLinkText, kIdleText, TextAlign::Centre});
    }
    return list;
}

}  // namespace orv
