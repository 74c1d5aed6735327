#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/bus/IPoolable.h"
#include "engine/scene/WeakRef.h"
#include "game/layout/PVec.h"
#include "game/tile/TileDrop.h"
#include "game/tile/TileFly.h"
#include "game/tile/TilePath.h"
#include "game/tile/TileReturn.h"
#include "game/tile/TileShrink.h"
#include "game/tile/TileSlide.h"
#include "game/tile/TileSpin.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class BoxsRootClick;
class CameraCenter;
class IPlayWindow;

// One tile of the board and the tray: a pooled object that owns a textured cube
// model in the scene (with a collider and the click component) and an empty anchor
// at its home on the board. The model and the anchor are made on the first use of
// the object and kept while it waits in the pool; Reset parks the model far away
// and switched off. The board and the tray start the tile's seven motions and tick
// it every frame.
class Voxa3DUI : public core::PoolFlag {
public:
    // The local scale of a tile on the board.
    static const glm::vec3 DEFULT_SIZE;
    static constexpr const char* kModelName = "Item";
    static constexpr const char* kAnchorName = "ItemAnchor";

    Voxa3DUI();
    ~Voxa3DUI() override;
    Voxa3DUI(const Voxa3DUI&) = delete;
    Voxa3DUI& operator=(const Voxa3DUI&) = delete;

    // A tile from the pool, set up at pos under parent (the board root).
    static Voxa3DUI* Create(engine::Transform& parent, const PVec& pos);
    // The host's OS version (-1 until the host has told it).
    static int32_t HostVersion();
    // The tile model's resource: "models/Item2" above version 25, else "models/Item".
    static std::string ModelPath(int32_t version);
    // The skin texture of an icon: "skins3/" + name above version 21, else "skins/" + name.
    static std::string SkinPath(std::string_view iconName, int32_t version);
    // The board-local position of a grid point: its coordinates less the layout's centre.
    static glm::vec3 LocalOf(const PVec& pos);

    void Setup(engine::Transform& parent, const PVec& pos);
    // The home on the board (and the anchor placed there); the kind goes with it.
    void SetHome(const PVec& pos);
    // The kind and its skin; a missing skin is logged and the old one stays.
    void SetKind(int32_t kind);

    bool IsVisible() const;
    // No drop, return, slide or path under way: the tile can be tapped.
    bool IsIdle() const;
    // On its way into the tray.
    bool IsFlying() const { return fly_.Moving(); }
    bool IsHighlighted() const;
    bool IsRoot(const engine::Transform* transform) const;
    bool IsAt(float x, float y, float z) const { return pos.SamePosition(x, y, z); }
    bool IsKind(int32_t k) const { return kind == k; }

    void SetVisible(bool flag);
    void SetHighlight(bool flag);
    // The game window whose board the tile stands on; its taps need it on top.
    void SetPlayWindow(const IPlayWindow* window);
    // The render layer of the model and everything under it.
    void SetLayer(int32_t layer);
    // Off the board: the model keeps its place in the world and loses its parent.
    void Detach();
    // Back under the board root, and on the way to the anchor.
    void ReturnTo(engine::Transform& boardRoot);
    void StartDrop(int32_t delayMs, bool withSound);
    void FlyTo(const glm::vec3& target, float speed, int32_t slot, float accel, bool markFlying);
    void StartSpin();
    void StopSpin();
    void StartShrink(float durationMs);
    void SlideTo(const PVec& to);
    void PathTo(const PVec& to);

    // Every frame for board and tray tiles. True exactly once: in the tick that
    // finishes the flight of a tile taken from the board.
    bool Tick(float deltaMs);
    // True once the shrink is over.
    bool TickShrink(float deltaMs);

    // The model's and the anchor's placement, as the motions read and set it.
    glm::vec3 AnchorPosition() const;
    glm::quat AnchorRotation() const;
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 LocalScale() const;
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 LocalPosition() const;
    void SetLocalPosition(const glm::vec3& p);
    void RotateSelf(const glm::vec3& axis, float degrees);

    // The model's scene object and transform, and its click component; nullptr
    // before the first setup (or once the scene that held them is gone).
    engine::GameObject* Visual() const { return visual_.Get(); }
    engine::Transform* Root() const;
    engine::Transform* Anchor() const;
    BoxsRootClick* Click() const { return click_.Get(); }
    // The camera rig of the scene the tile was last set up in (its tray scale and
    // slot markers); nullptr without one.
    CameraCenter* Rig() const { return rig_.Get(); }

    const TileDrop& Drop() const { return drop_; }
    const TileFly& Fly() const { return fly_; }
    const TileSpin& Spin() const { return spin_; }
    const TileShrink& Shrink() const { return shrink_; }
    const TileReturn& Return() const { return return_; }
    const TileSlide& Slide() const { return slide_; }
    const TilePath& Path() const { return path_; }

    std::type_index PoolType() const override { return typeid(Voxa3DUI); }
    // Parks the model at (9999, 9999, 9999), switched off, with every motion stopped.
    void Reset() override;

    // Home position and kind on the board.
    PVec pos;
    // The last local position set through SetLocalPosition.
    glm::vec3 localPos{0.0f};
    // The tray slot the tile was last sent to.
    int32_t slotIndex = 0;
    int32_t kind = PVec::kNoKind;
    // Set when the tile leaves the board; read and cleared by Tick.
    bool detached = false;

private:
    bool Created() const;
    void Build(engine::Transform& parent);
    engine::MeshRenderer* Renderer() const;

    engine::WeakRef<engine::GameObject> visual_;
    engine::WeakRef<engine::GameObject> anchor_;
    engine::WeakRef<BoxsRootClick> click_;
    engine::WeakRef<CameraCenter> rig_;
    TileDrop drop_;
    TileFly fly_;
    TileSpin spin_;
    TileShrink shrink_;
    TileReturn return_;
    TileSlide slide_;
    TilePath path_;
};

}  // namespace game
