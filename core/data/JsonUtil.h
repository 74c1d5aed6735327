#pragma once

#include <array>
#include <deque>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace core {

template <class T>
struct IsJsonList : std::false_type {};
template <class T, class A>
struct IsJsonList<std::vector<T, A>> : std::true_type {};
template <class T, class A>
struct IsJsonList<std::list<T, A>> : std::true_type {};
template <class T, class A>
struct IsJsonList<std::deque<T, A>> : std::true_type {};
template <class T, size_t N>
struct IsJsonList<std::array<T, N>> : std::true_type {};

// JSON text to values and back. A list is read by wrapping the text as
// {"data": <text>} and taking "data" out again. Record types declare their fields
// with NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT, so missing fields keep
// their defaults. Broken text or a value of the wrong shape is logged and gives none.
class JsonUtil {
public:
    template <class T>
    static std::optional<T> FromJson(std::string_view json);

    template <class T>
    static std::string ToJson(const T& value);

    // "null", ignoring surrounding white space.
    static bool IsNull(std::string_view json);
    // Parses text; a discarded value (and a logged error) when it is not JSON.
    static nlohmann::json Parse(std::string_view json);
    static void LogFailure(std::string_view what, std::string_view json);
};

template <class T>
std::optional<T> JsonUtil::FromJson(std::string_view json) {
    if constexpr (std::is_class_v<T>) {
        if (IsNull(json)) {
            return std::nullopt;
        }
    }
    std::string text;
    if constexpr (IsJsonList<T>::value) {
        text = "{\"data\":" + std::string(json) + "}";
    } else {
        text = std::string(json);
    }
    nlohmann::json parsed = Parse(text);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    try {
        if constexpr (IsJsonList<T>::value) {
            return parsed.at("data").template get<T>();
        } else {
            return parsed.template get<T>();
        }
    } catch (const nlohmann::json::exception& e) {
        LogFailure(e.what(), json);
        return std::nullopt;
    }
}

template <class T>
std::string JsonUtil::ToJson(const T& value) {
    return nlohmann::json(value).dump();
}

}  // namespace core
