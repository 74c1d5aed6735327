#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

namespace game {

class V3DStar;

// The stars on their way to the star counter. A star that arrives leaves the list,
// goes back to the pool and is reported (the counter then shows the level's stars).
// Flights live on after the level ends, until they arrive.
class StarFlights {
public:
    explicit StarFlights(std::function<void()> onArrived);
    ~StarFlights();
    StarFlights(const StarFlights&) = delete;
    StarFlights& operator=(const StarFlights&) = delete;

    void Add(glm::vec2 target, glm::vec2 from, int32_t value);
    void Tick(float deltaMs);

    size_t Count() const { return stars_.size(); }
    const V3DStar* At(size_t i) const { return i < stars_.size() ? stars_[i] : nullptr; }

private:
    std::function<void()> onArrived_;
    std::vector<V3DStar*> stars_;
};

}  // namespace game
