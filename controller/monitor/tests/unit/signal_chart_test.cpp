// The strip chart on its display list: scale, axes, the level line, state bands, target names,
// an empty history, a lost link and the ten-minute window.
#include "controller/monitor/signal_chart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "controller/monitor/antenna_state_bands.h"
#include "controller/monitor/tests/unit/display_list_items.h"

namespace orv::test {
namespace {

// A chart whose plot is 601 x 101 pixels: one pixel a second across the ten minutes, and with a
// scale up to 1000, one pixel per 10 of level.
constexpr int kWidth = 657;
constexpr int kHeight = 139;
constexpr int64_t kNow = 600'000;  // the left edge is time 0

constexpr Rgb kSignalBlue{0, 0, 160};
constexpr Rgb kLossRed{255, 0, 0};

class SignalChartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(plot.width, 601);
        ASSERT_EQ(plot.height, 101);
    }

    void Add(int64_t seconds, uint32_t level, uint8_t state = 4, const std::string& name = "A") {
        StatusSample sample;
        sample.timeMs = seconds * 1000;
        sample.signalLevel = level;
        sample.antennaState = state;
        sample.targetName = name;
        history.Add(sample);
    }
    DisplayList Chart(int64_t now = kNow) const {
        return BuildSignalChart(history, now, kWidth, kHeight);
    }
    // The pixel of second `s` while the left edge is time 0, and of `level` on a scale up to
    // 1000.
    int X(int64_t s) const { return plot.x + static_cast<int>(s); }
    int Y(uint32_t level) const { return plot.y + 100 - static_cast<int>(level / 10); }

    std::vector<PolylineItem> SignalLines(const DisplayList& list) const {
        std::vector<PolylineItem> lines;
        for (const PolylineItem& line : ItemsOf<PolylineItem>(list)) {
            if (line.color == kSignalBlue) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    // The background bands: rectangles that span the plot's height.
    std::vector<FilledRectItem> Bands(const DisplayList& list) const {
        std::vector<FilledRectItem> bands;
        for (const FilledRectItem& rect : ItemsOf<FilledRectItem>(list)) {
            if (rect.rect.y == plot.y && rect.rect.height == plot.height) {
                bands.push_back(rect);
            }
        }
        return bands;
    }
    std::vector<LineItem> VerticalMarks(const DisplayList& list, Rgb color) const {
        std::vector<LineItem> marks;
        for (const LineItem& line : ItemsOf<LineItem>(list)) {
            if (line.color == color && line.from.x == line.to.x) {
                marks.push_back(line);
            }
        }
        return marks;
    }

    const Rect plot = SignalPlotArea(kWidth, kHeight);
    StatusHistory history;
};

TEST(SignalScale, TopIsOneTwoOrFiveTimesAPowerOfTen) {
    const struct {
        uint32_t highest, top;
    } cases[] = {
        {0, 10},
        {1, 10},
        {10, 10},
        {11, 20},
        {20, 20},
        {21, 50},
        {51, 100},
        {812, 1000},
        {1000, 1000},
        {1001, 2000},
        {4999, 5000},
        {65535, 100000},
        {UINT32_MAX, UINT32_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SignalScaleTop(c.highest), c.top) << c.highest;
    }
}

TEST_F(SignalChartTest, AnEmptyHistoryShowsTheScalesAndNoLink) {
    const DisplayList list = Chart();
    EXPECT_TRUE(SignalLines(list).empty());
    EXPECT_TRUE(Bands(list).empty());
    for (const char* label : {"0", "2", "4", "6", "8", "10", "-10 min", "-8 min", "-2 min", "now",
                              "Search", "Tracking", "Break", "Stop/Setup", "No link"}) {
        EXPECT_TRUE(HasText(list, label)) << label;
    }
    // The axes: the plot's left and bottom edges.
    const auto lines = ItemsOf<LineItem>(list);
    const int bottom = plot.y + plot.height - 1;
    EXPECT_NE(
        std::find_if(lines.begin(), lines.end(),
                     [&](const LineItem& l) {
                         return l.from == Point{plot.x, plot.y} && l.to == Point{plot.x, bottom};
                     }),
        lines.end());
    EXPECT_NE(std::find_if(
                  lines.begin(), lines.end(),
                  [&](const LineItem& l) {
                      return l.from == Point{plot.x, bottom} && l.to == Point{plot.x + 600, bottom};
                  }),
              lines.end());
}

TEST_F(SignalChartTest, LevelsAndTimesArePlacedOnTheScales) {
    Add(300, 400);
    Add(301, 800);
    Add(302, 0);
    const DisplayList list = Chart(302'000);  // now: the right edge is 302 s
    const auto lines = SignalLines(list);
    ASSERT_EQ(lines.size(), 1u);
    // 302 s is the right edge, 300 s two pixels left of it.
    const int right = plot.x + 600;
    EXPECT_EQ(lines[0].points,
              (std::vector<Point>{{right - 2, Y(400)}, {right - 1, Y(800)}, {right, Y(0)}}));
    EXPECT_TRUE(HasText(list, "1000"));  // the scale's top for a highest level of 800
    EXPECT_TRUE(HasText(list, "200"));
    EXPECT_FALSE(HasText(list, "No link"));
}

TEST_F(SignalChartTest, StatesBecomeBandsOfTheirColour) {
    Add(100, 10, 3);
    Add(101, 10, 3);
    Add(102, 10, 4);
    Add(103, 10, 4);
    Add(104, 10, 0);  // no status row: no band
    Add(105, 10, 5);
    const DisplayList list = Chart(106'000);
    const auto bands = Bands(list);
    ASSERT_EQ(bands.size(), 3u);
    // 106 s is the right edge: the left one is -494 s.
    EXPECT_EQ(bands[0].rect.x, X(100 + 494));
    EXPECT_EQ(bands[0].rect.width, 2);
    EXPECT_EQ(bands[0].color, BandOf(3)->color);
    EXPECT_EQ(bands[1].rect.x, X(102 + 494));
    EXPECT_EQ(bands[1].rect.width, 2);
    EXPECT_EQ(bands[1].color, BandOf(4)->color);
    EXPECT_EQ(bands[2].rect.x, X(105 + 494));
    EXPECT_EQ(bands[2].rect.width, 1);  // until now
    EXPECT_EQ(bands[2].color, BandOf(5)->color);
}

TEST_F(SignalChartTest, ALostLinkBreaksTheLineAndTheBandsAndShowsNoLink) {
    for (int s = 0; s < 5; ++s) {
        Add(s, 800);
    }
    history.LinkLost(5'500);
    DisplayList list = Chart(kNow);
    auto lines = SignalLines(list);
    ASSERT_EQ(lines.size(), 1u);
    // The last level stands until the loss, at 5.5 s.
    EXPECT_EQ(lines[0].points.back(), (Point{X(5), Y(800)}));
    EXPECT_EQ(lines[0].points.front(), (Point{X(0), Y(800)}));
    const auto marks = VerticalMarks(list, kLossRed);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].from.x, X(5));
    EXPECT_TRUE(HasText(list, "No link"));
    ASSERT_EQ(Bands(list).size(), 1u);
    EXPECT_EQ(Bands(list)[0].rect.width, 5);

    // The link is back: a new line, the old one unchanged, the loss still marked.
    Add(20, 700);
    Add(21, 700);
    list = Chart(kNow);
    lines = SignalLines(list);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].points.front(), (Point{X(20), Y(700)}));
    EXPECT_EQ(VerticalMarks(list, kLossRed).size(), 1u);
    EXPECT_FALSE(HasText(list, "No link"));
}

TEST_F(SignalChartTest, AnAnswerStandsFiveSecondsWhenNoNextOneComes) {
    Add(10, 600);
    Add(30, 600);  // the poll stopped in between
    const auto lines = SignalLines(Chart(kNow));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<Point>{{X(10), Y(600)}, {X(15), Y(600)}}));
    EXPECT_EQ(lines[1].points, (std::vector<Point>{{X(30), Y(600)}, {X(35), Y(600)}}));
}

TEST_F(SignalChartTest, TheTargetIsNamedFirstAndWhereItChanged) {
    Add(100, 1, 3, "ASTRA");
    Add(101, 1, 3, "ASTRA");
    Add(200, 1, 3, "HOTBIRD");  // too close to the next change: marked, not named
    Add(201, 1, 3, "HOTBIRD");
    Add(210, 1, 3, "EUTELSAT");
    const DisplayList list = Chart(kNow);
    const TextItem* first = FindText(list, "ASTRA");
    const TextItem* last = FindText(list, "EUTELSAT");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_GT(first->box.x, X(100));
    EXPECT_LT(first->box.x, X(105));
    EXPECT_GT(last->box.x, X(210));
    EXPECT_LT(last->box.x, X(215));
    EXPECT_FALSE(HasText(list, "HOTBIRD"));
    const auto marks = VerticalMarks(list, Rgb{64, 64, 64});
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].from.x, X(200));
    EXPECT_EQ(marks[1].from.x, X(210));
}

TEST_F(SignalChartTest, ANameEndsBeforeTheNextMark) {
    Add(0, 1, 4, "ASTRA 1");
    Add(40, 1, 4, "ASTRA 2");
    const DisplayList list = Chart(kNow);
    const TextItem* first = FindText(list, "ASTRA 1");
    ASSERT_NE(first, nullptr);
    EXPECT_LT(first->box.x + first->box.width, X(40));
    EXPECT_NE(FindText(list, "ASTRA 2"), nullptr);
}

TEST_F(SignalChartTest, ANameAtTheRightEdgeStandsLeftOfItsMark) {
    Add(598, 1, 3, "ASTRA");
    const DisplayList list = Chart(kNow);
    const TextItem* name = FindText(list, "ASTRA");
    ASSERT_NE(name, nullptr);
    EXPECT_LE(name->box.x + name->box.width, X(598));
    EXPECT_EQ(name->align, TextAlign::Right);
}

// The last name stands left of its mark at the plot's end; where it would overlap the name
// before it, it goes a line down (the names are 16 pixels high), and where the plot has no
// room for a second line it is left out. Names never overlap.
TEST_F(SignalChartTest, NamesCloseTogetherDoNotOverlap) {
    const struct {
        const char* what;
        int64_t firstAt;
        int chartHeight;
        std::optional<int> secondTop;  // of HOTBIRD's box, above the plot's top
    } cases[] = {
        {"far apart: both on the first line", 300, kHeight, 1},
        {"close: the later a line down", 550, kHeight, 17},
        {"close in a plot one line high: the later left out", 550, 60, std::nullopt},
    };
    for (const auto& c : cases) {
        history = StatusHistory();
        Add(c.firstAt, 1, 4, "ASTRA 1");
        Add(590, 1, 4, "HOTBIRD");
        const DisplayList list = BuildSignalChart(history, kNow, kWidth, c.chartHeight);
        const Rect area = SignalPlotArea(kWidth, c.chartHeight);
        const TextItem* first = FindText(list, "ASTRA 1");
        const TextItem* second = FindText(list, "HOTBIRD");
        ASSERT_NE(first, nullptr) << c.what;
        EXPECT_EQ(first->box.y, area.y + 1) << c.what;
        ASSERT_EQ(second != nullptr, c.secondTop.has_value()) << c.what;
        if (second == nullptr) {
            continue;
        }
        EXPECT_EQ(second->box.y, area.y + *c.secondTop) << c.what;
        const bool apart = first->box.x + first->box.width <= second->box.x ||
                           second->box.x + second->box.width <= first->box.x ||
                           first->box.y + first->box.height <= second->box.y;
        EXPECT_TRUE(apart) << c.what;
    }
}

TEST_F(SignalChartTest, OnlyTheLastTenMinutesAreShown) {
    Add(0, 100, 4, "OLD");
    history.LinkLost(1000);
    // Twenty minutes later, still without link: nothing of it is left on the chart.
    const DisplayList list = Chart(20 * 60'000);
    EXPECT_TRUE(SignalLines(list).empty());
    EXPECT_TRUE(Bands(list).empty());
    EXPECT_FALSE(HasText(list, "OLD"));
    EXPECT_TRUE(VerticalMarks(list, kLossRed).empty());
    EXPECT_TRUE(HasText(list, "No link"));
}

TEST_F(SignalChartTest, AbsurdLevelsStayInsideThePlot) {
    Add(100, UINT32_MAX);
    Add(101, 0);
    Add(102, 65535);
    for (const PolylineItem& line : SignalLines(Chart(103'000))) {
        for (Point p : line.points) {
            EXPECT_GE(p.y, plot.y);
            EXPECT_LT(p.y, plot.y + plot.height);
            EXPECT_GE(p.x, plot.x);
            EXPECT_LT(p.x, plot.x + plot.width);
        }
    }
}

TEST_F(SignalChartTest, ATinyControlGetsAListAllTheSame) {
    Add(0, 10);
    for (const auto& size : {std::pair{0, 0}, std::pair{1, 1}, std::pair{30, 20}}) {
        const DisplayList list = BuildSignalChart(history, 1000, size.first, size.second);
        EXPECT_FALSE(list.items.empty());
    }
}

}  // namespace
}  // namespace orv::test
