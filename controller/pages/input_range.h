// Numbers typed on the pages, and whether a request can carry them as typed. A request field is
// 16 bits wide: an integer, a fraction scaled by 10 or 100 (rounded as ScaledWhole rounds it for
// the wire), or a sign byte with a scaled magnitude. A value outside its field would be cut to its
// low 16 bits and reach the ACU as another number, so such a command is refused with a message that
// names the field.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

namespace orv {

// The C library's reading of a typed number: leading blanks skipped, the longest leading number
// used, 0 when there is none.
double TextToDouble(const std::string& text);
long long TextToInteger(const std::string& text);
// As TextToDouble, but a text that reads as infinite or not-a-number gives 0.
double TextToFiniteDouble(const std::string& text);

enum class WireForm {
    Unsigned16,  // integer 0..65535
    Tenths,      // ScaledWhole(x, 10) in 0..65535
    Hundredths,  // ScaledWhole(x, 100) in 0..65535
    Signed,      // sign byte, ScaledWhole(|x|, 100) in 0..65535
};

// Whether `value` reaches the ACU exactly as the field's wire form says: the same rounding as the
// encoder's, so a value is refused exactly when it would travel as another number.
bool FitsWire(double value, WireForm form);

struct TypedValue {
    const char* field;  // as the page labels it
    double value;
    WireForm form;
};

// The message for the first value that does not fit, naming its field and range; none when all
// fit.
std::optional<std::string> OutOfRangeMessage(std::initializer_list<TypedValue> values);

}  // namespace orv
