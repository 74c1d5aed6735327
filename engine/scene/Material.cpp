/*
 * Keeps named floats and vectors in one map of vec4, so SetFloat with 2 reads back through
 * GetVector as (2, 0, 0, 0), and GetFloat on a vector gives its x.
 */
#include "engine/scene/Material.h"

namespace engine {

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = properties_.find(name);
    return it != properties_.end() ? it->second.x : fallback;
}

void Material::SetFloat(std::string_view name, float value) {
    SetVector(name, glm::vec4(value, 0.0f, 0.0f, 0.0f));
}

glm::vec4 Material::GetVector(std::string_view name, const glm::vec4& fallback) const {
    auto it = properties_.find(name);
    return it != properties_.end() ? it->second : fallback;
}

void Material::SetVector(std::string_view name, const glm::vec4& value) {
    // The map's std::less<> lets find take the view directly; a std::string is built only for a
    // new name.
    if (auto it = properties_.find(name); it != properties_.end()) {
        it->second = value;
    } else {
        properties_.emplace(std::string(name), value);
    }
}

}  // namespace engine
