#pragma once

#include "engine/scene/Component.h"

namespace core {

// Keeps its object (and its children) through scene loads.
class DontDestroyOnLoad : public engine::Component {
public:
    void Awake() override;
};

}  // namespace core
