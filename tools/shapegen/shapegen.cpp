// shapegen: writes the level layouts from parametric shapes, and the tables that tie them to levels.
//
//   shapegen --assets assets
//       reads cfg/item_sets.txt and cfg/CubeItem.txt (written by iconart), then writes
//       cfg/layout/<n>.txt for every shape, cfg/Shape.txt, cfg/Level.txt and cfg/RandomLevel.txt,
//       and prints one line per level and random level (family, tiles, buried tiles, radius, kinds,
//       time limit).
//   shapegen --families
//       prints the tile counts every family reaches within the camera's view, each with the share of
//       buried tiles, to pick sizes by.
//   shapegen [--assets DIR] --sheet OUT.png NAME...
//       draws several shapes side by side: a family at its largest size that fits the view, or a number
//       for the layout file of that shape as written.
//   shapegen --preview FAMILY SIZE OUT.png
//       draws one shape of a family as isometric cubes (buried tiles dark), to look at.
//
// Difficulty grows as a sawtooth over blocks of five levels: the fifth level of a block is the hard
// one (more tiles, more kinds, a solid shape with buried tiles, the tightest time per tile), the next
// block starts easier again, and every block is a little harder than the one before.
//
// Every shape fits the game camera's view however the player turns it: no tile corner farther than
// kMaxRadius from the shape's centre. Big tile counts therefore come from dense forms (blocks with
// tunnels, balls, crossed plates, thick rings) rather than from giant hollow ones; shapes with buried
// tiles are held back on the easier levels of a block, as the open giants used to be.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Preview.h"
#include "Shapes.h"

namespace fs = std::filesystem;
using namespace shapegen;

namespace {

constexpr int kLevelCount = 240;
constexpr int kRandomCount = 81;
constexpr int kAlternateBase = 241;
constexpr int kRandomShapeBase = 301;

struct Catalogue {
    const Family* family = nullptr;
    // Distinct tile counts the family reaches, with the size that gives each.
    std::vector<std::pair<int, double>> sizes;
};

struct ShapeRow {
    int id = 0;
    std::string family;
    VoxelSet voxels;
    std::vector<int> presetKinds;  // empty: kinds come from the item sets
    std::string itemSets;
    int kinds = 0;
    int hidden = 0;
};

struct ItemSet {
    int id = 0;
    std::string name;
    int size = 0;
};

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(s);
    while (std::getline(in, cell, sep)) {
        out.push_back(cell);
    }
    return out;
}

std::vector<std::vector<std::string>> ReadRows(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || ++n <= 2) {
            continue;
        }
        rows.push_back(Split(line, '\t'));
    }
    return rows;
}

// Drops the top-most tiles (the ones nearest the vertical axis first) until the count is a multiple of 3.
VoxelSet MultipleOfThree(VoxelSet set) {
    while (set.size() % 3 != 0) {
        double cx = 0, cz = 0;
        for (const Voxel& v : set) {
            cx += v.x;
            cz += v.z;
        }
        cx /= static_cast<double>(set.size());
        cz /= static_cast<double>(set.size());
        auto best = set.begin();
        for (auto it = set.begin(); it != set.end(); ++it) {
            double d = std::abs(it->x - cx) + std::abs(it->z - cz);
            double bd = std::abs(best->x - cx) + std::abs(best->z - cz);
            if (it->y > best->y || (it->y == best->y && d < bd)) {
                best = it;
            }
        }
        set.erase(best);
    }
    return set;
}

// The grid points of a written layout file ("x,y,z[,kind]" a line).
VoxelSet ReadLayout(const fs::path& path) {
    VoxelSet set;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> c = Split(line, ',');
        if (c.size() >= 3) {
            set.insert({std::stoi(c[0]), std::stoi(c[1]), std::stoi(c[2])});
        }
    }
    return Normalised(set);
}

// Every size of every family whose shape fits the game camera's view (BoundingRadius within kMaxRadius),
// one size per distinct tile count.
std::vector<Catalogue> BuildCatalogue() {
    std::vector<Catalogue> out;
    for (const Family& f : Families()) {
        Catalogue c{&f, {}};
        std::map<int, double> seen;
        for (double s = f.minSize; s <= f.maxSize + 1e-9; s += 0.05) {
            VoxelSet v = MultipleOfThree(f.make(s));
            int n = static_cast<int>(v.size());
            if (n > 0 && seen.find(n) == seen.end() && BoundingRadius(v) <= kMaxRadius) {
                seen[n] = s;
            }
        }
        for (const auto& [n, s] : seen) {
            c.sizes.push_back({n, s});
        }
        out.push_back(c);
    }
    return out;
}

struct Pick {
    const Family* family = nullptr;
    double size = 0;
    int count = 0;
    double score = 1e18;
};

// The size of `c` whose tile count comes nearest `target`.
Pick Nearest(const Catalogue& c, int target) {
    Pick best;
    for (const auto& [n, s] : c.sizes) {
        double score = std::abs(n - target);
        if (score < best.score) {
            best = {c.family, s, n, score};
        }
    }
    return best;
}

std::string Join(const std::vector<std::string>& parts, const char* sep) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        out += (i ? sep : "") + parts[i];
    }
    return out;
}

// "set:count|set:count": `kinds` tile kinds taken from one, two or three themed sets.
std::string ItemSetsFor(const std::vector<ItemSet>& sets, const std::vector<int>& order, int start,
                        int kinds) {
    int parts = kinds <= 9 ? 1 : (kinds <= 18 ? 2 : 3);
    std::vector<std::string> out;
    int left = kinds;
    for (int p = 0; p < parts; ++p) {
        const ItemSet& set = sets[order[(start + p * 5) % order.size()]];
        int take = std::min(set.size, (left + (parts - p) - 1) / (parts - p));
        out.push_back(std::to_string(set.id) + ":" + std::to_string(take));
        left -= take;
    }
    return Join(out, "|");
}

void Shuffle(std::vector<Voxel>& v, uint32_t seed) {
    std::mt19937 rng(seed);
    for (size_t i = v.size(); i > 1; --i) {
        size_t j = rng() % i;
        std::swap(v[i - 1], v[j]);
    }
}

bool WriteLayout(const fs::path& dir, const ShapeRow& row) {
    std::vector<Voxel> order(row.voxels.begin(), row.voxels.end());
    std::vector<int> kinds = row.presetKinds;
    if (kinds.empty()) {
        // The file order decides which positions share a kind, so it is shuffled once, reproducibly.
        Shuffle(order, 7919u * static_cast<uint32_t>(row.id));
    }
    std::ofstream out(dir / (std::to_string(row.id) + ".txt"), std::ios::binary);
    for (size_t i = 0; i < order.size(); ++i) {
        // Entries are separated by line feeds; the file does not end with one.
        out << (i ? "\n" : "") << order[i].x << ',' << order[i].y << ',' << order[i].z;
        if (!kinds.empty()) {
            out << ',' << kinds[i];
        }
    }
    return static_cast<bool>(out);
}

double Saw(int position, const double (&factors)[5]) {
    return factors[position % 5];
}

}  // namespace

int main(int argc, char** argv) {
    fs::path assets = "assets";
    bool listFamilies = false;
    std::string sheetPath;
    std::vector<std::string> sheetNames;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--families") {
            listFamilies = true;
        } else if (arg == "--preview" && i + 3 < argc) {
            const Family* f = FindFamily(argv[i + 1]);
            if (f == nullptr) {
                std::cerr << "shapegen: no family " << argv[i + 1] << "\n";
                return 2;
            }
            return WritePreview(Normalised(f->make(std::stod(argv[i + 2]))), argv[i + 3]) ? 0 : 1;
        } else if (arg == "--sheet" && i + 2 < argc) {
            sheetPath = argv[++i];
            while (i + 1 < argc && argv[i + 1][0] != '-') {
                sheetNames.push_back(argv[++i]);
            }
        } else {
            std::cerr << "usage: shapegen [--assets DIR] [--families] [--preview FAMILY SIZE OUT.png]\n"
                         "                [--sheet OUT.png FAMILY|LAYOUT...]\n";
            return 2;
        }
    }
    std::vector<Catalogue> catalogue = BuildCatalogue();
    if (!sheetPath.empty()) {
        std::vector<VoxelSet> sets;
        for (const std::string& name : sheetNames) {
            if (std::isdigit(static_cast<unsigned char>(name[0]))) {
                sets.push_back(ReadLayout(assets / "cfg" / "layout" / (name + ".txt")));
                continue;
            }
            auto it = std::find_if(catalogue.begin(), catalogue.end(),
                                   [&name](const Catalogue& c) { return c.family->name == name; });
            if (it == catalogue.end() || it->sizes.empty()) {
                std::cerr << "shapegen: no family " << name << " that fits the view\n";
                return 2;
            }
            sets.push_back(Normalised(MultipleOfThree(it->family->make(it->sizes.back().second))));
        }
        return WriteSheet(sets, 6, sheetPath) ? 0 : 1;
    }
    if (listFamilies) {
        for (const Catalogue& c : catalogue) {
            std::cout << c.family->name << (c.family->solid ? " (solid)" : "") << ":";
            for (const auto& [n, s] : c.sizes) {
                VoxelSet v = MultipleOfThree(c.family->make(s));
                std::cout << ' ' << n << '/' << (100 * CountEnclosed(v) / n) << '%';
            }
            std::cout << '\n';
        }
        return 0;
    }

    std::vector<ItemSet> sets;
    for (const auto& row : ReadRows(assets / "cfg" / "item_sets.txt")) {
        if (row.size() >= 3) {
            sets.push_back({std::stoi(row[0]), row[1], static_cast<int>(Split(row[2], '|').size())});
        }
    }
    std::map<std::string, int> kindByName;
    for (const auto& row : ReadRows(assets / "cfg" / "CubeItem.txt")) {
        if (row.size() >= 2) {
            kindByName[row[1]] = std::stoi(row[0]);
        }
    }
    if (sets.size() < 3 || kindByName.find("chick") == kindByName.end()) {
        std::cerr << "shapegen: run iconart first (cfg/item_sets.txt and cfg/CubeItem.txt are needed)\n";
        return 1;
    }
    // The order themes take turns in: the friendliest ones first.
    std::vector<int> themeOrder;
    for (const char* name : {"fruit", "pets", "sweets", "sea", "food", "birds", "sports", "vegetables",
                             "nature", "wild", "music", "transport", "bugs", "objects"}) {
        for (size_t i = 0; i < sets.size(); ++i) {
            if (sets[i].name == name) {
                themeOrder.push_back(static_cast<int>(i));
            }
        }
    }
    for (size_t i = 0; i < sets.size(); ++i) {
        if (std::find(themeOrder.begin(), themeOrder.end(), static_cast<int>(i)) == themeOrder.end()) {
            themeOrder.push_back(static_cast<int>(i));
        }
    }

    // Families take turns in a fixed, shuffled order so neighbouring levels look different.
    std::vector<int> familyTurn(catalogue.size());
    for (size_t i = 0; i < familyTurn.size(); ++i) {
        familyTurn[i] = static_cast<int>(i);
    }
    {
        std::mt19937 rng(20240611u);
        for (size_t i = familyTurn.size(); i > 1; --i) {
            std::swap(familyTurn[i - 1], familyTurn[rng() % i]);
        }
    }
    std::vector<std::string> recent;
    std::map<std::string, int> uses;
    size_t turn = 0;
    auto choose = [&](int target, bool wantSolid, bool allowSolid, double maxHidden) -> ShapeRow {
        ShapeRow best;
        double bestScore = 1e18;
        for (size_t k = 0; k < familyTurn.size(); ++k) {
            const Catalogue& c = catalogue[familyTurn[(turn + k) % familyTurn.size()]];
            if (std::find(recent.begin(), recent.end(), c.family->name) != recent.end()) {
                continue;
            }
            if (c.family->solid && !allowSolid) {
                continue;
            }
            Pick p = Nearest(c, target);
            if (p.family == nullptr) {
                continue;
            }
            VoxelSet v = Normalised(MultipleOfThree(p.family->make(p.size)));
            if (v.size() < 9) {
                continue;
            }
            int hidden = CountEnclosed(v);
            if (hidden > maxHidden * static_cast<double>(v.size())) {
                continue;
            }
            // Near the target first; the family's turn breaks ties; a wish for solidity weighs in.
            double miss = std::abs(static_cast<double>(v.size()) - target) / target;
            double score = miss + 0.004 * static_cast<double>(k) +
                           (wantSolid != p.family->solid ? 0.06 : 0.0) + 0.03 * uses[c.family->name] +
                           1.0 * hidden / static_cast<double>(v.size());
            if (miss <= 0.12 && score < bestScore) {
                bestScore = score;
                best.family = p.family->name;
                best.voxels = v;
                best.hidden = hidden;
            }
        }
        if (best.voxels.empty()) {
            std::cerr << "shapegen: no family reaches " << target << " tiles\n";
            std::exit(1);
        }
        recent.push_back(best.family);
        ++uses[best.family];
        if (recent.size() > 10) {
            recent.erase(recent.begin());
        }
        ++turn;
        return best;
    };

    std::vector<ShapeRow> shapes;
    std::vector<std::string> levelLines;
    std::vector<std::string> report;
    const double tileSaw[5] = {0.78, 0.9, 1.0, 0.86, 1.22};
    const double kindSaw[5] = {0.85, 0.95, 1.0, 0.92, 1.12};
    const double timeSaw[5] = {1.12, 1.02, 0.97, 1.06, 0.9};

    // Level 1 teaches the game: a small stepped pyramid, every tile in sight, the guide's chick on top.
    {
        ShapeRow row;
        row.id = 1;
        row.family = "ziggurat";
        row.voxels = Normalised(FindFamily("ziggurat")->make(4));
        std::vector<Voxel> order(row.voxels.begin(), row.voxels.end());
        std::stable_sort(order.begin(), order.end(),
                         [](const Voxel& a, const Voxel& b) { return a.y > b.y; });
        row.voxels = VoxelSet(order.begin(), order.end());
        const int chick = kindByName["chick"];
        const int others[3] = {kindByName["apple"], kindByName["strawberry"], kindByName["banana"]};
        // Tiles from the top down: the first three chicks stand on the two top layers.
        std::vector<int> kinds;
        int rest = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            if (i == 0 || i == 2 || i == 4 || i == 9 || i == 13 || i == 15 || i == 22 || i == 26 || i == 28) {
                kinds.push_back(chick);
            } else {
                // Six of each of the three others, then the last three apples.
                kinds.push_back(rest < 18 ? others[rest % 3] : others[0]);
                ++rest;
            }
        }
        std::map<int, int> counts;
        for (int k : kinds) {
            ++counts[k];
        }
        for (const auto& [k, n] : counts) {
            if (n % 3 != 0) {
                std::cerr << "shapegen: level 1 kind " << k << " occurs " << n << " times\n";
                return 1;
            }
        }
        // Keep the top-down order in the file: write the layout from `order`, not the sorted set.
        row.presetKinds = kinds;
        row.itemSets = std::to_string(sets[themeOrder[0]].id) + ":3";
        row.kinds = static_cast<int>(counts.size());
        row.voxels.clear();
        fs::create_directories(assets / "cfg" / "layout");
        std::ofstream out(assets / "cfg" / "layout" / "1.txt", std::ios::binary);
        for (size_t i = 0; i < order.size(); ++i) {
            out << (i ? "\n" : "") << order[i].x << ',' << order[i].y << ',' << order[i].z << ',' << kinds[i];
            row.voxels.insert(order[i]);
        }
        shapes.push_back(row);
        levelLines.push_back("1\t1\t-1\t");
        report.push_back("level 1 ziggurat tiles 30 buried 0 kinds 4 untimed (preset kinds)");
        recent.push_back("ziggurat");
    }

    std::vector<ShapeRow> alternates;
    for (int level = 2; level <= kLevelCount; ++level) {
        int pos = (level - 1) % 5;
        double grow = 1.0 - std::exp(-(level - 1) / 110.0);
        int target = std::max(27, static_cast<int>(std::lround((30 + 300 * grow) * Saw(pos, tileSaw))));
        double kindGrow = 1.0 - std::exp(-(level - 1) / 90.0);
        int kinds = static_cast<int>(std::lround((3 + 16 * kindGrow) * Saw(pos, kindSaw)));
        kinds = std::clamp(kinds, 3, std::max(3, target / 6));
        bool allowSolid = level >= 12;
        bool wantSolid = allowSolid && (pos == 4 || pos == 2);
        double maxHidden = level < 40 ? 0.15 : (level < 100 ? 0.28 : 0.4);

        ShapeRow row = choose(target, wantSolid, allowSolid, maxHidden);
        row.id = level;
        row.kinds = kinds;
        row.itemSets = ItemSetsFor(sets, themeOrder, level - 1, kinds);
        shapes.push_back(row);
        std::string shapeIds = std::to_string(level);
        int tiles = static_cast<int>(row.voxels.size());
        // Some levels offer one of two shapes of the same size, drawn at every start.
        if (level >= 17 && level % 10 == 7) {
            ShapeRow alt = choose(target, wantSolid, allowSolid, maxHidden);
            alt.id = kAlternateBase + static_cast<int>(alternates.size());
            alt.kinds = kinds;
            alt.itemSets = ItemSetsFor(sets, themeOrder, level + 6, kinds);
            shapeIds += "|" + std::to_string(alt.id);
            tiles = std::max(tiles, static_cast<int>(alt.voxels.size()));
            alternates.push_back(alt);
        }
        int time = -1;
        if (level > 5) {
            // Seconds per tile, from 4.6 on the first timed levels down towards 3.4; buried tiles add some.
            double perTile = (4.6 - 1.2 * (1.0 - std::exp(-(level - 6) / 80.0))) * Saw(pos, timeSaw);
            time = static_cast<int>(std::ceil((30 + tiles * perTile + row.hidden * 0.5) / 10.0)) * 10;
        }
        levelLines.push_back(std::to_string(level) + "\t" + shapeIds + "\t" + std::to_string(time) + "\t");
        std::ostringstream r;
        r << "level " << level << " " << row.family << " tiles " << row.voxels.size() << " buried "
          << row.hidden << " radius " << std::fixed << std::setprecision(2) << BoundingRadius(row.voxels)
          << " kinds " << kinds << " time " << time
          << (shapeIds.find('|') != std::string::npos ? " (or alternate)" : "");
        report.push_back(r.str());
    }
    for (const ShapeRow& a : alternates) {
        shapes.push_back(a);
    }

    // Levels past the table draw one of these at random: big, solid or open, two or three themes.
    std::vector<std::string> randomLines;
    for (int r = 1; r <= kRandomCount; ++r) {
        int target = 180 + ((r * 37) % kRandomCount) * 2;
        int kinds = 12 + (r * 5) % 9;
        ShapeRow row = choose(target, r % 2 == 0, true, 0.4);
        row.id = kRandomShapeBase + r - 1;
        row.kinds = kinds;
        row.itemSets = ItemSetsFor(sets, themeOrder, r * 3, kinds);
        shapes.push_back(row);
        std::string ids = std::to_string(row.id);
        if (r % 9 == 0) {
            ids += "|" + std::to_string(kRandomShapeBase + (r % kRandomCount));
        }
        randomLines.push_back(std::to_string(r) + "\t" + ids + "\t");
        std::ostringstream line;
        line << "random " << r << " " << row.family << " tiles " << row.voxels.size() << " buried "
             << row.hidden << " radius " << std::fixed << std::setprecision(2) << BoundingRadius(row.voxels)
             << " kinds " << kinds;
        report.push_back(line.str());
    }

    for (const ShapeRow& s : shapes) {
        if (BoundingRadius(s.voxels) > kMaxRadius) {
            std::cerr << "shapegen: shape " << s.id << " (" << s.family << ") reaches "
                      << BoundingRadius(s.voxels) << " units, beyond the camera's " << kMaxRadius << "\n";
            return 1;
        }
    }
    fs::create_directories(assets / "cfg" / "layout");
    for (const ShapeRow& s : shapes) {
        if (s.id != 1 && !WriteLayout(assets / "cfg" / "layout", s)) {
            std::cerr << "shapegen: cannot write layout " << s.id << "\n";
            return 1;
        }
    }
    {
        std::vector<const ShapeRow*> sorted;
        for (const ShapeRow& s : shapes) {
            sorted.push_back(&s);
        }
        std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->id < b->id; });
        std::ofstream out(assets / "cfg" / "Shape.txt", std::ios::binary);
        out << "编号\t布局编号\t图块组:数量\n"
            << "ID\tShapeId\titem_sets\n";
        for (const ShapeRow* s : sorted) {
            out << s->id << '\t' << s->id << '\t' << s->itemSets << '\n';
        }
    }
    {
        std::ofstream out(assets / "cfg" / "Level.txt", std::ios::binary);
        out << "关卡\t形状\t时间(秒)\t金块\n"
            << "ID\tshape_ids\ttime\tgold_blocks\n";
        for (const std::string& l : levelLines) {
            out << l << '\n';
        }
    }
    {
        std::ofstream out(assets / "cfg" / "RandomLevel.txt", std::ios::binary);
        out << "编号\t形状\t金块\n"
            << "ID\tshape_ids\tgold_blocks\n";
        for (const std::string& l : randomLines) {
            out << l << '\n';
        }
    }
    for (const std::string& line : report) {
        std::cout << line << '\n';
    }
    std::cout << "shapegen: " << shapes.size() << " shapes, " << levelLines.size() << " levels, "
              << randomLines.size() << " random levels\n";
    return 0;
}
