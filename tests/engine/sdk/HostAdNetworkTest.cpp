/*
 * Checks both directions of the ad bridge and the scripted network used in its place by unit
 * tests. Going out, each operation becomes a call recorded by the scripted host. Coming back, the
 * host posts a line of eight fields split by "|", which is parsed at the app's next step and
 * handed to the listener of the network it names. The installation order in the fixture matters:
 * first the app, then the host, then the event receiver on the app's root and the network itself.
 * The scripted network needs none of this and moves only when its own time is advanced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/Host.h"
#include "engine/sdk/HostAdNetwork.h"
#include "engine/sdk/ScriptedAdNetwork.h"
#include "engine/sdk/ScriptedHost.h"
#include "engine/time/Clock.h"

// The ad networks over the host channel (a scripted host here; the JNI tests run
// the same calls in a Java VM), and the scripted network the unit tests drive.

namespace {

using engine::sdk::AdEvent;
using engine::sdk::AdEventKind;
using engine::sdk::AdFormat;
using engine::sdk::HostAdNetwork;
using engine::sdk::ScriptedAdNetwork;
using engine::sdk::ScriptedHost;

class HostAds : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        app_ = std::make_unique<engine::App>(&clock_);
        auto host = std::make_unique<ScriptedHost>();
        // The pointer is taken before ownership moves to Host, and is good only until the registry
        // is reset.
        host_ = host.get();
        engine::sdk::Host::Install(std::move(host));
        // Without this receiver on the root, posted event texts would not reach a network.
        HostAdNetwork::Listen(app_->Root());
        engine::sdk::AdNetworks::Install(std::make_unique<HostAdNetwork>("Max"));
        engine::sdk::AdNetworks::Max().SetListener([this](const AdEvent& e) { heard_.push_back(e); });
        engine::Log::SetStderr(false);
        hook_ = engine::Log::AddHook([this](engine::LogLevel level, std::string_view t) {
            // Warnings and errors both count as problems; plain information does not.
            if (level != engine::LogLevel::Info) {
                problems_.emplace_back(t);
            }
        });
    }
    void TearDown() override {
        // Unhooked first, since the hook writes into the fixture, and logging during the rest of
        // the teardown would still call it.
        engine::Log::RemoveHook(hook_);
        engine::Log::SetStderr(true);
        app_.reset();
        engine::ResetRegistry::ResetAllForTests();
    }
    void Step() {
        clock_.Advance(1.0 / 60.0);
        app_->Step();
    }
    // The calls the host recorded, as text and in order, so a whole sequence can be compared at
    // once.
    std::vector<std::string> Described() const {
        std::vector<std::string> out;
        for (const auto& c : host_->Calls()) {
            out.push_back(c.Describe());
        }
        return out;
    }

    engine::ManualClock clock_;
    std::unique_ptr<engine::App> app_;
    ScriptedHost* host_ = nullptr;
    std::vector<AdEvent> heard_;
    std::vector<std::string> problems_;
    int hook_ = 0;
};

TEST_F(HostAds, EveryOperationIsOneCallOfTheBridgeClassWithTheNetworkFirst) {
    auto& max = engine::sdk::AdNetworks::Max();
    max.SetOption("do_not_sell", "false");
    max.Initialize("");
    int32_t ad = max.Load(AdFormat::Interstitial, "0123456789abcdef");
    max.Show(AdFormat::Interstitial, "0123456789abcdef", ad);
    max.Destroy(ad);
    int32_t banner = max.CreateBanner(AdFormat::Banner, "0123456789abcdef", 7);
    max.LoadBanner(banner);
    max.ShowBanner(banner);
    max.HideBanner(banner);
    max.MoveBanner(banner, 1);
    // The colour crosses as a signed 32-bit number: 0xFF000080 is 4278190208, and less 4294967296
    // that is -16777088, the value expected below.
    max.SetBannerBackground(banner, 0xFF000080u);
    max.DestroyBanner(banner);
    // Ads and banners take their handles from the same run of numbers, so an event's handle can't
    // mean one of each.
    EXPECT_NE(ad, banner) << "handles are never reused";
    // The handles are read back rather than written out, so the test doesn't depend on where the
    // numbering starts.
    const std::string a = std::to_string(ad);
    const std::string b = std::to_string(banner);
    const std::string c = "voxa.engine.AdNetworks.";
    EXPECT_EQ(Described(),
              (std::vector<std::string>{
                  c + R"(SetOption("Max", "do_not_sell", "false"))",
                  c + R"(Initialize(activity, "Max", ""))",
                  c + R"(Load(activity, "Max", "interstitial", "0123456789abcdef", )" + a + ")",
                  c + R"(Show(activity, "Max", "interstitial", "0123456789abcdef", )" + a + ")",
                  c + R"(Destroy("Max", )" + a + ")",
                  c + R"(CreateBanner(activity, "Max", "banner", "0123456789abcdef", )" + b + ", 7)",
                  c + R"(LoadBanner("Max", )" + b + ")",
                  c + R"(ShowBanner("Max", )" + b + ")",
                  c + R"(HideBanner("Max", )" + b + ")",
                  c + R"(MoveBanner("Max", )" + b + ", 1)",
                  c + R"(SetBannerBackground("Max", )" + b + ", -16777088)",
                  c + R"(DestroyBanner("Max", )" + b + ")",
              }));
}

TEST_F(HostAds, IsReadyIsTheHostsAnswer) {
    auto& max = engine::sdk::AdNetworks::Max();
    // With no answer scripted the host says false, so an ad counts as not ready until the host
    // says otherwise.
    EXPECT_FALSE(max.IsReady(AdFormat::Interstitial, "x"));
    host_->SetAnswer(HostAdNetwork::kClass, "IsReady", true);
    EXPECT_TRUE(max.IsReady(AdFormat::Interstitial, "x"));
    EXPECT_EQ(host_->Calls().back().Describe(),
              R"(voxa.engine.AdNetworks.IsReady("Max", "interstitial", "x"))");
}

// The host's answers arrive later, on the main thread, in the order sent.
TEST_F(HostAds, TheHostsEventsReachTheNetworkAtTheNextStep) {
    // Callbacks set for the same method add up: the one Show below sends all four, in the order
    // they were set. The fields are network, format, event, unit, handle, paying network, revenue
    // and error, and unused ones stay empty.
    host_->SetCallback(HostAdNetwork::kClass, "Show", {"main", "OnAdEvent", "Max|rewarded|displayed|u|3|||"});
    host_->SetCallback(HostAdNetwork::kClass, "Show",
                       {"main", "OnAdEvent", "Max|rewarded|revenue|u|3|AppLovin Exchange|0.0042|"});
    host_->SetCallback(HostAdNetwork::kClass, "Show", {"main", "OnAdEvent", "Max|rewarded|reward|u|3|||"});
    host_->SetCallback(HostAdNetwork::kClass, "Show", {"main", "OnAdEvent", "Max|rewarded|hidden|u|3|||"});
    // The handle is passed straight in without a Load, since the scripted host does not check it.
    engine::sdk::AdNetworks::Max().Show(AdFormat::Rewarded, "u", 3);
    EXPECT_TRUE(heard_.empty()) << "never inside the call";
    Step();
    // One step delivers all the waiting events, not one per frame.
    ASSERT_EQ(heard_.size(), 4u);
    EXPECT_EQ(heard_[0].kind, AdEventKind::Displayed);
    EXPECT_EQ(heard_[1].kind, AdEventKind::Revenue);
    EXPECT_EQ(heard_[1].adNetwork, "AppLovin Exchange");
    EXPECT_EQ(heard_[1].revenue, 0.0042);
    EXPECT_EQ(heard_[2].kind, AdEventKind::Reward);
    EXPECT_EQ(heard_[3].kind, AdEventKind::Hidden);
    EXPECT_EQ(heard_[3].unitId, "u");
    EXPECT_EQ(heard_[3].ad, 3);
    EXPECT_TRUE(problems_.empty());
}

TEST_F(HostAds, EventTextsRoundTripWithASeparatorInsideAField) {
    // Three text fields contain the separator itself, which would give eleven fields instead of
    // eight if it were written as it is.
    AdEvent event{AdEventKind::Revenue, AdFormat::BigBanner, "a|b", 12, "Net|Work", 1.5, "oops|again"};
    std::string text = HostAdNetwork::Format("Admob", event);
    // A separator inside a field is replaced by "/", and the revenue is written with six decimals.
    EXPECT_EQ(text, "Admob|big_banner|revenue|a/b|12|Net/Work|1.500000|oops/again");
    std::string error;
    auto parsed = HostAdNetwork::Parse(text, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->network, "Admob");
    // The replacement is not undone by parsing, so the event that returns differs from the first
    // in those three texts and in nothing else.
    AdEvent expected = event;
    expected.unitId = "a/b";
    expected.adNetwork = "Net/Work";
    expected.error = "oops/again";
    EXPECT_EQ(parsed->event, expected);
}

TEST_F(HostAds, ABrokenEventTextIsLoggedAndDropped) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Separators make one field more than their number: the first text has six and so seven
    // fields, and an empty text has one. Numbers must fill their field, so "3x", "0.1.2" and a
    // leading space are refused. The last text is well formed and fails only because no network of
    // that name is installed.
    const Case cases[] = {
        {"Max|rewarded|reward|u|3||", "wants 8 fields, has 7"},
        {"Max|rewarded|reward|u|3||||", "wants 8 fields, has 9"},
        {"", "wants 8 fields, has 1"},
        {"Max|video|reward|u|3|||", "unknown format \"video\""},
        {"Max|rewarded|paid|u|3|||", "unknown event \"paid\""},
        {"Max|rewarded|reward|u|3x|||", "handle \"3x\" is not a number"},
        {"Max|rewarded|reward|u||||", "handle \"\" is not a number"},
        {"Max|rewarded|revenue|u|3|n|0.1.2|", "revenue \"0.1.2\" is not a number"},
        {"Max|rewarded|revenue|u|3|n| 1|", "revenue \" 1\" is not a number"},
        {"Ghost|rewarded|reward|u|3|||", "Ghost, which is not a host network here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        problems_.clear();
        // Posted as the host would do it, without a call from the game first.
        engine::sdk::Host::Post("main", HostAdNetwork::kEventMethod, c.text);
        Step();
        EXPECT_TRUE(heard_.empty());
        // Exactly one line for each bad text, with the reason in it.
        ASSERT_EQ(problems_.size(), 1u);
        EXPECT_NE(problems_[0].find(c.reason), std::string::npos) << problems_[0];
    }
}

TEST_F(HostAds, ANetworkThatIsNotInstalledFailsItsLoadsOnTheNextFrame) {
    // The fixture installs Max alone, yet this accessor still returns a network that can be
    // called, so the game needs no check before using it.
    auto& iron = engine::sdk::AdNetworks::IronSource();
    std::vector<AdEvent> events;
    iron.SetListener([&](const AdEvent& e) { events.push_back(e); });
    int32_t ad = iron.Load(AdFormat::Interstitial, "");
    // Needs no load first; it fails because the network is not there.
    iron.Show(AdFormat::Rewarded, "", 0);
    EXPECT_FALSE(iron.IsReady(AdFormat::Interstitial, ""));
    EXPECT_TRUE(events.empty());
    Step();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, AdEventKind::LoadFailed);
    // Load gave out a handle even though it can't succeed, and the failure carries it, so the
    // caller can match the two.
    EXPECT_EQ(events[0].ad, ad);
    EXPECT_EQ(events[1].kind, AdEventKind::DisplayFailed);
    EXPECT_TRUE(host_->Calls().empty()) << "nothing reaches the host";
}

// --- the scripted network ---

TEST(ScriptedAds, LoadsAnswerAfterTheirLatencyInTheOrderDue) {
    ScriptedAdNetwork net("Max");
    std::vector<std::string> heard;
    net.SetListener([&](const AdEvent& e) { heard.push_back(e.Describe()); });
    net.Script(AdFormat::Rewarded).latency = 2.0f;
    net.Script(AdFormat::Interstitial).latency = 1.0f;
    // Fails one load and then runs out: the first interstitial below gets no fill, the second
    // loads.
    net.Script(AdFormat::Interstitial).failNext = 1;
    int32_t r = net.Load(AdFormat::Rewarded, "r");
    int32_t i = net.Load(AdFormat::Interstitial, "i");
    int32_t j = net.Load(AdFormat::Interstitial, "i");
    EXPECT_TRUE(heard.empty()) << "never inside the call";
    net.Advance(0.9f);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(net.IsReady(AdFormat::Interstitial, "i"));
    // The time is now 2.4 s, past both latencies, so one advance sends three events. They come by
    // due time, 1 s before 2 s, although the rewarded ad was asked for first; the two
    // interstitials, due together, keep the order of their loads.
    net.Advance(1.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "interstitial load_failed i #" + std::to_string(i) + " (no fill)",
                         "interstitial loaded i #" + std::to_string(j),
                         "rewarded loaded r #" + std::to_string(r),
                     }));
    EXPECT_TRUE(net.IsReady(AdFormat::Interstitial, "i"));
    // Handle 0 names no particular ad, so the network takes the one it has loaded for the unit.
    net.Show(AdFormat::Interstitial, "i", 0);
    EXPECT_FALSE(net.IsReady(AdFormat::Interstitial, "i")) << "a shown ad is used";
}

TEST(ScriptedAds, ADestroyedObjectSendsNothingAndAnUnloadedShowFails) {
    ScriptedAdNetwork net("Admob");
    std::vector<AdEventKind> heard;
    net.SetListener([&](const AdEvent& e) { heard.push_back(e.kind); });
    int32_t ad = net.Load(AdFormat::Interstitial, "i");
    // Destroyed before any time has passed, while its answer is still waiting to be sent.
    net.Destroy(ad);
    // No load gave out handle 99, so there is nothing to show.
    net.Show(AdFormat::Interstitial, "i", 99);
    net.Advance(1.0f);
    EXPECT_EQ(heard, std::vector<AdEventKind>{AdEventKind::DisplayFailed});
    // The destroyed ad's answer was removed from the queue, not just held back, so it can't turn
    // up later.
    EXPECT_EQ(net.PendingEvents(), 0u);
}

}  // namespace
