/*
 * Finds the cameras of the active scene and converts between world and screen space. The view
 * matrix is the inverse of the camera's placement, and the projection is left-handed with depth
 * from -1 to 1. Screen points are in pixels with y down, and their z is the distance along the
 * view axis, so WorldToScreenPoint and ScreenToWorldPoint undo each other.
 */
#include "engine/scene/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Scale is left out, so scaling the camera's object does not change what it sees.
glm::mat4 CameraToWorld(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
}

}  // namespace

Camera* Camera::Main() {
    Scene* scene = Scene::Active();
    if (scene == nullptr) {
        return nullptr;
    }
    for (Camera* c : scene->ComponentsOf<Camera>()) {
        if (c->IsActiveAndEnabled() && c->GetGameObject().Tag() == "MainCamera") {
            return c;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllByDepth() {
    std::vector<Camera*> out;
    AllByDepth(out);
    return out;
}

// Refills the caller's vector, so its storage can be reused between calls. With no active scene it
// ends up empty.
void Camera::AllByDepth(std::vector<Camera*>& out) {
    out.clear();
    if (Scene* scene = Scene::Active()) {
        scene->ComponentsOf(out);
    }
    std::erase_if(out, [](const Camera* c) { return !c->IsActiveAndEnabled(); });
    // A stable insertion sort: a scene has a few cameras, and std::stable_sort takes a buffer from the heap.
    for (size_t i = 1; i < out.size(); ++i) {
        Camera* c = out[i];
        size_t j = i;
        // The strict comparison keeps cameras of equal depth in the order the scene gave them.
        for (; j > 0 && c->Depth() < out[j - 1]->Depth(); --j) {
            out[j] = out[j - 1];
        }
        out[j] = c;
    }
}

int32_t Camera::PixelWidth() const {
    return pixelWidth_ > 0 ? pixelWidth_ : Screen::Width();
}
int32_t Camera::PixelHeight() const {
    return pixelHeight_ > 0 ? pixelHeight_ : Screen::Height();
}

void Camera::SetPixelSize(int32_t width, int32_t height) {
    // Zero or less returns the camera to the screen's size, see PixelWidth and PixelHeight.
    pixelWidth_ = std::max(0, width);
    pixelHeight_ = std::max(0, height);
}

float Camera::Aspect() const {
    int32_t h = PixelHeight();
    return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    return glm::inverse(CameraToWorld(GetTransform()));
}

glm::mat4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (orthographic_) {
        return glm::orthoLH_NO(-orthoSize_ * aspect, orthoSize_ * aspect, -orthoSize_, orthoSize_, near_,
                               far_);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect, near_, far_);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * view;
    // Keeps the division defined for a point in the camera's plane, where w is 0 in perspective.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    glm::vec2 ndc(clip.x / w, clip.y / w);
    float px = (ndc.x + 1.0f) * 0.5f * static_cast<float>(PixelWidth());
    float py = (1.0f - ndc.y) * 0.5f * static_cast<float>(PixelHeight());
    return {px, py, view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    float w = static_cast<float>(std::max(1, PixelWidth()));
    float h = static_cast<float>(std::max(1, PixelHeight()));
    float ndcX = 2.0f * screen.x / w - 1.0f;
    float ndcY = 1.0f - 2.0f * screen.y / h;
    glm::vec3 view;
    if (orthographic_) {
        view = {ndcX * orthoSize_ * Aspect(), ndcY * orthoSize_, screen.z};
    } else {
        float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
        // The visible half height grows with distance: at 60 degrees and z = 10 it is 0.577 * 10 =
        // 5.77, which is the view y of the screen's top edge.
        view = {ndcX * tanHalf * Aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z};
    }
    return glm::vec3(CameraToWorld(GetTransform()) * glm::vec4(view, 1.0f));
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    Ray ray;
    if (orthographic_) {
        // Orthographic rays are parallel, so the origin moves with the pixel and starts on the
        // near plane.
        ray.origin = ScreenToWorldPoint(glm::vec3(screen, near_));
        ray.direction = GetTransform().Forward();
        return ray;
    }
    ray.origin = GetTransform().Position();
    // Any positive depth gives the same direction; 1 is simply convenient.
    ray.direction = glm::normalize(ScreenToWorldPoint(glm::vec3(screen, 1.0f)) - ray.origin);
    return ray;
}

}  // namespace engine
