#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>

#include <glm/vec2.hpp>

#include "core/bus/IPoolable.h"

namespace engine::ui {
class GObject;
}

namespace game {

// One star flying from a vanished triple to the star counter: it heads straight
// for the counter, speeding up, while swinging to one side and back; the swing
// narrows as it closes in, and it bursts on arrival. Its icon ("StarCom" of the
// package "Brella", on the UI root above the windows) is made once per object and
// parked far away while the object waits in the pool.
class V3DStar : public core::PoolFlag {
public:
    static constexpr const char* kPackage = "Brella";
    static constexpr const char* kComponent = "StarCom";
    static constexpr float kParked = 99999.0f;
    static constexpr float kStartAmplitude = 100.0f;
    static constexpr float kArrivedDistance = 0.1f;

    V3DStar() = default;
    ~V3DStar() override;
    V3DStar(const V3DStar&) = delete;
    V3DStar& operator=(const V3DStar&) = delete;

    void Init(glm::vec2 to, glm::vec2 from, int32_t worth);
    // Moves the star by deltaMs; true once it has arrived.
    bool Step(float deltaMs);

    std::type_index PoolType() const override { return typeid(V3DStar); }
    void Reset() override;

    std::shared_ptr<engine::ui::GObject> Icon() const { return icon.lock(); }

    // NOLINTBEGIN(readability-identifier-naming): the names the game gives them
    std::weak_ptr<engine::ui::GObject> icon;
    glm::vec2 target{0.0f};
    glm::vec2 base{0.0f};
    float speed = 1.0f;
    float accel = 0.0002f;
    float phase = 0.0f;
    float phaseSpeed = 0.003f;
    float phaseDir = 1.0f;
    float amplitude = kStartAmplitude;
    bool side = true;
    int32_t value = 0;
    // NOLINTEND(readability-identifier-naming)

private:
    void EnsureIcon();
};

}  // namespace game
