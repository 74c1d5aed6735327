#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/JsonUtil.h"

namespace core {

// A list kept as JSON text in the object form {"target":[...]}.
template <class T>
class Serialization {
public:
    Serialization() = default;
    explicit Serialization(std::vector<T> list) : target(std::move(list)) {}

    const std::vector<T>& ToList() const { return target; }

    std::string ToJson() const { return JsonUtil::ToJson(*this); }
    // A missing "target" gives an empty list; broken text is logged and gives one too.
    static Serialization FromJson(std::string_view json) {
        auto value = JsonUtil::FromJson<Serialization>(json);
        return value ? std::move(*value) : Serialization();
    }

    friend void to_json(nlohmann::json& j, const Serialization& s) {
        j = nlohmann::json{{"target", s.target}};
    }
    friend void from_json(const nlohmann::json& j, Serialization& s) {
        s.target.clear();
        if (!j.is_object()) {
            // Throws the library's type error, which JsonUtil logs.
            (void)j.get<nlohmann::json::object_t>();
            return;
        }
        if (auto it = j.find("target"); it != j.end() && !it->is_null()) {
            it->get_to(s.target);
        }
    }

    std::vector<T> target;
};

}  // namespace core
