/*
 * Tests leaderboards that live on the player's own machine, with made-up rivals beside the
 * player's stored best scores. Two clocks are at work: the manual clock drives the app's frames,
 * on which answers are delivered, while the wall time decides the day and week a score belongs to.
 * Scores and the sign-in are kept in a preference store that the fixture owns, so making a second
 * service on it acts as another run of the game. Requests take a callback, which is why the
 * helpers step the app before they read the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/sdk/LocalGameServices.h"
#include "engine/time/Clock.h"

namespace {

using engine::sdk::LocalGameServices;
using engine::sdk::ScorePage;
using engine::sdk::ScoreStart;
using engine::sdk::ScoreTime;

constexpr const char* kBoard = "CgkIabcdefghijklmn";
// 2024-03-06, a Wednesday, at noon.
constexpr double kWednesday = 1709726400.0;
constexpr double kDay = 86400.0;

class SdkLocalGameServices : public ::testing::Test {
protected:
    SdkLocalGameServices() {
        engine::ResetRegistry::ResetAllForTests();
        engine::Log::SetStderr(false);
        app_ = std::make_unique<engine::App>(&clock_);
    }
    ~SdkLocalGameServices() override {
        // The app goes while the clock it was given and the registry are still in place.
        app_.reset();
        engine::Log::SetStderr(true);
        engine::ResetRegistry::ResetAllForTests();
    }
    std::unique_ptr<LocalGameServices> Make() {
        engine::sdk::LocalGameServicesSettings s;
        s.playerName = "Ada";
        // The time is read through the fixture at each call, so changing wall_ moves a service
        // that already exists to another day.
        s.localWallSeconds = [this] { return wall_; };
        return std::make_unique<LocalGameServices>(store_, s);
    }
    void SignIn(LocalGameServices& gs) {
        bool ok = false;
        // The callback writes to a local variable, so the answer has to arrive in the step below,
        // before this function returns. ASSERT_TRUE leaves only this helper and does not stop the
        // test that called it.
        gs.Authenticate(true, [&](bool b) { ok = b; });
        Step();
        ASSERT_TRUE(ok);
    }
    void Step() {
        clock_.Advance(1.0 / 60.0);
        app_->Step();
    }
    // Returns a default page if no answer came within the step, so callers check valid or the rows
    // before they rely on it.
    ScorePage Load(LocalGameServices& gs, ScoreStart start, ScoreTime time, int rows = 30) {
        ScorePage got;
        gs.LoadScores(kBoard, start, time, rows, [&](const ScorePage& p) { got = p; });
        Step();
        return got;
    }

    double wall_ = kWednesday;
    engine::MemoryPrefStore store_;
    engine::ManualClock clock_;
    std::unique_ptr<engine::App> app_;
};

// The rivals are the same on every run and their scores only grow, day by day; a
// week's score counts from Monday, a day's from midnight.
TEST_F(SdkLocalGameServices, RivalScoresAreSeededAndGrowDayByDay) {
    // Two services made alike must agree on each rival, which shows that the scores come from a
    // fixed seed and not from chance at start.
    auto a = Make();
    auto b = Make();
    // A Wednesday, so day - 1 is Tuesday, day - 2 Monday and day - 3 the Sunday that still belongs
    // to the week before.
    const int64_t day = a->Day();
    bool someoneMoved = false;
    for (int32_t r = 0; r < LocalGameServices::kRivals; ++r) {
        EXPECT_EQ(a->RivalId(r), b->RivalId(r));
        int64_t today = a->RivalScore(r, ScoreTime::AllTime, day);
        EXPECT_EQ(today, b->RivalScore(r, ScoreTime::AllTime, day));
        EXPECT_GE(today, a->RivalScore(r, ScoreTime::AllTime, day - 1)) << r;
        // Scores that never moved would also pass the check above, so at least one rival must have
        // gained something since yesterday.
        someoneMoved = someoneMoved || today > a->RivalScore(r, ScoreTime::AllTime, day - 1);
        EXPECT_LE(a->RivalScore(r, ScoreTime::Weekly, day), today);
        EXPECT_LE(a->RivalScore(r, ScoreTime::Daily, day), a->RivalScore(r, ScoreTime::Weekly, day));
        // Monday's week is Monday's day; Wednesday's week is Monday to Wednesday.
        EXPECT_EQ(a->RivalScore(r, ScoreTime::Weekly, day - 2), a->RivalScore(r, ScoreTime::Daily, day - 2));
        // The weekly score is exactly the sum of its days so far, with nothing from before Monday.
        EXPECT_EQ(a->RivalScore(r, ScoreTime::Weekly, day), a->RivalScore(r, ScoreTime::Daily, day - 2) +
                                                                a->RivalScore(r, ScoreTime::Daily, day - 1) +
                                                                a->RivalScore(r, ScoreTime::Daily, day));
    }
    EXPECT_TRUE(someoneMoved);
    // Weeks are numbered one after another and change between Sunday and Monday.
    EXPECT_EQ(LocalGameServices::WeekOf(day - 2), LocalGameServices::WeekOf(day)) << "Monday, same week";
    EXPECT_EQ(LocalGameServices::WeekOf(day - 3) + 1, LocalGameServices::WeekOf(day))
        << "Sunday, the week before";
}

TEST_F(SdkLocalGameServices, ThePlayersBestScoresAreKeptPerTimeInTheStore) {
    {
        auto gs = Make();
        SignIn(*gs);
        gs->ReportScore(kBoard, 12);
        // A lower score after a higher one must change none of the three.
        gs->ReportScore(kBoard, 9);
        EXPECT_EQ(gs->PlayerScore(kBoard, ScoreTime::AllTime), 12);
        EXPECT_EQ(gs->PlayerScore(kBoard, ScoreTime::Weekly), 12);
        EXPECT_EQ(gs->PlayerScore(kBoard, ScoreTime::Daily), 12);
    }
    // The next day, in another run: the week and all time keep 12, the day starts over.
    wall_ += kDay;
    auto gs = Make();
    // No Authenticate call was made on this service: the sign-in was read back from the store.
    EXPECT_TRUE(gs->IsSignedIn());
    EXPECT_EQ(gs->PlayerScore(kBoard, ScoreTime::Daily), 0);
    gs->ReportScore(kBoard, 10);
    // 10 is the best of the new day although it is below the week's 12, so each span is compared
    // with its own best.
    EXPECT_EQ(gs->PlayerScore(kBoard, ScoreTime::Daily), 10);
    EXPECT_EQ(gs->PlayerScore(kBoard, ScoreTime::Weekly), 12);
    // Next Monday the week starts over too.
    wall_ += 4 * kDay;
    // Thursday and four days make Monday. Nothing was reported in between, so the old best is
    // dropped by the date when it is read.
    EXPECT_EQ(gs->PlayerScore(kBoard, ScoreTime::Weekly), 0);
    EXPECT_EQ(gs->PlayerScore(kBoard, ScoreTime::AllTime), 12);

    gs->SignOut();
    gs->ReportScore(kBoard, 99);
    EXPECT_EQ(gs->PlayerScore(kBoard, ScoreTime::AllTime), 12) << "signed out, nothing is reported";
}

TEST_F(SdkLocalGameServices, PagesAreRankedBestFirstWithThePlayersOwnRow) {
    auto gs = Make();
    SignIn(*gs);
    gs->ReportScore(kBoard, 25);
    for (ScoreTime t : {ScoreTime::Daily, ScoreTime::Weekly, ScoreTime::AllTime}) {
        ScorePage page = Load(*gs, ScoreStart::TopScores, t);
        ASSERT_TRUE(page.valid);
        EXPECT_EQ(page.time, t);
        ASSERT_FALSE(page.scores.empty());
        for (size_t i = 0; i < page.scores.size(); ++i) {
            // Ranks start at 1 and leave no gaps, also where neighbours have equal scores.
            EXPECT_EQ(page.scores[i].rank, static_cast<int64_t>(i) + 1);
            if (i > 0) {
                EXPECT_GE(page.scores[i - 1].score, page.scores[i].score);
            }
        }
        // The player's own row comes apart from the list, so it is there whether or not the player
        // is among the rows of the page.
        ASSERT_TRUE(page.playerScore.has_value());
        EXPECT_EQ(page.playerScore->playerId, gs->PlayerId());
        EXPECT_EQ(page.playerScore->score, 25);
    }
}

TEST_F(SdkLocalGameServices, APlayerCenteredPageAndItsNeighboursJoinUp) {
    auto gs = Make();
    SignIn(*gs);
    gs->ReportScore(kBoard, 3);
    ScorePage all = Load(*gs, ScoreStart::TopScores, ScoreTime::AllTime, 100);
    ASSERT_TRUE(all.playerScore.has_value());
    const int64_t rank = all.playerScore->rank;
    // A page of six rows that holds rank 7 or lower can't begin at rank 1, so there must be a page
    // before it for the checks below.
    ASSERT_GT(rank, 6) << "a player of level 3 is low on the board";

    ScorePage mid = Load(*gs, ScoreStart::PlayerCentered, ScoreTime::AllTime, 6);
    ASSERT_EQ(mid.scores.size() > 0, true);
    bool hasMe = false;
    for (const auto& s : mid.scores) {
        hasMe = hasMe || s.playerId == gs->PlayerId();
    }
    EXPECT_TRUE(hasMe);
    ASSERT_FALSE(mid.previousToken.empty());

    ScorePage before;
    gs->LoadMore(mid.previousToken, 2, [&](const ScorePage& p) { before = p; });
    Step();
    ASSERT_TRUE(before.valid);
    ASSERT_EQ(before.scores.size(), 2u);
    // The earlier page is ranked best first as well, so its last row is the one that touches the
    // first row of the middle page.
    EXPECT_EQ(before.scores.back().rank + 1, mid.scores.front().rank);
    // The token is empty when the middle page already reaches the end of the board.
    if (!mid.nextToken.empty()) {
        ScorePage after;
        gs->LoadMore(mid.nextToken, 2, [&](const ScorePage& p) { after = p; });
        Step();
        ASSERT_FALSE(after.scores.empty());
        EXPECT_EQ(after.scores.front().rank, mid.scores.back().rank + 1);
    }

    for (const char* bad : {"", "x", "a|9|0|+", "a|2|zz|+", "a|2|0|*", "|2|0|+x"}) {
        ScorePage p;
        // Set to true so that the false below must come from the answer; a callback that never ran
        // would leave it true and fail.
        p.valid = true;
        gs->LoadMore(bad, 5, [&](const ScorePage& got) { p = got; });
        Step();
        EXPECT_FALSE(p.valid) << bad;
    }
}

TEST_F(SdkLocalGameServices, AnswersComeAtTheNextFrameOrWhenReleased) {
    auto gs = Make();
    int answered = 0;
    gs->Authenticate(false, [&](bool) { ++answered; });
    EXPECT_EQ(answered, 0);
    Step();
    EXPECT_EQ(answered, 1);

    // While answers are held they are counted and not delivered, however many frames pass.
    gs->HoldAnswers(true);
    gs->LoadScores(kBoard, ScoreStart::TopScores, ScoreTime::AllTime, 30,
                   [&](const ScorePage&) { ++answered; });
    Step();
    Step();
    EXPECT_EQ(answered, 1) << "held: the answer never comes";
    EXPECT_EQ(gs->HeldAnswers(), 1u);
    gs->ReleaseAnswers();
    // Releasing does not run the callback by itself; the answer still waits for a frame.
    Step();
    EXPECT_EQ(answered, 2);

    gs->SetSignInFails(true);
    gs->SignOut();
    // Starts as true, so a false afterwards shows that the refusal was really delivered.
    bool ok = true;
    gs->Authenticate(true, [&](bool b) { ok = b; });
    Step();
    EXPECT_FALSE(ok);
    EXPECT_FALSE(gs->IsSignedIn());
}

TEST_F(SdkLocalGameServices, ProfilesNameTheRivalsAndThePlayer) {
    auto gs = Make();
    SignIn(*gs);
    std::vector<engine::sdk::PlayerProfile> got;
    gs->LoadUsers({gs->RivalId(0), "nobody", gs->PlayerId(), gs->RivalId(29)},
                  [&](const std::vector<engine::sdk::PlayerProfile>& p) { got = p; });
    Step();
    // Four ids were asked for and three profiles return: the unknown one is left out, with no
    // empty entry in its place, and the rest keep the order of the request. A caller must not
    // match results to ids by index.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].name, "Mia");
    EXPECT_EQ(got[1].name, "Ada");
    EXPECT_EQ(got[2].name, "Mei");
}

}  // namespace
