/*
 * Marks the owning object to outlive scene loads when the component wakes.
 */
#include "core/app/DontDestroyOnLoad.h"

#include "engine/scene/GameObject.h"

namespace core {

void DontDestroyOnLoad::Awake() {
    GetGameObject().MarkDontDestroyOnLoad();
}

}  // namespace core
