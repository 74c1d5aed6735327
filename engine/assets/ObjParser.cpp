/*
 * Turns Wavefront .obj text into a Model in one pass over the lines, then computes normals if some
 * are missing. The v, vt and vn lines grow three lists; an f line reads those lists as they stand,
 * so data must come before the faces that use it. ParseCorner splits each corner token and
 * ParseIndex turns its numbers into list positions. A corner seen before reuses its output vertex,
 * so the model's positions, uvs and normals stay the same length. A broken line ends the parse
 * with its line number in error.
 */
#include <charconv>
#include <locale>
#include <map>
#include <sstream>
#include <tuple>

#include <glm/geometric.hpp>

#include "engine/assets/Assets.h"

namespace engine {
namespace {

// One corner of a face: indices into the file's v, vt and vn lists (-1 for none).
struct Corner {
    int v = -1;
    int vt = -1;
    int vn = -1;
    // Orders by all three indices, so the map merges only corners that agree in v, vt and vn; the
    // same position with another vt becomes a second vertex.
    bool operator<(const Corner& o) const { return std::tie(v, vt, vn) < std::tie(o.v, o.vt, o.vn); }
};

// "3", "-1" (counting back from the end), or empty for none.
bool ParseIndex(std::string_view text, size_t count, int& out, bool required) {
    if (text.empty()) {
        out = -1;
        return !required;
    }
    long value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value == 0) {
        return false;
    }
    // File indices start at 1. With 8 entries read so far, "3" gives 2, "-1" gives 7, and "9"
    // gives 8, which the range check below rejects; 0 was refused above.
    long index = value > 0 ? value - 1 : static_cast<long>(count) + value;
    if (index < 0 || index >= static_cast<long>(count)) {
        return false;
    }
    out = static_cast<int>(index);
    return true;
}

// Takes "7", "7/2", "7//3" or "7/2/3". Parts left out stay empty and become -1, which is refused
// for v alone; a fourth part stays attached to the third and makes it fail to parse.
bool ParseCorner(std::string_view token, size_t nv, size_t nvt, size_t nvn, Corner& c) {
    size_t s1 = token.find('/');
    std::string_view a = token.substr(0, s1);
    std::string_view b;
    std::string_view d;
    if (s1 != std::string_view::npos) {
        std::string_view rest = token.substr(s1 + 1);
        size_t s2 = rest.find('/');
        b = rest.substr(0, s2);
        if (s2 != std::string_view::npos) {
            d = rest.substr(s2 + 1);
        }
    }
    return ParseIndex(a, nv, c.v, true) && ParseIndex(b, nvt, c.vt, false) && ParseIndex(d, nvn, c.vn, false);
}

}  // namespace

std::optional<Model> Assets::ParseObj(std::string_view text, std::string& error) {
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> vt;
    std::vector<glm::vec3> vn;
    Model model;
    std::map<Corner, uint32_t> corners;
    bool anyMissingNormal = false;

    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // A stream per line keeps a short line from taking its missing numbers from the next one;
        // extra numbers after those read are ignored.
        std::istringstream ls(line);
        ls.imbue(std::locale::classic());
        std::string tag;
        if (!(ls >> tag) || tag[0] == '#') {
            continue;
        }
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        if (tag == "v") {
            glm::vec3 p;
            if (!(ls >> p.x >> p.y >> p.z)) {
                return fail("a vertex needs three numbers");
            }
            v.push_back(p);
        } else if (tag == "vt") {
            glm::vec2 t;
            if (!(ls >> t.x >> t.y)) {
                return fail("a texture coordinate needs two numbers");
            }
            vt.push_back(t);
        } else if (tag == "vn") {
            glm::vec3 n;
            if (!(ls >> n.x >> n.y >> n.z)) {
                return fail("a normal needs three numbers");
            }
            vn.push_back(n);
        } else if (tag == "f") {
            std::vector<uint32_t> face;
            std::string token;
            while (ls >> token) {
                Corner c;
                if (!ParseCorner(token, v.size(), vt.size(), vn.size(), c)) {
                    return fail("bad face corner \"" + token + "\"");
                }
                auto it = corners.find(c);
                if (it == corners.end()) {
                    uint32_t index = static_cast<uint32_t>(model.positions.size());
                    model.positions.push_back(v[static_cast<size_t>(c.v)]);
                    model.uvs.push_back(c.vt >= 0 ? vt[static_cast<size_t>(c.vt)] : glm::vec2(0.0f));
                    // Zero marks a normal still to be computed; the pass at the end looks for it.
                    model.normals.push_back(c.vn >= 0 ? vn[static_cast<size_t>(c.vn)] : glm::vec3(0.0f));
                    anyMissingNormal = anyMissingNormal || c.vn < 0;
                    it = corners.emplace(c, index).first;
                }
                face.push_back(it->second);
            }
            if (face.size() < 3) {
                return fail("a face needs at least three corners");
            }
            // A fan around the first corner: a face 0 1 2 3 gives triangles 0 1 2 and 0 2 3.
            for (size_t i = 1; i + 1 < face.size(); ++i) {
                model.indices.push_back(face[0]);
                model.indices.push_back(face[i]);
                model.indices.push_back(face[i + 1]);
            }
        }
        // o, g, s, usemtl, mtllib and the rest carry nothing a mesh needs.
    }
    if (model.indices.empty()) {
        error = "no faces";
        return std::nullopt;
    }
    if (anyMissingNormal) {
        // Smooth normals from the faces around each vertex, for the vertices the file left without.
        std::vector<glm::vec3> sum(model.positions.size(), glm::vec3(0.0f));
        for (size_t i = 0; i + 2 < model.indices.size(); i += 3) {
            const glm::vec3& a = model.positions[model.indices[i]];
            const glm::vec3& b = model.positions[model.indices[i + 1]];
            const glm::vec3& c = model.positions[model.indices[i + 2]];
            // Left unnormalized: its length is twice the triangle's area, so larger faces weigh
            // more in the sum.
            glm::vec3 n = glm::cross(b - a, c - a);
            for (size_t k = 0; k < 3; ++k) {
                sum[model.indices[i + k]] += n;
            }
        }
        for (size_t i = 0; i < model.normals.size(); ++i) {
            if (model.normals[i] == glm::vec3(0.0f)) {
                float len = glm::length(sum[i]);
                // Triangles without area, or normals that cancel out, leave a zero sum; dividing
                // by it would give NaN, so straight up is used.
                model.normals[i] = len > 0.0f ? sum[i] / len : glm::vec3(0.0f, 1.0f, 0.0f);
            }
        }
    }
    return model;
}

}  // namespace engine
