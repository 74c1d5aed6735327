/*
 * Drives the Android bridge over a scripted host: the tests call it directly or post host messages
 * to the "main" object, then read the recorded host calls, the saved preferences and the bridge's
 * own fields. A posted answer is delivered when the app steps, so a test steps before it looks for
 * the effect. The fixture's log hook gathers the lines that are not Info, which is how a test sees
 * that a bad answer was reported. Statics are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/LanguageSettings.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/app/App.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/sdk/Host.h"
#include "engine/sdk/ScriptedHost.h"
#include "engine/time/Clock.h"
#include "services/host/AndroidUtils.h"
#include "services/host/SDKUtils.h"

namespace {

using engine::sdk::HostCall;
using services::AndroidUtils;

// The bridge on the root object of a bare app, over a scripted host.
class HostBridge : public ::testing::Test {
protected:
    // The store and the host are in place before the app and the bridge are built. The host
    // pointer is taken before the move, because the unique_ptr is empty afterwards. The hook comes
    // last, so lines logged while the app is being built do not count as problems.
    HostBridge() {
        engine::ResetRegistry::ResetAllForTests();
        core::PlayerPrefsMgr::SetStore(&store_);
        auto host = std::make_unique<engine::sdk::ScriptedHost>();
        host_ = host.get();
        engine::sdk::Host::Install(std::move(host));
        app_ = std::make_unique<engine::App>(&clock_);
        utils_ = &app_->Root().AddComponent<AndroidUtils>();
        engine::Log::SetStderr(false);
        hook_ = engine::Log::AddHook([this](engine::LogLevel level, std::string_view t) {
            if (level != engine::LogLevel::Info) {
                problems_.emplace_back(t);
            }
        });
    }
    ~HostBridge() override {
        // The hook writes to problems_ through this, so it is taken off first; lines logged while
        // the app goes are not collected.
        engine::Log::RemoveHook(hook_);
        engine::Log::SetStderr(true);
        app_.reset();
        // The store is a member of this fixture, so the static pointer to it is cleared before the
        // member dies.
        core::PlayerPrefsMgr::SetStore(nullptr);
        engine::ResetRegistry::ResetAllForTests();
    }
    void Step() {
        clock_.Advance(1.0 / 60.0);
        app_->Step();
    }
    std::vector<HostCall> Calls(const char* cls, const char* method) const {
        return host_->CallsOf(cls, method);
    }
    // The first argument of each SetAdOpen call, in call order. std::get throws when that argument
    // is not a bool, so a changed call signature fails the test.
    std::vector<bool> AdOpen() const {
        std::vector<bool> out;
        for (const HostCall& c : Calls(AndroidUtils::kAdsClass, "SetAdOpen")) {
            out.push_back(std::get<bool>(c.args.at(0)));
        }
        return out;
    }

    engine::MemoryPrefStore store_;
    engine::ManualClock clock_;
    // Owned by Host since Install; kept here only to script answers and read the calls.
    engine::sdk::ScriptedHost* host_ = nullptr;
    std::unique_ptr<engine::App> app_;
    AndroidUtils* utils_ = nullptr;
    std::vector<std::string> problems_;
    int hook_ = 0;
};

// The first three launches show no open-app ad, every later one may; the count is
// kept across launches under "OpenScreenNum".
TEST_F(HostBridge, OpenAppAdsStartAtTheFourthLaunch) {
    // Each SetAbOpen(true) stands for one launch: the count goes up by one and is saved at once.
    // Counts 1 to 3 send false to the host, 4 and 5 send true.
    for (int launch = 1; launch <= 5; ++launch) {
        utils_->SetAbOpen(true);
        EXPECT_EQ(utils_->FreeOpenNum, launch);
        EXPECT_EQ(core::PlayerPrefsMgr::GetInt("OpenScreenNum", 0), launch);
    }
    EXPECT_EQ(AdOpen(), (std::vector<bool>{false, false, false, true, true}));

    // Asked with false: the launch is not counted and the ads are off.
    utils_->SetAbOpen(false);
    EXPECT_EQ(utils_->FreeOpenNum, 5);
    EXPECT_EQ(core::PlayerPrefsMgr::GetInt("OpenScreenNum", 0), 5);
    EXPECT_EQ(AdOpen().back(), false);
}

TEST_F(HostBridge, TheOpenAppAdShowsOnlyPastTheFreeLaunches) {
    // With 2 stored, the first SetAbOpen(true) makes 3, still a free launch, and ShowOpenAd sends
    // nothing. The second makes 4, and one call goes out.
    store_.SetInt("OpenScreenNum", 2);
    utils_->SetAbOpen(true);
    utils_->ShowOpenAd();
    EXPECT_TRUE(Calls(AndroidUtils::kAdsClass, "ShowOpenAd").empty()) << "the third launch";
    utils_->SetAbOpen(true);
    utils_->ShowOpenAd();
    EXPECT_EQ(Calls(AndroidUtils::kAdsClass, "ShowOpenAd").size(), 1u) << "the fourth launch";
}

TEST_F(HostBridge, TheLaunchCountStopsAtTheLargestNumber) {
    // One more than INT32_MAX would overflow a signed int. The count stays where it is and still
    // lies past the free launches, so the ads are on.
    store_.SetInt("OpenScreenNum", INT32_MAX);
    utils_->SetAbOpen(true);
    EXPECT_EQ(utils_->FreeOpenNum, INT32_MAX);
    EXPECT_EQ(AdOpen(), std::vector<bool>{true});
}

// The badge goes out once per new number, and only to an OS that shows it (24 on);
// before the host reported its version the OS counts as old.
TEST_F(HostBridge, TheBadgeIsSentOncePerNumberAndOnlyToANewEnoughOs) {
    // The badge text compared below is the English one, so the test ends here under another
    // language.
    ASSERT_EQ(core::LanguageSettings::Current(), "English");
    utils_->SetBadger(4);
    EXPECT_TRUE(Calls(AndroidUtils::kUtilsClass, "SetBadger").empty()) << "version unknown (-1)";
    utils_->ResultOsVersion("23");
    utils_->SetBadger(5);
    EXPECT_TRUE(Calls(AndroidUtils::kUtilsClass, "SetBadger").empty()) << "version 23";

    utils_->ResultOsVersion("24");
    // The 5 was remembered although version 23 kept it from being sent, so asking for it again
    // under version 24 sends nothing.
    utils_->SetBadger(5);
    EXPECT_TRUE(Calls(AndroidUtils::kUtilsClass, "SetBadger").empty()) << "5 was the last number already";
    // Three requests make two calls: 6 is new, the second 6 is a repeat, and 0 is a new number
    // like any other.
    utils_->SetBadger(6);
    utils_->SetBadger(6);
    utils_->SetBadger(0);
    auto sent = Calls(AndroidUtils::kUtilsClass, "SetBadger");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(
        sent[0].Describe(),
        "zo.common.Utils.SetBadger(activity, 6, \"👉👉Surprise💡💡\", \"👉👉You can claim 6 rewards🎁🎁🎁🎁🎁🎁\")");
    // Argument 0 is the activity, so the number is argument 1.
    EXPECT_EQ(std::get<int32_t>(sent[1].args.at(1)), 0);
    EXPECT_EQ(utils_->lastBadgeNum, 0);
}

TEST_F(HostBridge, AnswersThatDoNotParseLeaveTheValuesAsTheyWere) {
    utils_->ResultOsVersion("31");
    utils_->LoadPkgName("com.voxa3d.puzzle");
    // Letters, nothing at all, a fraction, a number beyond the int32 range and a number with a
    // letter behind it: each must leave 31 in place and log exactly one line.
    const char* bad[] = {"abc", "", "31.5", "99999999999", "31x"};
    for (const char* v : bad) {
        // Cleared on each round, so that a size of 1 counts the lines of this answer alone.
        problems_.clear();
        app_->PostHostCall("main", "ResultOsVersion", std::string(v));
        Step();
        EXPECT_EQ(utils_->VersionNum, 31) << v;
        EXPECT_EQ(problems_.size(), 1u) << v;
    }
    problems_.clear();
    // A name of blanks only counts as no name: the old one stays and one line is logged.
    app_->PostHostCall("main", "LoadPkgName", std::string(" "));
    Step();
    EXPECT_EQ(utils_->PackageName, "com.voxa3d.puzzle");
    EXPECT_EQ(problems_.size(), 1u);
    // Blanks around a number are accepted, unlike the trailing letter above.
    app_->PostHostCall("main", "ResultOsVersion", std::string(" 33 "));
    Step();
    EXPECT_EQ(utils_->VersionNum, 33);
}

TEST_F(HostBridge, AFitAnswerWithoutAWholeThirdFieldStartsWithZeroAndSaysSo) {
    std::vector<int32_t> started;
    // Keeps the int list that comes with the "GameMain" message, to show what the bridge passes on
    // after a fit answer.
    app_->Root().AddMessageReceiver("GameMain", nullptr, [&](const engine::MessageArg& a) {
        started = std::get<std::vector<int32_t>>(a);
    });
    // "a|b" has two fields and so no third one: the start message still goes out, with 0 as its
    // third number, and the log line quotes the answer.
    app_->PostHostCall("main", "GetFitHeight", std::string("a|b"));
    Step();
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[2], 0);
    EXPECT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("\"a|b\""), std::string::npos) << problems_[0];
}

TEST_F(HostBridge, AskingForThePackageNameClearsItUntilTheAnswerComes) {
    utils_->LoadPkgName("old.name");
    // The scripted host answers GetPackageName with a LoadPkgName message, which arrives in the
    // next step. Until then the name is empty, not the old one.
    host_->SetCallback(AndroidUtils::kUtilsClass, "GetPackageName",
                       {"main", "LoadPkgName", "com.voxa3d.puzzle"});
    utils_->GetPackageName();
    EXPECT_EQ(utils_->PackageName, "");
    Step();
    EXPECT_EQ(utils_->PackageName, "com.voxa3d.puzzle");
}

// An answer that arrives after the bridge (with its app) went does nothing: it is
// dropped with a log line, and a later app's bridge does not get it.
TEST_F(HostBridge, AnAnswerAfterTheBridgeWentDoesNothing) {
    app_->Root().AddComponent<services::SDKUtils>();
    // The 33 is posted while the app lives but is never stepped, so it is still waiting when the
    // app goes. Only the 34, posted with no app, logs the "no app running" line, hence one dropped
    // answer.
    engine::sdk::Host::Post("main", "ResultOsVersion", "33");
    app_.reset();
    engine::sdk::Host::Post("main", "ResultOsVersion", "34");
    int dropped = 0;
    for (const auto& p : problems_) {
        dropped += p.find("arrived with no app running") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(dropped, 1);

    app_ = std::make_unique<engine::App>(&clock_);
    utils_ = &app_->Root().AddComponent<AndroidUtils>();
    Step();
    // Two steps with time between them give a late answer its chance to reach the new bridge; -1
    // is the version of a bridge that was told nothing.
    clock_.Advance(0.2);
    Step();
    EXPECT_EQ(utils_->VersionNum, -1);
}

}  // namespace
