// The sky view on its display list: north up and east right, rings every 30 degrees, the wrap of
// the azimuth at north, the trail, the idle view and the two markers.
#include "controller/monitor/sky_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "controller/monitor/tests/unit/display_list_items.h"

namespace orv::test {
namespace {

constexpr Rgb kDishBlue{0, 0, 255};
constexpr Rgb kTargetGreen{0, 170, 0};
constexpr Rgb kTrailBlue{140, 140, 255};

TEST(SkyPoint, NorthIsUpEastIsRightAndTheZenithInTheMiddle) {
    // With radius 90 one pixel stands for one degree of elevation: the distance from the centre is
    // 90 minus the elevation, x grows with the sine of the azimuth and y shrinks with its cosine.
    // Azimuth 90, elevation 60 lies 30 pixels to the right, at (130, 100). Azimuth 45 on the
    // horizon gives 63.6 both ways, rounded to (164, 36).
    const SkyGeometry sky{{100, 100}, 90};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double azimuth, elevation;
        int x, y;
    } cases[] = {
        {0, 0, 100, 10},      {90, 0, 190, 100}, {180, 0, 100, 190}, {270, 0, 10, 100},
        {0, 90, 100, 100},    {0, 30, 100, 40},  {90, 60, 130, 100}, {45, 0, 164, 36},
        {360, 0, 100, 10},    {-90, 0, 10, 100}, {450, 0, 190, 100}, {720, 45, 100, 55},
        {0, -5, 100, 10},      // below the horizon: on it
        {180, 120, 100, 100},  // beyond the zenith: at it
    };
    for (const auto& c : cases) {
        const auto p = SkyPoint(sky, {c.azimuth, c.elevation});
        ASSERT_TRUE(p.has_value()) << c.azimuth << " " << c.elevation;
        EXPECT_EQ(*p, (Point{c.x, c.y})) << c.azimuth << " " << c.elevation;
    }
    // Out-of-range angles are wrapped or clamped above, but a pointing that is not finite has no
    // place at all, so callers must check the optional.
    EXPECT_FALSE(SkyPoint(sky, {nan, 10}).has_value());
    EXPECT_FALSE(SkyPoint(sky, {10, std::numeric_limits<double>::infinity()}).has_value());
}

TEST(SkyPoint, BothSidesOfNorthLieSideBySide) {
    const SkyGeometry sky{{100, 100}, 90};
    // Half a degree at radius 90 is 0.79 pixels sideways, which rounds to 1: x is 99 on the west
    // side and 101 on the east. Truncating towards zero instead would break the mirror image.
    const Point west = *SkyPoint(sky, {359.5, 0});
    const Point east = *SkyPoint(sky, {0.5, 0});
    EXPECT_EQ(west.x + east.x, 200);  // mirror images across the north line
    EXPECT_EQ(west.y, east.y);
    EXPECT_LE(east.x - west.x, 2);
}

// Feeds samples into a real history and reads the picture back as display items, told apart by
// their colours. The tests work out expected pixels with SkyPoint on the same geometry, so they
// check what is drawn where and leave the projection itself to the SkyPoint tests.
class SkyViewTest : public ::testing::Test {
  protected:
    void Add(int64_t seconds, SkyPosition dish, SkyPosition target = {180, 40}) {
        StatusSample sample;
        sample.timeMs = seconds * 1000;
        sample.antennaState = 4;
        sample.targetName = "ASTRA";
        sample.dish = dish;
        sample.target = target;
        history.Add(sample);
    }
    DisplayList View() const { return BuildSkyView(history, kWidth, kHeight); }

    std::vector<CircleItem> Circles(const DisplayList& list, Rgb outline) const {
        std::vector<CircleItem> circles;
        for (const CircleItem& circle : ItemsOf<CircleItem>(list)) {
            if (circle.outline == outline) {
                circles.push_back(circle);
            }
        }
        return circles;
    }
    // Gives the points of the first line in the trail's colour. An empty result also covers a view
    // without such a line, which is how the idle tests use it.
    std::vector<Point> Trail(const DisplayList& list) const {
        for (const PolylineItem& line : ItemsOf<PolylineItem>(list)) {
            if (line.color == kTrailBlue) {
                return line.points;
            }
        }
        return {};
    }

    static constexpr int kWidth = 260;
    static constexpr int kHeight = 292;
    // Must be made from the same size that View() passes, or the expected points would belong to
    // another circle.
    const SkyGeometry sky = SkyGeometryFor(kWidth, kHeight);
    StatusHistory history;
};

TEST_F(SkyViewTest, AnEmptyHistoryShowsRingsEveryThirtyDegreesAndNoLink) {
    const DisplayList list = View();
    const auto rings = Circles(list, Rgb{96, 96, 96});
    ASSERT_EQ(rings.size(), 3u);
    for (const CircleItem& ring : rings) {
        EXPECT_EQ(ring.centre, sky.centre);
        EXPECT_FALSE(ring.filled);
    }
    EXPECT_EQ(rings[0].radius, sky.radius);          // horizon
    // Elevation is linear along the radius, so 30 degrees up leaves 60 of 90 degrees to the
    // zenith, two thirds of the radius. The division is in whole pixels, multiplying first to lose
    // less.
    EXPECT_EQ(rings[1].radius, sky.radius * 2 / 3);  // 30 degrees up
    EXPECT_EQ(rings[2].radius, sky.radius / 3);      // 60 degrees up
    EXPECT_TRUE(HasText(list, "No link"));
    EXPECT_TRUE(Circles(list, kDishBlue).empty());
    EXPECT_TRUE(Circles(list, kTargetGreen).empty());
    EXPECT_TRUE(Trail(list).empty());

    // The letters sit outside the horizon on their sides.
    const TextItem* n = FindText(list, "N");
    const TextItem* e = FindText(list, "E");
    const TextItem* s = FindText(list, "S");
    const TextItem* w = FindText(list, "W");
    ASSERT_TRUE(n && e && s && w);
    // The two pixels allow a letter's box to touch the horizon ring slightly.
    EXPECT_LT(n->box.y + n->box.height, sky.centre.y - sky.radius + 2);
    EXPECT_GT(e->box.x, sky.centre.x + sky.radius - 2);
    EXPECT_GT(s->box.y, sky.centre.y + sky.radius - 2);
    EXPECT_LT(w->box.x + w->box.width, sky.centre.x - sky.radius + 2);
    // The plot fits the view.
    EXPECT_GE(sky.centre.x - sky.radius, 0);
    EXPECT_LE(sky.centre.y + sky.radius, kHeight);
}

TEST_F(SkyViewTest, TheDishAndTheTargetAreMarkedWithTheirNumbers) {
    Add(1, {90, 30}, {180, 40});
    const DisplayList list = View();
    const auto dish = Circles(list, kDishBlue);
    ASSERT_EQ(dish.size(), 1u);
    EXPECT_TRUE(dish[0].filled);
    EXPECT_EQ(dish[0].centre, *SkyPoint(sky, {90, 30}));
    const auto target = Circles(list, kTargetGreen);
    ASSERT_FALSE(target.empty());
    EXPECT_FALSE(target[0].filled);  // a ring the dish's dot fits into
    EXPECT_EQ(target[0].centre, *SkyPoint(sky, {180, 40}));
    EXPECT_GT(target[0].radius, dish[0].radius);
    // The bytes C2 B0 are the degree sign in UTF-8.
    EXPECT_TRUE(HasText(list, "Dish  AZ 90.0\xC2\xB0  EL 30.0\xC2\xB0"));
    EXPECT_TRUE(HasText(list, "Target ASTRA  AZ 180.0\xC2\xB0  EL 40.0\xC2\xB0"));
    EXPECT_FALSE(HasText(list, "No link"));
}

TEST_F(SkyViewTest, TheTrailCrossesNorthWithoutJumping) {
    int s = 0;
    for (double azimuth : {350.0, 355.0, 0.0, 5.0, 10.0}) {
        Add(++s, {azimuth, 20});
    }
    const auto trail = Trail(View());
    ASSERT_EQ(trail.size(), 5u);
    for (size_t i = 1; i < trail.size(); ++i) {
        // Five degrees of azimuth at elevation 20 move the point by about 7 pixels for a radius of
        // 100. A trail that took the step from 355 to 0 the long way round would exceed the limit
        // of 20.
        EXPECT_LT(std::abs(trail[i].x - trail[i - 1].x) + std::abs(trail[i].y - trail[i - 1].y),
                  20);
        EXPECT_GT(trail[i].x, trail[i - 1].x);  // moving east
    }
}

TEST_F(SkyViewTest, TheTrailIsShortAndStartsAfterTheLastLoss) {
    for (int s = 0; s < 50; ++s) {
        Add(s, {static_cast<double>(s), 10});
    }
    // Fifty answers are more than the trail holds, so the oldest points are dropped and the end
    // stays at the newest answer, azimuth 49.
    EXPECT_EQ(Trail(View()).size(), kSkyTrailLength);
    EXPECT_EQ(Trail(View()).back(), *SkyPoint(sky, {49, 10}));

    history.LinkLost(50'000);
    DisplayList idle = View();
    EXPECT_TRUE(Trail(idle).empty());
    EXPECT_TRUE(Circles(idle, kDishBlue).empty());
    EXPECT_TRUE(Circles(idle, kTargetGreen).empty());
    EXPECT_TRUE(HasText(idle, "No link"));

    // The 50 answers from before the loss are still within the history's ten minutes, so a trail
    // of exactly two points shows that it was cut at the loss and not by age.
    Add(60, {200, 10});
    Add(61, {201, 10});
    EXPECT_EQ(Trail(View()),
              (std::vector<Point>{*SkyPoint(sky, {200, 10}), *SkyPoint(sky, {201, 10})}));
}

TEST_F(SkyViewTest, APointingThatIsNotANumberIsLeftOut) {
    // The dish is valid and the target is not: one bad pointing must not take the other marker
    // with it.
    Add(1, {10, 10}, {std::nan(""), 10});
    const DisplayList list = View();
    EXPECT_EQ(Circles(list, kDishBlue).size(), 1u);
    EXPECT_TRUE(Circles(list, kTargetGreen).empty());
}

}  // namespace
}  // namespace orv::test
