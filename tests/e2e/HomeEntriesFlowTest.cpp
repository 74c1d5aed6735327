// Every entry of the home screen reaches its own window in the booted game: the gift buttons,
// the piggy bank, the lives, the settings, the online gift, the day's collection, the tabs and
// the other games, whose badge counts the games the cross-promotion manager holds ready.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/app/ManagerRegistry.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/ui/BaseWindow.h"
#include "core/ui/WindowManager.h"
#include "engine/sdk/ScriptedHost.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "features/home/AutoOpenMgr.h"
#include "features/home/MainMgr.h"
#include "features/home/MainWnd.h"
#include "features/moregame/MoreGameMgr.h"
#include "features/online/OnlineTimeBtn.h"
#include "game/play/GuideSteps.h"
#include "game/state/CollectTask.h"
#include "game/state/GameState.h"
#include "game/windows/PigRewardWnd.h"
#include "services/host/AndroidUtils.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using game::GameState;
using Saved = std::map<std::string, engine::PrefValue, std::less<>>;

class E2eHomeEntries : public ::testing::Test {
protected:
    void TearDown() override { h_.reset(); }

    // A returning player at level 15 with every gift due: a full star chest, a full level gift,
    // a piggy bank of 1200 with one of its two videos watched, and the online gift claimable.
    static Saved Save() {
        Saved save;
        const std::pair<const char*, int32_t> ints[] = {
            {features::MainMgr::kFirstLoginKey, 1},
            {features::AutoOpenMgr::kLaunchKey, 2},
            {game::GuideSteps::kPrefKey, 1},
            {GameState::kLevelKey, 15},
            {GameState::kStarsKey, GameState::StarChestCost},
            {GameState::kLevelGiftKey, GameState::kLevelGiftDue},
            {GameState::kPiggyKey, 1200},
            {game::PigRewardWnd::kViewsKey, 1},
            {features::OnlineTimeBtn::kPrefKey, 0},
        };
        for (const auto& [key, value] : ints) {
            save.emplace(key, engine::PrefValue{value});
        }
        return save;
    }

    // Three promoted games kept with their icons; the second one is installed on the device.
    static std::string ReadyGames() {
        nlohmann::json games = nlohmann::json::array();
        for (int i = 0; i < 3; ++i) {
            games.push_back({{"id", 40 + i},
                             {"pkg_name", kPackages[i]},
                             {"name", "Game " + std::to_string(i)},
                             {"game_type", 1},
                             {"game_group", i},
                             {"version", 1},
                             {"img", 1}});
        }
        return nlohmann::json{{"target", games}}.dump();
    }
    static constexpr const char* kPackages[] = {"com.example.first", "com.example.second",
                                                "com.example.third"};

    void Launch(Saved save) {
        h_ = std::make_unique<test::Harness>(test::HarnessOptions{.boot = false});
        h_->Store().Adopt(std::move(save));
        h_->Host().SetResponder(
            services::AndroidUtils::kUtilsClass, "CheckAppInstalled", [](const engine::sdk::HostCall& c) {
                const std::string* pkg = c.args.size() > 1 ? std::get_if<std::string>(&c.args[1]) : nullptr;
                return engine::sdk::HostValue(pkg != nullptr && *pkg == kPackages[1]);
            });
        h_->Boot();
        h_->Spy().Watch(MsgId::AutoOpenWnd);
        ASSERT_TRUE(h_->StepUntil([&] { return h_->Spy().Count(MsgId::AutoOpenWnd) == 1; }, 600));
        ASSERT_TRUE(h_->StepUntil([&] { return HomeShown(); }, 60));
        h_->Step(2);
    }

    features::MainWnd* Home() {
        auto* main = h_->Registry()->Find<features::MainMgr>();
        return main != nullptr ? main->Window() : nullptr;
    }
    bool HomeShown() { return Home() != nullptr && Home()->IsShown(); }
    std::shared_ptr<engine::ui::GObject> HomeChild(const std::string& path) {
        return Home() != nullptr && Home()->Component() != nullptr ? Home()->Component()->GetChildByPath(path)
                                                                   : nullptr;
    }

    // The shown window made of that component, other than the home screen.
    static core::BaseWindow* Shown(const std::string& component) {
        for (core::IWindow* w : core::WindowManager::Instance->Windows()) {
            auto* window = dynamic_cast<core::BaseWindow*>(w);
            if (window != nullptr && window->IsShown() && window->ComponentName() == component) {
                return window;
            }
        }
        return nullptr;
    }

    void Tap(const std::shared_ptr<engine::ui::GObject>& obj) {
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->Visible());
        const glm::vec2 at = engine::ui::GRoot::Inst().UiToScreen(obj->LocalToGlobal(obj->Size() * 0.5f));
        h_->Press(at);
        h_->Step();
        h_->Release(at);
        h_->Step();
    }

    static std::string TextOf(core::BaseWindow& window, const char* path) {
        auto child = window.Component()->GetChildByPath(path);
        return child != nullptr ? child->Text() : "<none>";
    }

    std::unique_ptr<test::Harness> h_;
};

TEST_F(E2eHomeEntries, EachEntryOfTheHomeScreenOpensItsWindow) {
    struct Entry {
        const char* path;
        const char* opens;
        // Whether the home screen stays shown under the window.
        bool homeStays;
    };
    const Entry entries[] = {
        {"_StarRewardBtn", "StarRewardWnd", true},
        {"_LevelRewardBtn", "LevelRewardWnd", true},
        {"_PigBtn", "PigRewardWnd", true},
        {"_LifeBtn", "ClaimLifeWnd", true},
        {"_SettingBtn", "SettingWnd", true},
        {"_OnlineTimeBtn", "OnlineRewardWnd", true},
        {"_CollectBar._CollectBtn", "CollectRewardWnd", true},
        {"_BottomBtn._ShopBtn", "ShopWnd", false},
        {"_BottomBtn._TaskBtn", "TaskWnd", false},
        {"_BottomBtn._RankBtn", "PhbWnd", false},
        {"_MoreGameBtn", "MoreGameWnd2", false},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.path);
        Saved save = Save();
        save.emplace(features::MoreGameMgr::kSaveKey, engine::PrefValue{ReadyGames()});
        Launch(std::move(save));
        // The day's collection (from level 30 on) is complete: its button takes the reward.
        game::Progress& p = GameState::progress;
        p.level = game::CollectTask::kMinLevel + 1;
        p.collect.target = 8;
        p.collect.collected = 8;
        p.collect.icon = 1;
        p.collect.day = game::CollectTask::Today();
        p.collect.timeLeftMs = game::CollectTask::kDurationMs / 2;
        core::MsgSender::SendNil(MsgId::HideMain);
        core::MsgSender::SendNil(MsgId::OpenMain);
        h_->Step(2);
        ASSERT_EQ(Shown(e.opens), nullptr) << "nothing is open before the tap";

        Tap(HomeChild(e.path));
        ASSERT_TRUE(h_->StepUntil([&] { return Shown(e.opens) != nullptr; }, 120)) << e.opens << " opens";
        h_->Step(30);
        EXPECT_EQ(HomeShown(), e.homeStays);
        h_.reset();
    }
}

// The piggy bank's window shows what the bank holds and how many of its two videos were watched.
TEST_F(E2eHomeEntries, ThePiggyButtonShowsTheBankAndItsVideosWatched) {
    Launch(Save());
    ASSERT_TRUE(HomeChild("_PigBtn")->Visible());
    EXPECT_EQ(Home()->PiggyWindow(), nullptr);
    Tap(HomeChild("_PigBtn"));
    game::PigRewardWnd* pig = Home()->PiggyWindow();
    ASSERT_NE(pig, nullptr);
    ASSERT_TRUE(h_->StepUntil([&] { return pig->IsShown(); }, 60));
    EXPECT_EQ(pig->Views(), 1);
    EXPECT_NE(TextOf(*pig, "_AdsNum").find("1/2"), std::string::npos) << TextOf(*pig, "_AdsNum");
    EXPECT_NE(TextOf(*pig, "_DescLabel").find("1200"), std::string::npos) << TextOf(*pig, "_DescLabel");

    // Closed and tapped again: the same window comes back.
    pig->Close();
    ASSERT_TRUE(h_->StepUntil([&] { return !pig->IsOpen(); }, 120));
    Tap(HomeChild("_PigBtn"));
    EXPECT_EQ(Home()->PiggyWindow(), pig);
    EXPECT_TRUE(h_->StepUntil([&] { return pig->IsShown(); }, 60));
}

// The badge shows how many promoted games the manager holds ready that are not installed; with
// none it stays hidden.
TEST_F(E2eHomeEntries, TheOtherGamesBadgeCountsTheReadyGamesNotInstalled) {
    struct Case {
        const char* what;
        bool saved;
        bool visible;
        const char* number;
    };
    const Case cases[] = {
        {"three ready, one installed", true, true, "2"},
        {"none ready", false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Saved save = Save();
        if (c.saved) {
            save.emplace(features::MoreGameMgr::kSaveKey, engine::PrefValue{ReadyGames()});
        }
        Launch(std::move(save));
        auto more = std::dynamic_pointer_cast<engine::ui::GButton>(HomeChild("_MoreGameBtn"));
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(more->Visible(), c.visible);
        if (c.number != nullptr) {
            EXPECT_EQ(more->Title(), c.number);
        }
        h_.reset();
    }
}

// The coin windows: the shop, or else the free-coins offer.
TEST_F(E2eHomeEntries, AFreeCoinsOfferCountsAsAnOpenCoinWindow) {
    Launch(Save());
    auto opened = [] {
        core::IMsgResult* r = core::MsgSender::SendNil(MsgId::OpendShop);
        return r != nullptr && r->AsBool();
    };
    EXPECT_FALSE(opened());
    core::MsgSender::SendNil(MsgId::OpenFreeCoins);
    core::BaseWindow* free = Shown("FreeCoinsWnd");
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(opened());
    free->Close();
    ASSERT_TRUE(h_->StepUntil([&] { return !free->IsOpen(); }, 120));
    EXPECT_FALSE(opened());
    core::MsgSender::SendNil(MsgId::OpenShop);
    EXPECT_TRUE(opened());
}

}  // namespace
