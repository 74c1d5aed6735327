#pragma once

#include <cstddef>
#include <cstdint>
#include <typeindex>
#include <vector>

#include "core/bus/IPoolable.h"

namespace game {

class Voxa3DUI;

// The tray tiles of one kind during a matching pass, in tray order. Pooled: a
// pass takes one per kind and gives them all back at its end.
class TilesGroup : public core::PoolFlag {
public:
    static TilesGroup* Get();

    size_t Count() const { return tiles_.size(); }
    size_t Triples() const { return tiles_.size() / 3; }
    size_t TripleTiles() const { return Triples() * 3; }
    // The first tile's kind; -1 for an empty group.
    int32_t Kind() const;
    Voxa3DUI* Item(size_t i) const { return i < tiles_.size() ? tiles_[i] : nullptr; }
    void Add(Voxa3DUI& tile) { tiles_.push_back(&tile); }

    std::type_index PoolType() const override { return typeid(TilesGroup); }
    void Reset() override { tiles_.clear(); }

private:
    std::vector<Voxa3DUI*> tiles_;
};

}  // namespace game
