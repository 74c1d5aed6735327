#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/app/IManager.h"

namespace core {

// One line of a manager table: its place (the order it is built in), its name,
// and how to build it. An entry without a factory is a manager that is not
// written yet: the registry skips it and says so in the log.
struct ManagerEntry {
    int32_t place = 0;
    std::string_view name;
    std::function<std::unique_ptr<IManager>()> create;
};

}  // namespace core
