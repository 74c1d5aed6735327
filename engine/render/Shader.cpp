/*
 * Builds GLSL programs and sets their uniforms by name. Create compiles both stages through
 * Compile, links them and returns an owning pointer, or null after deleting whatever it had made.
 * Set finds the uniform through Location but writes to whichever program is current, so Use must
 * come first, and again after another program was made current.
 */
#include "engine/render/Shader.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/log/Log.h"

namespace engine::render {
namespace {

GLuint Compile(GLenum type, std::string_view body, const std::string& name) {
    // GLSL ES wants #version ahead of everything else, so a body must not bring its own. The two
    // sampler types have no default precision in ES 3.00; declaring one in a body would fail to
    // compile without these lines.
    std::string src = std::string("#version 300 es\nprecision ") + VOXA_GL_PRECISION + " float;\nprecision " +
                      VOXA_GL_PRECISION + " int;\nprecision " + VOXA_GL_PRECISION +
                      " sampler2DArray;\nprecision " + VOXA_GL_PRECISION + " sampler2DShadow;\n" +
                      std::string(body);
    GLuint s = gl::CreateShader(type);
    const char* p = src.c_str();
    gl::ShaderSource(s, 1, &p, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[2048] = {};
        gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("render: shader " + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + log);
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::unique_ptr<Shader> Shader::Create(std::string_view name, std::string_view vertexBody,
                                       std::string_view fragmentBody) {
    std::string n(name);
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, n);
    // The fragment stage is skipped once the vertex stage has failed, so a single error is logged.
    GLuint fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, fragmentBody, n) : 0;
    if (fs == 0) {
        if (vs != 0) {
            gl::DeleteShader(vs);
        }
        return nullptr;
    }
    GLuint prog = gl::CreateProgram();
    gl::AttachShader(prog, vs);
    gl::AttachShader(prog, fs);
    gl::LinkProgram(prog);
    // The shaders are still attached, so GL only marks them here and frees them with the program,
    // on the link failure path too.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[2048] = {};
        gl::GetProgramInfoLog(prog, sizeof log, nullptr, log);
        Log::Error("render: shader " + n + " does not link: " + log);
        gl::DeleteProgram(prog);
        return nullptr;
    }
    std::unique_ptr<Shader> s(new Shader());
    s->program_ = prog;
    s->name_ = n;
    return s;
}

Shader::~Shader() {
    if (program_ != 0 && gl::Loaded()) {
        gl::DeleteProgram(program_);
    }
}

void Shader::Use() const {
    gl::UseProgram(program_);
}

GLint Shader::Location(const char* uniform) {
    // A name the program does not use gives -1, which is cached like the rest. GL ignores writes
    // to -1, so Set does nothing for such a name.
    for (const auto& [n, loc] : locations_) {
        if (n == uniform) {
            return loc;
        }
    }
    GLint loc = gl::GetUniformLocation(program_, uniform);
    locations_.emplace_back(uniform, loc);
    return loc;
}

void Shader::Set(const char* u, int v) {
    gl::Uniform1i(Location(u), v);
}
void Shader::Set(const char* u, float v) {
    gl::Uniform1f(Location(u), v);
}
void Shader::Set(const char* u, const glm::vec2& v) {
    gl::Uniform2f(Location(u), v.x, v.y);
}
void Shader::Set(const char* u, const glm::vec3& v) {
    gl::Uniform3f(Location(u), v.x, v.y, v.z);
}
void Shader::Set(const char* u, const glm::vec4& v) {
    gl::Uniform4f(Location(u), v.x, v.y, v.z, v.w);
}
void Shader::Set(const char* u, const glm::mat4& m) {
    // glm stores matrices column by column, as GL expects, so no transpose is asked for.
    gl::UniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine::render
