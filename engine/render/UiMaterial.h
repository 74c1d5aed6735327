#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <map>

namespace engine::render {

// Parameters of the light sweep that crosses an attention-drawing button.
struct FlashParams {
    glm::vec4 flashColor{1.0f};
    glm::vec4 mainColor{1.0f, 1.0f, 1.0f, 0.0f};
    float angle = 135;      // degrees of the band's direction
    float width = 0.05f;    // band width as a share of the image
    float loopTime = 3.3f;  // seconds for one sweep across
    float interval = 3;     // seconds of rest between sweeps
    bool operator==(const FlashParams&) const = default;
};

// Materials given to UI images, by the image's object id. Header-only so the
// game's effect code can set one without linking the renderer; the renderer
// reads it when it draws the image.
class UiMaterial {
public:
    static void SetFlash(uint32_t objectId, const FlashParams& params) { Flashes()[objectId] = params; }
    static void Clear(uint32_t objectId) { Flashes().erase(objectId); }
    static const FlashParams* FlashOf(uint32_t objectId) {
        auto& m = Flashes();
        auto it = m.find(objectId);
        return it == m.end() ? nullptr : &it->second;
    }
    static void ResetForTests() { Flashes().clear(); }

private:
    static std::map<uint32_t, FlashParams>& Flashes() {
        static std::map<uint32_t, FlashParams> flashes;
        return flashes;
    }
};

}  // namespace engine::render
