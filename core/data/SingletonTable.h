#pragma once

#include <string_view>

#include "core/data/TableBase.h"

namespace core {

// What every table of the game shares: it loads "cfg/" + Self::kFileName on first
// use and exists once in the process. Self keeps its constructor private and makes
// this template its friend, so Instance() is the only way to a table.
template <class Self, class R>
class SingletonTable : public TableBase<R> {
public:
    static Self& Instance() {
        static Self table;
        return table;
    }

    bool IsLoadable() const override { return true; }
    std::string_view FileName() const override { return Self::kFileName; }

protected:
    SingletonTable() = default;
};

}  // namespace core
