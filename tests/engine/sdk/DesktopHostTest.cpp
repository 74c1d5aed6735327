/*
 * Calls the desktop host the way the game calls a phone's, by class name, method name and
 * arguments, and checks what comes back. Some answers are the return value of the call; others are
 * posted to the app's root and arrive as messages when the app takes its next step. The fixture
 * records opened links, posted answers and logged errors in separate lists, so a test can also
 * show that nothing else happened. The last test needs no fixture: it uses the channel as it is
 * after a reset, with no host installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/sdk/DesktopHost.h"
#include "engine/sdk/Host.h"
#include "engine/time/Clock.h"
#include "support/TempDir.h"

namespace {

using engine::sdk::Activity;
using engine::sdk::DesktopHost;
using engine::sdk::HostAnswer;
using engine::sdk::HostCall;

constexpr const char* kUtils = "zo.common.Utils";
constexpr const char* kAds = "ZoUtils.AdsUtils";

// A desktop host whose links go to a list instead of the desktop's opener, with its
// data folder in a temporary folder and an app to post its answers to.
class SdkDesktopHost : public ::testing::Test {
protected:
    SdkDesktopHost() {
        engine::ResetRegistry::ResetAllForTests();
        engine::DataFolder::SetPath(dir_.Path().string());
        app_ = std::make_unique<engine::App>(&clock_);
        // The messages a host posts back are caught on the root and kept as "name:text" in order
        // of arrival. An answer that is not text would make std::get throw.
        for (const char* name : {"ResultOsVersion", "LoadPkgName", "GetFitHeight", "OkBack"}) {
            app_->Root().AddMessageReceiver(name, nullptr, [this, name](const engine::MessageArg& a) {
                answers_.push_back(std::string(name) + ":" + std::get<std::string>(a));
            });
        }
        engine::Log::SetStderr(false);
        // Only errors are kept, so calls that are merely logged leave errors_ empty.
        hook_ = engine::Log::AddHook([this](engine::LogLevel level, std::string_view t) {
            if (level == engine::LogLevel::Error) {
                errors_.emplace_back(t);
            }
        });
    }
    ~SdkDesktopHost() override {
        // The hook captures the fixture and must be gone before its members are. The app goes
        // before the registry is reset, so it does not see its surroundings cleared under it.
        engine::Log::RemoveHook(hook_);
        engine::Log::SetStderr(true);
        app_.reset();
        engine::ResetRegistry::ResetAllForTests();
    }
    engine::sdk::DesktopHostSettings Settings() {
        engine::sdk::DesktopHostSettings s;
        s.packageName = "com.voxa3d.puzzle";
        s.osVersion = 34;
        s.fitHeight = 80;
        s.installedApps = {"com.example.installed"};
        // The function captures the fixture, so a host made with these settings must not outlive
        // the test body.
        s.openUrl = [this](const std::string& url) { opened_.push_back(url); };
        return s;
    }
    // One frame at sixty a second; posted answers are delivered inside it.
    void Step() {
        clock_.Advance(1.0 / 60.0);
        app_->Step();
    }

    test::TempDir dir_;
    // Declared ahead of the app, which is given a pointer to it, and so destroyed after it.
    engine::ManualClock clock_;
    std::unique_ptr<engine::App> app_;
    std::vector<std::string> opened_;
    std::vector<std::string> answers_;
    std::vector<std::string> errors_;
    int hook_ = 0;
};

TEST_F(SdkDesktopHost, StoreVideoAndMailLinksGoToTheDesktopsOpener) {
    DesktopHost host(Settings());
    host.Call({kAds, "JumpAppStore", {Activity{}}});
    host.Call({kAds, "JumpAppStoreURL", {Activity{}, std::string("https://voxa3d.example.com/other")}});
    host.Call({kAds, "JumpYoutubeURL", {Activity{}, std::string("UCvoxa")}});
    host.Call({kAds,
               "SendEmail",
               {Activity{}, std::string("help@voxa3d.example.com"), std::string("Feedback & ideas"),
                std::string("Level 12\nfrom 中国"), std::string("no mail app")}});
    // Each argument is percent-encoded on its own, so the "&" in the subject becomes %26 and can't
    // begin a new field. Spaces become %20, the line break %0A, and the two Chinese characters
    // three UTF-8 bytes each. The last argument of SendEmail has no place in the link.
    EXPECT_EQ(opened_,
              (std::vector<std::string>{
                  "https://voxa3d.example.com/store?id=com.voxa3d.puzzle",
                  "https://voxa3d.example.com/other",
                  "https://voxa3d.example.com/channel/UCvoxa",
                  "mailto:help%40voxa3d.example.com?subject=Feedback%20%26%20ideas&body=Level%2012%0Afrom%20"
                  "%E4%B8%AD%E5%9B%BD",
              }));
}

TEST_F(SdkDesktopHost, AnswersLikeAPhoneWhereADesktopCan) {
    DesktopHost host(Settings());
    EXPECT_EQ(std::get<std::string>(host.Call({kAds, "GetPkgName", {Activity{}}, HostAnswer::Text})),
              "com.voxa3d.puzzle");
    EXPECT_TRUE(std::get<bool>(host.Call({kUtils,
                                          "CheckAppInstalled",
                                          {Activity{}, std::string("com.example.installed")},
                                          HostAnswer::Bool})));
    EXPECT_FALSE(std::get<bool>(host.Call(
        {kUtils, "CheckAppInstalled", {Activity{}, std::string("com.example.other")}, HostAnswer::Bool})));
    // The size depends on the machine running the test, so it is only known to be above zero.
    EXPECT_GT(std::get<int64_t>(host.Call({kUtils, "GetFreeDiskSpace", {}, HostAnswer::Long})), 0);
    EXPECT_FALSE(std::get<bool>(host.Call({kAds, "IsOpenAdAvailable", {}, HostAnswer::Bool})));

    // The later answers come as calls on "main" at the next frame.
    host.Call({kUtils, "GetAndroidVersion", {}});
    host.Call({kUtils, "GetPackageName", {Activity{}}});
    host.Call({"zo.notch.NotchTools", "GetHeight", {Activity{}}});
    // The house ads personalise nothing: the consent request is answered so at once.
    host.Call(
        {kAds,
         "RequestConsentInfoUpdate",
         {std::string("pub-0000000000000000"), Activity{}, true, std::string("https://example.com/p")}});
    // Four calls were made and none has been answered yet: an answer must not arrive while the
    // caller is still inside its call.
    EXPECT_TRUE(answers_.empty());
    Step();
    // The answers keep the order of the calls. The height of 80 from the settings is the third
    // field of its text.
    EXPECT_EQ(answers_, (std::vector<std::string>{"ResultOsVersion:34", "LoadPkgName:com.voxa3d.puzzle",
                                                  "GetFitHeight:0|0|80", "OkBack:NON_PERSONALIZED"}));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SdkDesktopHost, TheDeviceIdIsMadeOnceAndKeptInTheDataFolder) {
    std::string first;
    {
        DesktopHost host(Settings());
        first = std::get<std::string>(host.Call({kAds, "GetDeviceID", {Activity{}}, HostAnswer::Text}));
        EXPECT_EQ(first.size(), 32u);
        // Asking again in the same run gives the same id, not a fresh one.
        EXPECT_EQ(std::get<std::string>(host.Call({kAds, "GetDeviceID", {Activity{}}, HostAnswer::Text})),
                  first);
    }
    // A second host on the same data folder plays the next run; the first one is gone, so the id
    // can only come from what was kept.
    DesktopHost next(Settings());
    EXPECT_EQ(std::get<std::string>(next.Call({kAds, "GetDeviceID", {Activity{}}, HostAnswer::Text})), first)
        << "the next run reads it back";

    // A kept id that is not one is made again.
    std::ofstream(dir_.File("device-id"), std::ios::trunc) << "../../etc\n";
    // The stream above is a temporary, closed at the end of its statement, so the bad text is on
    // disk before this host looks for an id.
    DesktopHost broken(Settings());
    std::string remade =
        std::get<std::string>(broken.Call({kAds, "GetDeviceID", {Activity{}}, HostAnswer::Text}));
    // The length shows that a proper id was made, and the difference from the first shows that the
    // old one was not brought back from elsewhere.
    EXPECT_EQ(remade.size(), 32u);
    EXPECT_NE(remade, first);
}

TEST_F(SdkDesktopHost, WhatOnlyAPhoneDoesIsLoggedAndAnUnknownCallIsAnError) {
    DesktopHost host(Settings());
    host.Call({kUtils, "SetVibrator", {Activity{}, int64_t{15}, int32_t{170}}});
    host.Call({"voxa.engine.HostPlayer", "SetScreenBrightness", {0.5f}});
    host.Call({kAds, "SetAdOpen", {true}});
    // These methods have no effect on a desktop but are known by name, which is what separates
    // them from the next call.
    EXPECT_TRUE(errors_.empty());
    // An unknown method still returns a value of the type asked for, here an empty text, so
    // std::get in the caller doesn't throw.
    EXPECT_EQ(std::get<std::string>(host.Call({kUtils, "NoSuchThing", {}, HostAnswer::Text})), "");
    ASSERT_EQ(errors_.size(), 1u);
    // The error names class, method and arguments, enough to find the call that caused it.
    EXPECT_NE(errors_[0].find("zo.common.Utils.NoSuchThing()"), std::string::npos) << errors_[0];
    EXPECT_TRUE(opened_.empty());
}

TEST(SdkHost, WithoutAChannelEveryCallAnswersNeutrallyAndIsLoggedOnce) {
    engine::ResetRegistry::ResetAllForTests();
    // Lines of all levels are gathered here, unlike in the fixture, because the test is about how
    // many there are.
    std::vector<std::string> lines;
    engine::Log::SetStderr(false);
    int hook = engine::Log::AddHook([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    for (int i = 0; i < 3; ++i) {
        // With no channel installed, the neutral answer follows the type asked for: an empty text
        // here, a 64-bit zero below.
        EXPECT_EQ(
            engine::sdk::Host::Channel().Call({kUtils, "GetCountryCode", {Activity{}}, HostAnswer::Text}),
            engine::sdk::HostValue(std::string()));
        EXPECT_EQ(engine::sdk::Host::Channel().Call({kUtils, "GetFreeDiskSpace", {}, HostAnswer::Long}),
                  engine::sdk::HostValue(int64_t{0}));
    }
    // Six calls in three rounds leave two lines, one for each method, so a call repeated every
    // frame does not flood the log.
    EXPECT_EQ(lines.size(), 2u);
    engine::Log::RemoveHook(hook);
    engine::Log::SetStderr(true);
    engine::ResetRegistry::ResetAllForTests();
}

}  // namespace
