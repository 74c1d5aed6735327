#pragma once

#include <cstdint>

namespace core {

// Base of every table record: the key is the record's id column.
struct TableRecord {
    virtual ~TableRecord() = default;
    virtual int32_t Key() const = 0;
};

}  // namespace core
