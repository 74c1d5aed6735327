/*
 * Takes a picture of each listed window in each requested language, every one from a freshly
 * booted game. RunGallery builds a GalleryGame for the pair, steps it until the level is ready,
 * runs the entry's open function, lets the result settle and hands the app to run.shoot. The game
 * lives on a manual clock with a fixed start and an in-memory store, so an entry begins from the
 * same time and saved state in every run. Saved state goes into the store before boot; live state
 * is changed in open, after it. A failed picture is counted and the run goes on.
 */
#include "app/Gallery.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "app/GameWiring.h"
#include "core/app/MainScript.h"
#include "core/app/ManagerRegistry.h"
#include "core/app/UiScale.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/data/LanguageSettings.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/ui/BaseWindow.h"
#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/app/ResetRegistry.h"
#include "engine/app/Screen.h"
#include "engine/assets/Texture.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPrefStore.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/DesktopAdNetwork.h"
#include "engine/sdk/Host.h"
#include "engine/sdk/ScriptedHost.h"
#include "engine/time/Clock.h"
#include "features/coins/CoinMgr.h"
#include "features/moregame/MoreGameMgr.h"
#include "game/board/BoardRoot.h"
#include "game/play/GameController.h"
#include "game/play/GuideSteps.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/CollectTask.h"
#include "game/state/GameState.h"
#include "game/windows/ClaimLifeWnd.h"
#include "game/windows/PigRewardWnd.h"

namespace app {
namespace {

using core::MsgId;
using core::MsgSender;
using game::GameState;

void Send(MsgId id) {
    MsgSender::SendNil(id);
}

// The window moves into stage.kept because it must outlive the open function: the picture is taken
// later. GalleryGame owns that list and empties it before it destroys the app.
template <class Window>
void OpenKept(GalleryStage& stage) {
    auto window = std::make_unique<Window>();
    window->Open();
    stage.kept.push_back(std::move(window));
}

// Three promoted games with their icons kept, one of them a second game of a group. The
// icons go to a folder of the gallery's own, never the player's data folder.
void ShowPromotedGames() {
    std::error_code ec;
    // The process id keeps two galleries running at once out of each other's folder. With the
    // error code form, a missing temporary folder gives an empty path and no exception.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(ec) / ("voxa3d-gallery-" + std::to_string(getpid()));
    engine::DataFolder::SetPath(folder.string());
    // The folder is set and made before the loop below saves the first icon.
    engine::DataFolder::Ensure();
    const char* names[] = {"Block Garden", "Star Harbour", "Jelly Trail"};
    const uint32_t colours[] = {0xF2504B, 0x3A9BF0, 0x43C24A};
    for (int i = 0; i < 3; ++i) {
        auto game = std::make_shared<features::MoreGame>();
        game->id = 900 + i;
        game->pkg_name = "com.example.promo" + std::to_string(i);
        game->name = names[i];
        game->game_group = i;
        game->img = 1;
        engine::Texture icon;
        icon.width = icon.height = 64;
        for (int p = 0; p < 64 * 64; ++p) {
            // A filled disc in spite of the name: column p % 64 and row p / 64 must lie within 26
            // of (32, 32), compared as squares. Pixel 2080 is the centre and gets the colour;
            // pixel 0 has 1024 + 1024 = 2048 against 676 and gets the background.
            const bool ring = (p % 64 - 32) * (p % 64 - 32) + (p / 64 - 32) * (p / 64 - 32) < 26 * 26;
            const uint32_t c = ring ? colours[i] : 0xFFF1D6;
            // The colours are packed as red, green, blue from the high byte down, so 0xF2504B
            // gives 242, 80, 75. The cast keeps only the low byte, and 255 makes the pixel opaque.
            icon.pixels.insert(icon.pixels.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255});
        }
        features::MoreGameMgr::SaveIcon(game->img_url(), icon);
        features::MoreGameMgr::readyGames.push_back(game);
    }
    // The list and this flag are filled before the message goes out, so whoever handles it finds
    // the games ready.
    features::MoreGameMgr::hasReady = true;
    MsgSender::SendCallBackBool(MsgId::MoreGameOpen, nullptr);
}

// The desktop's ads over the level: a rewarded house ad counting down, or the bottom
// banner with the big banner at the top.
void OpenDesktopAds(bool fullScreen) {
    using engine::sdk::AdEvent;
    using engine::sdk::AdEventKind;
    using engine::sdk::AdFormat;
    GameWiring::InstallDesktopAds();
    // This lookup relies on the line above: the desktop network has to be installed under this key
    // before it can be fetched and used.
    auto* max = engine::sdk::AdNetworks::As<engine::sdk::DesktopAdNetwork>(engine::sdk::AdNetworks::kMax);
    if (fullScreen) {
        int32_t ad = max->Load(AdFormat::Rewarded, "gallery");
        // The Loaded event is delivered by hand, with the id Load returned, so the ad counts as
        // loaded before Show asks for it.
        max->Deliver(AdEvent{AdEventKind::Loaded, AdFormat::Rewarded, "gallery", ad, {}, {}, {}});
        max->Show(AdFormat::Rewarded, "gallery", ad);
        return;
    }
    for (auto [format, place] : {std::pair{AdFormat::Banner, engine::sdk::AdPlace::kBottomCenter},
                                 std::pair{AdFormat::BigBanner, engine::sdk::AdPlace::kTopCenter}}) {
        // Each banner goes through the same order: create, report as loaded under its own id, then
        // show.
        int32_t banner = max->CreateBanner(format, "gallery", place);
        max->Deliver(AdEvent{AdEventKind::Loaded, format, "gallery", banner, {}, {}, {}});
        max->ShowBanner(banner);
    }
}

// A new window of the game adds one line at the end of this table: its name, the
// saved state it needs before the game boots (or nullptr) and how it is opened.
const GalleryWindow kWindows[] = {
    {"level", nullptr, [](GalleryStage&) {}},
    {"pause", nullptr, [](GalleryStage&) { Send(MsgId::Pause); }},
    {"settings", nullptr, [](GalleryStage&) { Send(MsgId::OpenSettingWnd); }},
    {"language", nullptr, [](GalleryStage&) { Send(MsgId::OpenLanguageWnd); }},
    {"exit", nullptr, [](GalleryStage&) { Send(MsgId::OpenExitWnd); }},
    {"leaderboard", nullptr, [](GalleryStage&) { Send(MsgId::OpenPhb); }},
    {"continue", nullptr, [](GalleryStage&) { MsgSender::SendInt(MsgId::FailVoxa3d, 1); }},
    {"time-continue", nullptr, [](GalleryStage&) { MsgSender::SendInt(MsgId::FailVoxa3d, 2); }},
    // Won with 18 stars, 6 of them the time bonus.
    {"level-won", nullptr,
     [](GalleryStage& s) {
         // Set before the call, so that what Win opens already finds these stars.
         GameState::play.levelStars = 18;
         s.controller.Win();
     }},
    // The wheel mid-spin, the gift bar at 7 of 10.
    {"game-over", [](engine::IPrefStore& st) { st.SetInt(GameState::kLevelGiftKey, 7); },
     [](GalleryStage& s) {
         GameState::play.levelStars = 18;
         s.controller.ShowGameOver();
     }},
    {"claim-tips", nullptr, [](GalleryStage& s) { s.controller.OpenClaimTips(); }},
    {"claim-back", nullptr, [](GalleryStage& s) { s.controller.OpenClaimBack(); }},
    // 3 of 5 lives, the next one 20 minutes away.
    {"claim-life",
     [](engine::IPrefStore& st) {
         st.SetInt(GameState::kLivesKey, 3);
         // Counted in seconds from the gallery clock's fixed start, not from the real time, so the
         // countdown in the picture does not depend on when the gallery runs.
         st.SetInt(GameState::kLifeTimeKey, static_cast<int32_t>(kGalleryWallStart) + 1200);
     },
     [](GalleryStage& s) { OpenKept<game::ClaimLifeWnd>(s); }},
    // Level 15 won with 30 stars: the piggy bank at 1200 takes 15 more.
    {"pig-over",
     [](engine::IPrefStore& st) {
         // Replaces the level 2 from GalleryBaseState, which is written before an entry's own
         // state.
         st.SetInt(GameState::kLevelKey, 15);
         st.SetInt(GameState::kPiggyKey, 1200);
     },
     [](GalleryStage& s) {
         GameState::play.levelStars = 30;
         s.controller.AfterLevelWnd();
     }},
    // A full piggy bank, one of the two videos watched.
    {"pig-reward",
     [](engine::IPrefStore& st) {
         // Uses the cap itself, so the bank stays full in the picture if the cap is changed.
         st.SetInt(GameState::kPiggyKey, GameState::kPiggyCap);
         st.SetInt(game::PigRewardWnd::kViewsKey, 1);
     },
     [](GalleryStage& s) { OpenKept<game::PigRewardWnd>(s); }},
    {"collect-reward", nullptr, [](GalleryStage&) { Send(MsgId::OpenCollectReward); }},
    {"level-reward", [](engine::IPrefStore& st) { st.SetInt(GameState::kLevelGiftKey, 12); },
     [](GalleryStage&) { Send(MsgId::OpenLevelReward); }},
    {"star-reward", [](engine::IPrefStore& st) { st.SetInt(GameState::kStarsKey, 1620); },
     [](GalleryStage&) { Send(MsgId::OpenStarReward); }},
    {"shop", nullptr, [](GalleryStage&) { Send(MsgId::OpenShop); }},
    {"online-gift", nullptr, [](GalleryStage&) { Send(MsgId::OpenOnlineRewardWnd); }},
    {"daily-gift", nullptr,
     [](GalleryStage&) {
         // A later launch than the first: the daily gift is not offered in the very first one.
         features::CoinMgr::firstLoginDay = 0;
         Send(MsgId::OpenDayRewardWnd);
     }},
    {"sign-in", nullptr, [](GalleryStage&) { Send(MsgId::OpenSignWnd); }},
    {"free-coins", nullptr, [](GalleryStage&) { Send(MsgId::OpenFreeCoins); }},
    {"main", nullptr,
     [](GalleryStage&) {
         // A player well on: gifts on their way, a life spent, the day's collection running.
         game::Progress& p = game::GameState::progress;
         p.level = 31;
         p.stars = 1234;
         p.levelGift = 7;
         p.lives = 3;
         p.collect.target = 8;
         p.collect.collected = 3;
         p.collect.icon = 1;
         p.collect.day = game::CollectTask::Today();
         // 600000 ms are ten minutes, the part of the collection's time that is already gone.
         p.collect.timeLeftMs = game::CollectTask::kDurationMs - 600000;
         Send(MsgId::OpenMain);
     }},
    {"stop", nullptr, [](GalleryStage&) { Send(MsgId::OpenStopWnd); }},
    {"tasks", nullptr,
     [](GalleryStage&) {
         MsgSender::SendInt(MsgId::InCome, 60);
         Send(MsgId::OpenTaskWnd);
     }},
    {"rating", nullptr, [](GalleryStage&) { MsgSender::SendInt(MsgId::OpenGoodWnd, 1); }},
    {"share-friend", nullptr, [](GalleryStage&) { Send(MsgId::OpenShareFriend); }},
    {"more-games", nullptr, [](GalleryStage&) { ShowPromotedGames(); }},
    {"house-ad", nullptr, [](GalleryStage&) { OpenDesktopAds(true); }},
    {"ad-banners", nullptr, [](GalleryStage&) { OpenDesktopAds(false); }},
};

// One booted game for one picture, on its own clock and in-memory store; every
// process-wide state is reset before and after, so no picture sees another's.
class GalleryGame {
public:
    GalleryGame(const GalleryWindow& window, std::string_view language, int width, int height)
        : clock_(kGalleryWallStart) {
        // The order of this constructor matters. The reset comes first, so it cannot wipe what
        // follows; the screen size, store and host are in place before the app is made; the boot
        // comes last, when everything it may read is set.
        engine::ResetRegistry::ResetAllForTests();
        engine::Screen::SetSize(width, height);
        core::PlayerPrefsMgr::SetStore(&store_);
        engine::sdk::Host::Install(std::make_unique<engine::sdk::ScriptedHost>());
        app_ = std::make_unique<engine::App>(&clock_);
        core::UiScale::WireToolkit(*app_);
        // The base state goes in before the entry's own, so an entry can override it.
        GalleryBaseState(store_);
        if (window.setUp != nullptr) {
            window.setUp(store_);
        }
        core::LanguageSettings::Set(language);
        GameWiring::Boot(app_->Root());
    }
    ~GalleryGame() {
        // Takes things down in the reverse order: the windows while the app still lives, then the
        // app while its host and store are still there. The store is a member, so its address is
        // withdrawn before the member is destroyed.
        kept_.clear();
        app_.reset();
        engine::sdk::Host::Install(nullptr);
        core::PlayerPrefsMgr::SetStore(nullptr);
        engine::ResetRegistry::ResetAllForTests();
    }
    GalleryGame(const GalleryGame&) = delete;
    GalleryGame& operator=(const GalleryGame&) = delete;

    // Looked up anew at each call, since the controller may not exist in the first frames; null
    // until then.
    game::GameController* Controller() const {
        core::MainScript* main = core::MainScript::iinst;
        core::ManagerRegistry* registry =
            main != nullptr && main->Launcher() != nullptr ? main->Launcher()->Registry() : nullptr;
        return registry != nullptr ? registry->Find<game::GameController>() : nullptr;
    }
    void Step() {
        // The clock moves before the step, so the step sees the new time. Each step is a sixtieth
        // of a second of game time however long it really takes.
        clock_.Advance(kFrameSeconds);
        app_->Step();
    }
    bool StepUntilReady(int maxFrames) {
        // The test comes before each step, so a level that is ready is not stepped further. The
        // return below tests once more, for a level that became ready in the last step.
        for (int i = 0; i < maxFrames; ++i) {
            if (GalleryLevelReady(Controller())) {
                return true;
            }
            Step();
        }
        return GalleryLevelReady(Controller());
    }
    void RunFor(double seconds) {
        // Adding up sixtieths leaves small rounding errors. Without the slack the clock could
        // stand a hair short of the end after 60 steps of a 1 s run and take a 61st.
        const double end = clock_.Now() + seconds - 1e-9;
        while (clock_.Now() < end) {
            Step();
        }
    }
    engine::App& App() { return *app_; }
    std::vector<std::unique_ptr<core::BaseWindow>>& Kept() { return kept_; }

private:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // The clock and the store are declared before the app, so they are destroyed after it; the app
    // was given the clock's address.
    engine::ManualClock clock_;
    engine::MemoryPrefStore store_;
    std::unique_ptr<engine::App> app_;
    std::vector<std::unique_ptr<core::BaseWindow>> kept_;
};

}  // namespace

std::span<const GalleryWindow> GalleryWindows() {
    return kWindows;
}

// The common start for all entries: the guide's key set to 1 and level 2. An entry's setUp only
// has to write what differs.
void GalleryBaseState(engine::IPrefStore& store) {
    store.SetInt(game::GuideSteps::kPrefKey, 1);
    store.SetInt(GameState::kLevelKey, 2);
}

bool GalleryLevelReady(const game::GameController* controller) {
    const game::Voxa3dGameWnd* w = controller != nullptr ? controller->Window() : nullptr;
    // A board without tiles or with its drop-in still pending is not ready, so an entry's window
    // opens over a level that is fully in place. A null controller gives false, which lets the
    // caller poll from the first frame.
    return w != nullptr && w->IsShown() && w->Board() != nullptr && w->Board()->Count() > 0 &&
           !w->Board()->DropInPending();
}

int RunGallery(const GalleryRun& run) {
    std::error_code ec;
    std::filesystem::create_directories(run.dir, ec);
    // A folder that exists already is no error. Without a folder no picture can be kept, so this
    // is the one failure that ends the run early.
    if (ec) {
        engine::Log::Error("gallery: cannot make the folder " + run.dir + ": " + ec.message());
        return 1;
    }
    int failures = 0;
    for (const std::string& code : run.languages) {
        std::optional<std::string_view> language = core::LanguageSettings::FromLocale(code);
        // An unknown language counts as one failure, not one for each window, and the other
        // languages still run.
        if (!language) {
            engine::Log::Error("gallery: the game has no language \"" + code + "\"");
            ++failures;
            continue;
        }
        const std::string fileCode(core::LanguageSettings::FileCode(*language));
        for (const GalleryWindow& window : GalleryWindows()) {
            // For the entry "pause" and the code "ja" the file is pause-ja.png. The name uses the
            // code as it was requested, while shoot gets the game's own file code.
            const std::string file =
                (std::filesystem::path(run.dir) / (std::string(window.name) + "-" + code + ".png")).string();
            // Made inside the loop on purpose: its destructor runs at the end of each pass, also
            // after a continue, so one game has reset the shared state before the next one is
            // built.
            GalleryGame game(window, *language, run.width, run.height);
            // 900 steps of a sixtieth are 15 s of game time. A level that is not ready by then
            // leaves the controller null and costs this picture only.
            game::GameController* controller = game.StepUntilReady(900) ? game.Controller() : nullptr;
            if (controller == nullptr) {
                engine::Log::Error(std::string("gallery: the level did not come up for ") + window.name);
                ++failures;
                continue;
            }
            GalleryStage stage{*controller, game.Kept()};
            window.open(stage);
            // This is game time, which lets an opening animation move on before the picture is
            // taken.
            game.RunFor(kGallerySettleSeconds);
            // The callback may be empty; that counts as a failed picture, not as a skipped one.
            if (!run.shoot || !run.shoot(game.App(), file, fileCode)) {
                engine::Log::Error("gallery: no picture of " + std::string(window.name) + " in " + code);
                ++failures;
                continue;
            }
            engine::Log::Info("gallery: " + file);
        }
    }
    // One failure is enough for exit code 1, although the pictures that worked stay in the folder.
    return failures == 0 ? 0 : 1;
}

}  // namespace app
