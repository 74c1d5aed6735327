/*
 * Drives video, interstitial and banner requests through the whole ads stack. A request goes
 * through MsgSender to the manager and its component, on to the platform and a network, and the
 * network's events come back in later frames until the game's callback gets its answer. SetUp
 * builds the stack from the bottom up, and TearDown takes it down from the top. Link gives the
 * consent answer that a full start waits for, and Seconds runs the frames in which loads and
 * events arrive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/MsgBus.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/MsgSender.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/Host.h"
#include "engine/sdk/ScriptedAdNetwork.h"
#include "engine/sdk/ScriptedHost.h"
#include "services/ads/AdFakes.h"
#include "services/ads/AdPlatform.h"
#include "services/ads/AdUnitIds.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsRig.h"
#include "services/ads/NetworkAdPlatform.h"
#include "services/ads/ZoUtilsAds.h"

// The ads manager and its component over the platform of the installed networks:
// three scripted networks that fill, fail, and send their events in their own order,
// and everything between them and the game's requests real.

namespace {

using engine::sdk::AdEventKind;
using engine::sdk::AdFormat;
using engine::sdk::ScriptedAdNetwork;
using services::AdsManager;
using services::ZoUtilsAds;

class NetworkAdPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        engine::Log::SetStderr(false);
        // The text arrives as a view, so it is copied into lines_. The hook holds this, which is
        // why TearDown has to remove it before the fixture goes.
        hook_ =
            engine::Log::AddHook([this](engine::LogLevel, std::string_view t) { lines_.emplace_back(t); });
        bus_ = std::make_unique<core::MsgBus>();
        auto host = std::make_unique<engine::sdk::ScriptedHost>();
        host_ = host.get();
        engine::sdk::Host::Install(std::move(host));
        // The order fixes the indexes that Max, Admob and IronSource use. Install takes ownership,
        // so nets_ keeps plain pointers taken before the move.
        for (const char* name : {"Max", "Admob", "IronSource"}) {
            auto network = std::make_unique<ScriptedAdNetwork>(name);
            nets_.push_back(network.get());
            engine::sdk::AdNetworks::Install(std::move(network));
        }
        InstallPlatform();
        ZoUtilsAds::UseClock(&clock_);
        scene_ = std::make_unique<engine::Scene>();
        main_ = &scene_->Create("main");
        ZoUtilsAds::UseHost(&main_->AddComponent<services::testing::FakeBridge>());
        manager_ = core::MsgHandler::Create<AdsManager>();
        manager_->Init();
        // SetUp doesn't add ZoUtilsAds itself, so it is looked up after the manager's Init. A
        // fatal failure here keeps googletest from running the test body.
        ads_ = main_->GetComponent<ZoUtilsAds>();
        ASSERT_NE(ads_, nullptr);
    }
    void TearDown() override {
        // The manager goes before the scene, and the bus last of the three. A test may have reset
        // the first two already; resetting an empty unique_ptr does nothing. The log hook stays
        // until they are gone, so what they log on the way out is still captured.
        manager_.reset();
        scene_.reset();
        bus_.reset();
        engine::Log::RemoveHook(hook_);
        engine::ResetRegistry::ResetAllForTests();
        engine::Log::SetStderr(true);
    }
    void InstallPlatform() {
        auto platform = std::make_unique<services::NetworkAdPlatform>();
        platform_ = platform.get();
        services::AdPlatform::Install(std::move(platform));
    }

    ScriptedAdNetwork& Max() { return *nets_[0]; }
    ScriptedAdNetwork& Admob() { return *nets_[1]; }
    ScriptedAdNetwork& IronSource() { return *nets_[2]; }

    // The clock moves first, then the networks, so events they deliver in this frame are there
    // when the component updates; the manager ticks last. Tick gets milliseconds, so a delta of
    // 0.02 s is passed as 20.
    void Frame() {
        clock_.real += clock_.delta;
        clock_.game += clock_.delta;
        for (ScriptedAdNetwork* n : nets_) {
            n->Advance(clock_.delta);
        }
        ads_->Update();
        manager_->Tick(clock_.delta * 1000.0f);
    }
    void Seconds(double s) {
        // Adding 0.5 before the cast rounds to the nearest frame count: with a delta of 0.02, half
        // a second comes to 25 frames even if the division gives 24.99.
        for (int i = 0; i < static_cast<int>(s / clock_.delta + 0.5); ++i) {
            Frame();
        }
    }
    // The consent answer, then the networks start and their ads load.
    void Link(double seconds = 2.0) {
        // Frames are what make the component ask for consent, so one runs before the answer is
        // handed over.
        Frame();
        ads_->OkBack("PERSONALIZED");
        Seconds(seconds);
    }
    bool HasCall(ScriptedAdNetwork& n, const std::string& call) const {
        // Compares whole calls, so "Initialize " with nothing after it matches a start with an
        // empty argument, not one with a key.
        return std::find(n.Calls().begin(), n.Calls().end(), call) != n.Calls().end();
    }
    int Lines(const std::string& part) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                              [&](const std::string& l) { return l.find(part) != l.npos; }));
    }
    // The banners of a network and format, by their places.
    std::vector<int32_t> Places(ScriptedAdNetwork& n, AdFormat format, bool shownOnly) const {
        std::vector<int32_t> out;
        for (const auto& [handle, b] : n.Banners()) {
            if (b.format == format && !b.destroyed && (!shownOnly || b.shown)) {
                out.push_back(b.place);
            }
        }
        return out;
    }

    services::testing::ScriptedClock clock_;
    std::unique_ptr<core::MsgBus> bus_;
    engine::sdk::ScriptedHost* host_ = nullptr;
    std::vector<ScriptedAdNetwork*> nets_;
    services::NetworkAdPlatform* platform_ = nullptr;
    std::unique_ptr<engine::Scene> scene_;
    engine::GameObject* main_ = nullptr;
    std::unique_ptr<AdsManager> manager_;
    // Belongs to the scene and dangles once scene_ is reset, so no Frame may run after that.
    ZoUtilsAds* ads_ = nullptr;
    std::vector<std::string> lines_;
    int hook_ = 0;
};

TEST_F(NetworkAdPlatformTest, ConsentStartsEachNetworkWithItsOptionsAndItsUnitsLoad) {
    // These frames run before any consent answer: Admob starts in the first and Max within the
    // next second, while IronSource waits for Link.
    Frame();
    EXPECT_EQ(Admob().Options().at("pause_in_background"), "true");
    EXPECT_TRUE(HasCall(Admob(), "Initialize "));
    Seconds(1.0);
    EXPECT_TRUE(HasCall(Max(), "Initialize ")) << "the direct network's start starts the mediation one";
    EXPECT_FALSE(HasCall(IronSource(), "Initialize " + services::AdUnitIds::Current().ironSourceAppKey))
        << "not before the consent answer";
    EXPECT_FALSE(core::MsgSender::HasVideo());

    Link();
    const std::map<std::string, std::string> maxOptions{{"verbose_logging", "false"},
                                                        {"age_restricted_user", "false"},
                                                        {"do_not_sell", "false"},
                                                        {"has_user_consent", "true"},
                                                        {"creative_debugger", "false"}};
    // Whole maps are compared, so an option too many fails just like a missing or changed one.
    EXPECT_EQ(Max().Options(), maxOptions);
    const std::map<std::string, std::string> ironOptions{
        {"Pangle_COPPA", "0"}, {"InMobi_AgeRestricted", "false"}, {"Mintegral_COPPA", "false"}};
    EXPECT_EQ(IronSource().Options(), ironOptions);
    EXPECT_TRUE(HasCall(IronSource(), "Initialize " + services::AdUnitIds::Current().ironSourceAppKey));

    // Every unit of every network was made, and the full-screen ones have loaded.
    ASSERT_TRUE(ads_->VideoAds1 && ads_->InterAds && ads_->BtmAds && ads_->BigAds);
    EXPECT_TRUE(ads_->VideoAds1->max && ads_->VideoAds1->admob && ads_->VideoAds1->ironSource);
    EXPECT_TRUE(ads_->InterAds->max && ads_->InterAds->admob && ads_->InterAds->ironSource);
    EXPECT_TRUE(ads_->BtmAds->max && ads_->BtmAds->admob && ads_->BtmAds->ironSource);
    EXPECT_TRUE(ads_->BigAds->max && ads_->BigAds->admob);
    for (services::FullScreenUnit* unit : {ads_->VideoAds1->max.get(), ads_->VideoAds1->admob.get(),
                                           ads_->InterAds->max.get(), ads_->InterAds->admob.get()}) {
        EXPECT_EQ(unit->state, services::AdState::DONE);
    }
    EXPECT_GT(ads_->VideoAds1->ironSource->CanLookTime, 0) << "its video loaded by itself, before the unit";
    EXPECT_TRUE(core::MsgSender::HasVideo());
    EXPECT_TRUE(ZoUtilsAds::InterAdsIsLoaded());
    // The mediation network's banners are made at once: the bottom one at bottom
    // centre, the big one at top centre; nothing is shown before a window asks.
    EXPECT_EQ(Places(Max(), AdFormat::Banner, false),
              std::vector<int32_t>{engine::sdk::AdPlace::kBottomCenter});
    EXPECT_EQ(Places(Max(), AdFormat::BigBanner, false),
              std::vector<int32_t>{engine::sdk::AdPlace::kTopCenter});
    EXPECT_TRUE(Places(Max(), AdFormat::Banner, true).empty());
}

TEST_F(NetworkAdPlatformTest, EachNetworksVideoPaysWhenWatchedAndNothingWhenLeftEarly) {
    struct Case {
        int network;  // the only one that fills
        bool watched;
        float eventGap;  // 0: the reward and the close come before one poll
    };
    const Case cases[] = {{0, true, 0.0f},  {0, true, 0.5f}, {0, false, 0.5f}, {1, true, 0.0f},
                          {1, false, 0.2f}, {2, true, 0.0f}, {2, true, 0.3f},  {2, false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nets_[c.network]->Name()) + (c.watched ? " watched" : " left early") +
                     " gap " + std::to_string(c.eventGap));
        // googletest has already run SetUp once, so each case tears down first, and the last one
        // is ended by googletest's own TearDown.
        TearDown();
        // SetUp appends to nets_, so without this clear the indexes would still lead to the
        // earlier case's networks.
        nets_.clear();
        SetUp();
        for (int i = 0; i < 3; ++i) {
            ScriptedAdNetwork::FormatScript& s = nets_[i]->Script(AdFormat::Rewarded);
            // Just one network fills, so the video can come from no other. The scripts are set
            // before Link, as loads start in its frames.
            s.fill = i == c.network;
            s.eventGap = c.eventGap;
            if (!c.watched) {
                std::erase(s.showEvents, AdEventKind::Reward);
                std::erase(s.showEvents, AdEventKind::Impression);
            }
        }
        Link();
        ASSERT_TRUE(core::MsgSender::HasVideo());
        std::vector<bool> answers;
        core::MsgSender::ShowVideo([&](bool b) { answers.push_back(b); });
        EXPECT_TRUE(answers.empty()) << "the ad is on screen";
        Seconds(5.0);
        // Comparing with a one-element vector checks two things at once: the value, and that the
        // callback ran exactly once.
        EXPECT_EQ(answers, std::vector<bool>{c.watched});
        EXPECT_EQ(AdsManager::AdsWatchedCount, c.watched ? 1 : 0);
        // Nothing may stay pending: the callback writes to this case's local vector, which no
        // longer exists when the next case tears down.
        EXPECT_FALSE(ZoUtilsAds::HasPending());
        Seconds(30.0);
        EXPECT_EQ(answers, std::vector<bool>{c.watched}) << "answered once";
        EXPECT_TRUE(core::MsgSender::HasVideo()) << "another one loaded";
    }
}

TEST_F(NetworkAdPlatformTest, AnInterstitialGoesOnWhenItOpensAndPaidImpressionsAreLogged) {
    Max().Script(AdFormat::Interstitial).revenue = 0.0125;
    Max().Script(AdFormat::Interstitial).eventGap = 1.0f;
    Link();
    Seconds(10.0);
    std::vector<bool> answers;
    core::MsgSender::ShowInterstitial([&](bool b) { answers.push_back(b); });
    EXPECT_TRUE(answers.empty());
    // With events 1 s apart, 1.2 s has room for one gap but not for two, so the answer has to come
    // while events two gaps on are still due.
    Seconds(1.2);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "on the opening, not the close";
    EXPECT_EQ(Lines("ad_impression AppLovin"), 1);

    // The second mediation network's impression with and without its value.
    IronSource().Deliver({AdEventKind::Revenue, AdFormat::Rewarded, {}, 0, "House", 0.5, {}});
    // This impression carries no value and must write no line: the count for the network stays at
    // 1 after two events.
    IronSource().Deliver({AdEventKind::Revenue, AdFormat::Rewarded, {}, 0, "House", std::nullopt, {}});
    EXPECT_EQ(Lines("ad_impression ironSource House House rewarded_video 0.5"), 1);
    EXPECT_EQ(Lines("ad_impression ironSource"), 1);
}

TEST_F(NetworkAdPlatformTest, BannersFollowTheMaskAndPlaces) {
    Link();
    struct Step {
        int32_t mask;
        std::vector<int32_t> banner;  // places of the bottom banner shown
        std::vector<int32_t> big;     // places of the big banner shown
    };
    // Read as bits, 4 goes with the bottom banner and 2 and 8 with the big one: 6 is 4 + 2 and
    // adds the big banner at place 1, 12 is 8 + 4 and has it at place 7. The steps run on one
    // stack in this order, so the second 4 also checks that the big banner goes away while the
    // bottom one stays.
    const Step steps[] = {{4, {7}, {}}, {6, {7}, {1}}, {4, {7}, {}}, {12, {7}, {7}}, {0, {}, {}}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.mask);
        core::MsgSender::SendInt(core::MsgId::AdsPos, s.mask);
        Seconds(0.5);
        EXPECT_EQ(Places(Max(), AdFormat::Banner, true), s.banner);
        EXPECT_EQ(Places(Max(), AdFormat::BigBanner, true), s.big);
        EXPECT_TRUE(Places(Admob(), AdFormat::Banner, true).empty()) << "the first network's banner is up";
        EXPECT_TRUE(Places(Admob(), AdFormat::BigBanner, true).empty());
    }
}

TEST_F(NetworkAdPlatformTest, NetworksThatGoWhileAnAdIsUpAnswerItFalseAndNewOnesStartOver) {
    // The ad opens but is never rewarded or closed, which keeps the request open until the
    // platform is taken away.
    Max().Script(AdFormat::Rewarded).showEvents = {AdEventKind::Displayed};
    Link();
    std::vector<bool> answers;
    core::MsgSender::ShowVideo([&](bool b) { answers.push_back(b); });
    Seconds(0.5);
    ASSERT_TRUE(answers.empty());
    // The host's record keeps the requests of the first link, so the later check needs this count
    // to show a new one.
    const size_t consents = host_->CallsOf(ZoUtilsAds::kAdsClass, "RequestConsentInfoUpdate").size();

    // The false answer has to come from within Install, as no frame runs before the check.
    services::AdPlatform::Install(nullptr);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(ads_->VideoAds1) << "the old units went with their platform";
    // Late words of the old ad reach no unit.
    Max().Deliver({AdEventKind::Reward, AdFormat::Rewarded, "", 0, {}, {}, {}});
    Seconds(1.0);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(core::MsgSender::HasVideo());

    InstallPlatform();
    Seconds(0.1);
    EXPECT_GT(host_->CallsOf(ZoUtilsAds::kAdsClass, "RequestConsentInfoUpdate").size(), consents)
        << "linked again from the start";
    ads_->OkBack("PERSONALIZED");
    Seconds(2.0);
    EXPECT_TRUE(core::MsgSender::HasVideo());
    // Neither the ad answered with false nor its late Reward counts as watched.
    EXPECT_EQ(AdsManager::AdsWatchedCount, 0);
}

TEST_F(NetworkAdPlatformTest, TheComponentGoingLetsGoOfItsUnits) {
    Link();
    manager_.reset();
    scene_.reset();
    // The networks answer loads the gone units asked for; nobody hears them.
    for (ScriptedAdNetwork* n : nets_) {
        n->Deliver({AdEventKind::Loaded, AdFormat::Interstitial, "", 1, {}, {}, {}});
        n->Deliver({AdEventKind::Reward, AdFormat::Rewarded, "", 1, {}, {}, {}});
        n->Deliver({AdEventKind::Loaded, AdFormat::Banner, "", 1, {}, {}, {}});
        // The networks are advanced by hand, since Frame would use the component and the manager
        // that are gone.
        n->Advance(1.0f);
    }
    // Three events for each of three networks make 9 dropped ones. The check allows more, as
    // Advance may bring answers to loads asked for earlier.
    EXPECT_GE(Lines("is no unit's; dropped"), 9);
}

}  // namespace
