#include "engine/render/GpuMesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>

namespace engine::render {
namespace {

void Bounds(const std::vector<MeshVertex>& vertices, glm::vec3& lo, glm::vec3& hi) {
    lo = glm::vec3(1e30f);
    hi = glm::vec3(-1e30f);
    for (const MeshVertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
}

// The sum of cross(b - a, c - a) over the triangles points the way the mesh's
// winding does: out of a closed mesh for one order, in for the other.
bool CrossPointsOut(const std::vector<MeshVertex>& v, const std::vector<uint32_t>& idx, glm::vec3 centre) {
    double s = 0;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        glm::vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
        s += double(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre));
    }
    return s >= 0;
}

// A chamfered box inside a rounded box: the flat part of each side (the
// vertices that lie in the side's plane), a strip across each rounded edge
// from flat part to flat part, and a triangle over each corner; wound like the
// mesh it stands in for. Every point of it lies on or inside a convex rounded
// box, so the tile never shadows its own bevels.
void ChamferMesh(const std::vector<MeshVertex>& vertices, glm::vec3 lo, glm::vec3 hi, bool crossOut,
                 std::vector<MeshVertex>& out, std::vector<uint32_t>& idx) {
    glm::vec3 size = hi - lo;
    const float eps = 1e-4f * std::max(size.x, std::max(size.y, size.z));
    // flatLo/flatHi[axis][side]: the flat part of that side, as bounds (its own axis at the plane).
    glm::vec3 flatLo[3][2], flatHi[3][2];
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            float plane = side == 0 ? lo[axis] : hi[axis];
            glm::vec3 fl(1e30f), fh(-1e30f);
            for (const MeshVertex& v : vertices) {
                if (std::abs(v.position[axis] - plane) <= eps) {
                    fl = glm::min(fl, v.position);
                    fh = glm::max(fh, v.position);
                }
            }
            if (fl.x > fh.x) {  // no flat part: the side's centre
                fl = fh = (lo + hi) * 0.5f;
            }
            fl[axis] = fh[axis] = plane;
            flatLo[axis][side] = fl;
            flatHi[axis][side] = fh;
        }
    }
    glm::vec3 centre = (lo + hi) * 0.5f;
    auto polygon = [&](std::vector<glm::vec3> pts) {
        glm::vec3 mid(0.0f);
        for (const glm::vec3& p : pts) {
            mid += p;
        }
        mid /= float(pts.size());
        glm::vec3 n = glm::cross(pts[1] - pts[0], pts[2] - pts[0]);
        if ((glm::dot(n, mid - centre) > 0) != crossOut) {
            std::reverse(pts.begin(), pts.end());
        }
        glm::vec3 normal = glm::normalize(mid - centre);
        uint32_t base = uint32_t(out.size());
        for (const glm::vec3& p : pts) {
            out.push_back({p, normal, glm::vec2(0.0f)});
        }
        for (uint32_t k = 1; k + 1 < pts.size(); ++k) {
            idx.insert(idx.end(), {base, base + k, base + k + 1});
        }
    };
    // A corner of side (axis, side)'s flat part, towards the signs of the other two axes.
    auto corner = [&](int axis, int side, int su, int sw) {
        int u = (axis + 1) % 3, w = (axis + 2) % 3;
        glm::vec3 p = flatLo[axis][side];
        p[u] = su > 0 ? flatHi[axis][side][u] : flatLo[axis][side][u];
        p[w] = sw > 0 ? flatHi[axis][side][w] : flatLo[axis][side][w];
        return p;
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            polygon({corner(axis, side, -1, -1), corner(axis, side, 1, -1), corner(axis, side, 1, 1),
                     corner(axis, side, -1, 1)});
        }
    }
    // The edge between side a and side b (b = a + 1 round the axes) runs along the third axis e.
    for (int a = 0; a < 3; ++a) {
        int b = (a + 1) % 3;
        for (int sa = 0; sa < 2; ++sa) {
            for (int sb = 0; sb < 2; ++sb) {
                int signA = sa == 0 ? -1 : 1, signB = sb == 0 ? -1 : 1;
                // On side a the axis b is its u; on side b the axis a is its w.
                polygon({corner(a, sa, signB, -1), corner(a, sa, signB, 1), corner(b, sb, 1, signA),
                         corner(b, sb, -1, signA)});
            }
        }
    }
    for (int sx = -1; sx <= 1; sx += 2) {
        for (int sy = -1; sy <= 1; sy += 2) {
            for (int sz = -1; sz <= 1; sz += 2) {
                polygon({corner(0, sx > 0, sy, sz), corner(1, sy > 0, sz, sx), corner(2, sz > 0, sx, sy)});
            }
        }
    }
}

}  // namespace

bool GpuMesh::IsRoundedBox(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices) {
    if (vertices.empty() || indices.size() < 3 || indices.size() % 3 != 0) {
        return false;
    }
    for (uint32_t i : indices) {
        if (i >= vertices.size()) {
            return false;
        }
    }
    glm::vec3 lo, hi;
    Bounds(vertices, lo, hi);
    glm::vec3 size = hi - lo;
    float largest = std::max(size.x, std::max(size.y, size.z));
    if (!(largest > 0.0f)) {
        return false;
    }
    const float near = 0.08f * largest;
    for (const MeshVertex& v : vertices) {
        glm::vec3 in = glm::min(v.position - lo, hi - v.position);
        if (std::min(in.x, std::min(in.y, in.z)) > near) {
            return false;
        }
    }
    double cover[3][2] = {};
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        glm::vec3 a = vertices[indices[t]].position, b = vertices[indices[t + 1]].position,
                  c = vertices[indices[t + 2]].position;
        glm::vec3 n = glm::cross(b - a, c - a);
        for (int axis = 0; axis < 3; ++axis) {
            cover[axis][n[axis] > 0 ? 1 : 0] += std::abs(double(n[axis])) * 0.5;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        double side = double(size[(axis + 1) % 3]) * double(size[(axis + 2) % 3]);
        if (cover[axis][0] < 0.9 * side || cover[axis][1] < 0.9 * side) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<GpuMesh> GpuMesh::Create(const std::vector<MeshVertex>& vertices,
                                         const std::vector<uint32_t>& indices) {
    if (vertices.empty() || indices.empty() || indices.size() % 3 != 0) {
        return nullptr;
    }
    for (uint32_t i : indices) {
        if (i >= vertices.size()) {
            return nullptr;
        }
    }
    std::unique_ptr<GpuMesh> m = Upload(vertices, indices);
    std::vector<MeshVertex> core;
    std::vector<uint32_t> coreIdx;
    if (ChamferedCore(vertices, indices, core, coreIdx) && coreIdx.size() < indices.size()) {
        m->proxy_ = Upload(core, coreIdx);
        m->proxy_->closed_ = true;
    }
    return m;
}

bool GpuMesh::ChamferedCore(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices,
                            std::vector<MeshVertex>& outVertices, std::vector<uint32_t>& outIndices) {
    if (!IsRoundedBox(vertices, indices)) {
        return false;
    }
    glm::vec3 lo, hi;
    Bounds(vertices, lo, hi);
    outVertices.clear();
    outIndices.clear();
    ChamferMesh(vertices, lo, hi, CrossPointsOut(vertices, indices, (lo + hi) * 0.5f), outVertices,
                outIndices);
    return true;
}

std::unique_ptr<GpuMesh> GpuMesh::Upload(const std::vector<MeshVertex>& vertices,
                                         const std::vector<uint32_t>& indices) {
    std::unique_ptr<GpuMesh> m(new GpuMesh());
    m->indexCount_ = int(indices.size());
    gl::GenVertexArrays(1, &m->vao_);
    gl::GenBuffers(1, &m->vbo_);
    gl::GenBuffers(1, &m->ibo_);
    gl::BindVertexArray(m->vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, m->vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                   GL_STATIC_DRAW);
    auto attrib = [](GLuint loc, int n, size_t offset) {
        gl::EnableVertexAttribArray(loc);
        gl::VertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, GLsizei(sizeof(MeshVertex)),
                                reinterpret_cast<const void*>(offset));
    };
    attrib(0, 3, offsetof(MeshVertex, position));
    attrib(1, 3, offsetof(MeshVertex, normal));
    attrib(2, 2, offsetof(MeshVertex, uv));
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                   GL_STATIC_DRAW);
    InstanceBuffer::EnableOn(m->vao_);
    gl::BindVertexArray(0);
    return m;
}

GpuMesh::~GpuMesh() {
    if (!gl::Loaded()) {
        return;
    }
    GLuint buffers[] = {vbo_, ibo_};
    gl::DeleteBuffers(2, buffers);
    gl::DeleteVertexArrays(1, &vao_);
}

void GpuMesh::Draw(const InstanceBuffer& rows, int first, int count) {
    if (count <= 0) {
        return;
    }
    gl::BindVertexArray(vao_);
    rows.Point(first);
    gl::DrawElementsInstanced(GL_TRIANGLES, GLsizei(indexCount_), GL_UNSIGNED_INT, nullptr, GLsizei(count));
    gl::BindVertexArray(0);
}

}  // namespace engine::render
