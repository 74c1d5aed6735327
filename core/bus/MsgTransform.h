#pragma once

#include "core/bus/PooledMsg.h"

namespace engine {
class Transform;
}

namespace core {

// Carries a scene object's transform for the length of one dispatch.
class MsgTransform : public PooledMsg<MsgTransform> {
public:
    static MsgTransform* Get(MsgId id, engine::Transform* go) {
        MsgTransform* m = Take(id);
        m->Go = go;
        return m;
    }
    void Reset() override {
        PooledMsg::Reset();
        Go = nullptr;
    }

    engine::Transform* Go = nullptr;
};

}  // namespace core
