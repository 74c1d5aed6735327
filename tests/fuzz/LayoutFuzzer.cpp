// Layout files, read as the layout of a shape whose item sets hand out three kinds. A layout that
// loads has every coordinate within the documented range and the same entries when written out and
// read again; one that got its kinds from the pool has no entry without a kind and every kind in
// threes; its bounds lie inside the box of its entries.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "core/data/TableLoader.h"
#include "core/data/tables/ItemSetTable.h"
#include "core/data/tables/ShapeTable.h"
#include "engine/assets/Assets.h"
#include "game/layout/LayoutLoader.h"

namespace {

using game::LayoutLoader;
using game::PVec;

void UseShape() {
    engine::Assets::SetMemoryFile(
        "cfg/item_sets", "编号\t名称\t图块\nID\tname\titems\n1\ta\t10\n2\tb\t20|21|22\n3\tc\t1|2|3|4|5\n");
    engine::Assets::SetMemoryFile("cfg/Shape",
                                  "编号\t布局\t图块组\nID\tShapeId\titem_sets\n7\t7\t1:1|2:2|3:3\n");
    core::ItemSetTable::Instance().ResetForTests();
    core::ShapeTable::Instance().ResetForTests();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string input(reinterpret_cast<const char*>(data), size);
    UseShape();
    engine::Assets::SetMemoryFile("cfg/layout/7", input);
    LayoutLoader loader;
    const std::optional<std::vector<PVec>> layout = loader.LoadShape(*core::ShapeTable::Instance().Get(7));
    if (!layout) {
        FUZZ_CHECK(!loader.Error().empty(), "a refused layout says why");
        return 0;
    }
    FUZZ_CHECK(!layout->empty(), "a loaded layout has entries");
    // What the file said, before the pool handed out kinds.
    std::vector<PVec> file;
    std::string why;
    const auto text = core::TableLoader::Decode(input, "cfg/layout/7");
    FUZZ_CHECK(text && LayoutLoader::ParseLayout(*text, file, why), "a loaded layout parses");
    FUZZ_CHECK(file.size() == layout->size(), "every entry of the file is on the board");
    const bool handedOut = file[0].value == PVec::kNoKind;
    std::map<int32_t, int> counts;
    for (size_t i = 0; i < layout->size(); ++i) {
        const PVec& p = (*layout)[i];
        FUZZ_CHECK(p.x == file[i].x && p.y == file[i].y && p.z == file[i].z, "positions are the file's");
        for (int32_t c : {p.x, p.y, p.z}) {
            FUZZ_CHECK(c >= -LayoutLoader::kMaxCoordinate && c <= LayoutLoader::kMaxCoordinate,
                       "coordinates lie in the documented range");
        }
        if (handedOut) {
            FUZZ_CHECK(p.value != PVec::kNoKind, "no kind -1 on a loaded board");
            ++counts[p.value];
        } else {
            FUZZ_CHECK(p.value == file[i].value, "preset kinds are kept");
        }
    }
    for (const auto& [kind, n] : counts) {
        FUZZ_CHECK(n % 3 == 0, "kinds are handed out in threes");
    }
    // Written out and read again: the same entries.
    std::string out;
    for (const PVec& p : *layout) {
        out += std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "," +
               std::to_string(p.value) + "\n";
    }
    std::vector<PVec> again;
    FUZZ_CHECK(LayoutLoader::ParseLayout(out, again, why) && again == *layout,
               "a layout survives writing out");
    const game::LayoutBounds bounds = LayoutLoader::ComputeBounds(*layout);
    for (int axis = 0; axis < 3; ++axis) {
        auto coord = [axis](const PVec& p) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; };
        auto [lo, hi] =
            std::minmax_element(layout->begin(), layout->end(),
                                [&](const PVec& a, const PVec& b) { return coord(a) < coord(b); });
        FUZZ_CHECK(bounds.center[axis] >= static_cast<float>(coord(*lo)) &&
                       bounds.center[axis] <= static_cast<float>(coord(*hi)),
                   "the centre lies inside the box of the entries");
    }
    FUZZ_CHECK(bounds.boardRootY == 0.0f || bounds.boardRootY == 1.0f,
               "the board is lifted by one unit or not");
    FUZZ_CHECK(bounds.boardRootZ >= 0.0f, "the board is never pulled forward");
    return 0;
}
