/*
 * Gives a renderer its own material once; ownMaterial_ makes later calls return that same copy
 * until SetSharedMaterial clears it.
 */
#include "engine/scene/MeshRenderer.h"

namespace engine {

Material& MeshRenderer::GetMaterial() {
    if (!ownMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownMaterial_ = true;
    }
    return *material_;
}

}  // namespace engine
