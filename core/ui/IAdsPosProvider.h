#pragma once

#include <cstdint>

namespace core {

// The banner a window wants: 0 none, 4 bottom, 6 bottom and big. kNoWish leaves the
// choice to the windows below.
class IAdsPosProvider {
public:
    static constexpr uint8_t kNoWish = 255;

    virtual ~IAdsPosProvider() = default;
    virtual uint8_t AdsPos() const = 0;
};

}  // namespace core
