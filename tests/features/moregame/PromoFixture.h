#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/app/GameCoreBase.h"
#include "core/bus/TaskData.h"
#include "core/bus/TaskType.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/app/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ServerSettings.h"
#include "engine/prefs/PrefValue.h"
#include "engine/sdk/ScriptedHost.h"
#include "features/coins/CoinMgr.h"
#include "features/home/MainMgr.h"
#include "features/home/MainWnd.h"
#include "features/moregame/MoreGameMgr.h"
#include "features/tasks/TaskMgr.h"
#include "game/play/GameController.h"
#include "services/host/AndroidUtils.h"
#include "support/Harness.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace test {

// Launches of the whole game against a promotion host and a report host on a
// loopback server, with the data folder, the installed apps and the free disk space
// in the test's hands. Relaunch starts the game again on what the last run stored.
class PromoFixture : public ::testing::Test {
protected:
    static constexpr const char* kUtils = services::AndroidUtils::kUtilsClass;
    static constexpr const char* kAds = services::AndroidUtils::kAdsClass;
    static constexpr const char* kOwn = "com.voxa3d.game";
    static constexpr const char* kReport = "/index.php/api/matrix_game/index";

    void TearDown() override { h_.reset(); }

    static std::string Arg(const engine::sdk::HostCall& call, size_t index) {
        const std::string* text =
            index < call.args.size() ? std::get_if<std::string>(&call.args[index]) : nullptr;
        return text != nullptr ? *text : std::string();
    }

    static nlohmann::json Game(int id, const std::string& pkg, int group = 0, int version = 1) {
        return {{"id", id},       {"pkg_name", pkg},     {"name", "Game " + std::to_string(id)},
                {"game_type", 1}, {"game_group", group}, {"version", version}};
    }

    // A saved list entry whose icon is kept already (the file is written too).
    nlohmann::json ReadyGame(int id, const std::string& pkg, int group = 0, int clicks = 0) {
        nlohmann::json g = Game(id, pkg, group);
        g["img"] = 1;
        g["_ClickNum"] = clicks;
        std::filesystem::create_directories(data_.Path());
        std::ofstream(data_.File(std::to_string(id) + "_s.png"), std::ios::binary) << TestPng(8, 8);
        return g;
    }

    void SaveList(const std::vector<nlohmann::json>& games) {
        kept_[features::MoreGameMgr::kSaveKey] = nlohmann::json{{"target", games}}.dump();
    }

    void ServeCount(const std::string& body, int status = 200) {
        server_.Answer("/promo/cfg/GetGameCount.json", status, body);
    }
    void ServeList(const std::string& body, int status = 200) {
        server_.Answer("/promo/cfg/more_game.json", status, body, "application/json");
    }
    // The count and the list of games.
    void ServeGames(const std::vector<nlohmann::json>& games) {
        ServeCount(std::to_string(games.size()));
        ServeList(nlohmann::json(games).dump());
    }
    void ServeIcon(int id) { server_.Answer(IconPath(id), 200, TestPng(16, 16), "image/png"); }
    static std::string IconPath(int id) { return "/promo/icon_ms/" + std::to_string(id) + "_s.png"; }

    void Launch() {
        h_.reset();
        h_ = std::make_unique<Harness>(HarnessOptions{.boot = false});
        engine::DataFolder::SetPath(data_.Path().string());
        engine::Log::AddHook([this](engine::LogLevel, std::string_view line) { log_.emplace_back(line); });
        if (!kept_.empty()) {
            h_->Store().Adopt(kept_);
        }
        if (pastNewPlayer_ && !h_->Store().HasKey(features::CoinMgr::kFirstLoginKey)) {
            h_->Store().SetInt(features::CoinMgr::kFirstLoginKey, 60);
        }
        engine::sdk::ScriptedHost& host = h_->Host();
        host.SetAnswer(kUtils, "GetFreeDiskSpace", freeDisk_);
        host.SetAnswer(kAds, "GetPkgName", std::string(kOwn));
        host.SetAnswer(kAds, "GetUmengInfo", std::string("5f0c|appkey42|desktop"));
        host.SetResponder(kUtils, "CheckAppInstalled", [this](const engine::sdk::HostCall& c) {
            return engine::sdk::HostValue(installed_.count(Arg(c, 1)) > 0);
        });
        engine::ServerSettings& servers = engine::ServerSettings::Current();
        servers.moreGame = promoHost_ ? server_.Url("/promo") : std::string();
        servers.matrixReport = server_.Url();
        servers.timeoutSeconds = timeoutSeconds_;
        h_->Boot();
        ASSERT_TRUE(h_->StepUntil([this] { return Mgr() != nullptr; }, 900));
        if (atHome_) {
            ASSERT_TRUE(h_->StepUntil([this] { return core::GameCoreBase::isPlaying || HomeShown(); }, 900));
            if (core::GameCoreBase::isPlaying) {
                LeaveLevel();
            }
        }
    }

    // A later launch opens on the home screen.
    bool HomeShown() const {
        auto* main = h_->Registry() != nullptr ? h_->Registry()->Find<features::MainMgr>() : nullptr;
        return main != nullptr && main->Window() != nullptr && main->Window()->IsShown();
    }

    // The first launch goes straight into a level; the player is taken out of it, as
    // at the home screen.
    void LeaveLevel() {
        if (auto* game = h_->Registry()->Find<game::GameController>()) {
            game->SetStatus(core::GameCoreStatus::OVER);
        }
    }

    // After a second and a half, so that the managers that save once a second have saved.
    void Relaunch() {
        h_->RunFor(1.5);
        core::PlayerPrefsMgr::FlushNow();
        kept_ = h_->Store().Values();
        Launch();
    }

    features::MoreGameMgr* Mgr() const {
        return h_ != nullptr && h_->Registry() != nullptr ? h_->Registry()->Find<features::MoreGameMgr>()
                                                          : nullptr;
    }

    // Frames until no request is open for a few frames in a row (20 s at most: a
    // hang, not a measurement).
    void Settle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int quiet = 0;
        while (quiet < 5 && std::chrono::steady_clock::now() < deadline) {
            engine::HttpClient::WaitFinished(0.05);
            h_->Step();
            quiet = engine::HttpClient::Pending() == 0 ? quiet + 1 : 0;
        }
    }

    int LogLines(std::string_view part) const {
        int n = 0;
        for (const std::string& line : log_) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    int32_t Pending() const { return h_->Store().GetInt(features::MoreGameMgr::kPendingKey, 0); }

    int32_t TaskProgress(core::TaskType type) const {
        auto* tasks = h_->Registry()->Find<features::TaskMgr>();
        if (tasks == nullptr || tasks->Data() == nullptr) {
            return -1;
        }
        for (const core::TaskData& t : tasks->Data()->tasks) {
            if (t.Data.bType == static_cast<int32_t>(type)) {
                return t.Progress;
            }
        }
        return -1;
    }

    // The "log" values of the install reports so far.
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (const auto& r : server_.Requests(kReport)) {
            out.push_back(r.Param("log"));
        }
        return out;
    }

    std::vector<std::string> InstallChecks() const {
        std::vector<std::string> out;
        for (const auto& c : h_->Host().CallsOf(kUtils, "CheckAppInstalled")) {
            out.push_back(Arg(c, 1));
        }
        return out;
    }

    LoopbackServer server_;
    TempDir data_;
    std::unique_ptr<Harness> h_;
    std::map<std::string, engine::PrefValue, std::less<>> kept_;
    // Every log line of the launches.
    std::vector<std::string> log_;
    std::set<std::string> installed_;
    int64_t freeDisk_ = 8'000'000'000;
    bool pastNewPlayer_ = true;
    bool promoHost_ = true;
    double timeoutSeconds_ = 30.0;
    bool atHome_ = true;
};

}  // namespace test
