/*
 * Tests the active scene's box colliders one by one and keeps the nearest hit. The caller's hit is
 * written only when a collider is struck, so it is unchanged on false.
 */
#include "engine/scene/Physics.h"

#include "engine/scene/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    Scene* scene = Scene::Active();
    if (scene == nullptr) {
        return false;
    }
    bool found = false;
    for (BoxCollider* c : scene->ComponentsOf<BoxCollider>()) {
        if (!c->IsActiveAndEnabled()) {
            continue;
        }
        int32_t layer = c->GetGameObject().Layer();
        if ((layerMask >> layer & 1u) == 0) {
            continue;
        }
        RaycastHit candidate;
        // The strict comparison keeps the earlier collider on a tie: distances 5, 3, 3 leave the
        // second one.
        if (c->Raycast(ray, maxDistance, candidate) && (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

}  // namespace engine
