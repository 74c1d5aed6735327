/*
 * Starts the whole application in a test harness and checks what the first frames leave behind:
 * screen measures, the splash request, the root object's components and the base managers. The
 * host's answer about the fit height races a fallback of a tenth of a second, and whichever comes
 * first opens the splash, once. Later tests cover focus, scene loading, analytics and error
 * collection. Time moves when a test steps the harness, so a check before a Step sees the state
 * before that frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/AppParam.h"
#include "core/app/DontDestroyOnLoad.h"
#include "core/app/MainScript.h"
#include "core/app/UiScale.h"
#include "core/bus/MsgSender.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/time/TimeMgr.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Scheduler.h"
#include "services/analytics/AnalyseUtils.h"
#include "services/host/ISDKUtils.h"
#include "services/host/SDKUtils.h"
#include "services/net/LogCollect.h"
#include "support/Harness.h"

namespace {

using core::AppParam;
using core::MsgId;

// Catches the log while a test runs. Made after the harness: its reset drops every log hook.
class LogLines {
public:
    LogLines() {
        engine::Log::SetStderr(false);
        // The hook captures this, so the object must stay where it is until the destructor removes
        // the hook. Each line is copied, because a string_view does not own its text.
        hook_ = engine::Log::AddHook([this](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    }
    ~LogLines() {
        engine::Log::RemoveHook(hook_);
        engine::Log::SetStderr(true);
    }
    // Looks for a part of a line, so a prefix or suffix added by the logger does not matter.
    bool Has(std::string_view text) const {
        for (const auto& l : lines) {
            if (l.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> lines;

private:
    int hook_ = 0;
};

TEST(Startup, TheHostsFitHeightSetsTheScreenAndOpensTheSplashOnce) {
    test::Harness h({.screenWidth = 1080, .screenHeight = 2400, .hostFitHeight = 96});
    LogLines log;
    h.Spy().Watch(MsgId::OpenSplash);
    EXPECT_EQ(h.Spy().Count(MsgId::OpenSplash), 0) << "the host answers in a later frame";
    h.Step();
    EXPECT_EQ(h.Spy().Count(MsgId::OpenSplash), 1);
    EXPECT_EQ(AppParam::ScreenWidth, 1080);
    // The fit is taken off the height: 2400 - 96 = 2304.
    EXPECT_EQ(AppParam::ScreenHeight, 2304);
    EXPECT_EQ(AppParam::FitHeight, 96);
    EXPECT_TRUE(log.Has("高度适配:0|0|96"));
    // 1080 x 2400 against 720 x 1280: the width decides, 1.5.
    EXPECT_FLOAT_EQ(core::UiScale::ContentScaleFactor(), 1.5f);
    // Base units are pixels divided by the scale of 1.5: 1080 gives 720, 2304 gives 1536 and the
    // fit of 96 gives 64.
    EXPECT_EQ(AppParam::GUIBaseWidth(), 720);
    EXPECT_EQ(AppParam::GUIBaseHeight(), 1536);
    EXPECT_EQ(AppParam::GUIBaseFitHeight(), 64);
    // Half the base width, 720 / 2 = 360, and half the base height plus the whole fit, 1536 / 2 +
    // 64 = 832.
    EXPECT_EQ(AppParam::offxy, glm::vec2(360.0f, 768.0f + 64.0f));
    // The fallback fires later and does nothing.
    h.RunFor(0.5);
    EXPECT_EQ(h.Spy().Count(MsgId::OpenSplash), 1);
    EXPECT_EQ(AppParam::FitHeight, 96);
    EXPECT_EQ(core::MainScript::OpenSplashCount(), 1);
}

TEST(Startup, WithoutAnAnswerTheGameStartsWithFitZeroAfterATenthOfASecond) {
    test::Harness h({.screenWidth = 1080, .screenHeight = 2400});
    h.Spy().Watch(MsgId::OpenSplash);
    h.Step(5);  // 83 ms
    EXPECT_EQ(h.Spy().Count(MsgId::OpenSplash), 0);
    // At 60 steps a second the sixth step reaches 100 ms, the first frame on which the fallback
    // may fire.
    h.Step(1);  // 100 ms
    EXPECT_EQ(h.Spy().Count(MsgId::OpenSplash), 1);
    EXPECT_EQ(AppParam::FitHeight, 0);
    EXPECT_EQ(AppParam::ScreenHeight, 2400);
    // An answer that comes after the fallback changes nothing.
    h.HostCall("GetFitHeight", std::string("0|0|96"));
    h.Step();
    EXPECT_EQ(h.Spy().Count(MsgId::OpenSplash), 1);
    EXPECT_EQ(AppParam::FitHeight, 0);
}

TEST(Startup, TheFallbackWaitsOnRealFramesNotGameTime) {
    test::Harness h;
    // Stops game time. A fallback timed by TimeMgr would never come due, and the game would hang
    // before its splash when the host is silent.
    core::TimeMgr::Instance->TimeSp = 0.0f;
    h.RunFor(0.2);
    EXPECT_EQ(core::MainScript::OpenSplashCount(), 1);
}

TEST(Startup, OnlyTheThirdFieldOfTheFitAnswerCountsAndOnlyAsAWholeInteger) {
    struct Case {
        const char* text;
        int32_t fit;
    };
    // Spaces, tabs and line ends around the number are accepted and further fields ignored, but a
    // unit, a fraction or a value beyond 32 bits gives 0. The parser lets -5 through: refusing
    // values that make no sense for the screen is a later step, tested below.
    const Case cases[] = {
        {"0|0|96", 96},         {"720|1280|96", 96}, {"1|2| 96 ", 96}, {"1|2|96|7", 96}, {"1|2|-5", -5},
        {"1|2|96px", 0},        {"1|2|9.6", 0},      {"1|2|", 0},      {"1|2", 0},       {"", 0},
        {"1|2|99999999999", 0}, {"a|b|c", 0},        {"||\t42\n", 42},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(services::ISDKUtils::ParseFitHeight(c.text), c.fit) << '"' << c.text << '"';
    }
}

TEST(Startup, AFitThatCannotBeANotchIsTakenAsZero) {
    // One value below zero, one equal to the screen height, which would leave 2400 - 2400 = 0
    // pixels to draw in, and one beyond it.
    for (int32_t fit : {-5, 2400, 5000}) {
        test::Harness h({.screenWidth = 1080, .screenHeight = 2400});
        LogLines log;
        h.HostCall("GetFitHeight", "0|0|" + std::to_string(fit));
        h.Step();
        EXPECT_EQ(AppParam::FitHeight, 0) << fit;
        EXPECT_EQ(AppParam::ScreenHeight, 2400) << fit;
    }
}

TEST(Startup, TheRootObjectCarriesTheFrameworkComponentsInOrder) {
    test::Harness h;
    engine::GameObject& root = h.Root();
    EXPECT_EQ(root.Name(), "main");
    std::vector<std::string> kinds;
    // A component gets the first name whose cast succeeds, and one that matches no cast adds
    // nothing. The comparison is therefore about the order of these eight kinds; a new kind needs
    // its own branch to be seen here.
    for (size_t i = 0; i < root.ComponentCount(); ++i) {
        engine::Component* c = &root.ComponentAt(i);
        if (dynamic_cast<core::MainScript*>(c)) {
            kinds.push_back("MainScript");
        } else if (dynamic_cast<core::TimeMgr*>(c)) {
            kinds.push_back("TimeMgr");
        } else if (dynamic_cast<core::PlayerPrefsMgr*>(c)) {
            kinds.push_back("PlayerPrefsMgr");
        } else if (dynamic_cast<engine::Scheduler*>(c)) {
            kinds.push_back("Scheduler");
        } else if (dynamic_cast<services::SDKUtils*>(c)) {
            kinds.push_back("SDKUtils");
        } else if (dynamic_cast<services::ISDKUtils*>(c)) {
            kinds.push_back("bridge");
        } else if (dynamic_cast<services::AnalyseUtils*>(c)) {
            kinds.push_back("AnalyseUtils");
        } else if (dynamic_cast<services::LogCollect*>(c)) {
            kinds.push_back("LogCollect");
        }
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"MainScript", "TimeMgr", "PlayerPrefsMgr", "Scheduler",
                                               "SDKUtils", "bridge", "AnalyseUtils", "LogCollect"}));
    EXPECT_EQ(core::MainScript::iinst, root.GetComponent<core::MainScript>());
    // The singleton and the component on the root must be one object, or host answers and game
    // requests would go to different bridges.
    EXPECT_EQ(services::SDKUtils::inst(), root.GetComponent<services::ISDKUtils>());
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
    EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::kNeverSleep);
    EXPECT_TRUE(root.IsDontDestroyOnLoad());
}

TEST(Startup, BeforeInitMgrCtrlTheBaseManagersAnswerAndGameIdsDoNot) {
    test::Harness h;
    h.Step();
    core::ManagerRegistry* registry = h.Registry();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->GameCount(), 0u);
    EXPECT_EQ(static_cast<core::IManager*>(h.Bus()), &registry->BaseAt(0));
    // The returned pointer is used before the next Step, which recycles it.
    core::IMsgResult* tables = core::MsgSender::SendNil(MsgId::GetTableStatus);
    ASSERT_NE(tables, nullptr);
    EXPECT_TRUE(tables->AsBool());
    // No answer at all, not a coin manager answering 0 for a new player.
    EXPECT_EQ(core::MsgSender::SendNil(MsgId::GetCoin), nullptr);
    EXPECT_EQ(core::MsgSender::SendNil(MsgId::HasVideo), nullptr);
    EXPECT_GT(h.Bus()->QueuedResults(), 0u);
    h.Step();
    EXPECT_EQ(h.Bus()->QueuedResults(), 0u) << "the bus recycles the last frame's answers first";
    core::IMsgResult* built = core::MsgSender::SendNil(MsgId::InitMgrCtrl);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->AsInt(), 1);
}

TEST(Startup, RegainingFocusAsksForTheMoreGamesAgain) {
    test::Harness h;
    h.Spy().Watch(MsgId::RefashMoreGame);
    h.App().SetFocus(false);
    h.Step();
    // Losing the focus sends nothing; the request belongs to the return.
    EXPECT_EQ(h.Spy().Count(MsgId::RefashMoreGame), 0);
    h.App().SetFocus(true);
    h.Step();
    EXPECT_EQ(h.Spy().Count(MsgId::RefashMoreGame), 1);
}

TEST(Startup, TheRootAndMarkedObjectsSurviveTheLoadOfSceneOne) {
    test::Harness h;
    engine::Scene& scene = h.App().GetScene();
    scene.Create("Keeper").AddComponent<core::DontDestroyOnLoad>();
    scene.Create("Splash");
    scene.Load(1);
    // The checks come a frame after the load. The reference to the root stays usable because the
    // root outlives the change of scene, whereas "Splash" is gone and must not be touched.
    h.Step();
    EXPECT_EQ(scene.Find("main"), &h.Root());
    EXPECT_NE(scene.Find("Keeper"), nullptr);
    EXPECT_EQ(scene.Find("Splash"), nullptr);
    EXPECT_NE(core::TimeMgr::Instance, nullptr);
}

TEST(Startup, AnalyticsEventsBecomeLogLines) {
    test::Harness h;
    LogLines log;
    // Nothing listens for these two in the test itself: the log lines show that the messages
    // travelled over the bus to the analytics component.
    core::MsgSender::UmengLog("InCome", "每天奖励：50");
    core::MsgSender::SendInt(MsgId::UmengLvEnter, 3);
    EXPECT_TRUE(log.Has("analytics: event InCome 每天奖励：50"));
    EXPECT_TRUE(log.Has("analytics: level start 3"));
}

TEST(Startup, ErrorLinesAreCollectedOnceEach) {
    test::Harness h;
    LogLines log;
    engine::Log::Error("表格错误");
    engine::Log::Error("表格错误");
    engine::Log::Warning("not an error");
    auto* collect = h.Root().GetComponent<services::LogCollect>();
    ASSERT_NE(collect, nullptr);
    // Three lines go in and one comes out: the repeated error is kept once and the warning is not
    // kept.
    EXPECT_EQ(collect->Collected(), (std::vector<std::string>{"表格错误"}));
}

}  // namespace
