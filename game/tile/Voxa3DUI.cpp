/*
 * Ties one game tile to its model and anchor in the scene and leaves its movement to motion
 * objects built around it. Create takes a tile from the pool, Setup places it, and Tick steps the
 * motions in a fixed order, while the shrink is stepped apart through TickShrink. The scene
 * objects are held by weak references, so the placement methods check for null and read as neutral
 * values when the model or anchor is gone. Reset stops everything and leaves the tile ready for
 * another Setup.
 */
#include "game/tile/Voxa3DUI.h"

#include <memory>

#include <glm/geometric.hpp>

#include "core/app/AppParam.h"
#include "core/bus/ObjectPool.h"
#include "core/data/tables/CubeItemTable.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/board/CameraCenter.h"
#include "game/board/GameScene.h"
#include "game/state/GameState.h"
#include "game/tile/BoxsRootClick.h"
#include "services/host/SDKUtils.h"

namespace game {
namespace {

// Both limits are exclusive. Version 22 takes "skins3/" but still "models/Item", and the -1 of an
// unknown host falls under both limits.
constexpr int32_t kItem2AboveVersion = 25;
constexpr int32_t kSkins3AboveVersion = 21;
const glm::vec3 kParked(9999.0f, 9999.0f, 9999.0f);
// A returning or flying tile counts as arrived within this distance.
constexpr float kNearEnough = 0.1f;

// A pooled tile can outlast the rig, so it keeps only a weak reference, which is empty when the
// scene has no rig.
engine::WeakRef<CameraCenter> FindRig(const engine::Scene& scene) {
    CameraCenter* rig = GameScene::Rig(scene);
    return rig != nullptr ? rig->WeakSelf(rig) : engine::WeakRef<CameraCenter>();
}

void SetLayerRecursive(engine::Transform& t, int32_t layer) {
    t.GetGameObject().SetLayer(layer);
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        SetLayerRecursive(*t.GetChild(i), layer);
    }
}

}  // namespace

const glm::vec3 Voxa3DUI::DEFULT_SIZE(1.05f, 1.05f, 1.05f);

// The motions receive *this before the tile is fully built; the TileMotion base only stores the
// reference.
Voxa3DUI::Voxa3DUI()
    : drop_(*this), fly_(*this), spin_(*this), shrink_(*this), return_(*this), slide_(*this), path_(*this) {}

Voxa3DUI::~Voxa3DUI() {
    // A tile freed with its pool takes its model and anchor along, if the scene still holds them.
    for (engine::GameObject* obj : {visual_.Get(), anchor_.Get()}) {
        if (obj != nullptr && !obj->IsDestroyed()) {
            obj->GetScene().Destroy(*obj);
        }
    }
}

Voxa3DUI* Voxa3DUI::Create(engine::Transform& parent, const PVec& pos) {
    Voxa3DUI* tile = core::ObjectPool::Instance().Get<Voxa3DUI>();
    tile->Setup(parent, pos);
    return tile;
}

int32_t Voxa3DUI::HostVersion() {
    const services::ISDKUtils* host = services::SDKUtils::inst();
    return host != nullptr ? host->VersionNum : -1;
}

std::string Voxa3DUI::ModelPath(int32_t version) {
    return version > kItem2AboveVersion ? "models/Item2" : "models/Item";
}

std::string Voxa3DUI::SkinPath(std::string_view iconName, int32_t version) {
    std::string path = version > kSkins3AboveVersion ? "skins3/" : "skins/";
    path += iconName;
    return path;
}

// The result depends on the centre at the time of the call, so the centre has to be set before
// tiles are placed. A grid x of 3 with a centre x of 1 gives a local x of 2.
glm::vec3 Voxa3DUI::LocalOf(const PVec& pos) {
    return pos.ToVector3() - GameState::play.center;
}

// Build makes all three together, and Setup uses the model and anchor without a further null
// check, so one missing piece means building again.
bool Voxa3DUI::Created() const {
    engine::GameObject* visual = visual_.Get();
    engine::GameObject* anchor = anchor_.Get();
    return visual != nullptr && anchor != nullptr && !visual->IsDestroyed() && !anchor->IsDestroyed() &&
           click_.Get() != nullptr;
}

void Voxa3DUI::Build(engine::Transform& parent) {
    // The scene that held an earlier model is gone (or the object is new): make both anew.
    engine::Scene& scene = parent.GetGameObject().GetScene();
    std::shared_ptr<const engine::Model> model = engine::Assets::LoadModel(ModelPath(HostVersion()));
    // A missing model is only logged. The objects are still made, so Setup can go on with valid
    // references.
    if (model == nullptr) {
        engine::Log::Error("Voxa3DUI: the tile model " + ModelPath(HostVersion()) + " is missing");
    }
    engine::GameObject& anchor = scene.Create(kAnchorName, &parent);
    engine::GameObject& visual = scene.Create(kModelName, &parent);
    auto& renderer = visual.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(model));
    // A material of its own: the press and hint colours paint this tile only.
    renderer.GetMaterial();
    visual.AddComponent<engine::BoxCollider>();
    auto& click = visual.AddComponent<BoxsRootClick>();
    // Marked to outlive a scene load, because the pooled tile keeps its model and anchor between
    // uses.
    anchor.MarkDontDestroyOnLoad();
    visual.MarkDontDestroyOnLoad();
    anchor_ = anchor.Weak();
    visual_ = visual.Weak();
    click_ = click.WeakSelf(&click);
}

// The model's placement is written anew each time, because a reused one arrives switched off at
// the parking place with the scale, rotation and parent its last use left.
void Voxa3DUI::Setup(engine::Transform& parent, const PVec& at) {
    if (!Created()) {
        Build(parent);
    }
    engine::GameObject* visual = visual_.Get();
    engine::GameObject* anchor = anchor_.Get();
    rig_ = FindRig(parent.GetGameObject().GetScene());
    visual->SetActive(true);
    localPos = LocalOf(at);
    // The world placement is not kept here, since the model's local position, rotation and scale
    // are all set outright below.
    visual->GetTransform().SetParent(&parent, false);
    anchor->GetTransform().SetParent(&parent, false);
    SetHome(at);
    engine::Transform& root = visual->GetTransform();
    SetLocalPosition(localPos);
    root.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    root.SetLocalScale(DEFULT_SIZE);
    SetKind(at.value);
    spin_.Stop();
    SetLayer(core::AppParam::DefaultLayer);
}

// Only the anchor moves; the model stays where it is until a motion or a setter brings it over.
// The kind member and the skin are left to SetKind.
void Voxa3DUI::SetHome(const PVec& at) {
    pos = at;
    if (engine::Transform* anchor = Anchor()) {
        anchor->SetLocalPosition(LocalOf(at));
        anchor->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

// The kind is stored before the skin is looked up, so matching uses the new kind even when the
// texture is missing. An empty icon name skips the load and ends in the same error branch.
void Voxa3DUI::SetKind(int32_t k) {
    kind = k;
    const std::string name = core::CubeItemTable::Instance().GetIconName(k);
    std::shared_ptr<const engine::Texture> texture;
    if (!name.empty()) {
        texture = engine::Assets::LoadTexture(SkinPath(name, HostVersion()));
    }
    if (texture == nullptr) {
        engine::Log::Error(name + ";;ID=" + std::to_string(k));
        return;
    }
    if (engine::MeshRenderer* renderer = Renderer()) {
        renderer->GetMaterial().SetMainTexture(std::move(texture));
    }
}

engine::MeshRenderer* Voxa3DUI::Renderer() const {
    engine::GameObject* visual = visual_.Get();
    return visual != nullptr ? visual->GetComponent<engine::MeshRenderer>() : nullptr;
}

engine::Transform* Voxa3DUI::Root() const {
    engine::GameObject* visual = visual_.Get();
    return visual != nullptr ? &visual->GetTransform() : nullptr;
}

engine::Transform* Voxa3DUI::Anchor() const {
    engine::GameObject* anchor = anchor_.Get();
    return anchor != nullptr ? &anchor->GetTransform() : nullptr;
}

bool Voxa3DUI::IsVisible() const {
    engine::GameObject* visual = visual_.Get();
    return visual != nullptr && visual->ActiveSelf();
}

// The spin is left out because its Tick never ends it, so a tile in the tray would never be idle.
// A flight is asked for through IsFlying.
bool Voxa3DUI::IsIdle() const {
    return drop_.IsDone() && return_.IsDone() && slide_.IsDone() && path_.IsDone();
}

bool Voxa3DUI::IsHighlighted() const {
    BoxsRootClick* click = click_.Get();
    return click != nullptr && click->highlighted;
}

// Without the null check, a null argument would match a tile that has no model.
bool Voxa3DUI::IsRoot(const engine::Transform* transform) const {
    return transform != nullptr && transform == Root();
}

void Voxa3DUI::SetVisible(bool flag) {
    if (engine::GameObject* visual = visual_.Get()) {
        visual->SetActive(flag);
    }
}

void Voxa3DUI::SetHighlight(bool flag) {
    if (BoxsRootClick* click = click_.Get()) {
        click->SetHighlight(flag);
    }
}

void Voxa3DUI::SetPlayWindow(const IPlayWindow* window) {
    if (BoxsRootClick* click = click_.Get()) {
        click->playWindow = window;
    }
}

void Voxa3DUI::SetLayer(int32_t layer) {
    if (engine::Transform* root = Root()) {
        SetLayerRecursive(*root, layer);
    }
}

// The flag makes the first Tick that gets past the drop and the flight report an arrival, which
// SlotTray::Tick answers with Eliminate.
void Voxa3DUI::Detach() {
    detached = true;
    if (engine::Transform* root = Root()) {
        root->SetParent(nullptr, true);
    }
}

// The parent is changed first because return_.Start records the local scale, which has to be the
// one under the board root for the blend to begin without a jump.
void Voxa3DUI::ReturnTo(engine::Transform& boardRoot) {
    if (engine::Transform* root = Root()) {
        root->SetParent(&boardRoot, true);
    }
    return_.Start();
}

void Voxa3DUI::StartDrop(int32_t delayMs, bool withSound) {
    drop_.Start(delayMs, withSound);
}

// The slot is recorded even when the tile is already close enough and no flight starts, because
// the tray later picks the star's starting point by slotIndex.
void Voxa3DUI::FlyTo(const glm::vec3& target, float speed, int32_t slot, float accel, bool markFlying) {
    slotIndex = slot;
    if (glm::distance(Position(), target) < kNearEnough) {
        return;
    }
    fly_.Start(target, speed, slot, accel, markFlying);
}

void Voxa3DUI::StartSpin() {
    spin_.Start();
}

void Voxa3DUI::StopSpin() {
    spin_.Stop();
}

void Voxa3DUI::StartShrink(float durationMs) {
    shrink_.Start(durationMs);
}

// The slide starts from localPos, the last value given to SetLocalPosition, and not from the
// transform. Placements made through SetPosition do not show in it.
void Voxa3DUI::SlideTo(const PVec& to) {
    SetHome(to);
    slide_.Start(localPos, LocalOf(to));
}

// The home changes at once, so IsAt already answers for the new place while the tile is still on
// its way.
void Voxa3DUI::PathTo(const PVec& to) {
    SetHome(to);
    path_.Start(localPos, LocalOf(to));
}

// The drop and the flight hold back all that follows: while either runs, the spin, return, slide
// and path wait and the result is false. A tick that ends the drop goes straight on to the flight
// with the same deltaMs. Clearing detached after reading it keeps the arrival from being reported
// again.
bool Voxa3DUI::Tick(float deltaMs) {
    drop_.Tick(deltaMs);
    if (!drop_.IsDone()) {
        return false;
    }
    fly_.Tick(deltaMs);
    if (!fly_.IsDone()) {
        return false;
    }
    spin_.Tick(deltaMs);
    return_.Tick(deltaMs);
    slide_.Tick(deltaMs);
    path_.Tick(deltaMs);
    const bool arrived = detached;
    detached = false;
    return arrived;
}

// Kept out of Tick because the tray moves a vanishing tile to a list of its own and steps only the
// shrink from then on.
bool Voxa3DUI::TickShrink(float deltaMs) {
    shrink_.Tick(deltaMs);
    return shrink_.IsDone();
}

glm::vec3 Voxa3DUI::AnchorPosition() const {
    engine::Transform* anchor = Anchor();
    return anchor != nullptr ? anchor->Position() : glm::vec3(0.0f);
}

glm::quat Voxa3DUI::AnchorRotation() const {
    engine::Transform* anchor = Anchor();
    return anchor != nullptr ? anchor->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

glm::vec3 Voxa3DUI::Position() const {
    engine::Transform* root = Root();
    return root != nullptr ? root->Position() : glm::vec3(0.0f);
}

void Voxa3DUI::SetPosition(const glm::vec3& world) {
    if (engine::Transform* root = Root()) {
        root->SetPosition(world);
    }
}

glm::quat Voxa3DUI::Rotation() const {
    engine::Transform* root = Root();
    return root != nullptr ? root->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void Voxa3DUI::SetRotation(const glm::quat& world) {
    if (engine::Transform* root = Root()) {
        root->SetRotation(world);
    }
}

glm::vec3 Voxa3DUI::LocalScale() const {
    engine::Transform* root = Root();
    return root != nullptr ? root->LocalScale() : glm::vec3(1.0f);
}

void Voxa3DUI::SetLocalScale(const glm::vec3& scale) {
    if (engine::Transform* root = Root()) {
        root->SetLocalScale(scale);
    }
}

glm::vec3 Voxa3DUI::LocalPosition() const {
    engine::Transform* root = Root();
    return root != nullptr ? root->LocalPosition() : glm::vec3(0.0f);
}

// localPos is recorded even without a model, so SlideTo and PathTo still have a starting point.
void Voxa3DUI::SetLocalPosition(const glm::vec3& p) {
    localPos = p;
    if (engine::Transform* root = Root()) {
        root->SetLocalPosition(p);
    }
}

void Voxa3DUI::RotateSelf(const glm::vec3& axis, float degrees) {
    if (engine::Transform* root = Root()) {
        root->Rotate(axis, degrees, engine::Space::Self);
    }
}

// Stop only marks a motion as done, so none of them takes its landing step here and the model
// stays at the parking place.
void Voxa3DUI::Reset() {
    SetPosition(kParked);
    if (BoxsRootClick* click = click_.Get()) {
        click->Release();
        click->playWindow = nullptr;
    }
    SetVisible(false);
    drop_.Stop();
    fly_.Stop();
    // A tile reused with this mark still set would count as flying, and the tray's RebuildGroups
    // would pass it over.
    fly_.ClearMoving();
    spin_.Stop();
    shrink_.Stop();
    return_.Stop();
    slide_.Stop();
    path_.Stop();
    // Left set, it would make the tile's next use report an arrival that never took place.
    detached = false;
}

}  // namespace game
