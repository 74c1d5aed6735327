/*
 * Offers the random level rows as one shared table, separate from the designed levels.
 */
#pragma once

#include <string_view>

#include "core/data/SingletonTable.h"
#include "core/data/records/Voxa3dRandomLevel.h"

namespace core {

// The "RandomLevel" table.
class RandomLevelTable final : public SingletonTable<RandomLevelTable, Voxa3dRandomLevel> {
public:
    static constexpr std::string_view kFileName = "RandomLevel";

private:
    // Gives the base access to the private constructor.
    friend SingletonTable;
    RandomLevelTable() = default;
};

}  // namespace core
