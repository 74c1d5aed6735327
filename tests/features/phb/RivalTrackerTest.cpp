#include <gtest/gtest.h>

#include <vector>

#include "core/bus/MsgInt.h"
#include "core/bus/PayloadAs.h"
#include "features/phb/LiveRivalTracker.h"
#include "support/BusFixture.h"

namespace {

using features::LiveRivalTracker;

// Ranks 11 to 15 scoring 50, 40, 30, 30, 20, and the player at rank 16 with 10.
engine::sdk::ScorePage AroundThePlayer() {
    engine::sdk::ScorePage p;
    p.valid = true;
    const int64_t scores[] = {50, 40, 30, 30, 20};
    int64_t rank = 11;
    for (int64_t s : scores) {
        p.scores.push_back({"r" + std::to_string(rank), rank, s});
        ++rank;
    }
    p.playerScore = engine::sdk::GameScore{"me", 16, 10};
    p.scores.push_back(*p.playerScore);
    p.previousToken = "before";
    return p;
}

// The tracker over a hand-made page, on a clock the test moves; tips are caught on the bus.
class RivalTrackerRules : public test::BusFixture {
protected:
    void SetUp() override {
        test::BusFixture::SetUp();
        AddHandler().Listen(core::MsgId::ShowScoreTip, [this](core::IMsg& m) -> core::IMsgResult* {
            if (const auto* msg = core::PayloadAs<core::MsgInt>(m)) {
                tips.push_back(msg->value);
            }
            return nullptr;
        });
        tracker = std::make_unique<LiveRivalTracker>([this] { return now; });
        tracker->OnLoaded(AroundThePlayer());
    }

    double now = 100.0;
    std::vector<int32_t> tips;
    std::unique_ptr<LiveRivalTracker> tracker;
};

TEST_F(RivalTrackerRules, TheLoadedPageFollowsTheRivalJustAboveThePlayer) {
    EXPECT_EQ(tracker->Scores().size(), 5u) << "the player is no rival of their own";
    EXPECT_EQ(tracker->NextIndex(), 4);
    EXPECT_EQ(tracker->PreScore(), 20);
    EXPECT_EQ(tracker->ProjectedRank(), 16);
    EXPECT_EQ(tracker->MyRank(), 16);
}

TEST_F(RivalTrackerRules, RunningScoresTipTheOvertakenRanksNoMoreThanOnceIn20Seconds) {
    struct Step {
        double at;
        int64_t score;
        int32_t next;               // the rival followed afterwards
        std::vector<int32_t> tips;  // every tip so far
    };
    const Step steps[] = {
        {100.0, 20, 4, {}},         // a tie passes nobody
        {101.0, 21, 3, {15}},       // past rank 15
        {110.0, 31, 1, {15}},       // past both 30s at once, 9 s later: no tip
        {121.5, 41, 0, {15, 12}},   // 20.5 s after the first tip
        {122.0, 60, -1, {15, 12}},  // past the top of the page
    };
    for (const Step& s : steps) {
        now = s.at;
        tracker->Compare(s.score);
        EXPECT_EQ(tracker->NextIndex(), s.next) << "score " << s.score;
        EXPECT_EQ(tips, s.tips) << "score " << s.score;
    }
    EXPECT_EQ(tracker->ProjectedRank(), 16) << "no rival left on the page: the own rank";
    EXPECT_EQ(tracker->PreScore(), 0);
}

TEST_F(RivalTrackerRules, AScoreBelowTheRivalsRemembersTheNearestOneAhead) {
    tracker->Compare(15);
    EXPECT_EQ(LiveRivalTracker::nextRivalScore, 20);
    EXPECT_TRUE(tips.empty());
}

TEST_F(RivalTrackerRules, AnInvalidPageChangesNothingAndALaterPageStartsFromTheRunningScore) {
    tracker->Compare(35);
    ASSERT_EQ(tracker->NextIndex(), 1);
    tracker->OnLoaded(engine::sdk::ScorePage{});
    EXPECT_EQ(tracker->NextIndex(), 1);
    EXPECT_EQ(tracker->Scores().size(), 5u);
    // The same page again: the next rival is the lowest at or above 35.
    tracker->OnLoaded(AroundThePlayer());
    EXPECT_EQ(tracker->NextIndex(), 1);
}

}  // namespace
