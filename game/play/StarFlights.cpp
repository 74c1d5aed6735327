#include "game/play/StarFlights.h"

#include "core/bus/ObjectPool.h"
#include "game/play/V3DStar.h"

namespace game {

StarFlights::StarFlights(std::function<void()> onArrived) : onArrived_(std::move(onArrived)) {}

StarFlights::~StarFlights() {
    for (V3DStar* star : stars_) {
        core::ObjectPool::Instance().Release(star);
    }
}

void StarFlights::Add(glm::vec2 target, glm::vec2 from, int32_t value) {
    V3DStar* star = core::ObjectPool::Instance().Get<V3DStar>();
    star->Init(target, from, value);
    stars_.push_back(star);
}

void StarFlights::Tick(float deltaMs) {
    // From last to first, so that removing one leaves the rest of the walk alone;
    // an arrival's report may add stars, which wait for the next frame.
    for (size_t i = stars_.size(); i > 0; --i) {
        if (i > stars_.size()) {
            continue;
        }
        V3DStar* star = stars_[i - 1];
        if (!star->Step(deltaMs)) {
            continue;
        }
        stars_.erase(stars_.begin() + static_cast<std::ptrdiff_t>(i - 1));
        core::ObjectPool::Instance().Release(star);
        if (onArrived_) {
            onArrived_();
        }
    }
}

}  // namespace game
