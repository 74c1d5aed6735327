#pragma once

#include <memory>

#include "engine/assets/Model.h"
#include "engine/scene/Component.h"
#include "engine/scene/Material.h"

namespace engine {

// Draws a model with a material at its object's world matrix, for the cameras
// whose mask holds the object's layer.
class MeshRenderer : public Component {
public:
    const std::shared_ptr<const Model>& Mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Model> mesh) { mesh_ = std::move(mesh); }

    // The material this renderer draws with; several renderers may share one.
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        material_ = std::move(m);
        ownMaterial_ = false;
    }
    // This renderer's own material: a shared one is copied on first use, so a
    // change (a tint) stays on this renderer. Never nullptr.
    Material& GetMaterial();

    bool CastShadows() const { return castShadows_; }
    void SetCastShadows(bool on) { castShadows_ = on; }
    bool ReceiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool on) { receiveShadows_ = on; }

private:
    std::shared_ptr<const Model> mesh_;
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
};

}  // namespace engine
