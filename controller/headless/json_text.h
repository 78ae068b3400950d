// JSON texts of the headless controller's results: a string from UTF-8, and an object built
// field by field in the order written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// `utf8` as a JSON string: quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view utf8);

// `items`, each already JSON, as a JSON array.
std::string JsonArray(const std::vector<std::string>& items);

class JsonObject {
  public:
    JsonObject& Text(std::string_view name, std::string_view utf8);
    // A number with `decimals` digits after the point.
    JsonObject& Number(std::string_view name, double value, int decimals);
    JsonObject& Whole(std::string_view name, int64_t value);
    JsonObject& Flag(std::string_view name, bool value);
    // `json`, already a JSON value (an object or an array).
    JsonObject& Value(std::string_view name, std::string_view json);

    std::string Json() const { return "{" + m_Fields + "}"; }

  private:
    JsonObject& Field(std::string_view name, std::string_view json);
    std::string m_Fields;
};

}  // namespace orv
