#pragma once

#include <optional>
#include <string_view>

#include "core/data/ResourceData.h"
#include "core/data/TableBase.h"
#include "core/data/records/Effect.h"

namespace core {

// The "effects" table: effect objects by name.
class EffectTable final : public TableBase<Effect> {
public:
    static EffectTable& Instance();

    bool IsLoadable() const override { return true; }
    std::string_view FileName() const override { return "effects"; }

    // The resource at URL of the first row named name; none when no row has the
    // name or the resource is missing.
    std::optional<ResourceData> LoadByName(std::string_view name);

private:
    EffectTable() = default;
};

}  // namespace core
