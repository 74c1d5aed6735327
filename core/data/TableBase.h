#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/data/TableLoader.h"

namespace core {

// A table of records of type R, loaded from "cfg/" + FileName() on first use and
// kept for the run. A load that fails is tried again by the next call.
template <class R>
class TableBase {
public:
    virtual ~TableBase() = default;

    virtual bool IsLoadable() const { return false; }
    virtual std::string_view FileName() const { return {}; }

    // Every row in file order (duplicate keys included), or nullptr when the
    // table cannot be loaded.
    virtual const std::vector<R>* All() {
        if (!IsLoadable()) {
            return nullptr;
        }
        if (!rows) {
            rows = TableLoader::Load<R>(FileName());
            BuildIndex();
        }
        return rows ? &*rows : nullptr;
    }

    // Key -> row position; a later row with the same key wins.
    virtual void BuildIndex() {
        index.clear();
        if (!rows) {
            return;
        }
        index.reserve(rows->size());
        for (size_t i = 0; i < rows->size(); ++i) {
            index.insert_or_assign((*rows)[i].Key(), i);
        }
    }

    // The row of key, or nullptr.
    virtual const R* Get(int32_t key) {
        if (!IsLoadable()) {
            return nullptr;
        }
        if (!rows) {
            All();
        }
        if (!rows) {
            return nullptr;
        }
        auto it = index.find(key);
        return it == index.end() ? nullptr : &(*rows)[it->second];
    }

    // Forgets the rows: the next use loads the file again.
    void ResetForTests() {
        rows.reset();
        index.clear();
    }

protected:
    TableBase() = default;

    std::optional<std::vector<R>> rows;
    std::unordered_map<int32_t, size_t> index;
};

}  // namespace core
