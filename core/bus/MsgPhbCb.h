#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bus/BoardEntry.h"
#include "core/bus/PooledMsg.h"

namespace core {

// A request for a leaderboard page: the callback receives a status, the player's
// own entry (nullptr when unknown) and the entries of the page.
class MsgPhbCb : public PooledMsg<MsgPhbCb> {
public:
    using Callback =
        std::function<bool(int32_t status, const BoardEntry* me, const std::vector<BoardEntry>&)>;

    static MsgPhbCb* Get(MsgId id, std::string_view boardId, int32_t kind, Callback cb) {
        MsgPhbCb* m = Take(id);
        m->boardId.assign(boardId);
        m->kind = kind;
        m->cb = std::move(cb);
        return m;
    }
    void Reset() override {
        PooledMsg::Reset();
        boardId.clear();
        kind = 0;
        cb = nullptr;
    }

    std::string boardId;
    int32_t kind = 0;
    Callback cb;
};

}  // namespace core
