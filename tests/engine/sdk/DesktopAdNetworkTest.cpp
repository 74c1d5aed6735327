/*
 * Drives desktop ad networks against one house ad screen and checks what is on screen, which
 * events the listener hears and in what order. The fixture shares the screen between the networks
 * a test makes and gathers their event kinds in a single list. Loads, countdowns and events move
 * on only when the UI root is updated, so a test acts, waits some frames and then compares. Lists
 * are cleared between steps because the comparisons are of whole sequences.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/ResetRegistry.h"
#include "engine/sdk/DesktopAdNetwork.h"
#include "engine/sdk/HouseAdScreen.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"

// The desktop's ad networks: the game's own house ad, watched by the player, and
// banners drawn at their places.

namespace {

using engine::sdk::AdEvent;
using engine::sdk::AdEventKind;
using engine::sdk::AdFormat;
using engine::sdk::DesktopAdNetwork;
using engine::sdk::HouseAdScreen;
using engine::ui::GRoot;

class DesktopAds : public ::testing::Test {
protected:
    // The text lookup wraps a key in angle brackets instead of translating it, so a test can tell
    // which key the screen asked for.
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        screen_ = std::make_shared<HouseAdScreen>([](const std::string& key) { return "<" + key + ">"; });
    }
    void TearDown() override {
        // The networks go before the screen's last reference and before the reset, so their
        // listeners, which capture the fixture, are gone while the fixture is still whole.
        networks_.clear();
        screen_.reset();
        engine::ResetRegistry::ResetAllForTests();
    }
    // All networks made here write to the same heard_ list, and only the kind is kept, so a test
    // with two networks can't tell from it who spoke.
    DesktopAdNetwork& Network(const char* name) {
        networks_.push_back(std::make_unique<DesktopAdNetwork>(name, screen_));
        DesktopAdNetwork& n = *networks_.back();
        n.SetListener([this](const AdEvent& e) { heard_.push_back(e.kind); });
        return n;
    }
    // Unscaled UI time passes in frames of a tenth of a second.
    void Wait(float seconds) {
        // Adding a half rounds to the nearest frame: 5.1 s gives 51.5, cut to 51 frames, even if
        // the float product falls a little short of 51.
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) {
            GRoot::Inst().Update(0.1f);
        }
    }
    std::string Countdown() const {
        auto line = screen_->AdView()->GetChildByPath("_Stage/_Countdown");
        // The question mark matches no expected countdown text, so a missing line fails the
        // comparison instead of dereferencing null.
        return line != nullptr ? line->Text() : "?";
    }
    // A rewarded ad of the network, loaded and on screen.
    int32_t ShowLoaded(DesktopAdNetwork& n, AdFormat format) {
        // heard_ must be empty on entry, since the load has to be answered by exactly one Loaded.
        // The list is then cleared, so what the caller finds in it comes from Show and the frame
        // after it.
        int32_t ad = n.Load(format, "unit");
        Wait(1.0f);
        EXPECT_EQ(heard_, std::vector<AdEventKind>{AdEventKind::Loaded});
        heard_.clear();
        n.Show(format, "unit", ad);
        Wait(0.1f);
        return ad;
    }

    std::shared_ptr<HouseAdScreen> screen_;
    // Held by pointer so that the references Network() returned stay valid when the vector grows.
    std::vector<std::unique_ptr<DesktopAdNetwork>> networks_;
    std::vector<AdEventKind> heard_;
};

TEST_F(DesktopAds, TheCountdownShowsTheCloseButtonOnlyWhenItEnds) {
    struct Case {
        bool rewarded;
        int32_t seconds;
        const char* counting;
        const char* done;
    };
    // The two kinds of ad differ in their counting text and in what is left at the end: the
    // rewarded one announces the reward, the other shows an empty line.
    const Case cases[] = {
        {true, 5, "<{0}秒后获得奖励>", "<已获得奖励！>"},
        {false, 3, "<{0}秒后可关闭>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewarded ? "rewarded" : "interstitial");
        int watched = 0;
        std::vector<bool> closed;
        HouseAdScreen::Request request;
        request.rewarded = c.rewarded;
        request.seconds = c.seconds;
        request.onWatched = [&] { ++watched; };
        request.onClosed = [&](bool w) { closed.push_back(w); };
        ASSERT_TRUE(screen_->Open(request));
        EXPECT_FALSE(screen_->Open(request)) << "one ad at a time";
        EXPECT_EQ(screen_->Remaining(), c.seconds);
        EXPECT_EQ(screen_->SkipShown(), c.rewarded) << "only a rewarded ad can be skipped";
        // For a five second ad the loop waits 1.0 s four times and then 0.9 s, 4.9 s in all. The
        // checks at the top of a round therefore see 5, 4, 3, 2 and 1, and the loop ends one frame
        // before the countdown does.
        for (int32_t left = c.seconds; left >= 1; --left) {
            EXPECT_EQ(screen_->Remaining(), left);
            std::string line = c.counting;
            // The placeholder is three characters long, so with 5 s left it becomes the single
            // digit 5 and the rest of the text stays.
            line.replace(line.find("{0}"), 3, std::to_string(left));
            EXPECT_EQ(Countdown(), line);
            EXPECT_FALSE(screen_->CloseShown()) << left << " s left";
            screen_->Close();  // the hidden close button does nothing
            EXPECT_TRUE(screen_->IsOpen());
            Wait(left == 1 ? 0.9f : 1.0f);
        }
        EXPECT_FALSE(screen_->CloseShown()) << "a tenth of a second is left";
        EXPECT_EQ(watched, 0);
        Wait(0.1f);
        EXPECT_EQ(watched, 1);
        EXPECT_TRUE(screen_->CloseShown());
        EXPECT_FALSE(screen_->SkipShown());
        EXPECT_EQ(Countdown(), c.done);
        // Frames go on after the end while the ad is still open; the watched callback must not be
        // called again by them.
        Wait(3.0f);
        EXPECT_EQ(watched, 1) << "watched once";
        screen_->Skip();  // too late to skip
        EXPECT_TRUE(closed.empty());
        screen_->Close();
        // The flag tells whether the ad was watched to its end. One entry also proves that the
        // early Close calls and the late Skip reported nothing.
        EXPECT_EQ(closed, std::vector<bool>{true});
        EXPECT_FALSE(screen_->IsOpen());
    }
}

TEST_F(DesktopAds, TheAdCoversEveryWindowAndItsButtonsTakeTheTouch) {
    auto window = std::make_shared<engine::ui::GComponent>();
    window->SetSize(720, 1280);
    window->SetOpaque(true);
    GRoot::Inst().AddChild(window);
    // A countdown of one second with no callbacks: the close button is out after the wait below,
    // and the screen has to cope with empty functions.
    ASSERT_TRUE(screen_->Open({true, 1, nullptr, nullptr, nullptr}));
    GRoot::Inst().AddChild(std::make_shared<engine::ui::GComponent>());  // a window opened later
    Wait(1.0f);
    auto close = screen_->AdView()->GetChildByPath("_Stage/_CloseBtn");
    ASSERT_NE(close, nullptr);
    glm::vec2 centre = close->LocalToGlobal(close->Size() / 2.0f);
    bool onClose = false;
    // The hit may be a child of the button, such as its picture, so the walk goes up the parents
    // until it meets the button or runs out.
    for (auto* o = GRoot::Inst().HitTest(centre).get(); o != nullptr; o = o->Parent()) {
        onClose = onClose || o == close.get();
    }
    EXPECT_TRUE(onClose);
}

// What the player does decides the events, in the order the networks send them.
TEST_F(DesktopAds, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    using K = AdEventKind;
    struct Case {
        const char* network;
        bool skip;
        std::vector<K> events;
    };
    // Max and IronSource report revenue even for a skipped ad. Admob sends an impression instead,
    // and for a rewarded ad only when it was watched. Skipping takes away the reward in all three.
    const Case cases[] = {
        {"Max", false, {K::Displayed, K::Revenue, K::Reward, K::Hidden}},
        {"Max", true, {K::Displayed, K::Revenue, K::Hidden}},
        {"IronSource", false, {K::Displayed, K::Revenue, K::Reward, K::Hidden}},
        {"IronSource", true, {K::Displayed, K::Revenue, K::Hidden}},
        {"Admob", false, {K::Displayed, K::Impression, K::Reward, K::Hidden}},
        {"Admob", true, {K::Displayed, K::Hidden}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network) + (c.skip ? " skipped" : " watched"));
        heard_.clear();
        DesktopAdNetwork& n = Network(c.network);
        ShowLoaded(n, AdFormat::Rewarded);
        // With the frame in ShowLoaded this is 2.1 s into the ad, still inside the countdown, so
        // Skip works. The other branch reaches 5.1 s, when Close does.
        Wait(2.0f);
        if (c.skip) {
            screen_->Skip();
        } else {
            Wait(3.0f);
            screen_->Close();
        }
        Wait(0.1f);
        // Compares no more events than the case lists, so one that follows Hidden does not matter.
        // If fewer were heard, the shorter list still differs and the test fails.
        std::vector<K> shown(heard_.begin(), heard_.begin() + std::min(heard_.size(), c.events.size()));
        EXPECT_EQ(shown, c.events);
        EXPECT_FALSE(screen_->IsOpen());
        // The next case starts with no network left that could still send into heard_.
        networks_.clear();
    }
}

TEST_F(DesktopAds, AnInterstitialOpensAndClosesAndCannotBeShownTwice) {
    DesktopAdNetwork& admob = Network("Admob");
    int32_t ad = ShowLoaded(admob, AdFormat::Interstitial);
    EXPECT_EQ(heard_, (std::vector<AdEventKind>{AdEventKind::Displayed, AdEventKind::Impression}));
    heard_.clear();
    // The same handle again while its ad is on screen. The second show is refused, but the first
    // ad stays open and still sends its Hidden below.
    admob.Show(AdFormat::Interstitial, "unit", ad);
    Wait(0.1f);
    EXPECT_EQ(heard_, std::vector<AdEventKind>{AdEventKind::DisplayFailed}) << "the ad was used";
    heard_.clear();
    Wait(3.0f);
    screen_->Close();
    Wait(0.1f);
    EXPECT_EQ(heard_, std::vector<AdEventKind>{AdEventKind::Hidden});
}

TEST_F(DesktopAds, TheSecondMediationNetworkKeepsARewardedVideoReady) {
    DesktopAdNetwork& iron = Network("IronSource");
    // Load is not called in this test: initializing alone brings the first rewarded video.
    iron.Initialize("0123abcde");
    Wait(1.0f);
    EXPECT_EQ(heard_, (std::vector<AdEventKind>{AdEventKind::Initialized, AdEventKind::Loaded}));
    heard_.clear();
    // There is no handle to give, because the network loaded the video by itself, so unit and
    // handle are left empty and zero.
    iron.Show(AdFormat::Rewarded, "", 0);
    Wait(5.1f);
    screen_->Close();
    // Long enough for Hidden and for the next video, which the network loads without being asked
    // once the last was used.
    Wait(1.1f);
    EXPECT_EQ(heard_,
              (std::vector<AdEventKind>{AdEventKind::Displayed, AdEventKind::Revenue, AdEventKind::Reward,
                                        AdEventKind::Hidden, AdEventKind::Loaded}));
}

TEST_F(DesktopAds, ANetworkThatGoesTakesItsAdOffTheScreenWithoutAWord) {
    DesktopAdNetwork& max = Network("Max");
    ShowLoaded(max, AdFormat::Rewarded);
    ASSERT_TRUE(screen_->IsOpen());
    // Destroys the network, so max must not be used after this; the checks that follow go through
    // the screen alone.
    networks_.clear();
    EXPECT_FALSE(screen_->IsOpen());
    Wait(6.0f);  // no callback into the network that went
}

TEST_F(DesktopAds, BannersAreDrawnAtTheirPlacesWhileLoadedAndShown) {
    DesktopAdNetwork& max = Network("Max");
    int32_t bottom = max.CreateBanner(AdFormat::Banner, "b", engine::sdk::AdPlace::kBottomCenter);
    max.LoadBanner(bottom);
    // Showing comes before the load has finished. The wish is remembered, and the banner is
    // visible as soon as it has loaded.
    max.ShowBanner(bottom);
    EXPECT_EQ(screen_->BannerView(bottom), nullptr) << "nothing to draw before it loaded";
    Wait(1.0f);
    auto view = screen_->BannerView(bottom);
    ASSERT_NE(view, nullptr);
    glm::vec2 area = GRoot::Inst().Size();
    EXPECT_TRUE(view->Visible());
    EXPECT_FLOAT_EQ(view->Size().x, area.x);
    // Top edge plus height equals the height of the area, so the banner rests on the bottom edge.
    EXPECT_FLOAT_EQ(view->Position().y + view->Size().y, area.y);
    max.HideBanner(bottom);
    EXPECT_FALSE(view->Visible());

    // The other order this time: loaded first and shown afterwards.
    int32_t big = max.CreateBanner(AdFormat::BigBanner, "m", engine::sdk::AdPlace::kTopCenter);
    max.LoadBanner(big);
    Wait(1.0f);
    max.ShowBanner(big);
    auto mrec = screen_->BannerView(big);
    ASSERT_NE(mrec, nullptr);
    EXPECT_FLOAT_EQ(mrec->Position().y, 0.0f);
    EXPECT_FLOAT_EQ(mrec->Position().x, (area.x - mrec->Size().x) / 2.0f);
    max.MoveBanner(big, engine::sdk::AdPlace::kBottomCenter);
    EXPECT_FLOAT_EQ(mrec->Position().y + mrec->Size().y, area.y) << "it moves with the window that wants it";
    max.DestroyBanner(big);
    EXPECT_EQ(screen_->BannerView(big), nullptr);
    // The view outlives DestroyBanner only through the pointer held here, which lets the test see
    // that it was disposed and not merely dropped.
    EXPECT_TRUE(mrec->IsDisposed());
}

// The big banner stands where the pause window has its switches: a tap there is the window's.
TEST_F(DesktopAds, ABannerLeavesTheTapsToTheWindowUnderIt) {
    auto window = std::make_shared<engine::ui::GComponent>();
    window->SetSize(720, 1280);
    window->SetOpaque(true);
    GRoot::Inst().AddChild(window);
    DesktopAdNetwork& max = Network("Max");
    int32_t big = max.CreateBanner(AdFormat::BigBanner, "m", engine::sdk::AdPlace::kTopCenter);
    max.LoadBanner(big);
    Wait(1.0f);
    max.ShowBanner(big);
    auto mrec = screen_->BannerView(big);
    ASSERT_NE(mrec, nullptr);
    // The banner has to be visible, or the hit test would find the window whatever the banner did
    // with taps.
    ASSERT_TRUE(mrec->Visible());
    const glm::vec2 centre = mrec->LocalToGlobal(mrec->Size() / 2.0f);
    EXPECT_EQ(GRoot::Inst().HitTest(centre).get(), window.get());
}

TEST_F(DesktopAds, OneNetworksHiddenBannerLeavesAnothersShownOneAlone) {
    // Two networks' first banners at the same place: one shows, the other is hidden.
    DesktopAdNetwork& max = Network("Max");
    DesktopAdNetwork& admob = Network("Admob");
    int32_t shown = max.CreateBanner(AdFormat::Banner, "b", engine::sdk::AdPlace::kBottomCenter);
    int32_t hidden = admob.CreateBanner(AdFormat::Banner, "a", engine::sdk::AdPlace::kBottomCenter);
    // Both networks draw on one screen, which finds a banner by its handle alone. Equal handles
    // would let one network hide or destroy the other's banner.
    EXPECT_NE(shown, hidden);
    max.LoadBanner(shown);
    admob.LoadBanner(hidden);
    Wait(1.0f);
    max.ShowBanner(shown);
    admob.HideBanner(hidden);
    auto view = screen_->BannerView(shown);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Visible());
    admob.DestroyBanner(hidden);
    EXPECT_TRUE(view->Visible());
    EXPECT_FALSE(view->IsDisposed());
}

// The free space is 700 - 100 = 600 across and 1200 - 50 = 1150 down, so columns start at 0, 300
// and 600 and rows at 0, 575 and 1150. Places count row by row: place 5 is the third column of the
// second row, {600, 575}. Numbers outside 0 to 8, here 9 and -1, fall back to the bottom centre,
// the same as 7.
TEST_F(DesktopAds, GridPlacesAreTheNineCornersOfTheScreen) {
    const glm::vec2 size{100, 50};
    const glm::vec2 area{700, 1200};
    struct Case {
        int32_t place;
        glm::vec2 corner;
    };
    const Case cases[] = {
        {0, {0, 0}},      {1, {300, 0}},    {2, {600, 0}},     {3, {0, 575}},
        {4, {300, 575}},  {5, {600, 575}},  {6, {0, 1150}},    {7, {300, 1150}},
        {8, {600, 1150}}, {9, {300, 1150}}, {-1, {300, 1150}},
    };
    for (const Case& c : cases) {
        glm::vec2 at = HouseAdScreen::PlaceCorner(c.place, size, area);
        EXPECT_EQ(at, c.corner) << c.place;
    }
}

}  // namespace
