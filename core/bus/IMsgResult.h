#pragma once

#include <cstdint>
#include <string>

namespace core {

// An answer to a message. Readings a class does not support answer a default and log.
class IMsgResult {
public:
    virtual ~IMsgResult() = default;
    virtual int32_t AsInt() const = 0;
    virtual bool AsBool() const = 0;
    virtual std::string AsString() const = 0;
};

}  // namespace core
