#pragma once

namespace core {

class IManager {
public:
    virtual ~IManager() = default;
    // Called once after construction.
    virtual void Init() = 0;
};

}  // namespace core
