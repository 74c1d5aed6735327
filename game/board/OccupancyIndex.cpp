/*
 * Counts tiles per grid point in a flat array covering a box, with a short list for points the box
 * can't take in. Add enlarges the box through Grow when needed, and Slot turns a point into an
 * array index from min_ and size_. Those two and counts_ describe one box together and must change
 * together. Coordinate differences are taken in 64 bits, because two 32-bit coordinates can lie
 * further apart than 32 bits can hold.
 */
#include "game/board/OccupancyIndex.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace game {
namespace {

int64_t Wide(int32_t v) {
    return static_cast<int64_t>(v);
}

}  // namespace

// The box keeps its place and size, so filling the index again with the same layout needs no new
// allocation.
void OccupancyIndex::Clear() {
    std::fill(counts_.begin(), counts_.end(), 0);
    far_.clear();
    total_ = 0;
}

bool OccupancyIndex::Inside(const glm::ivec3& p) const {
    for (int axis = 0; axis < 3; ++axis) {
        const int64_t d = Wide(p[axis]) - Wide(min_[axis]);
        if (d < 0 || d >= Wide(size_[axis])) {
            return false;
        }
    }
    return !counts_.empty();
}

// Valid only for a point that Inside accepts. x runs fastest, then y, then z: in a box of 5 x 5 x
// 5 from (-2, -2, -2), the origin is at (2 * 5 + 2) * 5 + 2 = 62.
size_t OccupancyIndex::Slot(const glm::ivec3& p) const {
    const auto dx = static_cast<size_t>(Wide(p.x) - Wide(min_.x));
    const auto dy = static_cast<size_t>(Wide(p.y) - Wide(min_.y));
    const auto dz = static_cast<size_t>(Wide(p.z) - Wide(min_.z));
    return (dz * static_cast<size_t>(size_.y) + dy) * static_cast<size_t>(size_.x) + dx;
}

int32_t OccupancyIndex::CountAt(const glm::ivec3& p) const {
    if (Inside(p)) {
        return counts_[Slot(p)];
    }
    for (const auto& [point, count] : far_) {
        if (point == p) {
            return count;
        }
    }
    return 0;
}

bool OccupancyIndex::Grow(const glm::ivec3& p) {
    int64_t lo[3];
    int64_t hi[3];
    int64_t cells = 1;
    for (int axis = 0; axis < 3; ++axis) {
        // The margin leaves room for neighbours, so not every new point causes a copy. A first
        // point at the origin gives -2 to 2 on each axis, 125 cells; adding (3, 0, 0) then
        // stretches x to -2 to 5, 200 cells.
        lo[axis] = Wide(p[axis]) - kMargin;
        hi[axis] = Wide(p[axis]) + kMargin;
        if (!counts_.empty()) {
            lo[axis] = std::min(lo[axis], Wide(min_[axis]));
            hi[axis] = std::max(hi[axis], Wide(min_[axis]) + Wide(size_[axis]) - 1);
        }
        // The box stays inside the 32-bit grid.
        lo[axis] = std::max(lo[axis], Wide(INT32_MIN));
        hi[axis] = std::min(hi[axis], Wide(INT32_MAX));
        const int64_t span = hi[axis] - lo[axis] + 1;
        // Testing span first bounds both factors by kMaxCells, so the product can't overflow. On
        // this return no member has changed yet, and the old box stays valid.
        if (span > kMaxCells || cells * span > kMaxCells) {
            return false;
        }
        cells *= span;
    }
    const glm::ivec3 min(static_cast<int32_t>(lo[0]), static_cast<int32_t>(lo[1]),
                         static_cast<int32_t>(lo[2]));
    const glm::ivec3 size(static_cast<int32_t>(hi[0] - lo[0] + 1), static_cast<int32_t>(hi[1] - lo[1] + 1),
                          static_cast<int32_t>(hi[2] - lo[2] + 1));
    std::vector<int32_t> counts(static_cast<size_t>(cells), 0);
    if (!counts_.empty()) {
        for (int32_t z = 0; z < size_.z; ++z) {
            for (int32_t y = 0; y < size_.y; ++y) {
                for (int32_t x = 0; x < size_.x; ++x) {
                    const size_t from =
                        (static_cast<size_t>(z) * static_cast<size_t>(size_.y) + static_cast<size_t>(y)) *
                            static_cast<size_t>(size_.x) +
                        static_cast<size_t>(x);
                    // The old index doesn't carry over when the box changes shape: the origin
                    // moves from cell 62 to (2 * 5 + 2) * 8 + 2 = 98 when x grows from 5 to 8
                    // cells.
                    const auto nx = static_cast<size_t>(Wide(min_.x) + x - lo[0]);
                    const auto ny = static_cast<size_t>(Wide(min_.y) + y - lo[1]);
                    const auto nz = static_cast<size_t>(Wide(min_.z) + z - lo[2]);
                    counts[(nz * static_cast<size_t>(size.y) + ny) * static_cast<size_t>(size.x) + nx] =
                        counts_[from];
                }
            }
        }
    }
    // The members are replaced only now because the copy above still reads the old box through
    // them.
    counts_ = std::move(counts);
    min_ = min;
    size_ = size;
    return true;
}

int32_t* OccupancyIndex::FarCount(const glm::ivec3& p) {
    for (auto& [point, count] : far_) {
        if (point == p) {
            return &count;
        }
    }
    return nullptr;
}

void OccupancyIndex::Add(const glm::ivec3& p) {
    ++total_;
    // Grow runs only for a point outside the box; when it succeeds, Slot already works with the
    // new box.
    if (Inside(p) || Grow(p)) {
        ++counts_[Slot(p)];
        return;
    }
    if (int32_t* count = FarCount(p)) {
        ++*count;
        return;
    }
    // Clear doesn't reset this flag, so an index that is refilled again and again, as BoardShifter
    // does with its layout, warns once in its lifetime.
    if (!farLogged_) {
        farLogged_ = true;
        engine::Log::Warning("OccupancyIndex: grid point (" + std::to_string(p.x) + "," +
                             std::to_string(p.y) + "," + std::to_string(p.z) +
                             ") lies far outside the board; kept apart");
    }
    far_.emplace_back(p, 1);
}

void OccupancyIndex::Remove(const glm::ivec3& p) {
    if (Inside(p)) {
        int32_t& n = counts_[Slot(p)];
        // Without this test, removing from an empty point would make its count negative and could
        // wrap the unsigned total_.
        if (n > 0) {
            --n;
            --total_;
        }
        return;
    }
    for (size_t i = 0; i < far_.size(); ++i) {
        if (far_[i].first == p) {
            --total_;
            // An entry goes as soon as its count reaches 0, so listed points hold at least one
            // tile. The erase shifts later entries, but the loop ends right after it.
            if (--far_[i].second == 0) {
                far_.erase(far_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }
}

}  // namespace game
