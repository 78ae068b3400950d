/*
 * Reads typed numbers and decides whether a 16-bit request field can hold them. RangeOf describes
 * each wire form in one row, which gives FitsWire its scale and OutOfRangeMessage the limits it
 * quotes, so a scale and its limit texts must be changed together.
 */
#include "controller/pages/input_range.h"

#include <cmath>
#include <cstdlib>

#include "base/format.h"
#include "controller/protocol/wire_encoding.h"

namespace orv {

namespace {

constexpr double kWireMax = 65535;

struct FormRange {
    int scale;
    bool integral;
    bool signedMagnitude;
    const char* low;
    const char* high;
};

FormRange RangeOf(WireForm form) {
    switch (form) {
        case WireForm::Unsigned16:
            return {1, true, false, "0", "65535"};
        case WireForm::Tenths:
            return {10, false, false, "0.0", "6553.5"};
        case WireForm::Hundredths:
            return {100, false, false, "0.00", "655.35"};
        case WireForm::Signed:
            // Leaves the switch for the return below, so that every path returns a row.
            break;
    }
    return {100, false, true, "-655.35", "655.35"};
}

}  // namespace

double TextToDouble(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// An overlong number is clamped to the 64-bit limits, which FitsWire still refuses.
long long TextToInteger(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

double TextToFiniteDouble(const std::string& text) {
    const double value = TextToDouble(text);
    return std::isfinite(value) ? value : 0;
}

bool FitsWire(double value, WireForm form) {
    const FormRange range = RangeOf(form);
    // Infinity and NaN are refused before scaling; 12.5 fails an integral form although it lies
    // inside the limits.
    if (!std::isfinite(value) || (range.integral && value != std::trunc(value))) {
        return false;
    }
    // The number the request will carry, rounded as the encoder rounds it.
    const double scaled =
        ScaledWhole(range.signedMagnitude ? std::fabs(value) : value, range.scale);
    return scaled >= 0 && scaled <= kWireMax;
}

std::optional<std::string> OutOfRangeMessage(std::initializer_list<TypedValue> values) {
    for (const TypedValue& typed : values) {
        if (!FitsWire(typed.value, typed.form)) {
            const FormRange range = RangeOf(typed.form);
            return Format(" %s is out of range !!! \r\n Enter a value from %s to %s. ", typed.field,
                          range.low, range.high);
        }
    }
    return std::nullopt;
}

}  // namespace orv
