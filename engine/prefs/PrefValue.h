#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// One stored preference: a key holds one kind of value at a time; reading it as
// another kind gives the caller's default.
using PrefValue = std::variant<int32_t, float, std::string>;

}  // namespace engine
