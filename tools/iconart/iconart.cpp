// iconart: makes the tile textures and the tile-kind tables from a colour emoji font.
//
//   iconart --font NotoColorEmoji.ttf --candidates candidates.tsv --assets assets
//       renders every candidate glyph onto a tile face, drops a candidate whose greyscale picture is
//       too close to one already taken (a colour-blind player must tell every pair apart by shape),
//       and writes skins3/<name>.png (128x128), skins/<name>.png (64x64), cfg/CubeItem.txt and
//       cfg/item_sets.txt (one themed set per candidate theme, in the order themes first appear).
//   iconart --check --assets assets
//       reads cfg/CubeItem.txt and both textures of every kind, and fails when a texture is missing,
//       has the wrong size, or two kinds look alike in greyscale. Needs no font; runs as a test.
//       --sheet PNG also writes a greyscale contact sheet of all kinds for a person to look at.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

namespace fs = std::filesystem;

namespace {

// Side in pixels of the square tile pictures in skins3. Check turns down a file of another size,
// so changing this means generating the textures again.
constexpr int kTileSize = 128;
constexpr int kSmallSize = 64;
// The box each glyph is stretched into. Centred on a 128 pixel tile it leaves margins of 12 pixels
// at the sides and 15 above and below.
constexpr int kGlyphWidth = 104;
constexpr int kGlyphHeight = 98;
// Radius of the dark rim in pixels. ComposeTile writes this far outside the glyph box without a
// bounds test, so it must stay within the smaller margin, 12.
constexpr int kOutline = 2;
// Two icons whose normalised greyscale pictures correlate above this are near-duplicates.
constexpr double kMaxSimilarity = 0.80;
// Cells along each side of the comparison picture. The inset leaves 128 - 2 * 12 = 104 pixels, and
// 104 / 26 gives cells of exactly 4 pixels. With values that don't divide evenly, Feature would
// leave out a strip at the right and bottom.
constexpr int kFeatureSize = 26;
constexpr int kFeatureInset = 12;

// Pixels are four bytes each in the order red, green, blue, alpha, row after row with no padding,
// so rgba holds width * height * 4 bytes and pixel (x, y) starts at (y * width + x) * 4.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

struct Candidate {
    std::string theme;
    uint32_t codepoint = 0;
    std::string name;
};

// A kind that was kept or read back. The feature is what Feature returned for its 128 pixel tile,
// and it is all that CheckPairs compares. Check leaves the theme empty, since CubeItem.txt doesn't
// hold it.
struct Icon {
    int id = 0;
    std::string name;
    std::string theme;
    std::vector<double> feature;
};

// An empty cell between two tabs is kept, but a tab at the very end adds no cell: "a\t\tb" gives
// three cells and "a\t" gives one. Callers check the count before they index.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) {
        cells.push_back(cell);
    }
    return cells;
}

// Appends the rows to out in file order, which later decides the ids, the order of the themes and
// which of two similar icons is kept. The first bad row ends the reading with false, and out may
// then already hold the rows before it.
bool ReadCandidates(const std::string& path, std::vector<Candidate>& out) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "iconart: cannot read " << path << "\n";
        return false;
    }
    std::string line;
    std::set<uint32_t> seenCodes;
    std::set<std::string> seenNames;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        auto cells = SplitTabs(line);
        if (cells.size() < 3) {
            std::cerr << "iconart: " << path << ":" << lineNo << ": want theme, codepoint, name\n";
            return false;
        }
        Candidate c;
        c.theme = cells[0];
        // The codepoint is read as hexadecimal, with or without a leading 0x: "1F600" becomes
        // 128512.
        c.codepoint = static_cast<uint32_t>(std::stoul(cells[1], nullptr, 16));
        c.name = cells[2];
        // The name becomes the file name of both textures, so a repeated one would overwrite an
        // earlier icon's pictures. A repeated codepoint would only draw the same glyph again.
        if (!seenCodes.insert(c.codepoint).second || !seenNames.insert(c.name).second) {
            std::cerr << "iconart: " << path << ":" << lineNo << ": repeated codepoint or name " << c.name
                      << "\n";
            return false;
        }
        out.push_back(c);
    }
    return true;
}

// The face of a tile: a warm paper colour with a darker rim, so a cube reads as a tile.
Image TileBackground() {
    Image img{kTileSize, kTileSize, std::vector<uint8_t>(kTileSize * kTileSize * 4)};
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            // Distance to the nearest border, 0 on the outermost pixels. Distances 0 to 2 get the
            // dark rim, 3 to 6 the middle tone and the rest the face: at x = 5, y = 60 the
            // distance is 5, so the middle tone.
            int edge = std::min(std::min(x, y), std::min(kTileSize - 1 - x, kTileSize - 1 - y));
            uint8_t r = 247, g = 240, b = 225;
            if (edge < 3) {
                r = 176, g = 152, b = 118;
            } else if (edge < 7) {
                r = 222, g = 206, b = 178;
            }
            uint8_t* p = &img.rgba[(y * kTileSize + x) * 4];
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    }
    return img;
}

// Draws one glyph at the font's own size into out, with transparency around it. The result is
// false when the font lacks the glyph, when SDL fails, or when too little of the picture is
// opaque; out may have been overwritten in that last case.
bool RenderGlyph(TTF_Font* font, uint32_t codepoint, Image& out) {
    if (!TTF_GlyphIsProvided32(font, codepoint)) {
        return false;
    }
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, codepoint, white);
    if (raw == nullptr) {
        return false;
    }
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any machine, which is the
    // layout Image uses.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (rgba == nullptr) {
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y) {
        // SDL may pad its rows, so pitch can be larger than width * 4. Copying row by row drops
        // the padding.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + out.width * 4, out.rgba.begin() + static_cast<ptrdiff_t>(y) * out.width * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // A glyph the font draws without colour (or not at all) has no use as a tile.
    int opaque = 0;
    // Starts at 3 and steps by 4 to visit the alpha bytes alone.
    for (size_t i = 3; i < out.rgba.size(); i += 4) {
        opaque += out.rgba[i] > 128 ? 1 : 0;
    }
    // More than a twentieth of the pixels must be mostly opaque. For a 136x128 picture that is
    // 17408 / 20 = 870, so 871 pixels pass and 870 don't.
    return opaque > out.width * out.height / 20;
}

// Builds the tile in three layers: the face, then the rim, then the glyph. The glyph is stretched
// to the fixed box whatever its shape, so its proportions can change.
Image ComposeTile(const Image& glyph) {
    Image tile = TileBackground();
    std::vector<uint8_t> scaled(kGlyphWidth * kGlyphHeight * 4);
    // The strides of 0 mean tightly packed rows. Naming channel 3 as alpha makes the resize weigh
    // colours by their opacity, so the hidden colour of transparent pixels doesn't bleed into the
    // edges.
    stbir_resize_uint8_srgb(glyph.rgba.data(), glyph.width, glyph.height, 0, scaled.data(), kGlyphWidth,
                            kGlyphHeight, 0, 4, 3, 0);
    int ox = (kTileSize - kGlyphWidth) / 2;
    int oy = (kTileSize - kGlyphHeight) / 2;
    // A dark rim around the silhouette keeps pale icons (clouds, stars, lemons) readable on the light
    // face, in colour and in greyscale alike.
    for (int y = -kOutline; y < kGlyphHeight + kOutline; ++y) {
        // Runs 2 pixels past the glyph box on each side, so the tile is touched from x = 10 to 117
        // and from y = 13 to 114.
        for (int x = -kOutline; x < kGlyphWidth + kOutline; ++x) {
            int alpha = 0;
            for (int dy = -kOutline; dy <= kOutline; ++dy) {
                for (int dx = -kOutline; dx <= kOutline; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    // Keeps a disc of 13 pixels around the point: an offset of (2, 0) gives 4 and
                    // counts, while (2, 1) gives 5 and is left out. Neighbours outside the box
                    // count as transparent.
                    if (dx * dx + dy * dy > kOutline * kOutline || sx < 0 || sy < 0 || sx >= kGlyphWidth ||
                        sy >= kGlyphHeight) {
                        continue;
                    }
                    // Taking the strongest alpha nearby widens the silhouette by the rim's radius
                    // and keeps its soft edge.
                    alpha = std::max<int>(alpha, scaled[(sy * kGlyphWidth + sx) * 4 + 3]);
                }
            }
            uint8_t* d = &tile.rgba[((y + oy) * kTileSize + (x + ox)) * 4];
            double a = alpha / 255.0;
            const uint8_t rim[3] = {74, 56, 40};
            for (int c = 0; c < 3; ++c) {
                // The rim covers the tile in proportion to alpha. With alpha 128, red goes from
                // 247 on the face to 74 * 0.502 + 247 * 0.498, rounded to 160.
                d[c] = static_cast<uint8_t>(std::lround(rim[c] * a + d[c] * (1.0 - a)));
            }
        }
    }
    // The rim was also painted under the glyph itself, so the glyph has to go on afterwards to
    // cover it. Where the glyph is partly transparent, the rim colour shows through. The tile's
    // own alpha stays 255.
    for (int y = 0; y < kGlyphHeight; ++y) {
        for (int x = 0; x < kGlyphWidth; ++x) {
            const uint8_t* s = &scaled[(y * kGlyphWidth + x) * 4];
            uint8_t* d = &tile.rgba[((y + oy) * kTileSize + (x + ox)) * 4];
            double a = s[3] / 255.0;
            for (int c = 0; c < 3; ++c) {
                d[c] = static_cast<uint8_t>(std::lround(s[c] * a + d[c] * (1.0 - a)));
            }
        }
    }
    return tile;
}

// The result is size by size whatever the source's shape; the callers pass square tiles.
Image Downscale(const Image& src, int size) {
    Image out{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
    stbir_resize_uint8_srgb(src.rgba.data(), src.width, src.height, 0, out.rgba.data(), size, size, 0, 4, 3,
                            0);
    return out;
}

// The greyscale picture of the icon area, shrunk and normalised to zero mean and unit variance:
// two icons that differ only in hue give nearly the same feature.
std::vector<double> Feature(const Image& tile) {
    // Leaves out the border of the tile, which is the same on every tile and would make all icons
    // look more alike.
    const int inner = kTileSize - 2 * kFeatureInset;
    const int cell = inner / kFeatureSize;
    std::vector<double> f(kFeatureSize * kFeatureSize, 0.0);
    for (int fy = 0; fy < kFeatureSize; ++fy) {
        for (int fx = 0; fx < kFeatureSize; ++fx) {
            double sum = 0;
            for (int y = 0; y < cell; ++y) {
                for (int x = 0; x < cell; ++x) {
                    int px = kFeatureInset + fx * cell + x;
                    int py = kFeatureInset + fy * cell + y;
                    const uint8_t* p = &tile.rgba[(py * tile.width + px) * 4];
                    sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
                }
            }
            // Each value is the mean brightness of a 4x4 block, which evens out details too small
            // to tell icons apart.
            f[fy * kFeatureSize + fx] = sum / (cell * cell);
        }
    }
    double mean = 0;
    for (double v : f) {
        mean += v;
    }
    mean /= static_cast<double>(f.size());
    double var = 0;
    for (double& v : f) {
        // Taking away the mean removes overall brightness, so only the pattern of light and dark
        // is left.
        v -= mean;
        var += v * v;
    }
    // Dividing by this length makes the squares add up to 1, so the dot product in Similarity is a
    // correlation. Values 10 and 30 become -10 and 10, then about -0.707 and 0.707. A completely
    // flat picture has length 0 and stays all zeros, which gives similarity 0 with everything.
    double norm = std::sqrt(var);
    if (norm > 0) {
        for (double& v : f) {
            v /= norm;
        }
    }
    return f;
}

// For two results of Feature this runs from -1 to 1: 1 is the same pattern, 0 is unrelated, and -1
// is light and dark swapped.
double Similarity(const std::vector<double>& a, const std::vector<double>& b) {
    double dot = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        dot += a[i] * b[i];
    }
    return dot;
}

bool WritePng(const fs::path& path, const Image& img) {
    fs::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4) !=
           0;
}

bool ReadPng(const fs::path& path, Image& out) {
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, so the copy below can
    // count on four bytes per pixel. The number found in the file goes to n.
    uint8_t* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    if (data == nullptr) {
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

// Compares every pair; prints the near-duplicates and the closest pairs. True when none is too close.
bool CheckPairs(const std::vector<Icon>& icons) {
    struct Pair {
        double sim;
        size_t a, b;
    };
    std::vector<Pair> pairs;
    for (size_t i = 0; i < icons.size(); ++i) {
        for (size_t j = i + 1; j < icons.size(); ++j) {
            pairs.push_back({Similarity(icons[i].feature, icons[j].feature), i, j});
        }
    }
    // With the highest similarity first, the loop below can stop at the first harmless pair past
    // the fifth, since no later pair can be too close.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.sim > y.sim; });
    bool ok = true;
    for (size_t k = 0; k < pairs.size(); ++k) {
        const Pair& p = pairs[k];
        bool dup = p.sim > kMaxSimilarity;
        // Prints at least the five closest pairs if there are that many, and every near-duplicate
        // beyond them. With seven near-duplicates, seven lines are printed.
        if (!dup && k >= 5) {
            break;
        }
        std::printf("%s %-16s %-16s greyscale similarity %.3f\n", dup ? "TOO CLOSE" : "closest  ",
                    icons[p.a].name.c_str(), icons[p.b].name.c_str(), p.sim);
        ok = ok && !dup;
    }
    return ok;
}

// Reads the candidates, chooses the icons in memory, and only then writes textures and tables, so
// a bad list or font leaves the assets untouched. Returns the process's exit code.
int Generate(const std::string& fontPath, const std::string& candidatesPath, const fs::path& assets) {
    std::vector<Candidate> candidates;
    if (!ReadCandidates(candidatesPath, candidates)) {
        return 1;
    }
    if (TTF_Init() != 0) {
        std::cerr << "iconart: TTF_Init failed: " << TTF_GetError() << "\n";
        return 1;
    }
    // The colour emoji font carries one bitmap size; 109 selects it.
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 109);
    if (font == nullptr) {
        std::cerr << "iconart: cannot open " << fontPath << ": " << TTF_GetError() << "\n";
        TTF_Quit();
        return 1;
    }
    std::vector<Icon> icons;
    std::vector<Image> tiles;
    for (const Candidate& c : candidates) {
        Image glyph;
        if (!RenderGlyph(font, c.codepoint, glyph)) {
            std::printf("skipped  %-16s U+%04X: the font has no colour glyph\n", c.name.c_str(), c.codepoint);
            continue;
        }
        Image tile = ComposeTile(glyph);
        // The feature comes from the finished tile, rim included, because Check computes it from
        // the saved tile and both must judge by the same picture.
        std::vector<double> f = Feature(tile);
        const Icon* closest = nullptr;
        double best = -1;
        // Compares with the icons kept so far, so of two lookalikes the one listed first stays. A
        // rejected icon can't push out a later one.
        for (const Icon& icon : icons) {
            double s = Similarity(f, icon.feature);
            if (s > best) {
                best = s;
                closest = &icon;
            }
        }
        if (closest != nullptr && best > kMaxSimilarity) {
            std::printf("rejected %-16s too like %-16s (%.3f)\n", c.name.c_str(), closest->name.c_str(),
                        best);
            continue;
        }
        // Ids start at 1 and have no gaps, because skipped and rejected candidates never get here.
        // The tile is pushed together with the icon, so the same index finds both.
        icons.push_back({static_cast<int>(icons.size()) + 1, c.name, c.theme, f});
        tiles.push_back(tile);
    }
    TTF_CloseFont(font);
    TTF_Quit();

    for (size_t i = 0; i < icons.size(); ++i) {
        if (!WritePng(assets / "skins3" / (icons[i].name + ".png"), tiles[i]) ||
            !WritePng(assets / "skins" / (icons[i].name + ".png"), Downscale(tiles[i], kSmallSize))) {
            std::cerr << "iconart: cannot write the textures of " << icons[i].name << "\n";
            return 1;
        }
    }
    fs::create_directories(assets / "cfg");
    {
        std::ofstream out(assets / "cfg" / "CubeItem.txt", std::ios::binary);
        // Two header rows: Check passes over the first and looks up its columns by the names in
        // the second, so id and icon_name must match the words it searches for.
        out << "编号\t图标名\n"
            << "id\ticon_name\n";
        for (const Icon& icon : icons) {
            out << icon.id << '\t' << icon.name << '\n';
        }
    }
    {
        // The map sorts its themes by name, so this list keeps the order in which they first
        // appeared. A theme whose candidates were all dropped gets no set.
        std::vector<std::string> themes;
        std::map<std::string, std::vector<int>> members;
        for (const Icon& icon : icons) {
            if (members.find(icon.theme) == members.end()) {
                themes.push_back(icon.theme);
            }
            members[icon.theme].push_back(icon.id);
        }
        std::ofstream out(assets / "cfg" / "item_sets.txt", std::ios::binary);
        out << "编号\t名称\t图块种类\n"
            << "ID\tname\titems\n";
        for (size_t t = 0; t < themes.size(); ++t) {
            out << t + 1 << '\t' << themes[t] << '\t';
            const auto& ids = members[themes[t]];
            for (size_t k = 0; k < ids.size(); ++k) {
                // The separator goes before each id but the first: 1, 4 and 7 come out as 1|4|7.
                out << (k ? "|" : "") << ids[k];
            }
            out << '\n';
        }
    }
    std::printf("iconart: %zu of %zu candidates kept\n", icons.size(), candidates.size());
    // The files are already written here. Each kept icon has passed the same limit against those
    // before it, so this call serves to print the closest pairs.
    return CheckPairs(icons) ? 0 : 1;
}

// A greyscale contact sheet of every kind, 16 to a row, for a person to look over.
bool WriteSheet(const fs::path& path, const std::vector<Image>& tiles) {
    const int perRow = 16;
    // Rounds up so that a part-filled row gets its space: 17 tiles need (17 + 15) / 16 = 2 rows.
    // Cells without a tile stay white.
    const int rows = static_cast<int>((tiles.size() + perRow - 1) / perRow);
    Image sheet{perRow * kSmallSize, rows * kSmallSize,
                std::vector<uint8_t>(static_cast<size_t>(perRow) * kSmallSize * rows * kSmallSize * 4, 255)};
    for (size_t i = 0; i < tiles.size(); ++i) {
        Image small = Downscale(tiles[i], kSmallSize);
        // Tile 18 lands in column 2 of row 1, at x = 128, y = 64.
        int ox = static_cast<int>(i % perRow) * kSmallSize;
        int oy = static_cast<int>(i / perRow) * kSmallSize;
        for (int y = 0; y < kSmallSize; ++y) {
            for (int x = 0; x < kSmallSize; ++x) {
                const uint8_t* s = &small.rgba[(y * kSmallSize + x) * 4];
                // The same weights as in Feature, so a person sees the brightness the comparison
                // works on.
                auto grey = static_cast<uint8_t>(std::lround(0.299 * s[0] + 0.587 * s[1] + 0.114 * s[2]));
                uint8_t* d = &sheet.rgba[((oy + y) * sheet.width + ox + x) * 4];
                d[0] = d[1] = d[2] = grey;
                d[3] = 255;
            }
        }
    }
    return WritePng(path, sheet);
}

// A broken row or texture is reported and the reading goes on, so one run lists all the problems.
// An unreadable table or a header without the needed columns ends it at once.
int Check(const fs::path& assets, const std::string& sheetPath) {
    std::ifstream in(assets / "cfg" / "CubeItem.txt");
    if (!in) {
        std::cerr << "iconart: cannot read cfg/CubeItem.txt under " << assets << "\n";
        return 1;
    }
    std::string line;
    int lineNo = 0;
    int idColumn = -1, nameColumn = -1;
    std::vector<Icon> icons;
    std::vector<Image> tiles;
    bool ok = true;
    while (std::getline(in, line)) {
        // A table saved with Windows line endings would otherwise leave a carriage return on the
        // last cell, and the icon's file name would not be found.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        // Counts non-empty lines only, so blank lines don't shift the two header rows. The number
        // printed for a broken row follows this count too.
        ++lineNo;
        auto cells = SplitTabs(line);
        if (lineNo == 1) {
            continue;
        }
        if (lineNo == 2) {
            for (size_t i = 0; i < cells.size(); ++i) {
                if (cells[i] == "id") {
                    idColumn = static_cast<int>(i);
                } else if (cells[i] == "icon_name") {
                    nameColumn = static_cast<int>(i);
                }
            }
            if (idColumn < 0 || nameColumn < 0) {
                std::cerr << "iconart: cfg/CubeItem.txt has no id or icon_name column\n";
                return 1;
            }
            continue;
        }
        if (static_cast<int>(cells.size()) <= std::max(idColumn, nameColumn)) {
            std::printf("BROKEN   row %d of cfg/CubeItem.txt\n", lineNo);
            ok = false;
            continue;
        }
        Icon icon;
        icon.id = std::atoi(cells[idColumn].c_str());
        icon.name = cells[nameColumn];
        Image big, small;
        // The size test also protects Feature, which reads pixels up to 115 in both directions. A
        // kind that fails here has no usable picture and is left out of the comparison.
        if (!ReadPng(assets / "skins3" / (icon.name + ".png"), big) || big.width != kTileSize ||
            big.height != kTileSize) {
            std::printf("MISSING  skins3/%s.png (%dx%d wanted)\n", icon.name.c_str(), kTileSize, kTileSize);
            ok = false;
            continue;
        }
        if (!ReadPng(assets / "skins" / (icon.name + ".png"), small) || small.width != kSmallSize ||
            small.height != kSmallSize) {
            std::printf("MISSING  skins/%s.png (%dx%d wanted)\n", icon.name.c_str(), kSmallSize, kSmallSize);
            // No continue here: the large picture is good, so the kind is still compared and drawn
            // on the sheet while the run as a whole fails.
            ok = false;
        }
        icon.feature = Feature(big);
        icons.push_back(icon);
        tiles.push_back(big);
    }
    std::printf("iconart: %zu kinds checked\n", icons.size());
    if (!sheetPath.empty() && !WriteSheet(sheetPath, tiles)) {
        std::cerr << "iconart: cannot write " << sheetPath << "\n";
        ok = false;
    }
    if (!CheckPairs(icons)) {
        ok = false;
    }
    // A table with no usable kinds fails as well, since otherwise an empty comparison would count
    // as a pass.
    return ok && !icons.empty() ? 0 : 1;
}

}  // namespace

// The default paths are relative to the working directory, apart from the font. Exit code 0 is
// success, 1 a failed run and 2 a wrong command line.
int main(int argc, char** argv) {
    std::string font = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    std::string candidates = "tools/iconart/candidates.tsv";
    std::string assets = "assets";
    std::string sheet;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--font" && i + 1 < argc) {
            font = argv[++i];
        } else if (arg == "--candidates" && i + 1 < argc) {
            candidates = argv[++i];
        } else if (arg == "--sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else {
            std::cerr
                << "usage: iconart [--check [--sheet PNG]] [--font F] [--candidates C] [--assets DIR]\n";
            return 2;
        }
    }
    return check ? Check(assets, sheet) : Generate(font, candidates, assets);
}
