#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bus/BoardEntry.h"
#include "core/bus/MsgPhbCb.h"

namespace features {

// Whose scores a page starts from, and over which time.
enum class UserScope : uint8_t { TopScores = 1, PlayerCentered = 2 };
enum class TimeScope : uint8_t { Daily = 1, Weekly = 2, AllTime = 3 };

// One page of one leaderboard over one time: the player's own entry, the listed
// entries, and at most one subscriber told whenever a page has come in.
class BoardView {
public:
    // (time scope, the player's entry or nullptr, the entries): false drops the subscriber.
    using Subscriber = core::MsgPhbCb::Callback;
    // How often a view reloads its page.
    static constexpr float kRefreshMs = 60000.0f;

    BoardView(std::string boardId, TimeScope time);
    virtual ~BoardView();
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    // Asks for a new page; it comes later, if at all.
    virtual void Refresh() = 0;

    const std::string& BoardId() const { return boardId_; }
    UserScope Scope() const { return UserScope::TopScores; }
    TimeScope Time() const { return time_; }
    const core::BoardEntry* Me() const { return me_ ? &*me_ : nullptr; }
    const std::vector<core::BoardEntry>& Entries() const { return entries_; }
    bool HasSubscriber() const { return static_cast<bool>(subscriber_); }

    // Counts down; a view whose count falls below 0 refreshes and starts again.
    void CountDown(float deltaMs);
    float RefreshMs() const { return refreshMs_; }
    void SetRefreshMs(float ms) { refreshMs_ = ms; }

    // Tells cb the page as it stands; cb replaces any subscriber when it answers true.
    // The view refreshes on the next count.
    void Subscribe(Subscriber cb);
    // Tells the subscriber the page; one answering false is dropped.
    void Notify();

protected:
    std::optional<core::BoardEntry> me_;
    std::vector<core::BoardEntry> entries_;

private:
    std::string boardId_;
    TimeScope time_;
    Subscriber subscriber_;
    float refreshMs_ = 0.0f;
};

}  // namespace features
