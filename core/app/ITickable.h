#pragma once

namespace core {

class ITickable {
public:
    virtual ~ITickable() = default;
    // Once per frame with the scaled game milliseconds since the previous call.
    virtual bool Tick(float deltaMs) = 0;
};

}  // namespace core
