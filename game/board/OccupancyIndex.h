#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

// How many tiles stand on each grid point, in a dense box around the points seen
// so far (the box grows when a point outside it is added). Answers "is anything
// at (x, y, z)" with one array read, which keeps the exposure test of a board
// linear in its size. A point so far from the others that the box would outgrow
// kMaxCells (a broken layout) is kept in a short list of its own instead, and
// logged once.
class OccupancyIndex {
public:
    static constexpr int64_t kMaxCells = int64_t{1} << 22;

    void Clear();
    void Add(const glm::ivec3& p);
    // Removing a point that holds nothing does nothing.
    void Remove(const glm::ivec3& p);
    bool Has(const glm::ivec3& p) const { return CountAt(p) > 0; }
    int32_t CountAt(const glm::ivec3& p) const;
    // Tiles counted in all.
    size_t Total() const { return total_; }

private:
    static constexpr int32_t kMargin = 2;
    bool Inside(const glm::ivec3& p) const;
    size_t Slot(const glm::ivec3& p) const;
    // False when the box around p and the points so far would be too big.
    bool Grow(const glm::ivec3& p);
    int32_t* FarCount(const glm::ivec3& p);

    glm::ivec3 min_{0};
    glm::ivec3 size_{0};
    std::vector<int32_t> counts_;
    std::vector<std::pair<glm::ivec3, int32_t>> far_;
    size_t total_ = 0;
    bool farLogged_ = false;
};

}  // namespace game
