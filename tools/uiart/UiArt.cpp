// Draws the game's UI images: rounded panels and buttons meant for nine-slice
// scaling, progress bars, tray slots and the coin, star and life icons, in a
// bright, friendly palette. Writes PNGs under assets/UI/images/ and a manifest
// (images.json) that gives each image's size and nine-slice insets.
//
//   uiart [assets-folder]     (default: ./assets)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

struct Rgba {
    double r, g, b, a;
};

Rgba Hex(uint32_t rgb, double a = 1.0) {
    return {double((rgb >> 16) & 255) / 255, double((rgb >> 8) & 255) / 255, double(rgb & 255) / 255, a};
}

Rgba Mix(Rgba x, Rgba y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Straight-alpha canvas; shapes are signed distance functions, anti-aliased over one pixel.
struct Canvas {
    int w, h;
    std::vector<Rgba> px;
    Canvas(int width, int height)
        : w(width), h(height), px(size_t(width) * size_t(height), Rgba{0, 0, 0, 0}) {}

    void Over(int x, int y, Rgba c, double coverage) {
        double a = c.a * std::clamp(coverage, 0.0, 1.0);
        if (a <= 0) {
            return;
        }
        Rgba& d = px[size_t(y) * size_t(w) + size_t(x)];
        double out = a + d.a * (1 - a);
        if (out <= 0) {
            return;
        }
        d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
        d.a = out;
    }

    // Fills where sdf < 0 with a colour that may depend on the pixel.
    void Fill(const std::function<double(double, double)>& sdf,
              const std::function<Rgba(double, double)>& color) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                double cx = x + 0.5, cy = y + 0.5;
                double d = sdf(cx, cy);
                if (d < 1.0) {
                    Over(x, y, color(cx, cy), 0.5 - d);
                }
            }
        }
    }
    void Fill(const std::function<double(double, double)>& sdf, Rgba c) {
        Fill(sdf, [c](double, double) { return c; });
    }

    bool Save(const std::filesystem::path& path) const {
        std::vector<uint8_t> out(px.size() * 4);
        for (size_t i = 0; i < px.size(); ++i) {
            out[i * 4 + 0] = uint8_t(std::lround(std::clamp(px[i].r, 0.0, 1.0) * 255));
            out[i * 4 + 1] = uint8_t(std::lround(std::clamp(px[i].g, 0.0, 1.0) * 255));
            out[i * 4 + 2] = uint8_t(std::lround(std::clamp(px[i].b, 0.0, 1.0) * 255));
            out[i * 4 + 3] = uint8_t(std::lround(std::clamp(px[i].a, 0.0, 1.0) * 255));
        }
        return stbi_write_png(path.c_str(), w, h, 4, out.data(), w * 4) != 0;
    }
};

std::function<double(double, double)> RoundRect(double x0, double y0, double x1, double y1, double r) {
    return [=](double x, double y) {
        double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        double hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
        double qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
    };
}

std::function<double(double, double)> Circle(double cx, double cy, double r) {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; };
}

// A five-pointed star with rounded tips (polygon distance, softened).
std::function<double(double, double)> Star(double cx, double cy, double outer, double inner, double round) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 10; ++i) {
        double a = -1.5707963 + i * 3.14159265 / 5;
        double r = (i % 2 == 0 ? outer : inner) - round;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return [pts, round](double x, double y) {
        double d = 1e9;
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [xi, yi] = pts[i];
            auto [xj, yj] = pts[j];
            double ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
            double t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
            d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
            if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) {
                inside = !inside;
            }
        }
        return (inside ? -d : d) - round;
    };
}

std::function<double(double, double)> Heart(double cx, double cy, double s) {
    return [=](double x, double y) {
        // The classic implicit heart, scaled so that s is its half width.
        double u = (x - cx) / s * 1.25, v = -(y - cy) / s * 1.25 + 0.25;
        double a = u * u + v * v - 1;
        double f = a * a * a - u * u * v * v * v;
        // Gradient-normalised distance estimate.
        double e = 1e-3;
        double fx = ((u + e) * (u + e) + v * v - 1);
        fx = fx * fx * fx - (u + e) * (u + e) * v * v * v;
        double fy = (u * u + (v + e) * (v + e) - 1);
        fy = fy * fy * fy - u * u * (v + e) * (v + e) * (v + e);
        double g = std::hypot((fx - f) / e, (fy - f) / e);
        return f / std::max(g, 1e-6) * s / 1.25;
    };
}

struct Entry {
    std::string name;
    int w, h;
    int l, t, r, b;  // nine-slice insets; all 0 for icons
};

// A button: a darker lip below, a vertical gradient body, a soft top highlight.
Canvas Button(Rgba top, Rgba bottom, Rgba lip) {
    const int s = 96;
    Canvas c(s, s);
    c.Fill(RoundRect(2, 6, s - 2, s - 1, 30), Hex(0x000000, 0.18));
    c.Fill(RoundRect(2, 2, s - 2, s - 6, 30), lip);
    c.Fill(RoundRect(2, 2, s - 2, s - 12, 30),
           [&](double, double y) { return Mix(top, bottom, y / (s - 12)); });
    c.Fill(RoundRect(12, 7, s - 12, 30, 12), Hex(0xFFFFFF, 0.28));
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    // One optional argument: the assets folder to write into. Anything that looks like
    // an option gets the usage instead of being taken for a folder name.
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        bool help = argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h");
        std::fprintf(help ? stdout : stderr,
                     "usage: uiart [ASSETS_DIR]\nwrites the UI images and their nine-slice table under "
                     "ASSETS_DIR (default: assets)\n");
        return help ? 0 : 2;
    }
    namespace fs = std::filesystem;
    fs::path assets = argc > 1 ? argv[1] : "assets";
    fs::path dir = assets / "UI" / "images";
    fs::create_directories(dir);
    std::vector<Entry> entries;
    auto save = [&](const Canvas& c, const std::string& name, int l, int t, int r, int b) {
        if (!c.Save(dir / (name + ".png"))) {
            std::fprintf(stderr, "uiart: cannot write %s\n", name.c_str());
            std::exit(1);
        }
        entries.push_back({name, c.w, c.h, l, t, r, b});
    };

    // Panel: warm cream card with a honey border and a soft drop shadow.
    {
        Canvas c(112, 112);
        c.Fill(RoundRect(4, 8, 108, 110, 34), Hex(0x5D3A1A, 0.20));
        c.Fill(RoundRect(4, 4, 108, 104, 32), Hex(0xF2B64C));
        c.Fill(RoundRect(10, 10, 102, 98, 26),
               [](double, double y) { return Mix(Hex(0xFFFDF5), Hex(0xFFF1D6), y / 100); });
        save(c, "panel", 40, 40, 40, 40);
    }
    // Inner panel: a lighter well for lists and rows.
    {
        Canvas c(64, 64);
        c.Fill(RoundRect(1, 1, 63, 63, 18), Hex(0xF5DDB0));
        c.Fill(RoundRect(3, 4, 61, 61, 16), Hex(0xFFF8EA));
        save(c, "panel_inner", 22, 22, 22, 22);
    }
    // Title ribbon on top of a panel.
    {
        Canvas c(128, 72);
        c.Fill(RoundRect(2, 6, 126, 70, 24), Hex(0xB8472A, 0.9));
        c.Fill(RoundRect(2, 2, 126, 64, 24),
               [](double, double y) { return Mix(Hex(0xFF9A52), Hex(0xF4623A), y / 64); });
        c.Fill(RoundRect(14, 7, 114, 24, 8), Hex(0xFFFFFF, 0.25));
        save(c, "title_ribbon", 30, 30, 30, 34);
    }
    save(Button(Hex(0x8BE36A), Hex(0x43C24A), Hex(0x2B8F35)), "btn_green", 36, 36, 36, 40);
    save(Button(Hex(0xFFE066), Hex(0xFFB92E), Hex(0xD98A12)), "btn_yellow", 36, 36, 36, 40);
    save(Button(Hex(0x7FD3FF), Hex(0x3A9BF0), Hex(0x2467B8)), "btn_blue", 36, 36, 36, 40);
    save(Button(Hex(0xFF8A80), Hex(0xF2504B), Hex(0xB52D30)), "btn_red", 36, 36, 36, 40);
    save(Button(Hex(0xE3E6EA), Hex(0xB8BEC7), Hex(0x8A919C)), "btn_grey", 36, 36, 36, 40);
    save(Button(Hex(0xD6A8FF), Hex(0xA66BF2), Hex(0x7442B8)), "btn_purple", 36, 36, 36, 40);
    // Close button: a red circle with a white cross.
    {
        Canvas c(72, 72);
        c.Fill(Circle(36, 39, 32), Hex(0x000000, 0.18));
        c.Fill(Circle(36, 36, 32), Hex(0xB52D30));
        c.Fill(Circle(36, 34, 29),
               [](double, double y) { return Mix(Hex(0xFF8A80), Hex(0xF2504B), y / 64); });
        auto bar = [](double ang) {
            return [ang](double x, double y) {
                double dx = x - 36, dy = y - 34;
                double u = dx * std::cos(ang) + dy * std::sin(ang),
                       v = -dx * std::sin(ang) + dy * std::cos(ang);
                return RoundRect(-15, -4.5, 15, 4.5, 4.5)(u, v);
            };
        };
        c.Fill(bar(0.785398), Hex(0xFFFFFF));
        c.Fill(bar(-0.785398), Hex(0xFFFFFF));
        save(c, "btn_close", 0, 0, 0, 0);
    }
    // Coin: gold disc, darker rim, inner ring and a raised star.
    {
        Canvas c(64, 64);
        c.Fill(Circle(32, 34, 29), Hex(0xC7851A));
        c.Fill(Circle(32, 31, 29),
               [](double, double y) { return Mix(Hex(0xFFE27A), Hex(0xF5A623), y / 60); });
        c.Fill([](double x, double y) { return std::abs(Circle(32, 31, 21)(x, y)) - 1.6; },
               Hex(0xD98F1E, 0.8));
        c.Fill(Star(32, 32, 13, 6, 1.2), Hex(0xFFF4C2));
        c.Fill(RoundRect(14, 9, 34, 15, 3), Hex(0xFFFFFF, 0.45));
        save(c, "icon_coin", 0, 0, 0, 0);
    }
    // Star: sunny yellow with an orange edge.
    {
        Canvas c(64, 64);
        c.Fill(Star(32, 35, 30, 14, 3), Hex(0x000000, 0.15));
        c.Fill(Star(32, 33, 30, 14, 3), Hex(0xF08A00));
        c.Fill(Star(32, 33, 26, 12, 3),
               [](double, double y) { return Mix(Hex(0xFFF27A), Hex(0xFFC21A), y / 60); });
        c.Fill(Circle(25, 24, 4), Hex(0xFFFFFF, 0.55));
        save(c, "icon_star", 0, 0, 0, 0);
    }
    // Life: a red heart with a shine.
    {
        Canvas c(64, 64);
        c.Fill(Heart(32, 34, 28), Hex(0xB01E3A));
        c.Fill(Heart(32, 32, 25), [](double, double y) { return Mix(Hex(0xFF7A8A), Hex(0xF03550), y / 60); });
        c.Fill(Circle(20, 22, 5), Hex(0xFFFFFF, 0.55));
        save(c, "icon_life", 0, 0, 0, 0);
    }
    // Alarm clock: a red bell-clock with two bells, a cream face and its hands.
    {
        Canvas c(64, 64);
        c.Fill(Circle(15, 13, 9), Hex(0xB52D30));
        c.Fill(Circle(49, 13, 9), Hex(0xB52D30));
        c.Fill(RoundRect(14, 50, 22, 62, 3), Hex(0x8A1F24));
        c.Fill(RoundRect(42, 50, 50, 62, 3), Hex(0x8A1F24));
        c.Fill(Circle(32, 36, 26), Hex(0xB52D30));
        c.Fill(Circle(32, 34, 25),
               [](double, double y) { return Mix(Hex(0xFF8A80), Hex(0xF2504B), y / 60); });
        c.Fill(Circle(32, 35, 18), Hex(0xFFFDF5));
        c.Fill(RoundRect(30.5, 21, 33.5, 36, 1.5), Hex(0x5A3C1E));
        c.Fill(RoundRect(31, 33.5, 43, 36.5, 1.5), Hex(0x5A3C1E));
        c.Fill(Circle(32, 35, 2.5), Hex(0xF2504B));
        c.Fill(Circle(22, 20, 4), Hex(0xFFFFFF, 0.5));
        save(c, "tubiao_naozhong2", 0, 0, 0, 0);
    }
    // Progress bar: a dark track and a green fill, both pills.
    {
        Canvas c(48, 28);
        c.Fill(RoundRect(1, 1, 47, 27, 13), Hex(0x6B4A2B, 0.85));
        c.Fill(RoundRect(3, 4, 45, 25, 10), Hex(0x3E2A17, 0.6));
        save(c, "bar_track", 14, 13, 14, 13);
    }
    {
        Canvas c(48, 28);
        c.Fill(RoundRect(1, 1, 47, 27, 13),
               [](double, double y) { return Mix(Hex(0x9BF06E), Hex(0x3DBE4C), y / 28); });
        c.Fill(RoundRect(8, 4, 40, 10, 3), Hex(0xFFFFFF, 0.35));
        save(c, "bar_fill", 14, 13, 14, 13);
    }
    // Tray: a wooden shelf under the seven slots, and one slot.
    {
        Canvas c(96, 96);
        c.Fill(RoundRect(2, 6, 94, 95, 26), Hex(0x000000, 0.2));
        c.Fill(RoundRect(2, 2, 94, 90, 26),
               [](double, double y) { return Mix(Hex(0xC98B4F), Hex(0x9A5E2E), y / 90); });
        c.Fill(RoundRect(8, 8, 88, 84, 20), Hex(0xFFE2B8, 0.35));
        save(c, "tray", 34, 34, 34, 36);
    }
    {
        Canvas c(64, 64);
        c.Fill(RoundRect(2, 2, 62, 62, 14), Hex(0x6B3F1D, 0.35));
        c.Fill(RoundRect(4, 5, 60, 60, 12), Hex(0xFFF1DC, 0.55));
        save(c, "slot", 20, 20, 20, 20);
    }
    // Sky background, stretched to fill the screen.
    {
        Canvas c(8, 256);
        c.Fill([](double, double) { return -10.0; },
               [](double, double y) {
                   return y < 160 ? Mix(Hex(0x7FD6FF), Hex(0xBDEBFF), y / 160)
                                  : Mix(Hex(0xBDEBFF), Hex(0xFFF3D6), (y - 160) / 96);
               });
        save(c, "bg_sky", 0, 0, 0, 0);
    }
    // Plain white, for tinted rectangles and dimming layers.
    {
        Canvas c(8, 8);
        c.Fill([](double, double) { return -10.0; }, Hex(0xFFFFFF));
        save(c, "white", 0, 0, 0, 0);
    }

    nlohmann::ordered_json manifest = nlohmann::ordered_json::object();
    for (const Entry& e : entries) {
        nlohmann::ordered_json j = {
            {"file", "UI/images/" + e.name + ".png"}, {"width", e.w}, {"height", e.h}};
        if (e.l + e.t + e.r + e.b > 0) {
            j["scale9"] = {e.l, e.t, e.r, e.b};
            // The same as the UI toolkit's nine-slice grid: x, y, width, height of the centre.
            j["grid"] = {e.l, e.t, e.w - e.l - e.r, e.h - e.t - e.b};
        }
        manifest[e.name] = j;
    }
    std::ofstream(dir / "images.json") << manifest.dump(2) << "\n";
    std::printf("uiart: wrote %zu images to %s\n", entries.size(), dir.c_str());
    return 0;
}
