/*
 * Builds JSON as plain text by appending. The typed methods of JsonObject each turn a value into
 * JSON text and pass it to Field, which adds it to m_Fields behind its escaped name; Json() later
 * puts the braces round them. Text given to Value or JsonArray goes in unescaped, so it must be
 * valid JSON already.
 */
#include "controller/headless/json_text.h"

#include "base/format.h"

namespace orv {

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass the test for
        // control characters; as unsigned it is copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += Format("\\u%04x", byte);
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string JsonArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        out += (i == 0 ? "" : ",") + items[i];
    }
    return out + "]";
}

JsonObject& JsonObject::Text(std::string_view name, std::string_view utf8) {
    return Field(name, JsonString(utf8));
}

JsonObject& JsonObject::Number(std::string_view name, double value, int decimals) {
    return Field(name, Format("%.*f", decimals, value));
}

JsonObject& JsonObject::Whole(std::string_view name, int64_t value) {
    return Field(name, std::to_string(value));
}

JsonObject& JsonObject::Flag(std::string_view name, bool value) {
    return Field(name, value ? "true" : "false");
}

JsonObject& JsonObject::Value(std::string_view name, std::string_view json) {
    return Field(name, json);
}

JsonObject& JsonObject::Field(std::string_view name, std::string_view json) {
    // The comma goes before each field but the first, so an object without fields comes out as {}.
    if (!m_Fields.empty()) {
        m_Fields += ',';
    }
    m_Fields += JsonString(name);
    m_Fields += ':';
    m_Fields += json;
    return *this;
}

}  // namespace orv
