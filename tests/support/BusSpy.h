#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bus/MsgHandler.h"

namespace test {

// Records the messages of the ids it listens to, in order, with their int and
// text payloads copied out. It answers nothing, and it joins the bus where it is
// built, so for an id it listens to it replaces the answer of every handler
// built before it: spy on ids whose answer nobody reads (OpenSplash,
// PlayClipSound, UmengLog...), or build it before the handler you check.
class BusSpy : public core::MsgHandler {
public:
    struct Seen {
        core::MsgId id;
        int32_t value = 0;
        std::string text;
        std::string text2;
    };

    // Listens to id; returns itself for chaining.
    BusSpy& Watch(core::MsgId id);
    int Count(core::MsgId id) const;
    const std::vector<Seen>& All() const { return seen_; }
    void Clear() { seen_.clear(); }

private:
    std::vector<Seen> seen_;
};

}  // namespace test
