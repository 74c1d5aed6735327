#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "core/bus/PooledMsg.h"

namespace engine::ui {
class GObject;
}

namespace core {

// A flight of images from a start to an end point; the callback runs after the last.
// The image is held weakly: a flight must not keep a closed window's image alive.
class MsgCbVec2Img : public PooledMsg<MsgCbVec2Img> {
public:
    using Callback = std::function<void()>;

    static MsgCbVec2Img* Get(MsgId id, glm::vec2 start, glm::vec2 end, Callback cb,
                             std::weak_ptr<engine::ui::GObject> img, float scale, std::string_view url,
                             int32_t num) {
        MsgCbVec2Img* m = Take(id);
        m->Cb = std::move(cb);
        m->Vec2Start = start;
        m->Vec2End = end;
        m->Img = std::move(img);
        m->Scale = scale;
        m->URL.assign(url);
        m->Num = num;
        return m;
    }
    void Reset() override {
        PooledMsg::Reset();
        Cb = nullptr;
        Vec2Start = glm::vec2(0.0f);
        Vec2End = glm::vec2(0.0f);
        Img.reset();
        Scale = 0.0f;
        URL.clear();
        Num = 0;
    }

    Callback Cb;
    glm::vec2 Vec2Start{0.0f};
    glm::vec2 Vec2End{0.0f};
    std::weak_ptr<engine::ui::GObject> Img;
    float Scale = 0.0f;
    std::string URL;
    int32_t Num = 0;
};

}  // namespace core
