/*
 * Builds three score views for each distinct board id, finds them by id and index, and passes the
 * elapsed time on to every view.
 */
#include "features/phb/BoardRegistry.h"

#include "features/phb/TopScoresView.h"

namespace features {

BoardRegistry::BoardRegistry(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        // A repeated id is skipped, so a, b, a gives two boards.
        if (Find(id) != nullptr) {
            continue;
        }
        Board board;
        board.id = id;
        for (int32_t t = 1; t <= 3; ++t) {
            // TimeScope values start at 1 and the array at 0, so Weekly, which is 2, lands at
            // index 1.
            board.views[static_cast<size_t>(t - 1)] =
                std::make_unique<TopScoresView>(id, static_cast<TimeScope>(t));
        }
        boards_.push_back(std::move(board));
    }
}

Board* BoardRegistry::Find(const std::string& id) {
    for (Board& b : boards_) {
        if (b.id == id) {
            // The pointer stays valid as long as the registry, because boards_ grows only in the
            // constructor.
            return &b;
        }
    }
    return nullptr;
}

BoardView* BoardRegistry::View(const std::string& id, int32_t index) {
    Board* board = Find(id);
    if (board == nullptr || index < 0 || index >= static_cast<int32_t>(board->views.size())) {
        return nullptr;
    }
    return board->views[static_cast<size_t>(index)].get();
}

void BoardRegistry::Tick(float deltaMs) {
    for (size_t i = 0; i < boards_.size(); ++i) {
        for (auto& view : boards_[i].views) {
            view->CountDown(deltaMs);
        }
    }
}

}  // namespace features
