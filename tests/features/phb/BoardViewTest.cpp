/*
 * Checks how a top-scores view takes in score pages, tells its subscriber and times its refreshes.
 * Pages are built by hand and given straight to OnPageLoaded, and the entries, the player's entry
 * and the callback's calls are then compared. The fixture resets registered state before and after
 * each test and keeps the log off stderr in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "features/phb/TopScoresView.h"

namespace {

using features::TimeScope;
using features::TopScoresView;

// Ranks the rows 1, 2, 3 and so on in the order given, without sorting by score. The player, when
// asked for, stands outside the rows at rank 40 with score 3.
engine::sdk::ScorePage Page(std::vector<std::pair<const char*, int64_t>> rows, bool withPlayer) {
    engine::sdk::ScorePage p;
    p.valid = true;
    int64_t rank = 1;
    for (auto [id, score] : rows) {
        p.scores.push_back({id, rank++, score});
    }
    if (withPlayer) {
        p.playerScore = engine::sdk::GameScore{"me", 40, 3};
    }
    return p;
}

// A view without game services: pages are put in by hand and told at once.
class BoardViewRules : public ::testing::Test {
protected:
    BoardViewRules() {
        engine::ResetRegistry::ResetAllForTests();
        engine::Log::SetStderr(false);
    }
    ~BoardViewRules() override {
        engine::Log::SetStderr(true);
        engine::ResetRegistry::ResetAllForTests();
    }
    TopScoresView view_{"CgkIabcdefghijklmn", TimeScope::Weekly};
};

TEST_F(BoardViewRules, APageFillsTheEntriesAndThePlayerAndAnInvalidOneIsIgnored) {
    view_.OnPageLoaded(Page({{"a", 9}, {"b", 7}}, true));
    ASSERT_NE(view_.Me(), nullptr);
    EXPECT_EQ(view_.Me()->rank, 40);
    EXPECT_EQ(view_.Me()->score, 3);
    ASSERT_EQ(view_.Entries().size(), 2u);
    EXPECT_EQ(view_.Entries()[1].userId, "b");
    EXPECT_EQ(view_.Entries()[1].rank, 2);
    EXPECT_EQ(view_.UserIds(), (std::vector<std::string>{"me", "a", "b"}));

    // A default page is not marked valid, so both the entries and the player stay as they were.
    view_.OnPageLoaded(engine::sdk::ScorePage{});
    EXPECT_EQ(view_.Entries().size(), 2u);
    EXPECT_EQ(view_.Me()->rank, 40);

    // A page without the player keeps the player's last entry.
    view_.OnPageLoaded(Page({{"c", 5}}, false));
    EXPECT_EQ(view_.Entries().size(), 1u);
    EXPECT_EQ(view_.Me()->rank, 40);
    // The ids follow the page just loaded, so the player kept from the earlier page is not among
    // them.
    EXPECT_EQ(view_.UserIds(), std::vector<std::string>{"c"});
}

TEST_F(BoardViewRules, ASubscriberIsToldEachPageUntilItAnswersFalse) {
    std::vector<int32_t> times;
    bool keep = true;
    view_.SetRefreshMs(5000.0f);
    view_.Subscribe([&](int32_t t, const core::BoardEntry* me, const std::vector<core::BoardEntry>& e) {
        times.push_back(t);
        EXPECT_EQ(me == nullptr, e.empty());
        return keep;
    });
    EXPECT_EQ(view_.RefreshMs(), 0.0f) << "a subscription refreshes on the next tick";
    view_.OnPageLoaded(Page({{"a", 9}}, false));
    keep = false;
    view_.OnPageLoaded(Page({{"a", 9}}, false));
    view_.OnPageLoaded(Page({{"a", 9}}, false));
    // The three calls are the one at subscription, the first page, and the second page, which is
    // answered with false. The third page finds no subscriber.
    EXPECT_EQ(times, (std::vector<int32_t>{2, 2, 2}));
    EXPECT_FALSE(view_.HasSubscriber());
}

TEST_F(BoardViewRules, ACallbackAnsweringFalseAtOnceNeverSubscribes) {
    int calls = 0;
    view_.Subscribe([&](int32_t, const core::BoardEntry*, const std::vector<core::BoardEntry>&) {
        ++calls;
        return false;
    });
    view_.OnPageLoaded(Page({{"a", 9}}, false));
    // The single call is the one made while subscribing; its false answer leaves nobody for the
    // page to tell.
    EXPECT_EQ(calls, 1);
}

TEST_F(BoardViewRules, ANewViewRefreshesOnTheFirstCountAndThenEveryMinute) {
    EXPECT_EQ(view_.RefreshMs(), 0.0f);
    // The wait is already 0, so this count refreshes and sets the full minute without taking the
    // 16 ms off it. The next 59000 ms then leave 1000.
    view_.CountDown(16.0f);
    EXPECT_EQ(view_.RefreshMs(), features::BoardView::kRefreshMs);
    view_.CountDown(59000.0f);
    EXPECT_EQ(view_.RefreshMs(), 1000.0f);
}

}  // namespace
