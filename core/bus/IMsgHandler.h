#pragma once

#include <functional>

#include "core/bus/IMsg.h"
#include "core/bus/IMsgResult.h"

namespace core {

// A handler function answers with a pooled result, or nullptr for no answer.
using MsgHandlerFunc = std::function<IMsgResult*(IMsg&)>;

class IMsgHandler {
public:
    // Leaves every bus that still lists this handler, so that no bus keeps a
    // pointer to it; a bus already gone is not touched.
    virtual ~IMsgHandler();
    // Whether this handler has a function for id; fn points at it while the handler lives.
    virtual bool TryGetHandler(MsgId id, const MsgHandlerFunc*& fn) const = 0;
};

}  // namespace core
