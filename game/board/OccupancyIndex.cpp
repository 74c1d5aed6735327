#include "game/board/OccupancyIndex.h"

#include <algorithm>

#include <glm/common.hpp>

namespace game {

void OccupancyIndex::Clear() {
    std::fill(counts_.begin(), counts_.end(), 0);
    total_ = 0;
}

bool OccupancyIndex::Inside(const glm::ivec3& p) const {
    return p.x >= min_.x && p.y >= min_.y && p.z >= min_.z && p.x < min_.x + size_.x &&
           p.y < min_.y + size_.y && p.z < min_.z + size_.z;
}

size_t OccupancyIndex::Slot(const glm::ivec3& p) const {
    const glm::ivec3 d = p - min_;
    return (static_cast<size_t>(d.z) * static_cast<size_t>(size_.y) + static_cast<size_t>(d.y)) *
               static_cast<size_t>(size_.x) +
           static_cast<size_t>(d.x);
}

int32_t OccupancyIndex::CountAt(const glm::ivec3& p) const {
    return Inside(p) ? counts_[Slot(p)] : 0;
}

void OccupancyIndex::Grow(const glm::ivec3& p) {
    glm::ivec3 lo = p - kMargin;
    glm::ivec3 hi = p + kMargin;
    if (!counts_.empty()) {
        lo = glm::min(lo, min_);
        hi = glm::max(hi, min_ + size_ - 1);
    }
    const glm::ivec3 size = hi - lo + 1;
    std::vector<int32_t> counts(
        static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * static_cast<size_t>(size.z), 0);
    if (total_ > 0) {
        for (int32_t z = 0; z < size_.z; ++z) {
            for (int32_t y = 0; y < size_.y; ++y) {
                for (int32_t x = 0; x < size_.x; ++x) {
                    const glm::ivec3 q = min_ + glm::ivec3(x, y, z);
                    const glm::ivec3 d = q - lo;
                    counts[(static_cast<size_t>(d.z) * static_cast<size_t>(size.y) +
                            static_cast<size_t>(d.y)) *
                               static_cast<size_t>(size.x) +
                           static_cast<size_t>(d.x)] = counts_[Slot(q)];
                }
            }
        }
    }
    counts_ = std::move(counts);
    min_ = lo;
    size_ = size;
}

void OccupancyIndex::Add(const glm::ivec3& p) {
    if (!Inside(p) || counts_.empty()) {
        Grow(p);
    }
    ++counts_[Slot(p)];
    ++total_;
}

void OccupancyIndex::Remove(const glm::ivec3& p) {
    if (!Inside(p) || counts_.empty()) {
        return;
    }
    int32_t& n = counts_[Slot(p)];
    if (n > 0) {
        --n;
        --total_;
    }
}

}  // namespace game
