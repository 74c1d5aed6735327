/*
 * Both calls go through owner_, which is null until GameObject::Attach sets it, so a component's
 * constructor cannot use them.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

namespace engine {

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_->ActiveInHierarchy();
}

}  // namespace engine
