// Typed numbers and the 16-bit fields of the requests that carry them.
#include "controller/pages/input_range.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <optional>
#include <vector>

#include "controller/protocol/wire_encoding.h"

namespace orv {
namespace {

// Reading stops at the first character that cannot continue the number: "19.2E" gives 19.2 because
// no exponent digits follow the E, and "12.9" read as an integer ends at the point. Text without a
// leading number gives 0, just as a typed 0 does.
TEST(TypedNumbers, ReadAsTheCLibraryDoes) {
    EXPECT_EQ(TextToDouble("  19.2E"), 19.2);
    EXPECT_EQ(TextToDouble("abc"), 0);
    EXPECT_EQ(TextToDouble(""), 0);
    EXPECT_EQ(TextToInteger(" 10600MHz"), 10600);
    EXPECT_EQ(TextToInteger("-1"), -1);
    EXPECT_EQ(TextToInteger("12.9"), 12);
    EXPECT_EQ(TextToInteger("x"), 0);
    EXPECT_EQ(TextToFiniteDouble("37.5"), 37.5);
    // 1e999 overflows a double and reads as infinity, so it behaves like the spelled-out words:
    // the plain reader passes it on, the finite one gives 0.
    for (const char* text : {"inf", "-INF", "nan", "1e999"}) {
        EXPECT_FALSE(std::isfinite(TextToDouble(text))) << text;
        EXPECT_EQ(TextToFiniteDouble(text), 0) << text;
    }
}

TEST(WireRange, EdgesOfEachForm) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        WireForm form;
        bool fits;
    };
    // A value fits when its scaled form, cut toward zero, lies in 0 to 65535: in tenths, -5
    // becomes -50 and is refused. The signed form limits the magnitude in hundredths, so -655.35
    // and 655.35 both give 65535, while 700 gives 70000. Infinities and NaN never fit.
    const Case cases[] = {
        {0, WireForm::Unsigned16, true},      {65535, WireForm::Unsigned16, true},
        {65536, WireForm::Unsigned16, false}, {-1, WireForm::Unsigned16, false},
        {99999, WireForm::Unsigned16, false}, {6553.5, WireForm::Tenths, true},
        {6553.59, WireForm::Tenths, true},  // truncated to 65535
        {6553.6, WireForm::Tenths, false},    {-5, WireForm::Tenths, false},
        {-0.05, WireForm::Tenths, true},  // truncates to 0
        {655.35, WireForm::Hundredths, true}, {655.36, WireForm::Hundredths, false},
        {-1.5, WireForm::Hundredths, false},  {-655.35, WireForm::Signed, true},
        {655.35, WireForm::Signed, true},     {-655.36, WireForm::Signed, false},
        {700, WireForm::Signed, false},       {inf, WireForm::Signed, false},
        {nan, WireForm::Hundredths, false},   {-inf, WireForm::Unsigned16, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitsWire(c.value, c.form), c.fits)
            << c.value << " form " << static_cast<int>(c.form);
    }
}

// The bytes a field carries for a value the check lets through, or none when it refuses the
// value; written out by hand, not by the encoder.
using Carried = std::optional<std::vector<uint8_t>>;

// The check has to come first: converting NaN, an infinity or a number outside the range of
// uint32_t to that type is undefined in C++.
Carried Encoded(double value, WireForm form) {
    if (!FitsWire(value, form)) {
        return std::nullopt;
    }
    // Three bytes hold the longest form, a sign character and a 16-bit field; Length() later trims
    // the result to the bytes written.
    std::array<uint8_t, 3> buffer{};
    PayloadWriter out(buffer);
    switch (form) {
        case WireForm::Unsigned16:
            out.U16(static_cast<uint32_t>(value));
            break;
        case WireForm::Tenths:
            out.Scaled(value, kTenths);
            break;
        case WireForm::Hundredths:
            out.Scaled(value, kHundredths);
            break;
        case WireForm::Signed:
            out.Signed(value, kHundredths);
            break;
    }
    return std::vector<uint8_t>(buffer.begin(), buffer.begin() + out.Length());
}

// Values at the edges of each field: whatever the check accepts travels as its text says, and
// whatever would travel as another number (a product a hair below 65536 rounds up to it and wraps
// to 0) is refused.
TEST(WireRange, AValueIsRefusedExactlyWhenItWouldNotTravelAsTyped) {
    using Bytes = std::vector<uint8_t>;
    struct Case {
        double value;
        WireForm form;
        Carried carried;
    };
    const double justUnder65536Hundredths = 655.30 + 0.06;  // 655.3599999999999
    // In a double, 0.29 * 100 is 28.999999999999996, yet 29 (0x1D) is expected, and 1.9999999999
    // has to give 200 (0xC8): a product a hair below a whole number counts as that number, while
    // 65535.9 is cut to 65535. A signed zero travels with '-', not '+'.
    const Case cases[] = {
        {655.35, WireForm::Hundredths, Bytes{0xFF, 0xFF}},
        {justUnder65536Hundredths, WireForm::Hundredths, std::nullopt},
        {655.359, WireForm::Hundredths, Bytes{0xFF, 0xFF}},  // finer than a hundredth: cut
        {655.36, WireForm::Hundredths, std::nullopt},
        {0.29, WireForm::Hundredths, Bytes{0x00, 0x1D}},
        {1.9999999999, WireForm::Hundredths, Bytes{0x00, 0xC8}},
        {-0.001, WireForm::Hundredths, Bytes{0x00, 0x00}},
        {-0.01, WireForm::Hundredths, std::nullopt},
        {655.30 + 0.05, WireForm::Signed, Bytes{'+', 0xFF, 0xFF}},
        {justUnder65536Hundredths, WireForm::Signed, std::nullopt},
        {-justUnder65536Hundredths, WireForm::Signed, std::nullopt},
        {-655.35, WireForm::Signed, Bytes{'-', 0xFF, 0xFF}},
        {0.0, WireForm::Signed, Bytes{'-', 0x00, 0x00}},
        {6553.5, WireForm::Tenths, Bytes{0xFF, 0xFF}},
        {6553.599999999999, WireForm::Tenths, std::nullopt},
        {6553.59, WireForm::Tenths, Bytes{0xFF, 0xFF}},
        {19.2, WireForm::Tenths, Bytes{0x00, 0xC0}},
        {65535, WireForm::Unsigned16, Bytes{0xFF, 0xFF}},
        {65536, WireForm::Unsigned16, std::nullopt},
    };
    // An empty optional equals only another empty one, so a wrong refusal fails just as wrong
    // bytes do. Seventeen digits tell apart doubles that the default six would print alike.
    for (const Case& c : cases) {
        EXPECT_EQ(Encoded(c.value, c.form), c.carried)
            << std::setprecision(17) << c.value << " form " << static_cast<int>(c.form);
    }
}

TEST(WireRange, TheMessageNamesTheFirstFieldOutOfRangeAndItsRange) {
    EXPECT_EQ(OutOfRangeMessage(
                  {{"Longitude", 19.2, WireForm::Tenths}, {"NID", 1, WireForm::Unsigned16}}),
              std::nullopt);
    // List order decides: NID at 70000 and EL Adjust at 999 (99900 in hundredths) both fail, but
    // only NID is named.
    EXPECT_EQ(OutOfRangeMessage({{"Longitude", 19.2, WireForm::Tenths},
                                 {"NID", 70000, WireForm::Unsigned16},
                                 {"EL Adjust", 999, WireForm::Signed}}),
              " NID is out of range !!! \r\n Enter a value from 0 to 65535. ");
    EXPECT_EQ(OutOfRangeMessage({{"EL Adjust", 999, WireForm::Signed}}),
              " EL Adjust is out of range !!! \r\n Enter a value from -655.35 to 655.35. ");
    // The upper limit shown is 65535 divided by the form's scale, with the decimals that form
    // carries; 700 would need 70000 hundredths.
    EXPECT_EQ(OutOfRangeMessage({{"Tracking Scale", 700, WireForm::Hundredths}}),
              " Tracking Scale is out of range !!! \r\n Enter a value from 0.00 to 655.35. ");
    EXPECT_EQ(OutOfRangeMessage({{"Longitude", 7000, WireForm::Tenths}}),
              " Longitude is out of range !!! \r\n Enter a value from 0.0 to 6553.5. ");
}

}  // namespace
}  // namespace orv
