#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/Component.h"

namespace services {

// The analytics start-up component of the root object: it starts the first
// analytics SDK with the app key and channel the host gives, and offers the
// reports the game makes to that SDK directly.
class AnalyseUtils : public engine::Component {
public:
    // Asks the host for its start-up text; "x|app key|channel" starts the SDK, a
    // shorter or empty text leaves it unstarted (events are recorded all the same).
    void Start() override;

    // Starts the SDK from a start-up text; false when the text has under three fields.
    static bool StartFrom(std::string_view sign);

    static void LevelStart(int32_t level);
    // Event "StartGame" with "Model"; nothing for an empty model.
    static void StartGame(std::string_view model);
    static void UseItem(std::string_view item, int32_t amount, double price);
    static void TimedScore(std::string_view eventId, int32_t time, int32_t score);
    static void ScoreReport(std::string_view eventId, int32_t score, int32_t bestScore, int32_t coins,
                            std::string_view model);
};

}  // namespace services
