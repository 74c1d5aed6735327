#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "core/app/IManager.h"
#include "core/app/ITickable.h"
#include "core/bus/MsgHandler.h"
#include "services/fx/Beizer.h"

namespace services {

// Flying coins and icons: every frame it moves the active flights; a flight that
// arrives makes its target image pulse (then vibrates the device) and plays the
// coin or star sound.
class FlyIconManager : public core::MsgHandler, public core::IManager, public core::ITickable {
public:
    static constexpr std::string_view kCoinSound = "通用-金币";
    static constexpr std::string_view kStarSound = "3DTRX_星星收获";

    FlyIconManager();
    ~FlyIconManager() override;

    void Init() override;
    bool Tick(float deltaMs) override;

    // count + 1 flights 100 ms apart along one curve; only the last carries the callback.
    void PlayLoopBeizer(glm::vec2 start, glm::vec2 end, Beizer::Callback cb,
                        std::weak_ptr<engine::ui::GObject> img, float scale, std::string_view url,
                        int32_t num);
    // 21 flights with random delays and bends at scale 1; only the last carries the callback.
    void PlayBeizer(glm::vec2 start, glm::vec2 end, Beizer::Callback cb,
                    std::weak_ptr<engine::ui::GObject> img, std::string_view url);

    size_t FlightCount() const { return flights.size(); }
    const Beizer& FlightAt(size_t i) const { return *flights[i]; }
    int32_t Count() const { return count; }

    // The arrival pulse on a target image: up to 1.8 and back, then the vibration.
    static void Pulse(const std::weak_ptr<engine::ui::GObject>& img);

private:
    void Start(glm::vec2 start, glm::vec2 end, Beizer::Callback cb, float delayMs, int32_t sideOffset,
               std::weak_ptr<engine::ui::GObject> img, float scale, std::string_view url);

    std::vector<Beizer*> flights;  // NOLINT(readability-identifier-naming): the name the game gives it
    int32_t count = 20;            // NOLINT(readability-identifier-naming): the name the game gives it
};

}  // namespace services
