#pragma once

#include <cstddef>
#include <vector>

namespace core {

// A first-in first-out queue over a growing ring buffer: once it has grown to its
// working size, pushing and popping allocate nothing.
template <class T>
class RingQueue {
public:
    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }

    void push_back(T value) {
        if (count_ == items_.size()) {
            Grow();
        }
        items_[(head_ + count_) % items_.size()] = std::move(value);
        ++count_;
    }

    T pop_front() {
        T value = std::move(items_[head_]);
        items_[head_] = T{};
        head_ = (head_ + 1) % items_.size();
        --count_;
        return value;
    }

    const T& front() const { return items_[head_]; }
    const T& at(size_t i) const { return items_[(head_ + i) % items_.size()]; }

private:
    void Grow() {
        std::vector<T> bigger(items_.empty() ? 16 : items_.size() * 2);
        for (size_t i = 0; i < count_; ++i) {
            bigger[i] = std::move(items_[(head_ + i) % items_.size()]);
        }
        items_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<T> items_;
    size_t head_ = 0;
    size_t count_ = 0;
};

}  // namespace core
