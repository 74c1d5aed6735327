#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ray.h"

namespace engine {

// A camera looks along its object's +z with +y up (left-handed view space).
//
// Screen points are pixels with the origin at the top-left corner and y pointing
// down, as pointer events are; the z of a screen point is the distance in front
// of the camera along its forward axis. ProjectionMatrix is OpenGL-style (clip z
// from -1 at the near plane to 1 at the far plane) for that left-handed view space.
class Camera : public Component {
public:
    // The enabled camera on an active object tagged "MainCamera" (the first one
    // added); nullptr when there is none.
    static Camera* Main();
    // Every enabled camera on an active object, by depth, lowest (drawn first)
    // first; equal depths keep the order they were added in.
    static std::vector<Camera*> AllByDepth();
    // The same into a list the caller keeps (the renderer, every frame).
    static void AllByDepth(std::vector<Camera*>& out);

    float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // Bit n set: layer n is drawn (and hit by the pointer through this camera).
    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    bool SeesLayer(int32_t layer) const {
        return layer >= 0 && layer < 32 && (cullingMask_ >> layer & 1u) != 0;
    }
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    float OrthographicSize() const { return orthoSize_; }  // half the view's height, world units
    void SetOrthographicSize(float s) { orthoSize_ = s; }
    // What is cleared before this camera draws: true clears colour and depth, false depth only.
    bool ClearsColor() const { return clearsColor_; }
    void SetClearsColor(bool on) { clearsColor_ = on; }
    const glm::vec4& BackgroundColor() const { return background_; }
    void SetBackgroundColor(const glm::vec4& c) { background_ = c; }

    // The screen this camera draws on: the engine's Screen unless set (0 returns to it).
    int32_t PixelWidth() const;
    int32_t PixelHeight() const;
    void SetPixelSize(int32_t width, int32_t height);
    float Aspect() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // screen.z is the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the camera through the screen point (pixels, y down).
    Ray ScreenPointToRay(const glm::vec2& screen) const;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    uint32_t cullingMask_ = 0xffffffffu;
    bool orthographic_ = false;
    float orthoSize_ = 5.0f;
    bool clearsColor_ = true;
    glm::vec4 background_{0.19f, 0.30f, 0.47f, 1.0f};
    int32_t pixelWidth_ = 0;
    int32_t pixelHeight_ = 0;
};

}  // namespace engine
