// Which meshes cast their shadow with a chamfered box, and that the box stays
// inside the tile (else a tile would shadow its own lit bevels); and the
// bevelled box drawn in a rounded tile's place. No GL needed.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Model.h"
#include "engine/render/GpuMesh.h"

namespace {

using engine::render::GpuMesh;
using engine::render::MeshVertex;

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

Mesh FromModel(const std::string& path, glm::vec3 scale = glm::vec3(1.0f)) {
    engine::Assets::SetRoot(VOXA_SOURCE_DIR "/assets");
    Mesh m;
    auto model = engine::Assets::LoadModel(path);
    if (!model) {
        ADD_FAILURE() << "missing " << path;
        return m;
    }
    for (size_t i = 0; i < model->positions.size(); ++i) {
        m.vertices.push_back({model->positions[i] * scale, glm::vec3(0, 1, 0),
                              i < model->uvs.size() ? model->uvs[i] : glm::vec2(0.0f)});
    }
    m.indices = model->indices;
    return m;
}

// Six sides of a unit cube as quads; drop one to leave it open.
Mesh Cube(bool open) {
    Mesh m;
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            if (open && axis == 1 && side == 1) {
                continue;
            }
            int u = (axis + 1) % 3, w = (axis + 2) % 3;
            uint32_t base = uint32_t(m.vertices.size());
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p(0.0f);
                p[axis] = side == 0 ? -0.5f : 0.5f;
                p[u] = (k == 1 || k == 2) ? 0.5f : -0.5f;
                p[w] = k >= 2 ? 0.5f : -0.5f;
                m.vertices.push_back({p, glm::vec3(0, 1, 0), glm::vec2(0.0f)});
            }
            if (side == 0) {
                m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
            } else {
                m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
        }
    }
    return m;
}

Mesh Sphere() {
    Mesh m;
    const int rings = 12, segments = 16;
    for (int i = 0; i <= rings; ++i) {
        float lat = 3.14159265f * float(i) / rings;
        for (int j = 0; j <= segments; ++j) {
            float lon = 6.2831853f * float(j) / segments;
            glm::vec3 p(std::sin(lat) * std::cos(lon), std::cos(lat), std::sin(lat) * std::sin(lon));
            m.vertices.push_back({p * 0.5f, p, glm::vec2(0.0f)});
        }
    }
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            uint32_t a = uint32_t(i * (segments + 1) + j), b = a + 1, c = a + uint32_t(segments + 1),
                     d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
        }
    }
    return m;
}

TEST(RenderShadowCaster, OnlyClosedBoxesWithRoundedEdgesCastAChamferedBox) {
    Mesh quad;
    quad.vertices = {{{-0.5f, 0, -0.5f}, {0, 1, 0}, {}},
                     {{0.5f, 0, -0.5f}, {0, 1, 0}, {}},
                     {{0.5f, 0, 0.5f}, {0, 1, 0}, {}},
                     {{-0.5f, 0, 0.5f}, {0, 1, 0}, {}}};
    quad.indices = {0, 2, 1, 0, 3, 2};
    Mesh badIndex = Cube(false);
    badIndex.indices.back() = 999;
    struct Case {
        const char* name;
        Mesh mesh;
        bool roundedBox;
    } cases[] = {
        {"Item", FromModel("models/Item"), true},
        {"Item2", FromModel("models/Item2"), true},
        {"Item2 stretched to a tall box", FromModel("models/Item2", {1.0f, 2.0f, 1.0f}), true},
        {"a sharp cube", Cube(false), true},
        {"a cube without its top", Cube(true), false},
        {"a sphere", Sphere(), false},
        {"a single quad", quad, false},
        {"an index past the vertices", badIndex, false},
        {"nothing", Mesh{}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GpuMesh::IsRoundedBox(c.mesh.vertices, c.mesh.indices), c.roundedBox) << c.name;
        std::vector<MeshVertex> core;
        std::vector<uint32_t> coreIdx;
        EXPECT_EQ(GpuMesh::ChamferedCore(c.mesh.vertices, c.mesh.indices, core, coreIdx), c.roundedBox)
            << c.name;
        EXPECT_EQ(coreIdx.size(), c.roundedBox ? 44u * 3u : 0u) << c.name;
    }
}

TEST(RenderShadowCaster, ChamferedBoxLiesInsideTheTileAndFacesOutwardLikeIt) {
    Mesh tile = FromModel("models/Item2");
    std::vector<MeshVertex> core;
    std::vector<uint32_t> idx;
    ASSERT_TRUE(GpuMesh::ChamferedCore(tile.vertices, tile.indices, core, idx));
    // Item2 is the unit cube with edges rounded at radius 0.14: a point is inside
    // when it lies within 0.14 of the inner cube of half-size 0.36.
    const float radius = 0.14f, inner = 0.5f - radius;
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : core) {
        glm::vec3 out = glm::max(glm::abs(v.position) - glm::vec3(inner), glm::vec3(0.0f));
        EXPECT_LE(glm::length(out), radius + 1e-4f)
            << v.position.x << " " << v.position.y << " " << v.position.z;
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // It reaches the flat parts of all six sides, so the shadow keeps the tile's size.
    EXPECT_NEAR(lo.x, -0.5f, 1e-4f);
    EXPECT_NEAR(hi.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hi.z, 0.5f, 1e-4f);
    // The tile's triangles have cross(b - a, c - a) pointing out; so must every one of the box's.
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        glm::vec3 a = core[idx[t]].position, b = core[idx[t + 1]].position, c = core[idx[t + 2]].position;
        glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-6f) {
            continue;
        }
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f) << "triangle " << t / 3 << " faces inwards";
    }
}

// A rounded box is drawn as a box with its corners cut back (six octagons and
// eight corner triangles) whose normals the shader rounds; anything else as itself.
TEST(RenderBevelledBox, StandsInForRoundedBoxesOnlyWithTheirInnerBox) {
    struct Case {
        const char* name;
        Mesh mesh;
        bool bevelled;
        glm::vec3 inner;  // the inner box's upper corner (it is centred)
    } cases[] = {
        {"Item", FromModel("models/Item"), true, glm::vec3(0.40f)},
        {"Item2", FromModel("models/Item2"), true, glm::vec3(0.36f)},
        {"Item2 stretched to a tall box",
         FromModel("models/Item2", {1.0f, 2.0f, 1.0f}),
         true,
         {0.36f, 0.72f, 0.36f}},
        {"a sharp cube", Cube(false), false, {}},
        {"a cube without its top", Cube(true), false, {}},
        {"a sphere", Sphere(), false, {}},
    };
    for (const Case& c : cases) {
        std::vector<MeshVertex> box;
        std::vector<uint32_t> idx;
        glm::vec3 lo(0.0f), hi(0.0f);
        ASSERT_EQ(GpuMesh::BevelledBox(c.mesh.vertices, c.mesh.indices, box, idx, lo, hi), c.bevelled)
            << c.name;
        if (!c.bevelled) {
            EXPECT_TRUE(idx.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(idx.size(), (6u * 6u + 8u) * 3u) << c.name;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(hi[k], c.inner[k], 2e-3f) << c.name << " axis " << k;
            EXPECT_NEAR(lo[k], -c.inner[k], 2e-3f) << c.name << " axis " << k;
        }
        // Wound like the tile: cross(b - a, c - a) points out of every triangle.
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            glm::vec3 a = box[idx[t]].position, b = box[idx[t + 1]].position, d = box[idx[t + 2]].position;
            EXPECT_GT(glm::dot(glm::cross(b - a, d - a), (a + b + d) / 3.0f), 0.0f)
                << c.name << ": triangle " << t / 3 << " faces inwards";
        }
    }
}

// Each side of the box shows the texture as the tile maps it: the whole image
// from seam to seam, u along the side's right and v along its up.
TEST(RenderBevelledBox, EachSideShowsTheTextureAsTheTileMapsIt) {
    Mesh tile = FromModel("models/Item2");
    std::vector<MeshVertex> box;
    std::vector<uint32_t> idx;
    glm::vec3 lo(0.0f), hi(0.0f);
    ASSERT_TRUE(GpuMesh::BevelledBox(tile.vertices, tile.indices, box, idx, lo, hi));
    struct Side {
        glm::vec3 normal, right, up;
    } sides[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    int checked = 0;
    for (const MeshVertex& v : box) {
        for (const Side& s : sides) {
            if (glm::length(v.normal - s.normal) > 1e-4f) {
                continue;
            }
            glm::vec2 expected(glm::dot(v.position, s.right) + 0.5f, glm::dot(v.position, s.up) + 0.5f);
            EXPECT_NEAR(v.uv.x, expected.x, 2e-3f)
                << v.position.x << " " << v.position.y << " " << v.position.z;
            EXPECT_NEAR(v.uv.y, expected.y, 2e-3f)
                << v.position.x << " " << v.position.y << " " << v.position.z;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 6 * 8);
}

}  // namespace
