/*
 * Runs the whole game against a scripted loopback server and checks which promoted games it lists,
 * which it makes ready, and what it asks the server for. A test first sets the answers and the
 * fixture's switches, because Launch reads the saved list, the disk space, the time-out and the
 * player's state just once. Settle then steps frames until no request is open, and the test
 * compares the manager's games, the static ready list, the stored text and the icon files. The
 * server lives as long as the fixture, so its request log runs on across launches, and the tests
 * that loop over cases compare differences.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/app/GameCoreBase.h"
#include "core/bus/MsgSender.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GList.h"
#include "features/moregame/PromoFixture.h"

namespace {

using core::MsgId;
using core::MsgSender;
using features::MoreGameMgr;

// Reduces the game lists to their ids, so that one comparison checks both membership and order.
class MoreGameFlow : public test::PromoFixture {
protected:
    // Needs a launched game, since it reads through Mgr(), which is null before Launch.
    std::vector<int> GameIds() const {
        std::vector<int> ids;
        for (const auto& g : Mgr()->Games()) {
            ids.push_back(g->id);
        }
        return ids;
    }
    // Reads the manager's static list, so it needs no live manager.
    static std::vector<int> ReadyIds() {
        std::vector<int> ids;
        for (const auto& g : MoreGameMgr::readyGames) {
            ids.push_back(g->id);
        }
        return ids;
    }
    // Counts over all launches of the test, and a request that got no icon counts too.
    int IconRequests(int id) const { return static_cast<int>(server_.Requests(IconPath(id)).size()); }
};

// Four games cover the ways through the flow: 1 and 2 are plain, 3 carries this app's own package
// name, and 4 is reported as installed. Game 3 stays in the list and gets its icon but is kept out
// of the ready ones, while game 4 is dropped before its icon is asked for.
TEST_F(MoreGameFlow, ServedGamesBecomeReadyWithTheirIconsKeptAsPng) {
    installed_ = {"com.example.installed"};
    ServeGames({Game(1, "com.example.one", 1), Game(2, "com.example.two", 2), Game(3, kOwn, 3),
                Game(4, "com.example.installed", 4)});
    // Icon 4 is served as well, so its missing request below comes from the install check and not
    // from a missing picture.
    for (int id : {1, 2, 3, 4}) {
        ServeIcon(id);
    }
    Launch();
    Settle();
    // Icons wait while a level is played, so the checks below hold only if Launch has left the
    // level.
    EXPECT_FALSE(core::GameCoreBase::isPlaying);

    EXPECT_EQ(GameIds(), (std::vector<int>{1, 2, 3})) << "an installed game is not added";
    EXPECT_EQ(ReadyIds(), (std::vector<int>{1, 2})) << "this app itself is never promoted";
    EXPECT_TRUE(MsgSender::SendNil(MsgId::MoreGameCanOpen)->AsBool());
    for (int id : {1, 2, 3}) {
        EXPECT_EQ(IconRequests(id), 1) << id;
        // The icon is read back from the data folder under its id, for example "1_s.png", to show
        // that the file on disk is a whole picture.
        std::ifstream in(data_.File(std::to_string(id) + "_s.png"), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        std::string error;
        auto icon = engine::Assets::DecodeTexture(bytes, "icon", error);
        // Has to stop the test on failure, since the next line reads through the pointer.
        ASSERT_NE(icon, nullptr) << id << ": " << error;
        // ServeIcon hands out pictures 16 wide and ReadyGame writes them 8 wide, so the width
        // tells a downloaded icon from a prepared one.
        EXPECT_EQ(icon->width, 16);
    }
    EXPECT_EQ(IconRequests(4), 0);
    EXPECT_EQ(server_.Requests("/promo/cfg/GetGameCount.json").size(), 1u);

    // The stored list must agree with the one in memory: this app's own entry is saved too, and
    // each entry is already marked as having its icon, so a later launch need not fetch it.
    auto saved = MoreGameMgr::FromSaved(h_->Store().GetString(MoreGameMgr::kSaveKey, ""));
    ASSERT_EQ(saved.size(), 3u);
    for (const auto& g : saved) {
        EXPECT_TRUE(g->IsDone()) << g->id;
    }
}

// A count that asks for no list, or a list that is broken or missing, changes nothing:
// the saved list stays as it was and no icon is asked for.
TEST_F(MoreGameFlow, ABadCountOrListLeavesTheSavedListAsItWas) {
    // One pair of answers from the server; listAsked tells whether the count alone is good enough
    // for the list to be requested.
    struct Case {
        const char* what;
        std::string count;
        int countStatus;
        std::string list;
        int listStatus;
        bool listAsked;
    };
    // The first five rows fail at the count, so their list is only a filler. Status and body are
    // judged separately: "3" with status 404 and a well-formed list with status 500 are both
    // refused. Text after a number, as in "3 games", spoils the count too.
    const Case cases[] = {
        {"zero", "0", 200, "[]", 200, false},
        {"not a number", "abc", 200, "[]", 200, false},
        {"number and text", "3 games", 200, "[]", 200, false},
        {"empty count", "", 200, "[]", 200, false},
        {"count missing", "3", 404, "[]", 200, false},
        {"broken JSON", "2", 200, R"([{"id": 1, "pkg_name": "com.example.one"},)", 200, true},
        {"an object", "2", 200, R"({"id": 1, "pkg_name": "com.example.one"})", 200, true},
        {"an HTML page", "2", 200, "<html><body>Bad gateway</body></html>", 200, true},
        {"server error", "2", 200, R"([{"id": 1, "pkg_name": "com.example.one"}])", 500, true},
        {"empty list body", "2", 200, "", 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same single saved game, not from what the case before it
        // stored.
        kept_.clear();
        SaveList({ReadyGame(9, "com.example.nine")});
        const std::string before = std::get<std::string>(kept_[MoreGameMgr::kSaveKey]);
        // The log still holds the list requests of earlier cases, so only the growth during this
        // case is checked.
        const size_t listsBefore = server_.Requests("/promo/cfg/more_game.json").size();
        ServeCount(c.count, c.countStatus);
        ServeList(c.list, c.listStatus);
        ServeIcon(1);
        Launch();
        Settle();
        EXPECT_EQ(server_.Requests("/promo/cfg/more_game.json").size() - listsBefore, c.listAsked ? 1u : 0u);
        // No difference is needed here: icon 1 may not be requested in any of the cases, so the
        // total stays 0.
        EXPECT_EQ(IconRequests(1), 0);
        EXPECT_EQ(GameIds(), (std::vector<int>{9}));
        EXPECT_EQ(ReadyIds(), (std::vector<int>{9}));
        const std::string after = h_->Store().GetString(MoreGameMgr::kSaveKey, "");
        // Compares the number of entries, not the text; the id itself is checked through GameIds
        // above.
        EXPECT_EQ(MoreGameMgr::FromSaved(after).size(), MoreGameMgr::FromSaved(before).size());
    }
}

// The icons come one after another, each asked for only when the one before it is kept.
TEST_F(MoreGameFlow, AHugeListKeepsItsFirstGamesAndFetchesTheirIconsInTurn) {
    std::vector<nlohmann::json> games;
    for (int id = 1; id <= 5000; ++id) {
        games.push_back(Game(id, "com.example.g" + std::to_string(id), id));
    }
    ServeGames(games);
    // Serves one icon more than the cap, so a list cut one game too late would also show up as an
    // extra ready game.
    for (int id = 1; id <= static_cast<int>(MoreGameMgr::kMaxGames) + 1; ++id) {
        ServeIcon(id);
    }
    Launch();
    Settle();
    ASSERT_EQ(Mgr()->Games().size(), MoreGameMgr::kMaxGames);
    EXPECT_EQ(MoreGameMgr::readyGames.size(), MoreGameMgr::kMaxGames);
    std::vector<int> asked;
    for (const auto& r : server_.Requests()) {
        // rfind with position 0 is a prefix test. The prefix is 15 characters long, and stoi stops
        // at the underscore, so "/promo/icon_ms/12_s.png" gives 12.
        if (r.path.rfind("/promo/icon_ms/", 0) == 0) {
            asked.push_back(std::stoi(r.path.substr(15)));
        }
    }
    ASSERT_EQ(asked.size(), MoreGameMgr::kMaxGames);
    for (size_t i = 0; i < asked.size(); ++i) {
        // Ids start at 1 and the index at 0, so the request at index 0 must be for icon 1. Any
        // skipped, repeated or reordered icon breaks the match.
        EXPECT_EQ(asked[i], static_cast<int>(i) + 1);
    }
    // Shows that the cap also holds for what is stored: 5000 package names of at least 14
    // characters would alone take 70000 bytes.
    EXPECT_LT(h_->Store().GetString(MoreGameMgr::kSaveKey, "").size(), 20000u);
}

// Icon 2 has no answer at first, although icon 3 behind it does. The first launch must end its
// loop at 2, and the second must pick up there without fetching icon 1 again.
TEST_F(MoreGameFlow, AMissingIconStopsTheIconsUntilTheNextLaunch) {
    ServeGames(
        {Game(1, "com.example.one", 1), Game(2, "com.example.two", 2), Game(3, "com.example.three", 3)});
    ServeIcon(1);
    ServeIcon(3);
    Launch();
    Settle();
    EXPECT_EQ(ReadyIds(), (std::vector<int>{1}));
    EXPECT_EQ(IconRequests(2), 1);
    EXPECT_EQ(IconRequests(3), 0) << "the loop stopped at the missing icon";
    // The loop has ended and is not merely waiting for a better moment, as it does during a level.
    EXPECT_FALSE(Mgr()->DownloadPending());

    ServeIcon(2);
    // Relaunch carries the stored values over, and the data folder stays, so game 1 comes back
    // with its icon.
    Relaunch();
    Settle();
    EXPECT_EQ(ReadyIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(IconRequests(1), 1) << "a kept icon is not fetched again";
    // One failed request from the first launch and one good one from the second.
    EXPECT_EQ(IconRequests(2), 2);
    EXPECT_EQ(IconRequests(3), 1);
}

TEST_F(MoreGameFlow, ASlowServerHoldsNothingUpAndALateAnswerStillCounts) {
    ServeGames({Game(1, "com.example.one", 1)});
    ServeIcon(1);
    // Must be set before Launch, or the count could be answered before the stall takes hold.
    server_.Stall("/promo/cfg/GetGameCount.json");
    Launch();
    const auto frames = [this] { return h_->App().FrameCount(); };
    const auto before = frames();
    // Settle would sit here waiting for the open request, so the frames are run for a fixed time
    // instead.
    h_->RunFor(0.5);
    EXPECT_GT(frames(), before + 20) << "the frames go on while the server is silent";
    EXPECT_TRUE(Mgr()->CountRequested());
    EXPECT_TRUE(MoreGameMgr::readyGames.empty());
    server_.ReleaseStalls();
    Settle();
    EXPECT_EQ(ReadyIds(), (std::vector<int>{1}));
}

TEST_F(MoreGameFlow, AnAnswerThatComesAfterTheTimeOutOrAfterTheGameEndedChangesNothing) {
    // Short enough for Settle to outlast the stalled list request; the fixture's default of 30
    // seconds is longer than Settle's own limit of 20.
    timeoutSeconds_ = 0.5;
    SaveList({ReadyGame(9, "com.example.nine")});
    ServeGames({Game(1, "com.example.one", 1)});
    server_.Stall("/promo/cfg/more_game.json");
    Launch();
    Settle();
    EXPECT_EQ(GameIds(), (std::vector<int>{9}));
    EXPECT_EQ(IconRequests(1), 0);

    // The game ends while an icon is on its way.
    server_.ReleaseStalls();
    // The list is free again, so the second launch gets as far as the icon and hangs there.
    server_.Stall(IconPath(1));
    Relaunch();
    ASSERT_TRUE(h_->StepUntil(
        [this] {
            // Gives the network a little real time between frames; stepping alone could use up the
            // limit before the request reaches the server.
            engine::HttpClient::WaitFinished(0.01);
            return IconRequests(1) > 0;
        },
        600));
    // The game has to be gone before the stall is released, so that the answer finds nobody
    // waiting. The data folder belongs to the fixture and outlives the game, so the check for the
    // file still means something.
    h_.reset();
    server_.ReleaseStalls();
    engine::HttpClient::WaitFinished(2.0);
    EXPECT_FALSE(std::filesystem::exists(data_.File("1_s.png")));
}

TEST_F(MoreGameFlow, NothingIsFetchedForANewPlayerOrOnANearlyFullDisk) {
    struct Case {
        const char* what;
        bool pastNewPlayer;
        int64_t freeDisk;
        bool fetched;
    };
    // The disk limit is strict: exactly kMinFreeDisk is still too little, and one byte more is
    // enough.
    const Case cases[] = {
        {"first session of a new player", false, 8'000'000'000, false},
        {"no free space", true, 0, false},
        {"the threshold exactly", true, MoreGameMgr::kMinFreeDisk, false},
        {"just above the threshold", true, MoreGameMgr::kMinFreeDisk + 1, true},
    };
    ServeGames({Game(1, "com.example.one", 1)});
    ServeIcon(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kept_.clear();
        pastNewPlayer_ = c.pastNewPlayer;
        freeDisk_ = c.freeDisk;
        const size_t asked = server_.Requests("/promo/cfg/GetGameCount.json").size();
        Launch();
        // Settle returns after five quiet frames, so a request that starts a little later could be
        // missed. The extra half second gives it time to show up.
        h_->RunFor(0.5);
        Settle();
        EXPECT_EQ(server_.Requests("/promo/cfg/GetGameCount.json").size() - asked, c.fetched ? 1u : 0u);
        EXPECT_EQ(!MoreGameMgr::readyGames.empty(), c.fetched);
    }
}

TEST_F(MoreGameFlow, IconsWaitWhileALevelIsPlayed) {
    ServeGames({Game(1, "com.example.one", 1), Game(2, "com.example.two", 2)});
    ServeIcon(1);
    ServeIcon(2);
    // Makes Launch leave the player in the level that a first launch opens.
    atHome_ = false;
    Launch();
    ASSERT_TRUE(h_->StepUntil([] { return core::GameCoreBase::isPlaying; }, 900));
    Settle();
    h_->RunFor(0.5);
    EXPECT_EQ(GameIds(), (std::vector<int>{1, 2})) << "the list itself comes during a level";
    EXPECT_EQ(IconRequests(1), 0);
    // The icons are put off, not given up: the flag stays set until the level ends.
    EXPECT_TRUE(Mgr()->DownloadPending());
    LeaveLevel();
    Settle();
    EXPECT_EQ(ReadyIds(), (std::vector<int>{1, 2}));
}

// A package name is put into the store address and asked of the host: only names of
// the package grammar get there, every other record is skipped and logged.
TEST_F(MoreGameFlow, BadPackageNamesNeverReachTheStoreOrTheInstallCheck) {
    // Each name breaks the grammar in its own way: an added query parameter, a path, a whole store
    // address, a space and an empty string.
    const std::vector<std::string> evil = {"com.example.two&referrer=evil", "../../sdcard/x",
                                           "market://details?id=com.example", "com.example three", ""};
    std::vector<nlohmann::json> games = {Game(1, "com.example.one", 1)};
    for (size_t i = 0; i < evil.size(); ++i) {
        // Id 1 belongs to the good game, so the bad records take ids 2 to 6.
        games.push_back(Game(static_cast<int>(i) + 2, evil[i], static_cast<int>(i) + 2));
        ServeIcon(static_cast<int>(i) + 2);
    }
    ServeGames(games);
    ServeIcon(1);
    Launch();
    Settle();
    EXPECT_EQ(GameIds(), (std::vector<int>{1}));
    EXPECT_EQ(LogLines("no package name"), static_cast<int>(evil.size()));
    for (const std::string& pkg : InstallChecks()) {
        EXPECT_TRUE(features::MoreGame::IsPackageName(pkg)) << '"' << pkg << '"';
    }
    for (size_t i = 0; i < evil.size(); ++i) {
        EXPECT_EQ(IconRequests(static_cast<int>(i) + 2), 0);
    }

    // Opens the window as the rest of the game does, by message; the frames after it let the
    // window come up before its list is read.
    MsgSender::SendCallBackBool(MsgId::MoreGameOpen, nullptr);
    h_->RunFor(0.5);
    ASSERT_NE(Mgr()->Window(), nullptr);
    auto list = Mgr()->Window()->Component()->GetChildAs<engine::ui::GList>("_List2");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->NumItems(), 1);
    std::dynamic_pointer_cast<engine::ui::GButton>(list->GetChildAt(0))->FireClick();
    const auto jumps = h_->Host().CallsOf(kAds, "JumpAppStoreURL");
    ASSERT_EQ(jumps.size(), 1u);
    // The address must begin with the package name, followed directly by the referrer. Its
    // utm_source is this app's own package name with underscores for dots.
    EXPECT_EQ(Arg(jumps[0], 1).rfind("com.example.one&referrer=utm_source=com_voxa3d_game&", 0), 0u)
        << Arg(jumps[0], 1);
}

// Both games are saved with version 1 and their icons. The server lists game 7 with version 2 and
// game 8 unchanged, so only 7 loses its icon mark and is fetched again.
TEST_F(MoreGameFlow, ANewVersionFetchesTheIconAgain) {
    SaveList({ReadyGame(7, "com.example.seven", 1), ReadyGame(8, "com.example.eight", 2)});
    nlohmann::json seven = Game(7, "com.example.seven", 1, 2);
    nlohmann::json eight = Game(8, "com.example.eight", 2, 1);
    ServeGames({seven, eight});
    ServeIcon(7);
    ServeIcon(8);
    Launch();
    Settle();
    EXPECT_EQ(IconRequests(7), 1);
    EXPECT_EQ(IconRequests(8), 0) << "the same version keeps its icon";
    EXPECT_EQ(ReadyIds(), (std::vector<int>{7, 8}));
    EXPECT_EQ(Mgr()->Games()[0]->version, 2);
}

}  // namespace
