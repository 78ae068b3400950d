/*
 * Pins the exact bytes the JSON helpers produce, since scripts read them.
 */
#include "controller/headless/json_text.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(JsonText, StringsAreEscaped) {
    const struct {
        std::string utf8;
        std::string json;
    } cases[] = {
        {"ASTRA 1", "\"ASTRA 1\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {std::string("\x01\t\n\x7f", 4), "\"\\u0001\\u0009\\u000a\\u007f\""},
        {"\xc3\xa9", "\"\xc3\xa9\""},  // é stays UTF-8
        {"", "\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonString(c.utf8), c.json);
    }
}

// The last argument of Number is the count of decimals, so 13.4 with 2 gives 13.40. Value and
// JsonArray insert finished JSON without quotes, which is how objects nest.
TEST(JsonText, ObjectFieldsInOrder) {
    const std::string json = JsonObject()
                                 .Text("name", "THOR")
                                 .Number("longitude", 0.8, 1)
                                 .Number("volts", 13.4, 2)
                                 .Whole("number", -5)
                                 .Flag("linked", false)
                                 .Value("items", JsonArray({"1", "{}"}))
                                 .Json();
    EXPECT_EQ(json,
              "{\"name\":\"THOR\",\"longitude\":0.8,\"volts\":13.40,\"number\":-5,"
              "\"linked\":false,\"items\":[1,{}]}");
    EXPECT_EQ(JsonObject().Json(), "{}");
    EXPECT_EQ(JsonArray({}), "[]");
}

}  // namespace
}  // namespace orv
