/*
 * Turns a family name and a size into a set of integer voxels, and measures such sets.
 * MakeFamilies builds a table whose entries carry a size range and a builder function; Families
 * keeps it for the life of the program and FindFamily searches it by name. Builders add integer
 * boxes, test grid points around the origin (Centred), sample a model in real coordinates
 * (Sampled), or combine these. Their results can hold negative coordinates, which Normalised
 * shifts to start at zero. IsEnclosed, CountEnclosed and BoundingRadius read a finished set
 * without changing it.
 */
#include "Shapes.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace shapegen {
namespace {

using Pred = std::function<bool(double, double, double)>;

// Voxels whose integer coordinates lie in [-r, r] on every axis and satisfy the test (centred shapes).
VoxelSet Centred(int rx, int ry, int rz, const std::function<bool(int, int, int)>& inside) {
    VoxelSet out;
    // Both ends are included, so an axis has 2r + 1 positions. A reach of 0 leaves only the plane
    // at 0, which is how tower, tube and cup get a flat disc to raise into walls.
    for (int x = -rx; x <= rx; ++x) {
        for (int y = -ry; y <= ry; ++y) {
            for (int z = -rz; z <= rz; ++z) {
                if (inside(x, y, z)) {
                    out.insert({x, y, z});
                }
            }
        }
    }
    return out;
}

// Samples a shape given in model units at `perUnit` voxels per unit: a voxel is kept when its centre,
// taken back to model units, lies inside. The box [lo, hi) bounds the model.
VoxelSet Sampled(std::array<double, 3> lo, std::array<double, 3> hi, double perUnit, const Pred& inside) {
    VoxelSet out;
    std::array<int, 3> a{}, b{};
    // The scan goes at least one voxel past the box on each side, so the box only limits the work.
    // `inside` must reject points beyond the model by itself; that is why the flat shapes test z
    // as well as their outline.
    for (int i = 0; i < 3; ++i) {
        a[i] = static_cast<int>(std::floor(lo[i] * perUnit)) - 1;
        b[i] = static_cast<int>(std::ceil(hi[i] * perUnit)) + 1;
    }
    for (int x = a[0]; x <= b[0]; ++x) {
        for (int y = a[1]; y <= b[1]; ++y) {
            for (int z = a[2]; z <= b[2]; ++z) {
                // Adding 0.5 moves from the voxel's low corner to its centre. At 1.2 voxels per
                // unit, a model 5 units wide keeps index 5 (5.5 / 1.2 = 4.58) and drops index 6
                // (6.5 / 1.2 = 5.42). A model symmetric about 0 therefore mirrors voxel 0 onto -1,
                // unlike Centred, where 0 is its own mirror.
                if (inside((x + 0.5) / perUnit, (y + 0.5) / perUnit, (z + 0.5) / perUnit)) {
                    out.insert({x, y, z});
                }
            }
        }
    }
    return out;
}

// (x0, y0, z0) is the lowest corner and w, h, d are tile counts along x, y, z. A count of 0 or
// less adds nothing, and boxes may overlap because a voxel is held only once.
void AddBox(VoxelSet& set, int x0, int y0, int z0, int w, int h, int d) {
    for (int x = x0; x < x0 + w; ++x) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int z = z0; z < z0 + d; ++z) {
                set.insert({x, y, z});
            }
        }
    }
}

// Keeps only the voxels with a face neighbour outside the set: a skin one tile thick.
VoxelSet Skin(const VoxelSet& solid) {
    VoxelSet out;
    const int d[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Voxel& v : solid) {
        for (const auto& o : d) {
            // Tests against the untouched input, not the growing result, so visiting order does
            // not matter. A kept voxel has an empty face neighbour in the input and so in the
            // result too, which means that no voxel of a skin counts as enclosed.
            if (!solid.contains({v.x + o[0], v.y + o[1], v.z + o[2]})) {
                out.insert(v);
                break;
            }
        }
    }
    return out;
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3, so shapes built around the origin
// round alike on both sides.
int Round(double v) {
    return static_cast<int>(std::lround(v));
}

// Model boxes [x0, x1) x [y0, y1) x [z0, z1), or the ball that fills one (`round`); a voxel model made
// of them is sampled at any size.
struct Box {
    // Corners are in model units, not tiles; BoxModel's size says how many tiles one unit takes.
    double x0, y0, z0, x1, y1, z1;
    // Defaults to a plain box, so the tables below write a seventh value only for balls.
    bool round = false;

    bool Contains(double x, double y, double z) const {
        if (!round) {
            // The upper bounds are excluded, so two boxes that share a face leave no gap and do
            // not both claim the points on it.
            return x >= x0 && x < x1 && y >= y0 && y < y1 && z >= z0 && z < z1;
        }
        // Maps the box to -1..1 on each axis, which turns the ball into a unit sphere even when
        // the box is not a cube. In a box from 0 to 8, x = 6 gives (12 - 8) / 8 = 0.5. The extents
        // must not be 0.
        const double dx = (2 * x - x0 - x1) / (x1 - x0), dy = (2 * y - y0 - y1) / (y1 - y0),
                     dz = (2 * z - z0 - z1) / (z1 - z0);
        return dx * dx + dy * dy + dz * dz <= 1.0;
    }
};

// Makes a family out of a list of boxes in model units; a voxel is kept if its centre lies in at
// least one box, so parts may overlap freely. The size is the number of tiles per model unit: a
// model 10 units long at size 0.7 to 1.6 comes out about 7 to 16 tiles long.
Family BoxModel(std::string name, std::vector<Box> boxes, double minSize, double maxSize) {
    std::array<double, 3> lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
    for (const Box& b : boxes) {
        lo = {std::min(lo[0], b.x0), std::min(lo[1], b.y0), std::min(lo[2], b.z0)};
        hi = {std::max(hi[0], b.x1), std::max(hi[1], b.y1), std::max(hi[2], b.z1)};
    }
    // The builder runs long after this function has returned, so it holds its own copies of the
    // boxes and bounds. The inner test can borrow the boxes by reference because Sampled uses it
    // only during the call.
    return {std::move(name), true, minSize, maxSize, [boxes, lo, hi](double s) {
                return Sampled(lo, hi, s, [&boxes](double x, double y, double z) {
                    return std::any_of(boxes.begin(), boxes.end(),
                                       [x, y, z](const Box& b) { return b.Contains(x, y, z); });
                });
            }};
}

// 5 x 7 glyphs, top row first.
const std::vector<std::pair<char, std::array<const char*, 7>>>& Glyphs() {
    // A letter needs an entry here before Letter or WordPillar can draw it; GlyphPixel reads a
    // character without one as blank. Rows must stay exactly 5 characters wide, since columns 0 to
    // 4 are indexed without a length check.
    static const std::vector<std::pair<char, std::array<const char*, 7>>> glyphs = {
        {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
        {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
        {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
        {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
        {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
        {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
    };
    return glyphs;
}

bool GlyphPixel(char letter, int col, int row) {
    // Sampled also asks about cells just outside the glyph, so out-of-range columns and rows are
    // normal input and count as empty.
    if (col < 0 || col > 4 || row < 0 || row > 6) {
        return false;
    }
    for (const auto& g : Glyphs()) {
        if (g.first == letter) {
            // Rows are asked for from the bottom up, matching y, while the table starts at the
            // top: row 0 of V reads string 6, its point.
            return g.second[6 - row][col] == '#';
        }
    }
    return false;
}

// One block letter in the x/y plane, standing `depth` tiles deep, at 1 to 1.3 tiles per glyph pixel: the
// whole part of the size is the depth, the fraction the scale. The strokes stay at most two tiles wide,
// so no tile is ever buried.
Family Letter(char letter) {
    return {
        std::string("letter_") + letter, false, 1, 5.99, [letter](double s) {
            // Size 2.5 means 2 tiles deep at 1.0 + 0.3 * 0.5 = 1.15 tiles per glyph pixel.
            const double depth = std::floor(s);
            const double perPixel = 1.0 + 0.3 * (s - depth);
            // Sampled scales z along with x and y, so the depth is divided by the scale first to
            // stay a whole number of tiles. At size 2.5 this is 2 / 1.15 = 1.74: layer centres
            // 0.43 and 1.30 are inside, 2.17 is not.
            const double deep = depth / perPixel;
            // floor, not a plain cast, maps the scanned voxel just left of or below the glyph to
            // -1, which GlyphPixel rejects. A cast would turn -0.4 into 0 and smear the first
            // column or row outwards.
            return Sampled({0, 0, 0}, {5, 7, deep}, perPixel, [letter, deep](double x, double y, double z) {
                return z >= 0 && z < deep &&
                       GlyphPixel(letter, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
            });
        }};
}

// A word too long for one face, told around a pillar: the first letter on the front, the next ones on
// the right, back and left sides, each raised one tile and read from outside as the player turns the
// shape. The pillar is a 5 x 7 x 5 block, hollow below size 1.5.
Family WordPillar(const std::string& word) {
    return {
        "word_" + word, true, 1, 2, [word](double s) {
            VoxelSet v;
            // The pillar fills 1 to 5 in x and z, which leaves the planes at 0 and 6 free for the
            // raised letters.
            AddBox(v, 1, 0, 1, 5, 7, 5);
            // Only x and z are tested, so the hollow pillar is an open pipe: 16 tiles a layer
            // instead of 25. The size does nothing else here, which means that a word comes in
            // just two forms.
            if (s < 1.5) {
                VoxelSet hollow;
                for (const Voxel& p : v) {
                    if (p.x == 1 || p.x == 5 || p.z == 1 || p.z == 5) {
                        hollow.insert(p);
                    }
                }
                v = hollow;
            }
            // One letter per side, so letters after the fourth are ignored and a shorter word
            // leaves the remaining sides plain: "3D" uses only the front and the right.
            for (size_t i = 0; i < word.size() && i < 4; ++i) {
                for (int c = 0; c < 5; ++c) {
                    for (int r = 0; r < 7; ++r) {
                        if (!GlyphPixel(word[i], c, r)) {
                            continue;
                        }
                        // Columns run left to right as seen from outside each face.
                        const Voxel faces[4] = {{1 + c, r, 0}, {6, r, 1 + c}, {5 - c, r, 6}, {0, r, 5 - c}};
                        // faces[i] holds the place of this glyph pixel on side i. The back and
                        // left sides count down from 5 because their left edge, seen from outside,
                        // is at the high end of the axis.
                        v.insert(faces[i]);
                    }
                }
            }
            return v;
        }};
}

// Even-odd test: a ray from the point towards +x flips `in` at each polygon edge it crosses, so an
// odd number of crossings means inside. It works for concave outlines such as the star, and an
// empty polygon contains nothing.
bool InPolygon(double x, double y, const std::vector<std::pair<double, double>>& poly) {
    bool in = false;
    // j trails i by one and starts at the last point, so the closing edge is tested as well.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        auto [xi, yi] = poly[i];
        auto [xj, yj] = poly[j];
        // An edge counts only if its ends lie on different sides of y. That skips horizontal
        // edges, so the division by yj - yi is never by 0, and a corner exactly at height y is not
        // counted twice where the outline passes through it.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
            in = !in;
        }
    }
    return in;
}

// The two numbers in an entry are its smallest and largest size. The builders do not check them,
// so callers must keep to the range. What a size means differs by family: a width, a radius, half
// a length or tiles per model unit. FindFamily returns the first match, so names have to be
// unique.
std::vector<Family> MakeFamilies() {
    std::vector<Family> f;
    f.push_back({"cube", true, 2, 7.99, [](double s) {
                     // n x n x n, then one side and two sides a tile longer, up to 7 x 7 x 7.
                     const int n = static_cast<int>(std::floor(s));
                     const double frac = s - n;
                     VoxelSet v;
                     // The fraction adds the in-between sizes: 3.2 gives 3 x 3 x 3, 3.4 gives 4 x
                     // 3 x 3 and 3.7 gives 4 x 3 x 4.
                     AddBox(v, 0, 0, 0, n + (frac >= 1.0 / 3 ? 1 : 0), n, n + (frac >= 2.0 / 3 ? 1 : 0));
                     return v;
                 }});
    f.push_back({"shell", false, 3, 14, [](double s) {
                     VoxelSet v;
                     // The depth is kept at 3 or more so that there is an inside to remove: at
                     // size 3 it would round to 2, and with 3 the skin is the 27 tiles less the
                     // middle one.
                     AddBox(v, 0, 0, 0, Round(s), Round(s), std::max(3, Round(s * 0.8)));
                     return Skin(v);
                 }});
    f.push_back({"pyramid", true, 1, 7, [](double s) {
                     VoxelSet v;
                     int half = Round(s);
                     // The last layer has r = 0 and is a single tile. Size 3 gives layers of 49,
                     // 25, 9 and 1.
                     for (int layer = 0; layer <= half; ++layer) {
                         int r = half - layer;
                         AddBox(v, -r, layer, -r, 2 * r + 1, 1, 2 * r + 1);
                     }
                     return v;
                 }});
    f.push_back({"ziggurat", true, 3, 11, [](double s) {
                     VoxelSet v;
                     int w = Round(s);
                     for (int k = 0; k < w; ++k) {
                         // Each layer is one tile narrower than the one below, and k / 2 moves it
                         // in on alternate sides. With w = 5 the widths 5, 4, 3, 2, 1 start at 0,
                         // 0, 1, 1, 2, so no layer overhangs and the tip stays near the middle.
                         AddBox(v, k / 2, k, k / 2, w - k, 1, w - k);
                     }
                     return v;
                 }});
    f.push_back({"tallpyramid", true, 1, 4, [](double s) {
                     // Steps two tiles high: twice the tiles of a plain pyramid in the same reach.
                     VoxelSet v;
                     int half = Round(s);
                     for (int step = 0; step <= half; ++step) {
                         int r = half - step;
                         // The tip is one tile high instead of two. Half-width 2 gives 2 * 25 + 2
                         // * 9 + 1 = 69 tiles, against 35 for the plain pyramid.
                         AddBox(v, -r, 2 * step, -r, 2 * r + 1, r > 0 ? 2 : 1, 2 * r + 1);
                     }
                     return v;
                 }});
    f.push_back({"sphere", true, 1.5, 6, [](double s) {
                     int r = static_cast<int>(std::ceil(s));
                     // The extra 0.3 rounds the outline off: at radius 2 the limit is 5.29, so (2,
                     // 1, 0) with 5 belongs and (2, 1, 1) with 6 does not. It is less than a whole
                     // tile, so scanning up to ceil(s) still finds the complete ball.
                     double rr = (s + 0.3) * (s + 0.3);
                     return Centred(r, r, r,
                                    [rr](int x, int y, int z) { return x * x + y * y + z * z <= rr; });
                 }});
    f.push_back({"bubble", false, 2, 8, [](double s) {
                     int r = static_cast<int>(std::ceil(s));
                     double rr = (s + 0.3) * (s + 0.3);
                     // The same ball as in "sphere", reduced to its outer layer.
                     return Skin(
                         Centred(r, r, r, [rr](int x, int y, int z) { return x * x + y * y + z * z <= rr; }));
                 }});
    f.push_back({"tower", true, 3, 10, [](double s) {
                     double r = std::max(1.0, s * 0.45);
                     int h = Round(s * 1.6);
                     int ri = static_cast<int>(std::ceil(r));
                     VoxelSet v = Centred(ri, 0, ri, [](int, int, int) { return true; });
                     VoxelSet out;
                     for (const Voxel& p : v) {
                         double d = std::sqrt(p.x * p.x + p.z * p.z);
                         // v is a full square of tiles, and this cuts it down to a disc. At size
                         // 10 the radius is 4.5 and the limit 4.8, so (4, 2) at 4.47 stays and (4,
                         // 3) at 5 goes.
                         if (d > r + 0.3) {
                             continue;
                         }
                         for (int y = 0; y < h; ++y) {
                             out.insert({p.x, y, p.z});
                         }
                         // Battlements: every other tile of the rim stands one higher.
                         if (d > r - 0.9 && ((p.x + p.z) & 1) == 0) {
                             out.insert({p.x, h, p.z});
                         }
                     }
                     return out;
                 }});
    f.push_back({"tube", false, 3, 13, [](double s) {
                     double r = s * 0.5;
                     int ri = static_cast<int>(std::ceil(r));
                     int h = std::max(2, Round(s * 1.1));
                     VoxelSet disc = Centred(ri, 0, ri, [r](int x, int, int z) {
                         return x * x + z * z <= (r + 0.3) * (r + 0.3);
                     });
                     // The wall is two tiles thick on wide tubes: both faces stay open to the air.
                     const double inner = r >= 2.5 ? r - 1.0 : r;
                     VoxelSet out;
                     for (const Voxel& p : disc) {
                         // The neighbour tests pick the tiles at the disc's edge, and the distance
                         // test thickens the wall inwards. At size 6, r is 3 and inner is 2, so
                         // tiles with a squared distance above 1.69 stay: along an axis, 2 and 3
                         // are wall while 0 and 1 are the hole.
                         bool rim = !disc.contains({p.x + 1, 0, p.z}) || !disc.contains({p.x - 1, 0, p.z}) ||
                                    !disc.contains({p.x, 0, p.z + 1}) || !disc.contains({p.x, 0, p.z - 1}) ||
                                    p.x * p.x + p.z * p.z > (inner - 0.7) * (inner - 0.7);
                         if (rim) {
                             for (int y = 0; y < h; ++y) {
                                 out.insert({p.x, y, p.z});
                             }
                         }
                     }
                     return out;
                 }});
    f.push_back({"gyro", false, 2, 6, [](double s) {
                     // Three round plates two tiles thick, crossed at right angles.
                     int e = static_cast<int>(std::ceil(s)) + 1;
                     double rr = (s + 0.3) * (s + 0.3);
                     return Centred(e, e, e, [rr](int x, int y, int z) {
                         // Tiles -1 and 0 have their centres at -0.5 and 0.5, so this pair is a
                         // two-tile plate with its middle exactly at 0.
                         auto thin = [](int c) { return c == 0 || c == -1; };
                         // Centred on the half tile between -1 and 0 on every axis.
                         double X = x + 0.5, Y = y + 0.5, Z = z + 0.5;
                         // Each plate is thin along one axis and a disc in the other two; tiles
                         // where plates cross pass more than one test.
                         return (thin(z) && X * X + Y * Y <= rr) || (thin(y) && X * X + Z * Z <= rr) ||
                                (thin(x) && Y * Y + Z * Z <= rr);
                     });
                 }});
    f.push_back({"bread", false, 2, 7.99, [](double s) {
                     // A sliced loaf: slices two tiles thick with a gap between, a rounded top.
                     int n = static_cast<int>(std::floor(s));
                     int h = std::max(2, n - 1);
                     VoxelSet v;
                     for (int x = 0; x < n; ++x) {
                         // Drops every third layer along x. Size 7 has slices at 0-1 and 3-4 and a
                         // last one, only one tile thick, at 6.
                         if (x % 3 == 2) {
                             continue;
                         }
                         for (int z = 0; z < n; ++z) {
                             for (int y = 0; y < h; ++y) {
                                 // dy is above 0 only in the top layer, y = h - 1, so the rounding
                                 // affects that layer alone. At size 6 its outermost tiles have dz
                                 // = 2.5 and 6.25 / 9 + 1 / 2.2 = 1.15, so they are cut, while
                                 // those with dz = 1.5 give 0.70 and stay.
                                 double dz = z - (n - 1) / 2.0, dy = y - (h - 2.0);
                                 if (dy <= 0 || dz * dz / ((n / 2.0) * (n / 2.0)) + dy * dy / 2.2 <= 1.0) {
                                     v.insert({x, y, z});
                                 }
                             }
                         }
                     }
                     return v;
                 }});
    f.push_back({"spring", false, 2, 6, [](double s) {
                     // A coil of wire two tiles thick around the vertical axis.
                     double R = s * 0.7;
                     // Tiles climbed per full turn. The wire is two tiles high, so about one tile
                     // of air remains between windings.
                     double pitch = 3.2;
                     int h = std::max(3, Round(s * 1.5));
                     VoxelSet v;
                     // Ends at h - 2 because the box placed there is two tiles high and fills h -
                     // 2 and h - 1; the tiny allowance absorbs rounding. A step of 0.02 radians
                     // moves at most 0.084 tiles at size 6 (R = 4.2), far too little to skip a
                     // tile.
                     for (double t = 0; t * pitch / (2 * M_PI) <= h - 2 + 1e-9; t += 0.02) {
                         int x = static_cast<int>(std::floor(R * std::cos(t)));
                         int z = static_cast<int>(std::floor(R * std::sin(t)));
                         int y = static_cast<int>(std::floor(t * pitch / (2 * M_PI)));
                         AddBox(v, x, y, z, 2, 2, 1);
                     }
                     return v;
                 }});
    f.push_back({"heart", true, 2, 8, [](double s) {
                     // A round 3D heart; the model's z axis points up.
                     return Sampled({-1.4, -1.2, -0.9}, {1.4, 1.4, 0.9}, s, [](double x, double y, double z) {
                         // The formula has its own up axis Z, so the sampled y goes there and the
                         // sampled z becomes its depth Y, which the factor 2.25 makes the thinnest
                         // direction. Z is cubed and so keeps its sign, which is what gives two
                         // lobes above and a point below.
                         double X = x, Y = z, Z = y;
                         double a = X * X + 2.25 * Y * Y + Z * Z - 1;
                         return a * a * a - X * X * Z * Z * Z - 0.1125 * Y * Y * Z * Z * Z <= 0;
                     });
                 }});
    f.push_back({"flatheart", false, 2, 10, [](double s) {
                     // One tile deep while small, then two: never a buried tile.
                     const double deep = (s < 3.0 ? 1.0 : 2.0) / s;
                     // `deep` is a tile count divided by s because Sampled multiplies by s again.
                     // At size 4 it is 0.5: layer centres 0.125 and 0.375 are inside and 0.625 is
                     // not, which makes two layers.
                     return Sampled({-1.3, -1.1, 0}, {1.3, 1.3, deep}, s,
                                    [deep](double x, double y, double z) {
                                        double a = x * x + y * y - 1;
                                        // The outline formula does not depend on z, so without the
                                        // z test the extra layers Sampled scans in front and
                                        // behind would be filled too.
                                        return z >= 0 && z < deep && a * a * a - x * x * y * y * y <= 0;
                                    });
                 }});
    f.push_back({"ring", false, 1.5, 9, [](double s) {
                     double R = s;
                     double r = std::max(0.75, s * 0.33);
                     int e = static_cast<int>(std::ceil(R + r));
                     int ez = static_cast<int>(std::ceil(r));
                     return Centred(e, e, ez, [R, r](int x, int y, int z) {
                         // q is how far the point lies from the circle of radius R in the x/y
                         // plane, so q and z measure the distance from the middle of the tube. At
                         // size 3 the limit is 1.19 squared, about 1.42: (3, 0, 1) gives 1 and
                         // stays, (4, 0, 1) gives 2 and does not.
                         double q = std::sqrt(double(x * x + y * y)) - R;
                         return q * q + z * z <= (r + 0.2) * (r + 0.2);
                     });
                 }});
    f.push_back({"cross", false, 2, 12, [](double s) {
                     int L = Round(s);
                     // The bars thicken with size: 1 tile at size 2, 2 tiles from size 3 and 3
                     // tiles from size 9.
                     int t = 1 + Round(s / 6.0);
                     VoxelSet v;
                     // Centres the bar's thickness on 0: 3 tiles cover -1 to 1. An even thickness
                     // cannot be centred, so 2 tiles cover -1 and 0.
                     int lo = -(t / 2);
                     AddBox(v, -L, lo, lo, 2 * L + 1, t, t);
                     AddBox(v, lo, -L, lo, t, 2 * L + 1, t);
                     AddBox(v, lo, lo, -L, t, t, 2 * L + 1);
                     return v;
                 }});
    f.push_back({"diamond", true, 2, 6.5, [](double s) {
                     int r = Round(s);
                     return Centred(r, r, r, [r](int x, int y, int z) {
                         // The sum of the distances along the axes makes an octahedron; r = 2
                         // holds 25 tiles.
                         return std::abs(x) + std::abs(y) + std::abs(z) <= r;
                     });
                 }});
    f.push_back({"star", false, 2.5, 12, [](double s) {
                     std::vector<std::pair<double, double>> poly;
                     // Ten corners 36 degrees apart, alternating between radius 1 for the tips and
                     // 0.45 for the notches. Starting at 90 degrees puts the first tip straight
                     // up.
                     for (int k = 0; k < 10; ++k) {
                         double a = M_PI / 2 + k * M_PI / 5;
                         double rad = (k % 2 == 0) ? 1.0 : 0.45;
                         poly.push_back({rad * std::cos(a), rad * std::sin(a)});
                     }
                     const double deep = (s < 3.5 ? 1.0 : 2.0) / s;
                     // As with the flat heart, the outline ignores z, so the depth test has to be
                     // made here.
                     return Sampled({-1, -1, 0}, {1, 1, deep}, s, [poly, deep](double x, double y, double z) {
                         return z >= 0 && z < deep && InPolygon(x, y, poly);
                     });
                 }});
    f.push_back({"cone", true, 2, 8, [](double s) {
                     int h = Round(2 * s);
                     int r = static_cast<int>(std::ceil(s));
                     VoxelSet v;
                     for (int y = 0; y < h; ++y) {
                         // y / h stays below 1, so the top layer still has a radius of about 0.5.
                         // At size 4 that gives a limit of 0.25 + 0.5 = 0.75, which only the
                         // centre tile meets: the tip is a single tile.
                         double rr = s * (1.0 - static_cast<double>(y) / h);
                         for (int x = -r; x <= r; ++x) {
                             for (int z = -r; z <= r; ++z) {
                                 if (x * x + z * z <= rr * rr + 0.5) {
                                     v.insert({x, y, z});
                                 }
                             }
                         }
                     }
                     return v;
                 }});
    f.push_back({"house", true, 3, 10, [](double s) {
                     // `| 1` makes the width odd, so a roof that loses two tiles per layer ends in
                     // a ridge one tile wide. Size 5 rounds to 6 and becomes 7.
                     int w = Round(s * 1.2) | 1;
                     int bh = std::max(2, Round(s * 0.7));
                     int d = std::max(2, Round(s));
                     VoxelSet v;
                     AddBox(v, 0, 0, 0, w, bh, d);
                     // A width of 7 gives roof layers of 7, 5, 3 and 1, with the ridge at height
                     // bh + w / 2. The chimney starts at bh + 1 and is w / 2 + 1 tiles high, so it
                     // ends one tile above the ridge.
                     for (int k = 0; 2 * k < w; ++k) {
                         AddBox(v, k, bh + k, 0, w - 2 * k, 1, d);
                     }
                     // A chimney.
                     AddBox(v, w - 2, bh + 1, d / 2, 1, w / 2 + 1, 1);
                     return v;
                 }});
    f.push_back({"tree", true, 3, 11, [](double s) {
                     VoxelSet v;
                     int trunkH = std::max(2, Round(s * 0.8));
                     int tw = s >= 7 ? 2 : 1;
                     AddBox(v, 0, 0, 0, tw, trunkH, tw);
                     double r = s * 0.6;
                     int ri = static_cast<int>(std::ceil(r));
                     // A two-tile trunk covers 0 and 1, so the crown is centred on 0.5, in x and
                     // in z. The height lets the crown begin right on top of the trunk: at size 5,
                     // trunkH = 4 and r = 3 put the centre at 6.5, and the limit of 3.3 reaches
                     // down to tile 4, just above trunk tile 3.
                     double cx = (tw - 1) / 2.0, cy = trunkH + r - 0.5;
                     for (int x = -ri - 1; x <= ri + 1; ++x) {
                         for (int y = 0; y <= static_cast<int>(cy + r) + 1; ++y) {
                             for (int z = -ri - 1; z <= ri + 1; ++z) {
                                 double dx = x - cx, dy = y - cy, dz = z - cx;
                                 if (dx * dx + dy * dy + dz * dz <= (r + 0.3) * (r + 0.3)) {
                                     v.insert({x, y, z});
                                 }
                             }
                         }
                     }
                     return v;
                 }});
    f.push_back({"mushroom", true, 3, 11, [](double s) {
                     VoxelSet v;
                     double sr = std::max(0.6, s * 0.25);
                     int sh = std::max(2, Round(s * 0.6));
                     int si = static_cast<int>(std::ceil(sr));
                     for (int x = -si; x <= si; ++x) {
                         for (int z = -si; z <= si; ++z) {
                             if (x * x + z * z <= sr * sr + 0.3) {
                                 AddBox(v, x, 0, z, 1, sh, 1);
                             }
                         }
                     }
                     double cr = s * 0.75;
                     int ci = static_cast<int>(std::ceil(cr));
                     for (int x = -ci; x <= ci; ++x) {
                         for (int y = 0; y <= ci; ++y) {
                             for (int z = -ci; z <= ci; ++z) {
                                 // Stretching y before the distance test flattens the cap to 0.7
                                 // of its radius. At size 8 the radius limit is 6.3, so the cap
                                 // reaches y = 4 (4.41 rounded down) above the stem. Only y >= 0
                                 // is scanned, which leaves the underside flat.
                                 double yy = y / 0.7;
                                 if (x * x + yy * yy + z * z <= (cr + 0.3) * (cr + 0.3)) {
                                     v.insert({x, sh + y, z});
                                 }
                             }
                         }
                     }
                     return v;
                 }});
    f.push_back({"snowman", true, 1.5, 5, [](double s) {
                     VoxelSet v;
                     double radii[3] = {s, s * 0.75, s * 0.5};
                     double base = 0;
                     for (double r : radii) {
                         int ri = static_cast<int>(std::ceil(r));
                         // `base` is the bottom of the current ball, so its centre is one radius
                         // higher.
                         double cy = base + r;
                         for (int x = -ri; x <= ri; ++x) {
                             for (int y = static_cast<int>(cy) - ri - 1; y <= static_cast<int>(cy) + ri + 1;
                                  ++y) {
                                 for (int z = -ri; z <= ri; ++z) {
                                     double dy = y - cy;
                                     if (x * x + dy * dy + z * z <= (r + 0.35) * (r + 0.35)) {
                                         v.insert({x, y, z});
                                     }
                                 }
                             }
                         }
                         // Sinks the next ball 0.6 tiles into this one so that they join. At size
                         // 4 the radii 4, 3 and 2 have their centres at 4, 10.4 and 14.8.
                         base += 2 * r - 0.6;
                     }
                     return v;
                 }});
    f.push_back({"stairs", false, 3, 12, [](double s) {
                     int steps = Round(s);
                     int w = std::max(2, Round(s * 0.7));
                     VoxelSet v;
                     for (int k = 0; k < steps; ++k) {
                         AddBox(v, 0, k, k, w, 1, 1);
                         if (k > 0) {
                             // Neighbouring treads meet only along an edge. These two tiles, below
                             // tread k and behind tread k - 1, join them face to face at both
                             // sides and leave the space between open.
                             AddBox(v, 0, k - 1, k, 1, 1, 1);
                             AddBox(v, w - 1, k - 1, k, 1, 1, 1);
                         }
                     }
                     return v;
                 }});
    f.push_back({"arch", false, 3, 12, [](double s) {
                     // An odd width gives the opening a middle column, so both legs come out
                     // alike.
                     int w = Round(s * 1.6) | 1;
                     int h = Round(s);
                     int d = std::max(1, Round(s * 0.35));
                     double cx = (w - 1) / 2.0;
                     double ax = w / 2.0 - 1.2, ay = h - 1.6;
                     VoxelSet v;
                     for (int x = 0; x < w; ++x) {
                         for (int y = 0; y < h; ++y) {
                             double dx = (x - cx) / ax, dy = y / ay;
                             // Leaves out the tiles inside a half ellipse standing on the ground.
                             // At size 5 the arch is 9 wide and 5 high with ax = 3.3 and ay = 3.4:
                             // at y = 0 columns 1 to 7 are open and the legs are 0 and 8, while
                             // the middle column keeps only y = 4.
                             if (ax > 0 && ay > 0 && dx * dx + dy * dy < 1.0) {
                                 continue;
                             }
                             AddBox(v, x, y, 0, 1, 1, d);
                         }
                     }
                     return v;
                 }});
    f.push_back({"egg", true, 1.5, 6.5, [](double s) {
                     double a = s * 0.75, b = s;
                     int ai = static_cast<int>(std::ceil(a)), bi = static_cast<int>(std::ceil(b));
                     return Centred(ai, bi, ai, [a, b](int x, int y, int z) {
                         // Narrower at the top than at the bottom.
                         double k = y > 0 ? 1.0 + 0.12 * y / b : 1.0;
                         // Above the middle, k grows up to 1.12 at y = b. It makes x and z count
                         // as larger than they are, so the upper half is narrower.
                         double X = x * k / (a + 0.3), Y = y / (b + 0.3), Z = z * k / (a + 0.3);
                         return X * X + Y * Y + Z * Z <= 1.0;
                     });
                 }});
    f.push_back({"bowl", false, 2, 9, [](double s) {
                     int r = static_cast<int>(std::ceil(s));
                     double rr = (s + 0.3) * (s + 0.3);
                     VoxelSet ball =
                         Centred(r, r, r, [rr](int x, int y, int z) { return x * x + y * y + z * z <= rr; });
                     VoxelSet out;
                     // The skin is taken from the whole ball before it is cut. Cutting first would
                     // turn the cut surface into skin as well and close the bowl with a lid.
                     for (const Voxel& p : Skin(ball)) {
                         if (p.y <= 0) {
                             out.insert(p);
                         }
                     }
                     return out;
                 }});
    f.push_back({"spiral", false, 3, 12, [](double s) {
                     VoxelSet v;
                     int h = Round(s * 2);
                     double R = std::max(2.0, s * 0.35);
                     AddBox(v, 0, 0, 0, 1, h, 1);
                     for (int y = 0; y < h; ++y) {
                         for (int k = 0; k < 3; ++k) {
                             // Each layer covers three spokes 30 degrees apart, and the next layer
                             // goes on at the following 30 degrees: y = 0 has 0, 30 and 60, y = 1
                             // starts at 90. Four layers make a full turn.
                             double a = (y * 3 + k) * (M_PI / 6.0);
                             // Walks the spoke out from the central post one tile at a time; the
                             // 0.01 keeps a whole-numbered R from being missed. Spokes that round
                             // to the same tile simply overlap.
                             for (double r = 1; r <= R + 0.01; r += 1) {
                                 v.insert({Round(r * std::cos(a)), y, Round(r * std::sin(a))});
                             }
                         }
                     }
                     return v;
                 }});
    f.push_back({"lattice", false, 3, 11, [](double s) {
                     VoxelSet v;
                     int a = Round(s), b = std::max(2, Round(s * 0.8));
                     for (int x = 0; x < a; ++x) {
                         for (int y = 0; y < b; ++y) {
                             for (int z = 0; z < a; ++z) {
                                 // A 3D checkerboard: the six face neighbours of a tile have the
                                 // other parity, so no two tiles share a face and none can be
                                 // enclosed.
                                 if ((x + y + z) % 2 == 0) {
                                     v.insert({x, y, z});
                                 }
                             }
                         }
                     }
                     return v;
                 }});
    f.push_back({"frame", false, 3, 8, [](double s) {
                     // The edges of a cube; from six tiles on they are two tiles thick.
                     int n = Round(s);
                     int t = n >= 6 ? 2 : 1;
                     VoxelSet v;
                     for (int x = 0; x < n; ++x) {
                         for (int y = 0; y < n; ++y) {
                             for (int z = 0; z < n; ++z) {
                                 auto edge = [n, t](int c) { return c < t || c >= n - t; };
                                 // The three results add up as 0 or 1. Two axes near the outside
                                 // mean an edge of the cube, three mean a corner. At n = 5 and one
                                 // tile thick that is 12 * 3 + 8 = 44 tiles.
                                 if (edge(x) + edge(y) + edge(z) >= 2) {
                                     v.insert({x, y, z});
                                 }
                             }
                         }
                     }
                     return v;
                 }});
    f.push_back({"sponge", true, 4, 7.99, [](double s) {
                     // A cube with a tunnel through the middle of every face (one tile wide, two on even
                     // sizes): the tunnels lay much of the inside open.
                     int n = static_cast<int>(std::floor(s));
                     // True for the middle tile on odd sizes and the middle two on even ones: 2
                     // for n = 5, and 2 and 3 for n = 6.
                     auto band = [n](int c) {
                         return n % 2 == 1 ? c == n / 2 : (c == n / 2 || c == n / 2 - 1);
                     };
                     VoxelSet v;
                     for (int x = 0; x < n; ++x) {
                         for (int y = 0; y < n; ++y) {
                             for (int z = 0; z < n; ++z) {
                                 // A tile with two coordinates in the band lies in the tunnel
                                 // along the third axis. For n = 5 the three tunnels share the
                                 // centre tile, so 3 * 5 - 2 = 13 tiles go and 112 stay.
                                 if (band(x) + band(y) + band(z) < 2) {
                                     v.insert({x, y, z});
                                 }
                             }
                         }
                     }
                     return v;
                 }});
    f.push_back({"jack", true, 2, 5.5, [](double s) {
                     // Three crossed bars three tiles thick.
                     int L = Round(s);
                     VoxelSet v;
                     // Starting at -1 with 3 tiles centres each bar on the origin, where the three
                     // cross; a bar is 2L + 1 long.
                     AddBox(v, -L, -1, -1, 2 * L + 1, 3, 3);
                     AddBox(v, -1, -L, -1, 3, 2 * L + 1, 3);
                     AddBox(v, -1, -1, -L, 3, 3, 2 * L + 1);
                     return v;
                 }});
    f.push_back({"donut", true, 2, 6, [](double s) {
                     // A fat ring lying flat.
                     double R = s * 0.68, r = s * 0.32;
                     int e = static_cast<int>(std::ceil(R + r)) + 1;
                     int ey = static_cast<int>(std::ceil(r)) + 1;
                     return Centred(e, ey, e, [R, r](int x, int y, int z) {
                         // Distance from a circle in the x/z plane, so the ring lies flat, unlike
                         // "ring", which stands upright. R and r add up to s, so the size is the
                         // outer radius. At size 5, R = 3.4 and r = 1.6.
                         double q = std::sqrt(double(x * x + z * z)) - R;
                         return q * q + y * y <= (r + 0.25) * (r + 0.25);
                     });
                 }});
    f.push_back({"pumpkin", true, 2, 6, [](double s) {
                     // A squat ball with eight grooves down its sides and a stem.
                     int e = static_cast<int>(std::ceil(s)) + 1;
                     VoxelSet v = Centred(e, e, e, [s](int x, int y, int z) {
                         double yy = y / 0.8;
                         if (x * x + yy * yy + z * z > (s + 0.3) * (s + 0.3)) {
                             return false;
                         }
                         double rxz = std::sqrt(double(x * x + z * z));
                         double a = std::atan2(double(z), double(x));
                         // sin(4a) is 0 every 45 degrees, which makes eight grooves centred on the
                         // axes and the diagonals. Testing rxz keeps them near the outside, so the
                         // core stays whole. It also spares the middle column, where the angle has
                         // no meaning.
                         return !(rxz > s - 0.8 && std::abs(std::sin(4 * a)) < 0.3);
                     });
                     // The squashed ball's top is found by looking, so the stem sits right on it
                     // whatever the flattening. At size 5 the limit is 0.8 * 5.3 = 4.24, so the
                     // top is 4 and the stem takes 5 and 6.
                     int top = INT_MIN;
                     for (const Voxel& p : v) {
                         top = std::max(top, p.y);
                     }
                     v.insert({0, top + 1, 0});
                     v.insert({0, top + 2, 0});
                     return v;
                 }});
    f.push_back({"apple", true, 2, 6, [](double s) {
                     // A ball with a dimple on top, a stem and a leaf.
                     int e = static_cast<int>(std::ceil(s)) + 1;
                     double rr = (s + 0.3) * (s + 0.3);
                     VoxelSet v = Centred(e, e, e, [rr, s](int x, int y, int z) {
                         if (x * x + y * y + z * z > rr) {
                             return false;
                         }
                         // Removes the middle column and its four neighbours near the top. At size
                         // 4 that is y = 4 only, since y must be at least 3.3.
                         return !(x * x + z * z <= 1 && y >= s - 0.7);
                     });
                     int top = static_cast<int>(std::floor(s + 0.3));
                     // Puts back the middle tile of the dimple as the foot of the stem. At size 4
                     // the stem is at y = 4 and 5, and the leaf goes out sideways from its upper
                     // tile.
                     v.insert({0, top, 0});
                     v.insert({0, top + 1, 0});
                     v.insert({1, top + 1, 0});
                     v.insert({2, top + 1, 1});
                     return v;
                 }});
    f.push_back({"cake", true, 2, 6, [](double s) {
                     // Three round tiers, candles on top.
                     const double radii[3] = {s, s * 0.7, s * 0.4};
                     int h = std::max(1, Round(s * 0.45));
                     int e = static_cast<int>(std::ceil(s));
                     VoxelSet v;
                     for (int tier = 0; tier < 3; ++tier) {
                         double r = radii[tier];
                         for (int x = -e; x <= e; ++x) {
                             for (int z = -e; z <= e; ++z) {
                                 if (x * x + z * z <= (r + 0.3) * (r + 0.3)) {
                                     // Each tier stands on the one below, so tier * h is its
                                     // floor. At size 5, h = 2 and the tiers of radius 5, 3.5 and
                                     // 2 take y = 0-1, 2-3 and 4-5; the candles start at 3 * h =
                                     // 6.
                                     AddBox(v, x, tier * h, z, 1, h, 1);
                                 }
                             }
                         }
                     }
                     int c = std::max(1, Round(s * 0.4));
                     for (int k = -c; k <= c; k += 2) {
                         AddBox(v, k, 3 * h, 0, 1, 2, 1);
                     }
                     return v;
                 }});
    f.push_back({"castle", false, 4, 15, [](double s) {
                     int w = Round(s);
                     int h = std::max(2, Round(s * 0.45));
                     VoxelSet v;
                     for (int x = 0; x < w; ++x) {
                         for (int z = 0; z < w; ++z) {
                             if (x == 0 || z == 0 || x == w - 1 || z == w - 1) {
                                 AddBox(v, x, 0, z, 1, h, 1);
                                 // Only wall columns get here, so this raises every other one by a
                                 // tile, and the inside of the castle stays empty.
                                 if ((x + z) % 2 == 0) {
                                     v.insert({x, h, z});
                                 }
                             }
                         }
                     }
                     // Low corners of the four 2 x 2 towers; w - 2 keeps the far ones flush with
                     // the outer walls. They overlap the walls and rise above them: at size 8 the
                     // wall is 4 high, its battlements reach 5 and the towers 6.
                     const int corners[4][2] = {{0, 0}, {w - 2, 0}, {0, w - 2}, {w - 2, w - 2}};
                     for (const auto& c : corners) {
                         AddBox(v, c[0], 0, c[1], 2, h + 2, 2);
                     }
                     return v;
                 }});
    f.push_back({"rocket", true, 3, 10, [](double s) {
                     VoxelSet v;
                     double r = std::max(1.0, s * 0.35);
                     int ri = static_cast<int>(std::ceil(r));
                     int body = Round(s * 2.0);
                     int nose = std::max(2, Round(s * 0.9));
                     for (int y = 0; y < body + nose; ++y) {
                         // The hull has a constant radius, then the nose shrinks evenly. Dividing
                         // by nose + 1 keeps the last layer at r / (nose + 1) rather than 0, so
                         // the taper never reaches a zero radius.
                         double rr =
                             y < body ? r : r * (1.0 - static_cast<double>(y - body + 1) / (nose + 1));
                         for (int x = -ri; x <= ri; ++x) {
                             for (int z = -ri; z <= ri; ++z) {
                                 if (x * x + z * z <= rr * rr + 0.4) {
                                     v.insert({x, y, z});
                                 }
                             }
                         }
                     }
                     int fin = std::max(1, Round(s * 0.4));
                     for (int k = 1; k <= fin; ++k) {
                         for (int y = 0; y < fin + 1 - k + 1; ++y) {
                             v.insert({ri + k, y, 0});
                             v.insert({-ri - k, y, 0});
                             v.insert({0, y, ri + k});
                             v.insert({0, y, -ri - k});
                         }
                     }
                     return v;
                 }});
    f.push_back({"cup", false, 3, 11, [](double s) {
                     double r = s * 0.5;
                     int ri = static_cast<int>(std::ceil(r));
                     int h = std::max(2, Round(s * 0.9));
                     VoxelSet disc = Centred(ri, 0, ri, [r](int x, int, int z) {
                         return x * x + z * z <= (r + 0.3) * (r + 0.3);
                     });
                     VoxelSet v;
                     for (const Voxel& p : disc) {
                         // Each disc tile gives one floor tile, but only the rim goes higher,
                         // which leaves the cup hollow and open at the top.
                         v.insert({p.x, 0, p.z});
                         bool rim = !disc.contains({p.x + 1, 0, p.z}) || !disc.contains({p.x - 1, 0, p.z}) ||
                                    !disc.contains({p.x, 0, p.z + 1}) || !disc.contains({p.x, 0, p.z - 1});
                         if (rim) {
                             AddBox(v, p.x, 1, p.z, 1, h - 1, 1);
                         }
                     }
                     // The handle: a loop on the +x side.
                     int hx = ri + 1, top = h - 2, bottom = std::min(1, top);
                     int reach = std::max(1, Round(s * 0.25));
                     for (int k = 0; k < reach; ++k) {
                         v.insert({hx + k, top, 0});
                         v.insert({hx + k, bottom, 0});
                     }
                     for (int y = bottom; y <= top; ++y) {
                         v.insert({hx + reach - 1, y, 0});
                     }
                     return v;
                 }});
    f.push_back({"hourglass", true, 2, 7, [](double s) {
                     int h = Round(s * 2);
                     int r = static_cast<int>(std::ceil(s));
                     VoxelSet v;
                     for (int y = 0; y <= h; ++y) {
                         // t is 1 at both ends and 0 halfway, so the radius falls from s to 0.6
                         // and grows back. At size 4 the waist at y = 4 has a limit of 0.36 + 0.3
                         // = 0.66, which leaves one tile. The loop includes y = h, so top and
                         // bottom are alike.
                         double t = std::abs(y - h / 2.0) / (h / 2.0);
                         double rr = 0.6 + (s - 0.6) * t;
                         for (int x = -r; x <= r; ++x) {
                             for (int z = -r; z <= r; ++z) {
                                 if (x * x + z * z <= rr * rr + 0.3) {
                                     v.insert({x, y, z});
                                 }
                             }
                         }
                     }
                     return v;
                 }});
    f.push_back({"dome", true, 2, 8, [](double s) {
                     int r = static_cast<int>(std::ceil(s));
                     double rr = (s + 0.3) * (s + 0.3);
                     return Centred(r, r, r, [rr](int x, int y, int z) {
                         // Keeps the widest layer, y = 0, as a flat base.
                         return y >= 0 && x * x + y * y + z * z <= rr;
                     });
                 }});
    f.push_back({"barrel", true, 2, 7, [](double s) {
                     double r = s * 0.8;
                     int ri = static_cast<int>(std::ceil(r));
                     int len = Round(s * 1.4);
                     VoxelSet v;
                     for (int z = 0; z < len; ++z) {
                         // Runs from nearly -1 to nearly 1 along the barrel, so the squared term
                         // narrows both ends equally. At size 5, r = 4 and len = 7: the end layers
                         // have t = 0.857 either way and a radius of about 3.47, the middle one 4.
                         double t = (z - (len - 1) / 2.0) / std::max(1.0, len / 2.0);
                         double rr = r * (1.0 - 0.18 * t * t);
                         for (int x = -ri; x <= ri; ++x) {
                             for (int y = -ri; y <= ri; ++y) {
                                 if (x * x + y * y <= rr * rr + 0.4) {
                                     v.insert({x, y, z});
                                 }
                             }
                         }
                     }
                     return v;
                 }});
    // Letters, a few tiles deep, and the game's name told around a pillar: no word of any one language,
    // since a shape looks the same in every locale.
    for (char letter : {'V', 'O', 'X', 'A', 'Z', 'K', 'D', '3'}) {
        // The builder keeps its own copy of the letter, so it does not depend on the loop
        // variable.
        f.push_back(Letter(letter));
    }
    for (const char* word : {"VOXA", "3D"}) {
        f.push_back(WordPillar(word));
    }
    // Animals made of blocks, in model units (x length, y up, z width).
    f.push_back(BoxModel("dog",
                         {{1, 2, 0, 7, 5, 4},
                          {1, 0, 0, 2, 2, 1},
                          {1, 0, 3, 2, 2, 4},
                          {6, 0, 0, 7, 2, 1},
                          {6, 0, 3, 7, 2, 4},
                          {6, 4, 0.5, 9, 7, 3.5},
                          {9, 4, 1, 10, 5.5, 3},
                          {6, 7, 0.5, 7, 8, 1.5},
                          {6, 7, 2.5, 7, 8, 3.5},
                          {0, 4, 1.5, 1, 6.5, 2.5}},
                         0.7, 1.6));
    // The pairs of legs and ears mirror each other about z = 2, the middle of the body's width; a
    // part moved on one side needs the same change on the other.
    f.push_back(BoxModel("cat",
                         {{1, 2, 0, 7, 4.5, 4},
                          {1, 0, 0, 2, 2, 1},
                          {1, 0, 3, 2, 2, 4},
                          {6, 0, 0, 7, 2, 1},
                          {6, 0, 3, 7, 2, 4},
                          {6, 4, 0, 9, 7, 4},
                          {7, 7, 0, 8, 8, 1},
                          {7, 7, 3, 8, 8, 4},
                          {0, 4, 1.5, 1, 8, 2.5}},
                         0.7, 1.6));
    // The range reaches 4 tiles per unit, so this model, 10 units long, goes from about 7 to 40
    // tiles.
    f.push_back(BoxModel("duck",
                         {{0, 1, 0, 7, 4, 4},
                          {1, 4, 0.5, 6, 5, 3.5},
                          {5, 4, 1, 8, 8, 3},
                          {8, 5.5, 1.3, 10, 6.5, 2.7},
                          {0, 3, 1, 1, 5, 3},
                          {2, 0, 1, 3, 1, 2},
                          {4, 0, 2, 5, 1, 3}},
                         0.7, 4));
    f.push_back(BoxModel("fish",
                         {{2, 1, 0, 8, 6, 3},
                          {3, 0, 0, 7, 7, 3},
                          {8, 2, 0, 9, 5, 3},
                          {0, 0, 1, 2, 7, 2},
                          {4, 7, 1, 6, 8, 2},
                          {9, 2.5, 0.5, 10, 4.5, 2.5}},
                         0.7, 1.6));
    f.push_back(BoxModel("pig",
                         {{1, 1.5, 0, 8, 5.5, 4},
                          {1, 0, 0, 2, 1.5, 1},
                          {1, 0, 3, 2, 1.5, 4},
                          {7, 0, 0, 8, 1.5, 1},
                          {7, 0, 3, 8, 1.5, 4},
                          {8, 2, 0.5, 10, 5.5, 3.5},
                          {10, 2.5, 1, 11, 4, 3},
                          {8, 5.5, 0.5, 9, 6.5, 1.5},
                          {8, 5.5, 2.5, 9, 6.5, 3.5},
                          {0, 4, 1.5, 1, 5, 2.5}},
                         0.7, 4));
    f.push_back(BoxModel("rabbit",
                         {{1, 0, 0, 6, 4, 4},
                          {4, 3, 0.5, 7, 6, 3.5},
                          {4.5, 6, 0.5, 5.5, 8.5, 1.5},
                          {4.5, 6, 2.5, 5.5, 8.5, 3.5},
                          {0, 2, 1.5, 1, 3, 2.5},
                          {5, 0, 0, 7, 1, 1},
                          {5, 0, 3, 7, 1, 4}},
                         0.7, 1.6));
    // The ears reach from z = -1 to 6, beyond the body's 0 to 5. BoxModel takes its bounds from
    // the boxes, so negative corners need no special care.
    f.push_back(BoxModel("elephant",
                         {{1, 3, 0, 9, 8, 5},
                          {1, 0, 0, 3, 3, 2},
                          {1, 0, 3, 3, 3, 5},
                          {7, 0, 0, 9, 3, 2},
                          {7, 0, 3, 9, 3, 5},
                          {9, 5, 0.5, 12, 9, 4.5},
                          {9, 5, -1, 10, 9, 0.5},
                          {9, 5, 4.5, 10, 9, 6},
                          {12, 1, 2, 13, 7, 3},
                          {0, 5, 2, 1, 7, 3}},
                         0.5, 3));
    // A part appears only at sizes where a voxel centre falls into its box, which matters for thin
    // ones. The horns span 10.5 to 11 in y: at size 1 a centre lands on 10.5 and they show, while
    // at 1.2 the nearest centres are 10.42 and 11.25 and they do not.
    f.push_back(BoxModel("giraffe",
                         {{1, 0, 0, 2, 4, 1},
                          {1, 0, 2, 2, 4, 3},
                          {5, 0, 0, 6, 4, 1},
                          {5, 0, 2, 6, 4, 3},
                          {1, 4, 0, 6, 6.5, 3},
                          {5, 6.5, 1, 6.5, 9, 2},
                          {5, 9, 0.5, 8, 10.5, 2.5},
                          {5.5, 10.5, 0.5, 6.5, 11, 1},
                          {5.5, 10.5, 2, 6.5, 11, 2.5},
                          {0, 4.5, 1, 1, 6, 2}},
                         0.6, 1.6));
    // Three slabs, each a unit smaller on every side than the one below, make the stepped dome of
    // the shell.
    f.push_back(BoxModel("turtle",
                         {{1, 1, 1, 8, 3, 7},
                          {2, 3, 2, 7, 4, 6},
                          {3, 4, 3, 6, 5, 5},
                          {8, 1, 3, 10, 3, 5},
                          {1, 0, 1, 2, 1, 2},
                          {7, 0, 1, 8, 1, 2},
                          {1, 0, 6, 2, 1, 7},
                          {7, 0, 6, 8, 1, 7},
                          {0, 1.5, 3.5, 1, 2.5, 4.5}},
                         0.6, 4));
    // The wings end exactly where the body begins, at z = 0.5 and 3.5; because upper bounds are
    // excluded they join it without a gap or an overlap.
    f.push_back(BoxModel("bird",
                         {{1, 2, 0.5, 6, 5, 3.5},
                          {5, 4, 1, 8, 7, 3},
                          {8, 5, 1.5, 9.5, 6, 2.5},
                          {2, 3, -1.5, 5, 4, 0.5},
                          {2, 3, 3.5, 5, 4, 5.5},
                          {0, 3.5, 1.5, 1, 5.5, 2.5},
                          {3, 0, 1.5, 4, 2, 2.5}},
                         0.7, 4));
    f.push_back(BoxModel("snail",
                         {{0, 0, 0.5, 10, 1, 2.5},
                          {2, 1, 0, 7, 6, 3},
                          {3, 6, 0, 6, 7, 3},
                          {8, 1, 0.5, 10, 3, 2.5},
                          {9, 3, 0.5, 9.5, 5, 1},
                          {9, 3, 2, 9.5, 5, 2.5}},
                         0.7, 4.5));
    // The beak sticks out to z = -1 and the feet go down to y = -1, so the built set starts below
    // zero on both axes until Normalised shifts it.
    f.push_back(BoxModel("owl",
                         {{0, 0, 0, 6, 6, 5},
                          {0, 6, 0, 1.5, 7.5, 2},
                          {4.5, 6, 0, 6, 7.5, 2},
                          {2.5, 3.5, -1, 3.5, 4.5, 0},
                          {-1, 1, 1, 0, 5, 4},
                          {6, 1, 1, 7, 5, 4},
                          {1, -1, 0, 2, 0, 2},
                          {4, -1, 0, 5, 0, 2}},
                         0.6, 1.6));
    // The ears start at y = 8, inside the head, which ends at 8.5. The overlap costs no extra
    // tiles and keeps them attached when the size rounds either part.
    f.push_back(BoxModel("bear",
                         {{1, 0, 1, 6, 5, 5},
                          {1.5, 5, 1.5, 5.5, 8.5, 4.5},
                          {1, 8, 2.5, 2.5, 9.5, 3.5},
                          {4.5, 8, 2.5, 6, 9.5, 3.5},
                          {0, 2, 2, 1, 4.5, 4},
                          {6, 2, 2, 7, 4.5, 4},
                          {1.5, 0, 0, 3, 1.5, 1},
                          {4, 0, 0, 5.5, 1.5, 1},
                          {2.5, 5.5, 0.5, 4.5, 7, 1.5}},
                         0.6, 1.6));
    f.push_back(BoxModel("frog",
                         {{1, 0, 1, 8, 3, 7},
                          {2, 3, 2, 7, 5, 6},
                          {2, 5, 2, 3.5, 6, 3.5},
                          {5.5, 5, 2, 7, 6, 3.5},
                          {0, 0, 0, 2, 1.5, 2},
                          {7, 0, 0, 9, 1.5, 2},
                          {0, 0, 6, 2, 1.5, 8},
                          {7, 0, 6, 9, 1.5, 8}},
                         0.6, 1.6));
    // Round animals: balls (`true`) and boxes.
    f.push_back(BoxModel("penguin",
                         {{0.5, 1, 0.5, 6.5, 8, 5.5, true},
                          {1.5, 6, 1, 5.5, 9.5, 5, true},
                          {2.8, 6.8, -0.3, 4.2, 7.6, 1},
                          {-0.5, 3, 2, 1, 6.5, 4},
                          {6, 3, 2, 7.5, 6.5, 4},
                          {1.5, 0, 0.5, 3, 1, 2.5},
                          {4, 0, 0.5, 5.5, 1, 2.5}},
                         0.6, 1.6));
    f.push_back(BoxModel("chick",
                         {{0, 0, 0.5, 6, 5.5, 5.5, true},
                          {3, 3.5, 1, 7, 7.5, 5, true},
                          {7, 5, 2.3, 8.5, 6, 3.7},
                          {-1, 2.5, 2, 0.5, 4.5, 4},
                          {4.5, 7, 2.5, 5.5, 8.5, 3.5}},
                         0.6, 1.6));
    // The tail runs on to x = 0.5 because the ball narrows to a point at x = 0; ending it there
    // would leave hardly any contact.
    f.push_back(BoxModel("whale",
                         {{0, 0, 0, 8, 5, 5, true},
                          {-2.5, 2, 1.5, 0.5, 3.5, 3.5},
                          {-3.5, 1.5, 0, -1.5, 4, 5},
                          {5, 4.5, 2, 6, 6.5, 3},
                          {4.5, 6.5, 1, 6.5, 7, 4},
                          {3, 0, -1, 5, 1.5, 6}},
                         0.6, 1.6));
    // The low box has the same footprint as the ball and fills in the corners beneath it, which
    // gives the body a flat base.
    f.push_back(BoxModel("ladybug",
                         {{0, 0, 0, 8, 5, 7, true},
                          {0, 0, 0, 8, 1.5, 7},
                          {7, 0.5, 2, 9.5, 3.5, 5, true},
                          {9, 3, 2.3, 10, 4.5, 2.9},
                          {9, 3, 4.1, 10, 4.5, 4.7}},
                         0.6, 1.6));
    // The feet reach up to y = 1, into the space the balls leave as they curve up from the ground.
    f.push_back(BoxModel("hamster",
                         {{0, 0, 0, 8, 6, 6, true},
                          {6, 1, 1, 9.5, 5, 5, true},
                          {5.5, 5, 0.5, 7, 6.5, 2},
                          {5.5, 5, 4, 7, 6.5, 5.5},
                          {1, 0, 0.5, 2.5, 1, 2},
                          {1, 0, 4, 2.5, 1, 5.5},
                          {6, 0, 0.5, 7.5, 1, 2},
                          {6, 0, 4, 7.5, 1, 5.5}},
                         0.6, 1.6));
    return f;
}

}  // namespace

const std::vector<Family>& Families() {
    // Built on the first call and kept until the program ends, so references to the list and
    // pointers from FindFamily stay valid. Initialisation of a local static is thread-safe.
    static const std::vector<Family> families = MakeFamilies();
    return families;
}

// The name must match exactly, including case. The result points into the shared list, so the
// caller must not delete it, and it is null for an unknown name.
const Family* FindFamily(const std::string& name) {
    for (const Family& f : Families()) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

// Moves the set so that its lowest x, y and z are 0, without changing its form: a shape from -3 to
// 3 comes out as 0 to 6. An empty set gives an empty set, since the starting values are used only
// inside the second loop.
VoxelSet Normalised(const VoxelSet& in) {
    int mx = INT_MAX, my = INT_MAX, mz = INT_MAX;
    for (const Voxel& v : in) {
        mx = std::min(mx, v.x);
        my = std::min(my, v.y);
        mz = std::min(mz, v.z);
    }
    VoxelSet out;
    for (const Voxel& v : in) {
        out.insert({v.x - mx, v.y - my, v.z - mz});
    }
    return out;
}

// Measured from the middle of the bounds, not from the average of the tiles. The bounds have to be
// complete before a distance means anything, hence two passes.
double BoundingRadius(const VoxelSet& set) {
    if (set.empty()) {
        return 0.0;
    }
    int lo[3] = {INT_MAX, INT_MAX, INT_MAX}, hi[3] = {INT_MIN, INT_MIN, INT_MIN};
    for (const Voxel& v : set) {
        const int c[3] = {v.x, v.y, v.z};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], c[a]);
            hi[a] = std::max(hi[a], c[a]);
        }
    }
    double far2 = 0.0;
    for (const Voxel& v : set) {
        // The middle may fall on a half tile: voxels at 0 and 3 have it at 1.5, and each is 1.5
        // away.
        const double dx = v.x - (lo[0] + hi[0]) * 0.5, dy = v.y - (lo[1] + hi[1]) * 0.5,
                     dz = v.z - (lo[2] + hi[2]) * 0.5;
        far2 = std::max(far2, dx * dx + dy * dy + dz * dz);
    }
    // The distances so far run to voxel positions; the constant extends the result to cover the
    // tile around the farthest one, whatever its direction.
    return std::sqrt(far2) + kTileHalfDiagonal;
}

// Tests 6 faces, 8 corners and the 4 edges in the x/z plane, stopping at the first empty one. Edge
// neighbours that differ in y are not tested: the centre of a 3 x 3 x 3 block stays enclosed
// without (1, 1, 0). The voxel itself is not looked up. The offsets equal kOffsets in
// TraySimulator.cpp and must change together with them, or the two tools would disagree on which
// tiles are buried.
bool IsEnclosed(const VoxelSet& set, const Voxel& v) {
    static const int offsets[18][3] = {{0, 0, 1},  {0, 0, -1},  {0, 1, 0},   {0, -1, 0},   {1, 0, 0},
                                       {-1, 0, 0}, {1, 1, 1},   {1, 1, -1},  {1, -1, 1},   {1, -1, -1},
                                       {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}, {1, 0, 1},
                                       {1, 0, -1}, {-1, 0, 1},  {-1, 0, -1}};
    for (const auto& o : offsets) {
        if (!set.contains({v.x + o[0], v.y + o[1], v.z + o[2]})) {
            return false;
        }
    }
    return true;
}

// A solid block of n tiles a side has (n - 2) cubed enclosed ones: 1 for n = 3 and 8 for n = 4.
int CountEnclosed(const VoxelSet& set) {
    int n = 0;
    for (const Voxel& v : set) {
        n += IsEnclosed(set, v) ? 1 : 0;
    }
    return n;
}

}  // namespace shapegen
