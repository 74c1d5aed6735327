/*
 * Drives the ads manager and its component through a rig with fake networks, a clock set by hand
 * and a host channel that records its calls. A test brings the networks up, reports loads, sends a
 * request over the message bus, feeds network events back and then runs frames, because a waiting
 * request is usually answered on a frame and not inside the event. Answers are kept as lists, so a
 * second answer fails a comparison as surely as a wrong one. The order matters: units are made
 * after consent and the network's start, and can show once a load is reported.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/app/AppParam.h"
#include "core/bus/TaskType.h"
#include "engine/app/DataFolder.h"
#include "engine/sdk/analytics/EventLog.h"
#include "services/ads/AdsRig.h"
#include "tests/support/TempDir.h"

namespace {

using services::AdEvent;
using services::AdsManager;
using services::MaxFormat;
using services::ZoUtilsAds;
using services::testing::AdsRig;
using Answers = AdsRig::Answers;

// Clamps the start, so an index past the end gives an empty list instead of an invalid range.
// Tests take the size before an action and pass it here to see only the calls that action caused.
std::vector<std::string> Since(const std::vector<std::string>& calls, size_t from) {
    return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, calls.size())), calls.end()};
}

bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// --- Start-up and consent ---

TEST(AdsStartUp, TheConsentRequestGoesOnTheFirstFrameAndEvery15SecondsUntilAnswered) {
    AdsRig rig;
    core::AppParam::PrivacyURL = "https://example.org/privacy";
    rig.Frame();
    auto consent = rig.HostChannel().CallsOf(ZoUtilsAds::kAdsClass, "RequestConsentInfoUpdate");
    ASSERT_EQ(consent.size(), 1u);
    const auto& args = consent[0].args;
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ(std::get<std::string>(args[0]), services::AdUnitIds::Current().publisherId);
    EXPECT_EQ(std::get<std::string>(args[0]).size(), 20u);
    EXPECT_TRUE(std::holds_alternative<engine::sdk::Activity>(args[1]));
    EXPECT_EQ(std::get<bool>(args[2]), true);
    EXPECT_EQ(std::get<std::string>(args[3]), "https://example.org/privacy");
    EXPECT_EQ(rig.net->calls, (std::vector<std::string>{"AdmobPause true", "AdmobInitialize"}));

    // The first request went out on the frame above. 14.9 s later the next is not yet due; 0.2 s
    // more makes 15.1 s and brings it.
    rig.Seconds(14.9);
    EXPECT_EQ(rig.HostChannel().CallsOf(ZoUtilsAds::kAdsClass, "RequestConsentInfoUpdate").size(), 1u);
    rig.Seconds(0.2);
    EXPECT_EQ(rig.HostChannel().CallsOf(ZoUtilsAds::kAdsClass, "RequestConsentInfoUpdate").size(), 2u);

    rig.Main().SendMessage("OkBack", std::string("NON_PERSONALIZED"));
    EXPECT_EQ(rig.ads->IsChildAds, 1);
    EXPECT_TRUE(rig.ads->isLinkAdsed);
    // At one request per 15 s, 40 s would hold two more, so an unchanged count shows that the
    // answer stopped the repeats.
    rig.Seconds(40.0);
    EXPECT_EQ(rig.HostChannel().CallsOf(ZoUtilsAds::kAdsClass, "RequestConsentInfoUpdate").size(), 2u);
}

TEST(AdsStartUp, WithoutNetworkReachabilityNoAttemptIsMade) {
    AdsRig rig;
    rig.net->reachable = false;
    rig.Seconds(30.0);
    EXPECT_TRUE(rig.HostChannel().CallsOf(ZoUtilsAds::kAdsClass, "RequestConsentInfoUpdate").empty());
    EXPECT_TRUE(rig.net->calls.empty());
}

TEST(AdsStartUp, TheConsentAnswerStartsTheNetworksOnce) {
    AdsRig rig;
    rig.Frame();
    const size_t before = rig.net->calls.size();
    rig.Main().SendMessage("OkBack", std::string("PERSONALIZED"));
    rig.Main().SendMessage("OkBack", std::string("NON_PERSONALIZED"));
    EXPECT_EQ(rig.ads->IsChildAds, 1) << "each answer sets the consent state";
    // Two answers, one set of calls: the second changes the consent state but must not start
    // IronSource again.
    EXPECT_EQ(Since(rig.net->calls, before),
              (std::vector<std::string>{
                  "IronSourceMeta Pangle_COPPA=0", "IronSourceMeta InMobi_AgeRestricted=false",
                  "IronSourceMeta Mintegral_COPPA=false",
                  "IronSourceInit " + services::AdUnitIds::Current().ironSourceAppKey}));
    EXPECT_EQ(services::AdUnitIds::Current().ironSourceAppKey.size(), 9u);
    EXPECT_FALSE(rig.ads->InterVideoAds) << "no rewarded interstitial ids: the group stays absent";

    // Max starts from Admob's report and not from the consent answer: its call was absent from the
    // list above and comes last here.
    rig.net->Events().OnAdmobInitialized();
    EXPECT_EQ(rig.net->calls.back(), "MaxInitialize consent=1 age=0 dns=0 verbose=0 debugger=0");
}

TEST(AdsStartUp, AnUnknownConsentTextLeavesTheStateUnknownAndTheGroupsIdle) {
    AdsRig rig;
    rig.Frame();
    rig.Main().SendMessage("OkBack", std::string("UNKNOWN"));
    EXPECT_EQ(rig.ads->IsChildAds, 0);
    rig.net->Events().OnMaxInitialized();
    rig.Seconds(2.0);
    EXPECT_TRUE(rig.net->max.calls.empty()) << "the groups are not polled, so nothing loads";
}

TEST(AdsStartUp, TheMaxUnitsStartLoadingOnTheirSecondPoll) {
    AdsRig rig;
    rig.Link();
    EXPECT_TRUE(Has(rig.net->max.calls, std::string("LoadRewardedAd ") + AdsRig::kMaxRewardedId));
    EXPECT_TRUE(Has(rig.net->max.calls, std::string("LoadInterstitial ") + AdsRig::kMaxInterstitialId));
    EXPECT_TRUE(Has(rig.net->max.calls, std::string("CreateBanner ") + AdsRig::kMaxBannerId + " 7"));
    EXPECT_TRUE(Has(rig.net->max.calls, std::string("CreateMRec ") + AdsRig::kMaxBigBannerId + " 1"));
    EXPECT_TRUE(Has(rig.net->iron.calls, "LoadInterstitial"));
    EXPECT_TRUE(Has(rig.net->iron.calls, "LoadBanner"));
}

TEST(AdsStartUp, EachUnitIsMadeAndAnnouncedOnceWhateverTheNetworksRepeat) {
    AdsRig rig;
    rig.Link();
    // Link has already brought both networks up with a consent answer; sending all three again
    // must add no unit to the list.
    rig.net->Events().OnMaxInitialized();
    rig.net->Events().OnIronSourceInitialized();
    rig.Main().SendMessage("OkBack", std::string("PERSONALIZED"));
    using services::AdKind;
    using services::AdNetworkId;
    // Packs network and kind into one number, as the rig records them in made: network 1 with kind
    // 2 would give 12. The lists are compared in order, so the order of creation is checked too.
    auto code = [](AdNetworkId n, AdKind k) { return static_cast<int>(n) * 10 + static_cast<int>(k); };
    // The Max and IronSource units; this platform makes no Admob units.
    EXPECT_EQ(rig.net->made,
              (std::vector<int>{
                  code(AdNetworkId::Max, AdKind::Rewarded), code(AdNetworkId::Max, AdKind::Interstitial),
                  code(AdNetworkId::Max, AdKind::BottomBanner), code(AdNetworkId::Max, AdKind::BigBanner),
                  code(AdNetworkId::IronSource, AdKind::BottomBanner),
                  code(AdNetworkId::IronSource, AdKind::Interstitial),
                  code(AdNetworkId::IronSource, AdKind::Rewarded)}));
}

// --- Nothing to show ---

TEST(AdsRequests, WithNoNetworkFilledEveryRequestAnswersFalseAtOnce) {
    AdsRig rig;
    rig.Link();
    // A minute of real time takes the request past the 10 s interstitial spacing, so the false
    // answers come from having nothing loaded.
    rig.clock.real += 60.0;
    EXPECT_FALSE(rig.HasVideo());
    EXPECT_EQ(core::MsgSender::SendNil(core::MsgId::HasInterstitialVideo)->AsInt(), 0);
    Answers video, inter, interVideo;
    rig.ShowVideo(video);
    rig.ShowInterstitial(inter);
    core::MsgSender::SendCallBackBool(core::MsgId::ShowIntersVideo, interVideo.Record());
    EXPECT_EQ(video.got, std::vector<bool>{false});
    EXPECT_EQ(inter.got, std::vector<bool>{false});
    EXPECT_EQ(interVideo.got, std::vector<bool>{false});
    EXPECT_TRUE(rig.Completions().empty());
    EXPECT_EQ(AdsManager::AdsWatchedCount, 0);
    EXPECT_FALSE(ZoUtilsAds::HasPending());
}

TEST(AdsRequests, WithoutTheAdsComponentAnInterstitialRequestStillAnswersFalse) {
    // The reset clears the static inst, which the next line confirms; the static entry points must
    // then answer by themselves and not leave the caller waiting.
    engine::ResetRegistry::ResetAllForTests();
    ASSERT_EQ(ZoUtilsAds::inst, nullptr);
    Answers inter, video;
    ZoUtilsAds::OnShowInterstitial(inter.Record());
    ZoUtilsAds::OnShowVideo(video.Record());
    EXPECT_EQ(inter.got, std::vector<bool>{false});
    EXPECT_EQ(video.got, std::vector<bool>{false});
    EXPECT_TRUE(ZoUtilsAds::CanLookInterVideo())
        << "without the component the rewarded interstitial reads ready";
    EXPECT_FALSE(ZoUtilsAds::CanLookVideo());
}

// --- Rewarded videos ---

class AdsVideo : public ::testing::Test {
protected:
    void SetUp() override {
        // Link alone leaves nothing to show, so LoadMax reports the Max units loaded and a frame
        // runs before HasVideo is asked. The ASSERT keeps a test from starting without an ad.
        rig_.Link();
        rig_.LoadMax();
        rig_.Frame();
        ASSERT_TRUE(rig_.HasVideo());
    }
    AdsRig rig_;
};

// The order of what the network sends after the show, and what the caller hears.
TEST_F(AdsVideo, TheNetworksEventsDecideTheAnswer) {
    // One script per case: the events are sent in order with no frame between them, and answer is
    // the full list the caller must have received.
    struct Case {
        const char* what;
        std::vector<AdEvent> events;
        std::vector<bool> answer;
    };
    const std::vector<Case> cases = {
        {"reward, then hidden, both before one frame",
         {AdEvent::Displayed, AdEvent::Reward, AdEvent::Hidden},
         {true}},
        {"hidden, then the reward at once", {AdEvent::Displayed, AdEvent::Hidden, AdEvent::Reward}, {true}},
        {"closed without reward", {AdEvent::Displayed, AdEvent::Hidden}, {false}},
        {"failed to show", {AdEvent::DisplayFailed}, {false}},
        {"the reward twice", {AdEvent::Displayed, AdEvent::Reward, AdEvent::Reward, AdEvent::Hidden}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig_.LoadMax();
        rig_.Frame();
        ASSERT_TRUE(rig_.HasVideo());
        const int32_t watched = AdsManager::AdsWatchedCount;
        Answers a;
        rig_.ShowVideo(a);
        EXPECT_TRUE(a.got.empty()) << "the answer waits for the network";
        for (AdEvent e : c.events) {
            rig_.Max(MaxFormat::Rewarded, e);
        }
        // A close without reward is held open for the grace, in case the reward is still on its
        // way; 3 s is long enough for the false to arrive.
        rig_.Seconds(3.0);
        EXPECT_EQ(a.got, c.answer);
        EXPECT_EQ(AdsManager::AdsWatchedCount, watched + (c.answer == std::vector<bool>{true} ? 1 : 0));
        EXPECT_FALSE(ZoUtilsAds::HasPending());
    }
}

TEST_F(AdsVideo, TheRewardComesOnTheFirstFrameAfterItAndTheCompletionsFollowTheCaller) {
    std::vector<std::string> order;
    // Records what was already booked at the moment the caller hears: zero completions and count 0
    // prove that the caller runs before both.
    core::MsgSender::SendCallBackBool(core::MsgId::ShowVideo, [&](bool b) {
        order.push_back(std::string("caller ") + (b ? "true" : "false") + " after " +
                        std::to_string(rig_.Completions().size()) + " completions, count " +
                        std::to_string(AdsManager::AdsWatchedCount));
    });
    rig_.Max(MaxFormat::Rewarded, AdEvent::Displayed);
    rig_.Frame();
    rig_.Max(MaxFormat::Rewarded, AdEvent::Reward);
    EXPECT_TRUE(order.empty());
    rig_.Frame();
    EXPECT_EQ(order, std::vector<std::string>{"caller true after 0 completions, count 0"});
    EXPECT_EQ(rig_.Completions(), (std::vector<int32_t>{static_cast<int32_t>(core::TaskType::Daily_Ads),
                                                        static_cast<int32_t>(core::TaskType::LJ_LookAds)}));
    EXPECT_EQ(AdsManager::AdsWatchedCount, 1);
}

// A reward that comes after the asking window was destroyed still pays into the
// store; the window is not touched.
TEST_F(AdsVideo, ARewardForAClosedWindowPaysTheStoreAndTouchesNoWindow) {
    struct Window {
        int refreshed = 0;
    };
    auto window = std::make_shared<Window>();
    int store = 0;
    std::weak_ptr<Window> asked = window;
    // store is held by reference and outlives the request, while the window is held weakly, so the
    // callback neither keeps it alive nor touches it once it is gone.
    core::MsgSender::SendCallBackBool(core::MsgId::ShowVideo, [&store, asked](bool watched) {
        if (!watched) {
            return;
        }
        ++store;
        if (auto w = asked.lock()) {
            ++w->refreshed;
        }
    });
    window.reset();
    rig_.Max(MaxFormat::Rewarded, AdEvent::Displayed);
    rig_.Max(MaxFormat::Rewarded, AdEvent::Reward);
    rig_.Frame();
    EXPECT_EQ(store, 1);
    EXPECT_EQ(rig_.Completions().size(), 2u);
    EXPECT_EQ(AdsManager::AdsWatchedCount, 1);
}

TEST_F(AdsVideo, ALateRewardOutsideTheGraceIsNotPaidToTheNextRequest) {
    Answers first, second;
    rig_.ShowVideo(first);
    rig_.Max(MaxFormat::Rewarded, AdEvent::Displayed);
    rig_.Max(MaxFormat::Rewarded, AdEvent::Hidden);
    // Half a second past the grace, the close has been settled as false and the first request is
    // over.
    rig_.Seconds(ZoUtilsAds::kRewardGraceSeconds + 0.5);
    EXPECT_EQ(first.got, std::vector<bool>{false});
    // The interstitial is asked for; the old ad's reward turns up meanwhile.
    rig_.ShowInterstitial(second);
    // The interstitial is the one waiting now, yet a rewarded event must not answer it; its own
    // Hidden below does.
    rig_.Max(MaxFormat::Rewarded, AdEvent::Reward);
    rig_.Frames(2);
    EXPECT_EQ(first.got, std::vector<bool>{false});
    rig_.Max(MaxFormat::Interstitial, AdEvent::Hidden);
    rig_.Frame();
    EXPECT_EQ(second.got, std::vector<bool>{true});
    EXPECT_EQ(AdsManager::AdsWatchedCount, 0);
}

TEST_F(AdsVideo, ANewerRequestAnswersTheWaitingOneOnce) {
    Answers video, inter;
    rig_.ShowVideo(video);
    rig_.Max(MaxFormat::Rewarded, AdEvent::Displayed);
    // Puts the interstitial clear of the 10 s spacing, so that it really shows and takes the place
    // of the waiting video.
    rig_.clock.real += 20.0;
    rig_.ShowInterstitial(inter);
    EXPECT_EQ(video.got, std::vector<bool>{false});
    rig_.Max(MaxFormat::Interstitial, AdEvent::Hidden);
    rig_.Seconds(3.0);
    EXPECT_EQ(video.got, std::vector<bool>{false});
    EXPECT_EQ(inter.got, std::vector<bool>{true});
}

TEST_F(AdsVideo, ANewerRequestBeforeThePollStillPaysTheEarnedReward) {
    Answers video, second;
    rig_.ShowVideo(video);
    rig_.Max(MaxFormat::Rewarded, AdEvent::Displayed);
    // No frame follows the reward, so it is earned but not yet polled when the second request
    // arrives. That request must settle the first as true and not as merely replaced.
    rig_.Max(MaxFormat::Rewarded, AdEvent::Reward);
    rig_.ShowVideo(second);
    EXPECT_EQ(video.got, std::vector<bool>{true});
    EXPECT_EQ(second.got, std::vector<bool>{false}) << "nothing is loaded for the second";
    rig_.Seconds(3.0);
    EXPECT_EQ(video.got, std::vector<bool>{true});
    EXPECT_EQ(AdsManager::AdsWatchedCount, 1);
}

// --- Interstitials ---

class AdsInterstitial : public AdsVideo {};

TEST_F(AdsInterstitial, TwoRequestsWithin10SecondsRefuseTheSecondEvenWhenLoaded) {
    Answers first, second;
    rig_.ShowInterstitial(first);
    rig_.Max(MaxFormat::Interstitial, AdEvent::Hidden);
    rig_.Frame();
    EXPECT_EQ(first.got, std::vector<bool>{true});
    rig_.LoadMax();
    // 5 s after the first show the loaded ad is refused; 6 s more make 11 s and it shows. The
    // refused request must not restart the spacing, or the third would come only 6 s after it and
    // be refused too.
    rig_.Seconds(5.0);
    ASSERT_TRUE(ZoUtilsAds::InterAdsIsLoaded());
    rig_.ShowInterstitial(second);
    EXPECT_EQ(second.got, std::vector<bool>{false});
    rig_.Seconds(6.0);
    Answers third;
    rig_.ShowInterstitial(third);
    EXPECT_TRUE(third.got.empty()) << "over 10 s later the ad shows";
}

// The spacing is measured in real time: frames that stopped (the app in the
// background) do not make a request 2 s after the last one pass.
TEST_F(AdsInterstitial, TheSpacingStampIsTakenFromRealTime) {
    rig_.clock.real += 500.0;  // real time ran on, the frame clocks did not
    Answers first, second;
    rig_.ShowInterstitial(first);
    rig_.Max(MaxFormat::Interstitial, AdEvent::Hidden);
    rig_.Frame();
    rig_.LoadMax();
    // 2 s of real time after the show is inside the spacing. A stamp taken from a frame clock
    // would lie some 500 s back and let the request through.
    rig_.Seconds(2.0);
    rig_.ShowInterstitial(second);
    EXPECT_EQ(second.got, std::vector<bool>{false});
    EXPECT_GT(rig_.manager->lastInterstitialTime, 500.0);
}

TEST_F(AdsInterstitial, AnInterstitialTheNetworkNeverReportsAnswersTrueOnThe63rdFrame) {
    Answers a;
    rig_.ShowInterstitial(a);
    // No event is sent at all, so the answer comes from the component's own countdown: silent
    // through frame 62, true on frame 63.
    rig_.Frames(62);
    EXPECT_TRUE(a.got.empty());
    rig_.Frame();
    EXPECT_EQ(a.got, std::vector<bool>{true});
}

TEST_F(AdsInterstitial, WithNoneLoadedAnAvailableOpenAppAdShowsInstead) {
    rig_.clock.real += 3001.0;  // the loaded interstitial expired
    ASSERT_FALSE(ZoUtilsAds::InterAdsIsLoaded());
    rig_.bridge->openAdAvailable = true;
    Answers a;
    rig_.ShowInterstitial(a);
    EXPECT_EQ(rig_.bridge->openAdsShown, 1);
    EXPECT_TRUE(Has(rig_.Umeng(), "SwitchInterAds OpenAds"));
    // The open-app ad shows, but it does not count as the interstitial asked for, so the caller
    // hears false at once.
    EXPECT_EQ(a.got, std::vector<bool>{false});
}

// --- Banners ---

TEST(AdsBanners, TheMaskAppliesOnlyItsChanges) {
    AdsRig rig;
    rig.Link();
    rig.net->Events().OnMaxEvent(MaxFormat::Banner, AdEvent::Loaded, AdsRig::kMaxBannerId);
    rig.net->Events().OnMaxEvent(MaxFormat::MRec, AdEvent::Loaded, AdsRig::kMaxBigBannerId);
    rig.Frame();
    const std::string btm = AdsRig::kMaxBannerId, big = AdsRig::kMaxBigBannerId;
    struct Step {
        int32_t mask;
        bool top, bottom, bigBanner;
        std::vector<std::string> maxCalls;
    };
    // Read as bits, the masks give 1 for the top banner, 2 for the big banner at position 1, 4 for
    // the bottom banner and 8 for the big banner at position 7; 6 is 4 + 2. The rows run in
    // sequence, each starting from the state the one before left.
    const std::vector<Step> steps = {
        {4, false, true, false, {"HideMRec " + big, "ShowBanner " + btm}},
        {4, false, true, false, {}},
        // A request for a banner already on screen shows it again.
        {6, false, true, true, {"UpdateMRecPosition " + big + " 1", "ShowMRec " + big, "ShowBanner " + btm}},
        {4, false, true, false, {"HideMRec " + big, "ShowBanner " + btm}},
        {8,
         false,
         false,
         true,
         {"HideMRec " + big, "HideBanner " + btm, "UpdateMRecPosition " + big + " 7", "ShowMRec " + big}},
        {1, true, false, false, {"HideMRec " + big, "HideBanner " + btm}},
        {0, false, false, false, {"HideMRec " + big, "HideBanner " + btm}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("mask " + std::to_string(s.mask));
        const size_t before = rig.net->max.calls.size();
        // The same mask is sent 100 times and maxCalls lists its calls once, so a repeat must
        // cause none. The second row checks the same for a mask left over from the row before.
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(core::MsgSender::SendInt(core::MsgId::AdsPos, s.mask)->AsInt(), 1);
        }
        EXPECT_EQ(Since(rig.net->max.calls, before), s.maxCalls);
        EXPECT_EQ(ZoUtilsAds::BannerShowTop, s.top);
        EXPECT_EQ(ZoUtilsAds::BannerShowBtm, s.bottom);
        EXPECT_EQ(ZoUtilsAds::BannerShowBig, s.bigBanner);
    }
}

TEST(AdsBanners, BannersMadeLaterTakeTheWindowsWish) {
    AdsRig rig;
    rig.Frame();
    // No unit exists yet, so mask 6 can only be kept as a wish; the units made after consent and
    // the start of Max must take it up.
    core::MsgSender::SendInt(core::MsgId::AdsPos, 6);
    rig.Main().SendMessage("OkBack", std::string("PERSONALIZED"));
    rig.net->Events().OnMaxInitialized();
    ASSERT_TRUE(rig.ads->BtmAds && rig.ads->BtmAds->max);
    EXPECT_TRUE(rig.ads->BtmAds->max->wanted);
    EXPECT_TRUE(rig.ads->BigAds->max->wanted);
    rig.Frames(2);
    rig.net->Events().OnMaxEvent(MaxFormat::Banner, AdEvent::Loaded, AdsRig::kMaxBannerId);
    rig.Frame();
    EXPECT_TRUE(rig.ads->BtmAds->max->shown);
}

// --- Revenue ---

std::vector<nlohmann::json> Written() {
    // Reads the event log, one JSON object per line, and drops seq and time so that callers see
    // only what the event itself says. A missing file gives an empty list, and a broken line
    // throws from parse, which fails the test.
    std::vector<nlohmann::json> out;
    std::ifstream in(engine::EventLog::FilePath());
    std::string line;
    while (std::getline(in, line)) {
        nlohmann::json e = nlohmann::json::parse(line);
        e.erase("seq");
        e.erase("time");
        out.push_back(std::move(e));
    }
    return out;
}

TEST(AdsRevenue, PaidImpressionsAreLoggedWithTheirSixParameters) {
    AdsRig rig;
    test::TempDir data;
    // Points the log at a folder of this test's own before Link, so Written finds only the events
    // sent here.
    engine::DataFolder::SetPath(data.Path().string());
    rig.Link();
    rig.net->Events().OnMaxRevenuePaid(MaxFormat::Rewarded,
                                       {"AppLovin Exchange", "51d7e8a3c09b2f64", "REWARDED", 0.0125});
    services::IronSourceImpression withRevenue{"Pangle", "Pangle Bidding", "rewarded_video", 0.004};
    services::IronSourceImpression withoutRevenue{"Pangle", "Pangle Bidding", "rewarded_video", std::nullopt};
    // Of these three only the first carries a revenue; an empty optional and a null pointer must
    // both be dropped without an event.
    rig.net->Events().OnIronSourceImpression(&withRevenue);
    rig.net->Events().OnIronSourceImpression(&withoutRevenue);
    rig.net->Events().OnIronSourceImpression(nullptr);
    std::vector<nlohmann::json> events;
    // Other events may share the log, so only ad_impression is kept. File order is sending order,
    // which puts the Max event at index 0 and the IronSource one at 1.
    for (const nlohmann::json& e : Written()) {
        if (e.value("name", "") == "ad_impression") {
            events.push_back(e);
        }
    }
    ASSERT_EQ(events.size(), 2u) << "impressions without data or revenue are not logged";
    const nlohmann::json& max = events[0]["params"];
    EXPECT_EQ(max["ad_platform"], "AppLovin");
    EXPECT_EQ(max["ad_source"], "AppLovin Exchange");
    EXPECT_EQ(max["ad_unit_name"], "51d7e8a3c09b2f64");
    EXPECT_EQ(max["ad_format"], "REWARDED");
    EXPECT_DOUBLE_EQ(max["value"].get<double>(), 0.0125);
    EXPECT_EQ(max["currency"], "USD");
    const nlohmann::json& iron = events[1]["params"];
    EXPECT_EQ(iron["ad_platform"], "ironSource");
    EXPECT_EQ(iron["ad_source"], "Pangle");
    EXPECT_EQ(iron["ad_unit_name"], "Pangle Bidding");
    EXPECT_EQ(iron["ad_format"], "rewarded_video");
    EXPECT_DOUBLE_EQ(iron["value"].get<double>(), 0.004);
    EXPECT_EQ(iron["currency"], "USD");
}

// --- Open-app ads and the return to the app ---

TEST(AdsOpenApp, TheOpenAppAdReloadsAMinuteAfterItWasUsed) {
    AdsRig rig;
    rig.bridge->openAdAvailable = true;
    // Tick counts milliseconds. The timer passes a minute here while an ad is available, so
    // nothing reloads and the timer is not reset.
    rig.manager->Tick(61000.0f);
    EXPECT_EQ(rig.bridge->reloads, 0) << "an available ad is not reloaded";
    rig.bridge->openAdAvailable = false;
    rig.manager->Tick(1.0f);
    EXPECT_EQ(rig.bridge->reloads, 1) << "the timer kept growing: the reload follows at once";
    // The reload set the timer back to zero: 59000 ms stays short of a minute, and 59000 + 1001 =
    // 60001 goes past it.
    rig.manager->Tick(59000.0f);
    EXPECT_EQ(rig.bridge->reloads, 1);
    rig.manager->Tick(1001.0f);
    EXPECT_EQ(rig.bridge->reloads, 2);
}

class AdsReturn : public AdsVideo {
protected:
    // Plays leaving and returning. Only the real clock moves, since no frames run in between;
    // isTouch is set first because the component uses it to judge the return.
    void Away(double seconds, bool clicked) {
        ZoUtilsAds::isTouch = clicked;
        rig_.ads->OnApplicationFocus(false);
        rig_.clock.real += seconds;
        rig_.ads->OnApplicationFocus(true);
    }
    size_t InterstitialShows() const {
        return static_cast<size_t>(std::count(rig_.net->max.calls.begin(), rig_.net->max.calls.end(),
                                              std::string("ShowInterstitial ") + AdsRig::kMaxInterstitialId));
    }
};

TEST_F(AdsReturn, ComingBackAfter20SecondsShowsTheInterstitialAndClearsTheCount) {
    rig_.clock.game = 70.0;
    AdsManager::AdsWatchedCount = 3;
    Away(25.0, true);
    // 25 s away with a click before leaving meets both conditions: over 20 s, and isTouch set,
    // which the return then clears.
    EXPECT_EQ(InterstitialShows(), 1u);
    EXPECT_EQ(AdsManager::AdsWatchedCount, 0);
    EXPECT_EQ(rig_.bridge->badges, std::vector<int32_t>{1});
    EXPECT_FALSE(ZoUtilsAds::isTouch);
}

TEST_F(AdsReturn, WithoutAClickBeforeLeavingOnlyAnOpenAppAdShows) {
    rig_.clock.game = 70.0;
    rig_.bridge->openAdAvailable = true;
    Away(25.0, false);
    EXPECT_EQ(InterstitialShows(), 0u);
    EXPECT_EQ(rig_.bridge->openAdsShown, 1);
    EXPECT_DOUBLE_EQ(rig_.ads->other_t, rig_.clock.real + 30.0);
}

TEST_F(AdsReturn, AfterAnOpenAppAdAReturnWithin20SecondsOfItCannotShowTheInterstitial) {
    rig_.clock.game = 70.0;
    rig_.bridge->openAdAvailable = true;
    Away(5.0, true);  // short: the open-app ad shows
    EXPECT_EQ(rig_.bridge->openAdsShown, 1);
    // With the first return at T, other_t is T + 30. The second return comes at T + 25, still 5 s
    // before it, so the open-app ad shows again although 25 s away would otherwise be enough for
    // the interstitial.
    Away(25.0, true);  // 25 s away, but within 20 s of other_t
    EXPECT_EQ(InterstitialShows(), 0u);
    EXPECT_EQ(rig_.bridge->openAdsShown, 2);
}

TEST_F(AdsReturn, AnExpiredInterstitialWithAnOpenAppAdShowsTheOpenAppAd) {
    rig_.clock.game = 70.0;
    // Runs the loaded interstitial past its lifetime. The return itself qualifies for one, so the
    // open-app ad must step in.
    rig_.clock.real += 3001.0;
    rig_.bridge->openAdAvailable = true;
    Away(25.0, true);
    EXPECT_EQ(InterstitialShows(), 0u);
    EXPECT_EQ(rig_.bridge->openAdsShown, 1);
    EXPECT_TRUE(Has(rig_.Umeng(), "OpenAd 插页过期了，播放开屏"));
}

TEST_F(AdsReturn, ReturningFromAnAdThatOwesItsAnswerDoesNothing) {
    rig_.clock.game = 70.0;
    Answers a;
    // The video is on screen and unanswered, and leaving and returning may be part of watching it.
    // Neither ad may show on top, and the waiting request must stay as it is.
    rig_.ShowVideo(a);
    rig_.bridge->openAdAvailable = true;
    Away(25.0, true);
    EXPECT_EQ(InterstitialShows(), 0u);
    EXPECT_EQ(rig_.bridge->openAdsShown, 0);
    EXPECT_TRUE(a.got.empty());
}

TEST_F(AdsReturn, ThePauseStateGoesToIronSource) {
    rig_.ads->OnApplicationPause(true);
    rig_.ads->OnApplicationPause(false);
    EXPECT_EQ(Since(rig_.net->calls, rig_.net->calls.size() - 2),
              (std::vector<std::string>{"IronSourcePause true", "IronSourcePause false"}));
}

}  // namespace
