#pragma once

#include <string_view>

#include "core/data/TableBase.h"
#include "core/data/records/Voxa3Shape.h"

namespace core {

// The "Shape" table.
class ShapeTable final : public TableBase<Voxa3Shape> {
public:
    static ShapeTable& Instance();

    bool IsLoadable() const override { return true; }
    std::string_view FileName() const override { return "Shape"; }

private:
    ShapeTable() = default;
};

}  // namespace core
