#pragma once

#include <string_view>

#include "core/data/TableBase.h"
#include "core/data/records/Voxa3dLevel.h"

namespace core {

// The "Level" table.
class LevelTable final : public TableBase<Voxa3dLevel> {
public:
    static LevelTable& Instance();

    bool IsLoadable() const override { return true; }
    std::string_view FileName() const override { return "Level"; }

private:
    LevelTable() = default;
};

}  // namespace core
