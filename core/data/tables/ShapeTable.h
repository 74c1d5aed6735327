/*
 * Offers the shape rows, keyed by ID and not by ShapeId, as one shared table.
 */
#pragma once

#include <string_view>

#include "core/data/SingletonTable.h"
#include "core/data/records/Voxa3Shape.h"

namespace core {

// The "Shape" table.
class ShapeTable final : public SingletonTable<ShapeTable, Voxa3Shape> {
public:
    static constexpr std::string_view kFileName = "Shape";

private:
    friend SingletonTable;
    ShapeTable() = default;
};

}  // namespace core
