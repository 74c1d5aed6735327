/*
 * Builds the tile layout of a level from a text file and hands out the tile kinds. Load selects
 * the level, LoadShape reads, decodes and parses the file, and ComputeBounds measures the result
 * for GameState. When the first entry has no kind, BuildPool draws candidate kinds and
 * DistributeKinds deals them in threes, after which PlaceCollectIcons may swap some triples for
 * the collection icon. Failures go through Fail, which keeps the reason in error_.
 */
#include "game/layout/LayoutLoader.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/data/Random.h"
#include "core/data/TableCell.h"
#include "core/data/TableLoader.h"
#include "core/data/tables/ItemSetTable.h"
#include "core/ui/UiUtil.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "game/state/GameState.h"

namespace game {
namespace {

// The parts are views into text, so text must outlive them. Empty parts are kept: "a,,b" gives
// three parts and an empty text gives one empty part, so the result is never empty.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// Whether some kind other than `icon` still stands on at least three entries.
bool HasTripleOtherThan(const std::vector<PVec>& layout, int32_t icon) {
    // Counting stops at the first kind that reaches three, since one such kind is enough for the
    // caller.
    std::map<int32_t, int32_t> counts;
    for (const PVec& p : layout) {
        if (p.value != icon && p.value != PVec::kNoKind && ++counts[p.value] >= 3) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Returns false so that a caller can log, record the reason and leave in one statement.
bool LayoutLoader::Fail(std::string why) {
    error_ = std::move(why);
    engine::Log::Error(error_);
    return false;
}

bool LayoutLoader::Load(int32_t n) {
    GameState::SelectLevel(n);
    // LoadShape clears the error too, but the missing-shape exit below never gets that far.
    error_.clear();
    LevelInPlay& play = GameState::play;
    if (!play.shape) {
        return Fail("关卡形状不存在，关卡：" + std::to_string(GameState::progress.level));
    }
    std::optional<std::vector<PVec>> layout = LoadShape(*play.shape);
    if (!layout) {
        return false;
    }
    play.layout = std::move(*layout);
    play.SetBounds(ComputeBounds(play.layout));
    return true;
}

bool LayoutLoader::ParseLayout(std::string_view text, std::vector<PVec>& out, std::string& why) {
    out.clear();
    std::vector<std::string_view> entries = Split(text, '\n');
    // Blank lines at the end (an editor's final line feed) are no entries; one inside still stops the load.
    while (entries.size() > 1 && core::TableCell::Trim(entries.back()).empty()) {
        entries.pop_back();
    }
    out.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::vector<std::string_view> parts = Split(entries[i], ',');
        if (core::TableCell::Trim(entries[i]).empty()) {
            why = "第" + std::to_string(i + 1) + "行为空";
            return false;
        }
        if (parts.size() < 3 || parts.size() > 4) {
            why = "第" + std::to_string(i + 1) + "行应为3或4个整数：" + std::string(entries[i]);
            return false;
        }
        // The fourth slot starts as kNoKind, so "1,0,2" gives a position without a kind and
        // "1,0,2,7" one of kind 7.
        int32_t v[4] = {0, 0, 0, PVec::kNoKind};
        for (size_t k = 0; k < parts.size(); ++k) {
            std::optional<int32_t> n = core::TableCell::ParseInt32(parts[k]);
            if (!n) {
                why = "第" + std::to_string(i + 1) + "行不是整数：" + std::string(parts[k]);
                return false;
            }
            // The range applies to the three coordinates; the kind in the fourth place may be any
            // 32-bit integer.
            if (k < 3 && (*n < -kMaxCoordinate || *n > kMaxCoordinate)) {
                why = "第" + std::to_string(i + 1) + "行坐标超出范围（±" + std::to_string(kMaxCoordinate) +
                      "）：" + std::string(parts[k]);
                return false;
            }
            v[k] = *n;
        }
        out.emplace_back(v[0], v[1], v[2], v[3]);
    }
    return true;
}

std::optional<std::vector<PVec>> LayoutLoader::LoadShape(const core::Voxa3Shape& shape) {
    error_.clear();
    const std::string path = "cfg/layout/" + std::to_string(shape.ShapeId);
    const std::optional<std::string> raw = engine::Assets::LoadText(path);
    if (!raw) {
        Fail("布局文件不存在：" + path);
        return std::nullopt;
    }
    const std::optional<std::string> text = core::TableLoader::Decode(*raw, path);
    if (!text) {
        Fail("布局文件解码失败：" + path);
        return std::nullopt;
    }
    std::vector<PVec> layout;
    std::string why;
    if (!ParseLayout(*text, layout, why)) {
        Fail("布局文件格式错误：" + path + " " + why);
        return std::nullopt;
    }
    // A successful parse yields at least one entry, so layout[0] exists. That first entry decides
    // for the whole layout whether the file's kinds are used.
    const bool presetKinds = layout[0].value != PVec::kNoKind;
    // Kinds are handed out in threes: a remainder would stand without a kind and the level could not be won.
    if (!presetKinds && layout.size() % 3 != 0) {
        Fail("布局文件的位置数不是3的倍数：" + path + " " + std::to_string(layout.size()));
        return std::nullopt;
    }
    // The pool is built for preset kinds as well, but there a failure is just logged and kept in
    // error_ while the layout is still returned.
    const bool poolBuilt = BuildPool(shape);
    if (!presetKinds) {
        if (!poolBuilt || pool_.empty()) {
            // If BuildPool failed, it has already recorded a more exact reason, which must not be
            // overwritten.
            if (poolBuilt) {
                Fail("形状没有图块组：" + std::to_string(shape.ID));
            }
            return std::nullopt;
        }
        DistributeKinds(layout);
    }
    return layout;
}

LayoutBounds LayoutLoader::ComputeBounds(const std::vector<PVec>& layout) {
    LayoutBounds bounds;
    if (layout.empty()) {
        return bounds;
    }
    // From the first entry, so that far layouts are centred right; the loader keeps coordinates within
    // ±kMaxCoordinate, and the sums below are taken in 64 bits all the same.
    int64_t minX = layout[0].x, minY = layout[0].y, minZ = layout[0].z;
    int64_t maxX = minX, maxY = minY, maxZ = minZ;
    for (const PVec& p : layout) {
        minX = std::min<int64_t>(minX, p.x), maxX = std::max<int64_t>(maxX, p.x);
        minY = std::min<int64_t>(minY, p.y), maxY = std::max<int64_t>(maxY, p.y);
        minZ = std::min<int64_t>(minZ, p.z), maxZ = std::max<int64_t>(maxZ, p.z);
    }
    // A layout six or more layers high is lifted by one unit; a deep one is pushed back.
    bounds.boardRootY = static_cast<float>(maxY - minY + 1) * 0.5f >= 3.0f ? 1.0f : 0.0f;
    // A depth of one or two layers gives 0, and z from 0 to 3 gives 4 * 0.5 - 1 = 1. For the
    // height above, y from 0 to 5 gives exactly 3 and is lifted, while 0 to 4 gives 2.5 and is
    // not.
    bounds.boardRootZ = std::max(0.0f, static_cast<float>(maxZ - minZ + 1) * 0.5f - 1.0f);
    bounds.center = glm::vec3(static_cast<float>(maxX + minX) * 0.5f, static_cast<float>(maxY + minY) * 0.5f,
                              static_cast<float>(maxZ + minZ) * 0.5f);
    return bounds;
}

// Parts are handled in order: "3:2|5:1" asks for two items of set 3, then one of set 5. A blank
// spec succeeds with an empty pool, which LoadShape refuses if it needs kinds. On failure the pool
// may still hold the picks of earlier parts. Nothing merges repeats, so a kind drawn by two parts
// takes two places in the pool.
bool LayoutLoader::BuildPool(const core::Voxa3Shape& shape) {
    pool_.clear();
    const std::string& spec = shape.item_sets;
    if (core::TableCell::Trim(spec).empty()) {
        return true;
    }
    for (std::string_view part : Split(spec, '|')) {
        const std::vector<std::string_view> pair = Split(part, ':');
        std::optional<int32_t> setId = pair.size() == 2 ? core::TableCell::ParseInt32(pair[0]) : std::nullopt;
        std::optional<int32_t> count = pair.size() == 2 ? core::TableCell::ParseInt32(pair[1]) : std::nullopt;
        if (!setId || !count || *count < 0) {
            return Fail("形状的图块组格式错误：" + spec + "，形状：" + std::to_string(shape.ID));
        }
        const core::item_sets* set = core::ItemSetTable::Instance().Get(*setId);
        if (set == nullptr) {
            return Fail("图块组不存在：" + std::to_string(*setId) + "，形状：" + std::to_string(shape.ID));
        }
        const std::vector<int32_t>& items = set->GetData();
        // The count may not exceed the set's size; this also keeps the pick below from being asked
        // for more items than there are.
        if (*count > static_cast<int32_t>(items.size())) {
            return Fail("图块组数量超出：" + std::string(part) + "，形状：" + std::to_string(shape.ID));
        }
        // The pick list is shared: copy it before the next draw.
        const std::vector<int32_t> picks =
            core::UiUtil::RandomPick(0, static_cast<int32_t>(items.size()) - 1, *count);
        for (int32_t p : picks) {
            pool_.push_back(items[static_cast<size_t>(p)]);
        }
    }
    return true;
}

void LayoutLoader::DistributeKinds(std::vector<PVec>& layout) {
    const int64_t K = static_cast<int64_t>(pool_.size());
    const int64_t L = static_cast<int64_t>(layout.size());
    // n is the number of full rounds in which every pool entry gets a triple, and R is what is
    // left. With 4 kinds and 30 positions, n = 30 / 12 = 2 and R = 30 - 24 = 6, so the first two
    // kinds get a third triple.
    const int64_t n = K > 0 ? L / (3 * K) : 0;
    const int64_t R = L - 3 * K * n;
    sequence_.clear();
    auto put = [this](int32_t kind, bool front) {
        if (front) {
            sequence_.insert(sequence_.begin(), kind);
        } else {
            sequence_.push_back(kind);
        }
    };
    // Odd sums go to the front and even ones to the back, which mixes the kinds without random
    // numbers. With pool A, B and n = 1 the sequence grows as A, BA, ABA, ABAB, ABABA, BABABA.
    for (int64_t i = 0; i < 3; ++i) {
        for (int64_t b = 0; b < n; ++b) {
            for (int64_t j = 0; j < K; ++j) {
                put(pool_[static_cast<size_t>(j)], (i + b + j) % 2 == 1);
            }
        }
    }
    // The remainder: the first R / 3 kinds of the pool get one triple more.
    if (R >= 3 && K > 0) {
        for (int64_t i = 0; i < 3; ++i) {
            // R is less than 3 * K, so R / 3 stays below the pool size. When the layout has fewer
            // than 3 * K positions, n is 0 and this loop deals everything, leaving later pool
            // entries unused.
            for (int64_t j = 0; j < R / 3; ++j) {
                put(pool_[static_cast<size_t>(j)], (i + j) % 2 == 1);
            }
        }
    }
    for (size_t k = 0; k < sequence_.size() && k < layout.size(); ++k) {
        layout[k] = layout[k].WithValue(sequence_[k]);
    }
    // Runs last because it replaces kinds already dealt. sequence_ is not updated, so Sequence()
    // shows the kinds as they were before the icons.
    PlaceCollectIcons(layout);
}

void LayoutLoader::PlaceCollectIcons(std::vector<PVec>& layout) {
    if (!GameState::CollectActive() || GameState::CollectComplete()) {
        return;
    }
    const int32_t L = static_cast<int32_t>(layout.size());
    // Below 30 positions the bound is 1, from 30 to 119 it is L / 30, and from 120 on it is 3. So
    // fewer than 90 positions get one triple at most, and 90 or more get one or two.
    const int32_t bound = L < kCollectSmall ? 1 : (L < kCollectLarge ? L / kCollectSmall : 3);
    // From 1 up to, but not including, the bound; a bound of 1 or less gives 1.
    const int32_t m = bound > 1 ? core::Random::Between(1, bound - 1) : 1;
    const int32_t icon = GameState::CollectIcon();
    int32_t placed = 0;
    // Once no kind but the icon has a triple left there is nothing to replace: stop rather than
    // pick for ever.
    while (placed < m && HasTripleOtherThan(layout, icon)) {
        // Drawing a position instead of a kind makes kinds with more tiles likelier. An empty
        // layout never gets here, as the loop condition is already false.
        const int32_t v = layout[static_cast<size_t>(core::Random::Below(L))].value;
        if (v == icon || v == PVec::kNoKind) {
            continue;
        }
        int32_t replaced = 0;
        // The first three entries of the kind in layout order change, not necessarily the one
        // drawn. Dealt kinds stand in multiples of three, and taking three at a time keeps it so.
        for (PVec& p : layout) {
            if (p.value == v) {
                p = p.WithValue(icon);
                if (++replaced == 3) {
                    break;
                }
            }
        }
        if (replaced == 3) {
            ++placed;
        }
    }
}

}  // namespace game
