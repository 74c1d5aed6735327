#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A triangle mesh. Positions are in the scene's left-handed axes, read from the
// file as written; triangles keep the file's vertex order. Every vertex has a
// normal (computed, smooth, when the file gives none) and a texture coordinate
// (0, 0 when the file gives none); v runs up as in the file.
struct Model {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;  // three per triangle
};

}  // namespace engine
