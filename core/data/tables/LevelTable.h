/*
 * Offers the level rows, keyed by level number, as one shared table.
 */
#pragma once

#include <string_view>

#include "core/data/SingletonTable.h"
#include "core/data/records/Voxa3dLevel.h"

namespace core {

// The "Level" table.
class LevelTable final : public SingletonTable<LevelTable, Voxa3dLevel> {
public:
    static constexpr std::string_view kFileName = "Level";

private:
    // The constructor is private, so the base needs this access.
    friend SingletonTable;
    LevelTable() = default;
};

}  // namespace core
