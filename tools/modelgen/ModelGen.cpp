// Writes the tile models Item and Item2: a unit cube (-0.5..0.5) with
// rounded edges whose six faces each show the whole tile texture. Coordinates
// are the engine's (left-handed, y up, z away from the viewer); triangles wind
// clockwise seen from outside, the front-face rule of a left-handed scene; texture v runs up (OBJ's
// convention), so v = 1 is the top row of the image. Side faces stand upright, the top face's up points to +z
// and the bottom face's to -z.
//
// Each face is a grid: one flat quad in the middle and, at every edge, a band
// of `segments` quads that bends through 45 degrees to the seam with the
// neighbouring face (so each face's texture reaches exactly to that seam).
// One segment per 45 degrees is enough at the size tiles are seen (a tile is
// about 60 pixels across at 720 x 1280; the chord of a 45-degree bevel strays
// less than a pixel from the arc) and the per-vertex normals keep the light on
// the bevel smooth: 108 triangles a tile. The software renderer pays for every
// triangle that faces the camera, so more segments cost frame time for a
// difference nobody sees.
//
//   modelgen [assets-folder]     (default: ./assets)

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct V3 {
    double x, y, z;
};

V3 Add(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 Mul(V3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 Normalize(V3 a) {
    double l = std::sqrt(Dot(a, a));
    return l > 0 ? Mul(a, 1.0 / l) : V3{0, 0, 0};
}

struct Face {
    V3 normal, right, up;  // up is the texture's up on this face
};

// Grid positions along one face axis: a rounded band at each edge, one flat span between.
std::vector<double> Steps(double radius, int segments) {
    std::vector<double> s;
    for (int i = 0; i <= segments; ++i) {
        s.push_back(-0.5 + radius * (1.0 - std::cos(1.5707963 * i / segments)));
    }
    for (int i = segments; i >= 0; --i) {
        s.push_back(0.5 - radius * (1.0 - std::cos(1.5707963 * i / segments)));
    }
    s.erase(std::unique(s.begin(), s.end(), [](double a, double b) { return std::abs(a - b) < 1e-9; }),
            s.end());
    return s;
}

bool Write(const std::filesystem::path& path, const char* name, double radius, int segments) {
    // Left-handed, y up: +x right, +z forward. Texture right and up for each face,
    // seen from outside the cube.
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (towards the default camera)
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
    };
    std::vector<double> steps = Steps(radius, segments);
    const double inner = 0.5 - radius;
    std::ofstream f(path);
    f << "# " << name << ": rounded tile cube, edge radius " << radius << ", written by modelgen\n";
    f << "o " << name << "\n";
    int base = 1;
    std::string faces_out;
    for (const Face& face : faces) {
        size_t n = steps.size();
        for (size_t j = 0; j < n; ++j) {
            for (size_t i = 0; i < n; ++i) {
                double a = steps[i], b = steps[j];
                V3 p = Add(Add(Mul(face.normal, 0.5), Mul(face.right, a)), Mul(face.up, b));
                V3 c{std::clamp(p.x, -inner, inner), std::clamp(p.y, -inner, inner),
                     std::clamp(p.z, -inner, inner)};
                V3 dir = Normalize(V3{p.x - c.x, p.y - c.y, p.z - c.z});
                V3 q = Add(c, Mul(dir, radius));
                char line[160];
                std::snprintf(line, sizeof line, "v %.5f %.5f %.5f\n", q.x, q.y, q.z);
                f << line;
                std::snprintf(line, sizeof line, "vt %.5f %.5f\n", a + 0.5, b + 0.5);
                f << line;
                std::snprintf(line, sizeof line, "vn %.5f %.5f %.5f\n", dir.x, dir.y, dir.z);
                f << line;
            }
        }
        // right and up are the viewer's axes seen from outside, so bottom-left,
        // top-left, top-right runs clockwise on the viewer's screen.
        for (size_t j = 0; j + 1 < n; ++j) {
            for (size_t i = 0; i + 1 < n; ++i) {
                int v00 = base + int(j * n + i), v10 = v00 + 1, v01 = v00 + int(n), v11 = v01 + 1;
                auto tri = [&](int a, int b, int c) {
                    faces_out += "f " + std::to_string(a) + "/" + std::to_string(a) + "/" +
                                 std::to_string(a) + " " + std::to_string(b) + "/" + std::to_string(b) + "/" +
                                 std::to_string(b) + " " + std::to_string(c) + "/" + std::to_string(c) + "/" +
                                 std::to_string(c) + "\n";
                };
                tri(v00, v01, v11);
                tri(v00, v11, v10);
            }
        }
        base += int(n * n);
    }
    f << faces_out;
    return bool(f);
}

}  // namespace

int main(int argc, char** argv) {
    // One optional argument: the assets folder to write into. Anything that looks like
    // an option gets the usage instead of being taken for a folder name.
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        bool help = argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h");
        std::fprintf(help ? stdout : stderr,
                     "usage: modelgen [ASSETS_DIR]\nwrites the tile models Item and Item2 under ASSETS_DIR "
                     "(default: assets)\n");
        return help ? 0 : 2;
    }
    std::filesystem::path assets = argc > 1 ? argv[1] : "assets";
    std::filesystem::create_directories(assets / "models");
    // "Item" for older phones: a tighter edge; "Item2": rounder.
    if (!Write(assets / "models" / "Item.obj", "Item", 0.10, 1) ||
        !Write(assets / "models" / "Item2.obj", "Item2", 0.14, 1)) {
        std::fprintf(stderr, "modelgen: cannot write the models\n");
        return 1;
    }
    std::printf("modelgen: wrote models/Item.obj and models/Item2.obj\n");
    return 0;
}
