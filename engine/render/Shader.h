#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Gl.h"

namespace engine::render {

// A linked GLSL ES 3.00 program. Sources are given without the version and
// precision lines, which are prepended here (see VOXA_GL_PRECISION).
class Shader {
public:
    // Null (and the compiler's log logged) when it does not compile or link.
    static std::unique_ptr<Shader> Create(std::string_view name, std::string_view vertexBody,
                                          std::string_view fragmentBody);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void Use() const;
    GLint Location(const char* uniform);
    void Set(const char* uniform, int v);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, const glm::vec2& v);
    void Set(const char* uniform, const glm::vec3& v);
    void Set(const char* uniform, const glm::vec4& v);
    void Set(const char* uniform, const glm::mat4& m);
    GLuint Id() const { return program_; }

private:
    Shader() = default;
    GLuint program_ = 0;
    std::string name_;
    std::vector<std::pair<std::string, GLint>> locations_;
};

}  // namespace engine::render
