/*
 * Holds one task row as plain integers and text, keyed by ID, with members that start at zero or
 * empty.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/data/TableColumn.h"
#include "core/data/TableRecord.h"

namespace core {

// One row of the "Task" table.
struct Task : TableRecord {
    int32_t ID = 0;
    std::string Name;
    std::string Desc;
    int32_t bType = 0;
    int32_t StarNum = 0;
    int32_t IsDaily = 0;
    int32_t Reward = 0;
    // One integer in spite of the plural name, while StrParams is text.
    int32_t IntParams = 0;
    std::string StrParams;
    int32_t UICoexist = 0;
    int32_t lv = 0;
    std::string achievement;

    int32_t Key() const override { return ID; }
    static std::span<const TableColumn<Task>> Columns();
};

}  // namespace core
