#pragma once

#include <cstdint>

#include "core/data/records/Task.h"

namespace core {

// The saved state of one task, carrying a copy of its table record.
struct TaskData {
    int32_t TaskID = 0;
    int32_t Progress = 0;
    bool Claimed = false;
    // Day of the year (1 to 366) the target was last reached, or 0.
    int32_t Time = 0;
    Task Data;
    bool HasData = false;
};

}  // namespace core
