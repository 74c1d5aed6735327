#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/assets/Texture.h"

namespace engine {

// How a mesh is drawn: a shader by name, a colour that tints the main texture,
// and named numbers and vectors for shaders that need more (the button flash).
class Material {
public:
    Material() = default;
    explicit Material(std::string shader) : shader_(std::move(shader)) {}

    const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }
    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& c) { color_ = c; }
    const std::shared_ptr<const Texture>& MainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<const Texture> t) { mainTexture_ = std::move(t); }

    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetFloat(std::string_view name, float value);
    glm::vec4 GetVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    void SetVector(std::string_view name, const glm::vec4& value);
    const std::map<std::string, glm::vec4, std::less<>>& Properties() const { return properties_; }

private:
    std::string shader_ = "Standard";
    glm::vec4 color_{1.0f};
    std::shared_ptr<const Texture> mainTexture_;
    std::map<std::string, glm::vec4, std::less<>> properties_;
};

}  // namespace engine
