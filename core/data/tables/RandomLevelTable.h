#pragma once

#include <string_view>

#include "core/data/TableBase.h"
#include "core/data/records/Voxa3dRandomLevel.h"

namespace core {

// The "RandomLevel" table.
class RandomLevelTable final : public TableBase<Voxa3dRandomLevel> {
public:
    static RandomLevelTable& Instance();

    bool IsLoadable() const override { return true; }
    std::string_view FileName() const override { return "RandomLevel"; }

private:
    RandomLevelTable() = default;
};

}  // namespace core
