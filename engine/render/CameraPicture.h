#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/render/Gl.h"

namespace engine::render {

// What a camera drew last, kept in a framebuffer of its own so that a frame in
// which nothing the camera sees has changed copies the picture instead of
// drawing every tile again. On software GL a board of a thousand tiles costs
// tens of milliseconds to draw and about one to copy, and between two swipes
// a level's board holds still. Only the colour is kept: what is drawn after
// the camera clears the depth or does not test it.
class CameraPicture {
public:
    // Everything the picture depends on besides the instance rows and the
    // shadow map, whose changes the camera's state reports itself.
    struct Key {
        glm::mat4 viewProj{1.0f};
        glm::mat4 lightViewProj{1.0f};
        glm::vec4 lightDir{0.0f}, lightColor{0.0f}, background{0.0f};
        glm::vec4 shadow{0.0f};  // on, strength
        uint64_t skinsVersion = 0;
        std::vector<int> runs;  // per run of one mesh: its mesh's number, first row, count
        bool operator==(const Key&) const = default;
    };

    // Null (and logged once) when the driver cannot render into it.
    static std::unique_ptr<CameraPicture> Create(int width, int height);
    ~CameraPicture();
    CameraPicture(const CameraPicture&) = delete;
    CameraPicture& operator=(const CameraPicture&) = delete;

    bool Shows(const Key& key) const { return valid_ && key == shown_; }
    // Binds the framebuffer and its whole area as the viewport; the caller clears and draws.
    void BeginDraw();
    // The picture no longer shows what the camera sees (drawn elsewhere meanwhile).
    void Forget() { valid_ = false; }
    // The picture now shows what key describes.
    void Drawn(const Key& key);
    // Copies the picture into framebuffer target with its lower-left corner at (x, y).
    void CopyTo(GLuint target, int x, int y) const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    CameraPicture() = default;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool valid_ = false;
    Key shown_;
};

}  // namespace engine::render
