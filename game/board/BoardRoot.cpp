/*
 * Keeps the list of tiles on the shape and the index of the grid points they fill in step, from
 * the drop-in to the last pick. Init creates and sorts the tiles and starts their fall; Tick moves
 * them and, when the time is up, runs the first visibility and triple check. Taking a tile removes
 * it from list and index together, after which visibility can be worked out anew and AfterPick can
 * look for a triple. The tiles come from and return to a shared pool, so the board holds plain
 * pointers and must let go of them in Clear.
 */
#include "game/board/BoardRoot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/bus/MsgSender.h"
#include "core/bus/ObjectPool.h"
#include "core/data/Localization.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/board/CameraCenter.h"
#include "game/board/IPlayWindow.h"
#include "game/state/GameState.h"
#include "game/tile/Voxa3DUI.h"

namespace game {
namespace {

// Leaves out the kind: the index records where tiles are, not what they are.
glm::ivec3 GridOf(const PVec& p) {
    return {p.x, p.y, p.z};
}

// The life token ties the reference to the scene object. An empty result is allowed here: Init
// checks for it and then builds nothing.
engine::WeakRef<engine::Transform> FindBoxRoot() {
    engine::Scene* scene = engine::Scene::Active();
    engine::GameObject* obj = scene != nullptr ? scene->Find(BoardRoot::kRootName) : nullptr;
    if (obj == nullptr) {
        engine::Log::Error(std::string("BoardRoot: the scene has no \"") + BoardRoot::kRootName + "\"");
        return {};
    }
    return engine::WeakRef<engine::Transform>(&obj->GetTransform(), obj->LifeToken());
}

// The primary and the second key of sort models 1 to 3.
struct AxisKeys {
    int32_t primary;
    int32_t second;
};

// The second key weighs z (or y, for model 3) ten times: for model 1 the point (3, 4, 2) gives
// primary 3 and second 4 + 20 = 24. A model other than 1 and 2 sorts by z.
AxisKeys KeysOf(int model, const PVec& p) {
    switch (model) {
        case 1:
            return {p.x, p.y + 10 * p.z};
        case 2:
            return {p.y, p.x + 10 * p.z};
        default:
            return {p.z, p.x + 10 * p.y};
    }
}

}  // namespace

BoardRoot::BoardRoot(IPlayWindow& window)
    : window_(window), root_(FindBoxRoot()), analyzer_(*this), shifter_(*this) {}

BoardRoot::BoardRoot(IPlayWindow& window, engine::Transform& root)
    : window_(window), root_(&root, root.GetGameObject().LifeToken()), analyzer_(*this), shifter_(*this) {}

BoardRoot::~BoardRoot() {
    Clear();
}

// Whole milliseconds, rounded down: 100 tiles give 20, 10 tiles would give 200 and are held to 50,
// and more than 2000 tiles give 0, so they all start together.
int32_t BoardRoot::DropInStepMs(size_t count) {
    if (count == 0) {
        return 0;
    }
    const auto step = static_cast<int32_t>(static_cast<size_t>(kDropInBudgetMs) / count);
    return std::min(step, kDropInMaxStepMs);
}

// Allows the full cascade plus 0.4 seconds: 100 tiles take 100 * 20 ms, which makes 2.4 seconds,
// and 30 tiles take 30 * 50 ms, which makes 1.9.
float BoardRoot::DropInSeconds(size_t count) {
    const float total = static_cast<float>(DropInStepMs(count)) * static_cast<float>(count);
    return total / 1000.0f + 0.4f;
}

// Needs the layout, centre and root position already in GameState::play. It appends to the tiles
// present, so a new level calls for Clear first.
void BoardRoot::Init() {
    engine::Transform* root = root_.Get();
    if (root == nullptr) {
        engine::Log::Error("BoardRoot: no board root to build the level on");
        return;
    }
    root->SetPosition({0.0f, GameState::play.boardRootY, GameState::play.boardRootZ});
    tiles_.reserve(tiles_.size() + GameState::play.layout.size());
    for (const PVec& entry : GameState::play.layout) {
        Voxa3DUI* tile = Voxa3DUI::Create(*root, entry);
        tile->SetPlayWindow(&window_);
        tiles_.push_back(tile);
        occupied_.Add(GridOf(tile->pos));
    }

    // Bottom layer first; a landing sound about every 80 ms of the cascade.
    Sort(2, 1);
    const int32_t step = DropInStepMs(tiles_.size());
    dropInLeftMs_ = DropInSeconds(tiles_.size()) * 1000.0f;
    dropInPending_ = true;
    // The sum restarts after each sounding tile. With a 20 ms step it reaches 100 at the fifth
    // tile, with 50 ms at the second, so in both cases a sound falls every 100 ms. With a step of
    // 0 no tile sounds.
    int32_t sum = 0;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        sum += step;
        const bool withSound = sum > kLandSoundEveryMs;
        tiles_[i]->StartDrop(static_cast<int32_t>(i) * step, withSound);
        if (withSound) {
            sum = 0;
        }
    }
    shifter_.Setup();
}

// Visibility must come first, as the triple search in AfterPick skips hidden board tiles.
void BoardRoot::AfterDropIn() {
    analyzer_.UpdateVisibility();
    AfterPick();
}

void BoardRoot::Sort(int model, int dir) {
    if (model == 4) {
        // Distance is the sum of the three axis distances. Around centre (2, 2, 2) the points (5,
        // 2, 2) and (3, 3, 3) are both 3 away; the first leads because its |dx| is 3 against 1.
        const glm::vec3 c = GameState::play.center;
        auto distance = [&c](const PVec& p) {
            return std::abs(static_cast<float>(p.x) - c.x) + std::abs(static_cast<float>(p.y) - c.y) +
                   std::abs(static_cast<float>(p.z) - c.z);
        };
        // Farthest first; at equal distance the larger |dx|, then |dy|, then |dz|.
        std::stable_sort(tiles_.begin(), tiles_.end(), [&](const Voxa3DUI* a, const Voxa3DUI* b) {
            const float da = distance(a->pos);
            const float db = distance(b->pos);
            if (da != db) {
                return da > db;
            }
            const glm::vec3 ea = glm::abs(a->pos.ToVector3() - c);
            const glm::vec3 eb = glm::abs(b->pos.ToVector3() - c);
            if (ea.x != eb.x) {
                return ea.x > eb.x;
            }
            if (ea.y != eb.y) {
                return ea.y > eb.y;
            }
            return ea.z > eb.z;
        });
        return;
    }
    // A dir of 0 counts as ascending, and dir turns both keys around, not just the first.
    const bool ascending = dir >= 0;
    std::stable_sort(tiles_.begin(), tiles_.end(), [&](const Voxa3DUI* a, const Voxa3DUI* b) {
        const AxisKeys ka = KeysOf(model, a->pos);
        const AxisKeys kb = KeysOf(model, b->pos);
        if (ka.primary != kb.primary) {
            return ascending ? ka.primary < kb.primary : ka.primary > kb.primary;
        }
        if (ka.second != kb.second) {
            return ascending ? ka.second < kb.second : ka.second > kb.second;
        }
        return false;
    });
}

Voxa3DUI* BoardRoot::PickByTransform(const engine::Transform* transform) {
    if (transform == nullptr) {
        return nullptr;
    }
    for (Voxa3DUI* tile : tiles_) {
        if (tile->IsRoot(transform) && tile->IsIdle()) {
            // Take erases from the list being walked, so the loop has to end right here.
            Take(*tile);
            return tile;
        }
    }
    return nullptr;
}

// A tile that is not in the list leaves the index alone, since its old point may belong to another
// tile by now. The point is found through tile.pos, which must therefore be unchanged since it was
// indexed.
void BoardRoot::Forget(Voxa3DUI& tile) {
    auto it = std::find(tiles_.begin(), tiles_.end(), &tile);
    if (it == tiles_.end()) {
        return;
    }
    tiles_.erase(it);
    occupied_.Remove(GridOf(tile.pos));
}

// The tile leaves the index before visibility is updated; the other way round its neighbours would
// still count as buried. The triple check is not part of this: the caller runs AfterPick.
void BoardRoot::Take(Voxa3DUI& tile) {
    Forget(tile);
    tile.Detach();
    core::MsgSender::PlayClipSound(kPickSound);
    analyzer_.UpdateVisibility();
    TipWhenOffScreen();
}

// One tile whose position projects into the picture is enough to stay quiet, and hidden tiles
// count too. An empty board, or a window without a rig or camera, gives no tip.
void BoardRoot::TipWhenOffScreen() {
    if (tiles_.empty()) {
        return;
    }
    const CameraCenter* rig = window_.Rig();
    const engine::Camera* camera = rig != nullptr ? rig->GameCamera : nullptr;
    if (camera == nullptr) {
        return;
    }
    const auto width = static_cast<float>(camera->PixelWidth());
    const auto height = static_cast<float>(camera->PixelHeight());
    for (const Voxa3DUI* tile : tiles_) {
        const glm::vec3 p = camera->WorldToScreenPoint(tile->Position());
        if (p.x >= 0.0f && p.x < width && p.y >= 0.0f && p.y < height) {
            return;
        }
    }
    // The text is its own lookup key and also the fallback when there is no translation.
    const std::string format = core::Localization::Get(kOffScreenTip).value_or(kOffScreenTip);
    const std::string_view placeholder = "{0}";
    std::string text;
    size_t from = 0;
    // Each placeholder becomes a line break, and the search resumes behind it: "A{0}B" yields A, a
    // line break, and then B from the append after the loop.
    for (size_t at = format.find(placeholder); at != std::string::npos; at = format.find(placeholder, from)) {
        text.append(format, from, at - from);
        text += '\n';
        from = at + placeholder.size();
    }
    text.append(format, from, std::string::npos);
    window_.ShowTip(text);
}

// Unlike Take, this plays no sound and does not update the visibility of the tiles left behind;
// tiles it uncovers stay hidden until the next update.
Voxa3DUI* BoardRoot::TakeKind(int32_t kind) {
    for (Voxa3DUI* tile : tiles_) {
        if (tile->IsKind(kind)) {
            Forget(*tile);
            tile->Detach();
            tile->SetVisible(true);
            return tile;
        }
    }
    return nullptr;
}

// With two tiles of the kind, n = 0 gives the first and n = 5 the second. A negative n never
// matches the count and so gives the last one too.
Voxa3DUI* BoardRoot::TileOfKind(int32_t kind, int n) const {
    Voxa3DUI* last = nullptr;
    int count = 0;
    for (Voxa3DUI* tile : tiles_) {
        if (!tile->IsKind(kind)) {
            continue;
        }
        if (count == n) {
            return tile;
        }
        ++count;
        last = tile;
    }
    return last;
}

// Other tiles keep their visibility until the next update, even if this one now buries them.
void BoardRoot::Add(Voxa3DUI& tile) {
    tile.SetPlayWindow(&window_);
    tiles_.push_back(&tile);
    occupied_.Add(GridOf(tile.pos));
}

// An empty board has no triple either, so reshuffle is called then as well and its owner must be
// ready for that.
void BoardRoot::AfterPick() {
    bool noneHighlighted = true;
    if (!analyzer_.FindTriple(noneHighlighted)) {
        if (reshuffle) {
            reshuffle();
        }
        return;
    }
    // A highlight already present on the board or in the tray blocks a new one, so two hints do
    // not mix. Level 1 gets none from here.
    if (noneHighlighted && GameState::progress.level != 1 &&
        GameState::progress.level <= GameState::autoHintMaxLevel) {
        analyzer_.HighlightFound(true);
    }
}

void BoardRoot::Clear() {
    dropInPending_ = false;
    // The analyzer's last triple may point at these tiles.
    analyzer_.Forget();
    std::vector<Voxa3DUI*> tiles;
    // The list is emptied before the first release, so code reached from there finds an empty
    // board and not tiles that are already back in the pool.
    tiles.swap(tiles_);
    for (Voxa3DUI* tile : tiles) {
        core::ObjectPool::Instance().Release(tile);
    }
    occupied_.Clear();
}

void BoardRoot::Tick(float deltaMs) {
    // By index: a tile's tick may start a sound whose handler reaches the board.
    for (size_t i = 0; i < tiles_.size(); ++i) {
        tiles_[i]->Tick(deltaMs);
    }
    if (dropInPending_) {
        dropInLeftMs_ -= deltaMs;
        if (dropInLeftMs_ <= 0.0f) {
            // Cleared before the check, because reshuffle may run inside it: the drop-in then
            // counts as over, and a new one started there is not cancelled afterwards.
            dropInPending_ = false;
            AfterDropIn();
        }
    }
}

int32_t BoardRoot::FirstKind() const {
    return tiles_.empty() ? PVec::kNoKind : tiles_.front()->kind;
}

// SlideTo changes tile.pos, so the old point has to leave the index before the call and the new
// one enters after it. A tile that is not on the board slides without touching the index.
void BoardRoot::SlideTile(Voxa3DUI& tile, const PVec& to) {
    const bool onBoard = std::find(tiles_.begin(), tiles_.end(), &tile) != tiles_.end();
    if (onBoard) {
        occupied_.Remove(GridOf(tile.pos));
    }
    tile.SlideTo(to);
    if (onBoard) {
        occupied_.Add(GridOf(tile.pos));
    }
}

// Starts from nothing because the former homes can no longer be read from the tiles once they have
// changed.
void BoardRoot::Reindex() {
    occupied_.Clear();
    for (const Voxa3DUI* tile : tiles_) {
        occupied_.Add(GridOf(tile->pos));
    }
}

}  // namespace game
