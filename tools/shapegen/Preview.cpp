/*
 * Projects voxel sets to isometric pixel images and writes them as PNG files through
 * stb_image_write, whose implementation is compiled here, so no other source in the same program
 * may define that macro too. Render turns one set into an RGB Canvas by painting cubes from back
 * to front with FillQuad. WritePreview saves one such canvas, while WriteSheet renders several and
 * copies them into a grid of equal cells.
 */
#include "Preview.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace shapegen {
namespace {

constexpr int kCell = 8;  // half the width of a cube's top face, pixels

// Pixels lie row by row, three bytes each, and rgb must be sized to w * h * 3 before the first
// Put. Put drops points outside the canvas, so callers need not clip.
struct Canvas {
    int w, h;
    std::vector<uint8_t> rgb;
    void Put(int x, int y, const uint8_t* c) {
        if (x >= 0 && y >= 0 && x < w && y < h) {
            std::copy(c, c + 3, &rgb[(static_cast<size_t>(y) * w + x) * 3]);
        }
    }
};

// Screen position of a grid point: x to the right and down, z to the left and down, y up.
void Project(double x, double y, double z, double& sx, double& sy) {
    sx = (x - z) * kCell;
    sy = (x + z) * kCell * 0.5 - y * kCell;
}

// Fills a convex quad given in either winding: a pixel is inside when its centre lies on the same
// side of the four edges. A cross product of 0 means the centre is on an edge and counts as
// inside. ox and oy shift only the drawn pixel, not the test.
void FillQuad(Canvas& c, const double (&px)[4], const double (&py)[4], const uint8_t* colour, int ox,
              int oy) {
    double minX = *std::min_element(px, px + 4), maxX = *std::max_element(px, px + 4);
    double minY = *std::min_element(py, py + 4), maxY = *std::max_element(py, py + 4);
    for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y) {
        for (int x = static_cast<int>(minX); x <= static_cast<int>(maxX); ++x) {
            bool in = true;
            double sign = 0;
            for (int i = 0; i < 4 && in; ++i) {
                int j = (i + 1) % 4;
                double cross = (px[j] - px[i]) * (y + 0.5 - py[i]) - (py[j] - py[i]) * (x + 0.5 - px[i]);
                if (cross != 0) {
                    if (sign == 0) {
                        sign = cross;
                    } else if ((cross > 0) != (sign > 0)) {
                        in = false;
                    }
                }
            }
            if (in) {
                c.Put(x + ox, y + oy, colour);
            }
        }
    }
}

Canvas Render(const VoxelSet& set) {
    std::vector<Voxel> order(set.begin(), set.end());
    // Painter's order: far (small x + z, low y) first.
    std::stable_sort(order.begin(), order.end(), [](const Voxel& a, const Voxel& b) {
        if (a.x + a.z != b.x + b.z) {
            return a.x + a.z < b.x + b.z;
        }
        return a.y < b.y;
    });
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Voxel& v : order) {
        for (int corner = 0; corner < 8; ++corner) {
            double sx, sy;
            // The bits of `corner` choose the cube's corner: 5 is binary 101, so x + 1, y, z + 1.
            Project(v.x + (corner & 1), v.y + ((corner >> 1) & 1), v.z + ((corner >> 2) & 1), sx, sy);
            minX = std::min(minX, sx), maxX = std::max(maxX, sx), minY = std::min(minY, sy),
            maxY = std::max(maxY, sy);
        }
    }
    // The 8 extra pixels leave a margin of 4 on each side. One voxel at the origin spans -8 to 8
    // both ways, giving a 24 x 24 canvas with its origin at (12, 12).
    Canvas c{static_cast<int>(maxX - minX) + 8, static_cast<int>(maxY - minY) + 8, {}};
    c.rgb.assign(static_cast<size_t>(c.w) * c.h * 3, 255);
    int ox = static_cast<int>(-minX) + 4, oy = static_cast<int>(-minY) + 4;
    for (const Voxel& v : order) {
        bool buried = IsEnclosed(set, v);
        uint8_t top[3] = {240, 200, 120}, left[3] = {200, 150, 80}, right[3] = {160, 110, 60};
        if (buried) {
            top[0] = 90, top[1] = 90, top[2] = 110;
            left[0] = 70, left[1] = 70, left[2] = 90;
            right[0] = 50, right[1] = 50, right[2] = 70;
        }
        auto P = [&](double x, double y, double z, double& sx, double& sy) { Project(x, y, z, sx, sy); };
        double x = v.x, y = v.y, z = v.z;
        double tx[4], ty[4], lx[4], ly[4], rx[4], ry[4];
        // Only the +y, +z and +x faces can point at the viewer, so the other three are never
        // drawn.
        P(x, y + 1, z, tx[0], ty[0]), P(x + 1, y + 1, z, tx[1], ty[1]), P(x + 1, y + 1, z + 1, tx[2], ty[2]),
            P(x, y + 1, z + 1, tx[3], ty[3]);
        P(x, y, z + 1, lx[0], ly[0]), P(x + 1, y, z + 1, lx[1], ly[1]), P(x + 1, y + 1, z + 1, lx[2], ly[2]),
            P(x, y + 1, z + 1, lx[3], ly[3]);
        P(x + 1, y, z, rx[0], ry[0]), P(x + 1, y, z + 1, rx[1], ry[1]), P(x + 1, y + 1, z + 1, rx[2], ry[2]),
            P(x + 1, y + 1, z, rx[3], ry[3]);
        FillQuad(c, tx, ty, top, ox, oy);
        FillQuad(c, lx, ly, left, ox, oy);
        FillQuad(c, rx, ry, right, ox, oy);
    }
    return c;
}

}  // namespace

bool WritePreview(const VoxelSet& set, const std::string& path) {
    Canvas c = Render(set);
    return stbi_write_png(path.c_str(), c.w, c.h, 3, c.rgb.data(), c.w * 3) != 0;
}

bool WriteSheet(const std::vector<VoxelSet>& sets, int columns, const std::string& path) {
    std::vector<Canvas> cells;
    int cellW = 1, cellH = 1;
    for (const VoxelSet& set : sets) {
        cells.push_back(Render(set));
        cellW = std::max(cellW, cells.back().w);
        cellH = std::max(cellH, cells.back().h);
    }
    // The outer max comes last so that an empty list still gives one column and the division below
    // works; 0 or a negative request also becomes 1.
    columns = std::max(1, std::min(columns, static_cast<int>(cells.size())));
    // Rounds up: 7 shapes in 3 columns take (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    Canvas sheet{cellW * columns, cellH * std::max(1, rows), {}};
    sheet.rgb.assign(static_cast<size_t>(sheet.w) * sheet.h * 3, 255);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int ox = static_cast<int>(i) % columns * cellW, oy = static_cast<int>(i) / columns * cellH;
        for (int y = 0; y < cells[i].h; ++y) {
            for (int x = 0; x < cells[i].w; ++x) {
                sheet.Put(ox + x, oy + y, &cells[i].rgb[(static_cast<size_t>(y) * cells[i].w + x) * 3]);
            }
        }
    }
    return stbi_write_png(path.c_str(), sheet.w, sheet.h, 3, sheet.rgb.data(), sheet.w * 3) != 0;
}

}  // namespace shapegen
