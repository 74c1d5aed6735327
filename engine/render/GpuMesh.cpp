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

// The flat part of each side of a box: the bounds of the vertices that lie in
// the side's plane (its own axis at the plane); the side's centre when none do.
struct FlatParts {
    glm::vec3 lo[3][2], hi[3][2];  // [axis][side]
};

float PlaneEps(glm::vec3 lo, glm::vec3 hi) {
    glm::vec3 size = hi - lo;
    return 1e-4f * std::max(size.x, std::max(size.y, size.z));
}

FlatParts FindFlatParts(const std::vector<MeshVertex>& vertices, glm::vec3 lo, glm::vec3 hi) {
    const float eps = PlaneEps(lo, hi);
    FlatParts f;
    auto& flatLo = f.lo;
    auto& flatHi = f.hi;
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
    return f;
}

// A chamfered box inside a rounded box: the flat part of each side, a strip
// across each rounded edge from flat part to flat part, and a triangle over
// each corner; wound like the mesh it stands in for. Every point of it lies on
// or inside a convex rounded box, so the tile never shadows its own bevels.
void ChamferMesh(const std::vector<MeshVertex>& vertices, glm::vec3 lo, glm::vec3 hi, bool crossOut,
                 std::vector<MeshVertex>& out, std::vector<uint32_t>& idx) {
    const FlatParts f = FindFlatParts(vertices, lo, hi);
    const auto& flatLo = f.lo;
    const auto& flatHi = f.hi;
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

// The texture coordinate the mesh gives a point of a side's plane: fitted to
// three vertices of the side's flat part (where the coordinate runs linearly
// with the position), so the box's corners get the values the rounded mesh
// gives its seams.
bool SideUvFit(const std::vector<MeshVertex>& vertices, int axis, float plane, float eps, glm::vec3 flatLo,
               glm::vec3 flatHi, glm::vec2& uv0, glm::vec2& dU, glm::vec2& dW, glm::vec2& p0) {
    int u = (axis + 1) % 3, w = (axis + 2) % 3;
    const MeshVertex* pick[3] = {nullptr, nullptr, nullptr};
    glm::vec2 targets[3] = {{flatLo[u], flatLo[w]}, {flatHi[u], flatLo[w]}, {flatLo[u], flatHi[w]}};
    float best[3] = {1e30f, 1e30f, 1e30f};
    for (const MeshVertex& v : vertices) {
        if (std::abs(v.position[axis] - plane) > eps) {
            continue;
        }
        glm::vec2 q(v.position[u], v.position[w]);
        for (int k = 0; k < 3; ++k) {
            float d = glm::length(q - targets[k]);
            if (d < best[k]) {
                best[k] = d;
                pick[k] = &v;
            }
        }
    }
    if (pick[0] == nullptr) {
        return false;
    }
    glm::vec2 a(pick[0]->position[u], pick[0]->position[w]);
    glm::vec2 e1 = glm::vec2(pick[1]->position[u], pick[1]->position[w]) - a;
    glm::vec2 e2 = glm::vec2(pick[2]->position[u], pick[2]->position[w]) - a;
    float det = e1.x * e2.y - e1.y * e2.x;
    if (std::abs(det) < 1e-8f) {
        return false;
    }
    glm::vec2 t1 = pick[1]->uv - pick[0]->uv, t2 = pick[2]->uv - pick[0]->uv;
    // uv(q) = uv0 + dU * (q - a).x + dW * (q - a).y
    dU = (t1 * e2.y - t2 * e1.y) / det;
    dW = (t2 * e1.x - t1 * e2.x) / det;
    uv0 = pick[0]->uv;
    p0 = a;
    return true;
}

}  // namespace

bool GpuMesh::BevelledBox(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices,
                          std::vector<MeshVertex>& outVertices, std::vector<uint32_t>& outIndices,
                          glm::vec3& innerLo, glm::vec3& innerHi) {
    if (!IsRoundedBox(vertices, indices)) {
        return false;
    }
    glm::vec3 lo, hi;
    Bounds(vertices, lo, hi);
    const float eps = PlaneEps(lo, hi);
    const FlatParts f = FindFlatParts(vertices, lo, hi);
    // The inner box: inset on each axis as far as the most inset flat part of the other sides.
    innerLo = lo;
    innerHi = hi;
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            for (int k = 0; k < 3; ++k) {
                if (k != axis) {
                    innerLo[k] = std::max(innerLo[k], f.lo[axis][side][k]);
                    innerHi[k] = std::min(innerHi[k], f.hi[axis][side][k]);
                }
            }
        }
    }
    if (!(innerLo.x > lo.x + eps && innerLo.y > lo.y + eps && innerLo.z > lo.z + eps &&
          innerHi.x < hi.x - eps && innerHi.y < hi.y - eps && innerHi.z < hi.z - eps)) {
        return false;  // sharp edges: the mesh is a box already
    }
    bool crossOut = CrossPointsOut(vertices, indices, (lo + hi) * 0.5f);
    glm::vec3 centre = (lo + hi) * 0.5f;
    // How far the corners are cut back along each axis: the bevel's radius.
    glm::vec3 cutLo = innerLo - lo, cutHi = hi - innerHi;
    struct Fit {
        glm::vec2 uv0, dU, dW, p0;
    } fits[3][2];
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            Fit& t = fits[axis][side];
            if (!SideUvFit(vertices, axis, side == 0 ? lo[axis] : hi[axis], eps, f.lo[axis][side],
                           f.hi[axis][side], t.uv0, t.dU, t.dW, t.p0)) {
                return false;
            }
        }
    }
    auto uvOn = [&](int axis, int side, glm::vec3 p) {
        const Fit& t = fits[axis][side];
        glm::vec2 q = glm::vec2(p[(axis + 1) % 3], p[(axis + 2) % 3]) - t.p0;
        return t.uv0 + t.dU * q.x + t.dW * q.y;
    };
    std::vector<MeshVertex> out;
    std::vector<uint32_t> idx;
    // A convex polygon, wound like the mesh, fanned into triangles.
    auto polygon = [&](std::vector<glm::vec3> pts, glm::vec3 normal, auto&& uvOf) {
        glm::vec3 mid(0.0f);
        for (const glm::vec3& p : pts) {
            mid += p;
        }
        mid /= float(pts.size());
        glm::vec3 n = glm::cross(pts[1] - pts[0], pts[2] - pts[0]);
        if ((glm::dot(n, mid - centre) > 0) != crossOut) {
            std::reverse(pts.begin(), pts.end());
        }
        auto base = uint32_t(out.size());
        for (const glm::vec3& p : pts) {
            out.push_back({p, normal, uvOf(p)});
        }
        for (uint32_t k = 1; k + 1 < pts.size(); ++k) {
            idx.insert(idx.end(), {base, base + k, base + k + 1});
        }
    };
    // Each side: an octagon, the box's side with its corners cut back.
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            int u = (axis + 1) % 3, w = (axis + 2) % 3;
            auto at = [&](float pu, float pw) {
                glm::vec3 p;
                p[axis] = side == 0 ? lo[axis] : hi[axis];
                p[u] = pu;
                p[w] = pw;
                return p;
            };
            float u0 = lo[u], u1 = hi[u], w0 = lo[w], w1 = hi[w];
            std::vector<glm::vec3> pts = {at(u0, w0 + cutLo[w]), at(u0 + cutLo[u], w0), at(u1 - cutHi[u], w0),
                                          at(u1, w0 + cutLo[w]), at(u1, w1 - cutHi[w]), at(u1 - cutHi[u], w1),
                                          at(u0 + cutLo[u], w1), at(u0, w1 - cutHi[w])};
            glm::vec3 normal(0.0f);
            normal[axis] = side == 0 ? -1.0f : 1.0f;
            polygon(pts, normal, [&](glm::vec3 p) { return uvOn(axis, side, p); });
        }
    }
    // Each corner: the triangle the three cut sides leave, in the colour of a side's corner.
    for (int sx = 0; sx < 2; ++sx) {
        for (int sy = 0; sy < 2; ++sy) {
            for (int sz = 0; sz < 2; ++sz) {
                glm::vec3 c(sx != 0 ? hi.x : lo.x, sy != 0 ? hi.y : lo.y, sz != 0 ? hi.z : lo.z);
                glm::vec3 back(sx != 0 ? -cutHi.x : cutLo.x, sy != 0 ? -cutHi.y : cutLo.y,
                               sz != 0 ? -cutHi.z : cutLo.z);
                glm::vec2 uv = uvOn(0, sx, c);
                polygon(
                    {c + glm::vec3(back.x, 0, 0), c + glm::vec3(0, back.y, 0), c + glm::vec3(0, 0, back.z)},
                    glm::normalize(c - centre), [&](glm::vec3) { return uv; });
            }
        }
    }
    outVertices = std::move(out);
    outIndices = std::move(idx);
    return true;
}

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
    std::vector<MeshVertex> box;
    std::vector<uint32_t> boxIdx;
    glm::vec3 innerLo(0.0f), innerHi(0.0f);
    bool bevelled =
        BevelledBox(vertices, indices, box, boxIdx, innerLo, innerHi) && boxIdx.size() < indices.size();
    std::unique_ptr<GpuMesh> m = bevelled ? Upload(box, boxIdx) : Upload(vertices, indices);
    if (bevelled) {
        m->bevelled_ = true;
        m->innerLo_ = innerLo;
        m->innerHi_ = innerHi;
    }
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
