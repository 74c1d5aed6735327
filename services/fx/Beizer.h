#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/bus/IPoolable.h"

namespace engine::ui {
class GObject;
}

namespace services {

// One flying icon: it waits for its delay, appears on the first point of a curved
// path and moves point by point to the target. The flight keeps its own position
// and scale and mirrors them onto the icon, so a missing UI item only leaves the
// flight invisible.
class Beizer : public core::PoolFlag {
public:
    using Callback = std::function<void()>;

    static constexpr int32_t kPathPoints = 10;
    // UI units per millisecond.
    static constexpr float speed = 0.9f;
    // The coin icon shown when a flight names no icon.
    static constexpr std::string_view kCoinIcon = "ui://Brella/tubiao_jinbi";
    static constexpr std::string_view kSharedCoinIcon = "ui://UtilsPkg/icon_coin";

    Beizer();
    ~Beizer() override;

    // Prepares a flight from start to end; the curve bends sideways by sideOffset.
    void Init(glm::vec2 start, glm::vec2 end, Callback cb, float delay, int32_t sideOffset,
              std::weak_ptr<engine::ui::GObject> img, float startScale, std::string_view url);

    // Advances the flight by deltaMs; true once it has finished (the callback has run).
    bool Step(float deltaMs);

    std::type_index PoolType() const override { return typeid(Beizer); }
    // Clears the path and parks the icon off screen; the icon object is kept for the next flight.
    void Reset() override;

    const std::vector<glm::vec3>& Path() const { return path; }
    int32_t PointIndex() const { return pointIndex; }
    bool Waiting() const { return delayMs >= 0.0f; }
    glm::vec2 Position() const { return position_; }
    float IconScale() const { return iconScale_; }
    const std::string& URL() const { return url_; }
    const std::weak_ptr<engine::ui::GObject>& Img() const { return img_; }
    // The flying UI object, or null before the first flight became visible or when the UI item is missing.
    engine::ui::GObject* Go() const { return go_.get(); }
    // What the icon shows: the flight's icon, or the coin when it names none.
    std::string IconUrl() const;

private:
    void Appear();
    void MirrorOntoIcon();

    std::vector<glm::vec3> path;  // NOLINT(readability-identifier-naming): the name the game gives it
    std::shared_ptr<engine::ui::GObject> go_;
    Callback callback;       // NOLINT(readability-identifier-naming): the name the game gives it
    int32_t pointIndex = 0;  // NOLINT(readability-identifier-naming): the name the game gives it
    float delayMs = -1.0f;   // NOLINT(readability-identifier-naming): the name the game gives it
    std::weak_ptr<engine::ui::GObject> img_;
    float scale = 1.0f;  // NOLINT(readability-identifier-naming): the name the game gives it
    std::string url_;
    glm::vec2 position_{-5000.0f, -5000.0f};
    float iconScale_ = 1.0f;
    bool triedCreate_ = false;
};

}  // namespace services
