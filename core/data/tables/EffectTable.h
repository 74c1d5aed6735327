#pragma once

#include <optional>
#include <string_view>

#include "core/data/ResourceData.h"
#include "core/data/SingletonTable.h"
#include "core/data/records/Effect.h"

namespace core {

// The "effects" table: effect objects by name.
class EffectTable final : public SingletonTable<EffectTable, Effect> {
public:
    static constexpr std::string_view kFileName = "effects";

    // The resource at URL of the first row named name; none when no row has the
    // name or the resource is missing.
    std::optional<ResourceData> LoadByName(std::string_view name);

private:
    friend SingletonTable;
    EffectTable() = default;
};

}  // namespace core
