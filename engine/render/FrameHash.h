#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine::render {

// A 64-bit FNV-1a hash of what a frame would draw, folded in as it is walked,
// so that a frame that would show the same picture as the last one is known
// before anything is drawn.
class FrameHash {
public:
    void Add(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) {
            value_ = (value_ ^ p[i]) * 1099511628211ull;
        }
    }
    // Plain values only: their bytes are what is hashed (no padding in what is passed here).
    template <typename T>
    void Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>, "hash plain values");
        Add(&v, sizeof(T));
    }
    uint64_t Value() const { return value_; }
    void Reset() { value_ = 14695981039346656037ull; }

private:
    uint64_t value_ = 14695981039346656037ull;
};

}  // namespace engine::render
