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
        if (!rows_) {
            rows_ = TableLoader::Load<R>(FileName());
            BuildIndex();
        }
        return rows_ ? &*rows_ : nullptr;
    }

    // Key -> row position; a later row with the same key wins.
    virtual void BuildIndex() {
        index_.clear();
        if (!rows_) {
            return;
        }
        index_.reserve(rows_->size());
        for (size_t i = 0; i < rows_->size(); ++i) {
            index_.insert_or_assign((*rows_)[i].Key(), i);
        }
    }

    // The row of key, or nullptr.
    virtual const R* Get(int32_t key) {
        if (!IsLoadable()) {
            return nullptr;
        }
        if (!rows_) {
            All();
        }
        if (!rows_) {
            return nullptr;
        }
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &(*rows_)[it->second];
    }

    // Forgets the rows: the next use loads the file again.
    void ResetForTests() {
        rows_.reset();
        index_.clear();
    }

protected:
    TableBase() = default;

    std::optional<std::vector<R>> rows_;
    std::unordered_map<int32_t, size_t> index_;
};

}  // namespace core
