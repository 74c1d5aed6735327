/*
 * Runs one World per seed, each with its own rig, windows and fake networks. A load or show call
 * does not answer; it puts events into the World's queue, and Step delivers those that are due,
 * shuffled, before the app's frame. Show and Ask keep records on the side, linked by asking_,
 * which names the request being made while its call is on the stack. After the active frames,
 * Quiet lets the queue run dry and Check compares the answers with the records. The random choices
 * come from one generator, so a seed replays its run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "services/ads/AdsRig.h"

// Seeded runs of the whole ads path: scripted networks that fill or not, answer
// late, stall, repeat or drop their events; windows that open and close and ask
// for videos and interstitials meanwhile; the app leaving and coming back. Every
// answer is checked against what the networks really said.
namespace {

using services::AdEvent;
using services::IronSourceFormat;
using services::MaxFormat;
using services::ZoUtilsAds;
using services::testing::AdsRig;
using services::testing::FakePlatform;

constexpr int kSequences = 10000;
constexpr float kDelta = 0.1f;
constexpr int kActiveFrames = 80;
// Frames within which a reward that comes after the close must still be paid.
constexpr int kGraceFrames = static_cast<int>(ZoUtilsAds::kRewardGraceSeconds / kDelta) - 2;

// How one network behaves in one run.
struct Behaviour {
    double fill = 0.8;   // a load brings an ad
    int latency = 10;    // frames, at most
    double stall = 0.0;  // an event comes very late
    double repeat = 0.0;
    double drop = 0.0;
    double watch = 0.7;  // the user watches a rewarded ad to its end
};

// One request as the caller saw it: calls must end at 1, value is the last answer, and show is the
// index in shows_ of the ad it led to, or -1 when none was shown.
struct Request {
    bool video = true;
    int calls = 0;
    bool value = false;
    int show = -1;
    // The network's reward came while the request waited and the ad had not been
    // closed for longer than the grace: it must be paid.
    bool mustPay = false;
};

struct ShowRecord {
    int request = -1;  // -1: the return-to-app interstitial
    bool rewardDelivered = false;
    int endFrame = -1;  // closed or failed, as delivered
};

struct Counts {
    long sequences = 0, requests = 0, videos = 0, interstitials = 0, paid = 0, mustPay = 0, falseAtOnce = 0;
    long shows = 0, events = 0, dropped = 0, repeated = 0, stalled = 0, closedWindows = 0, silentWaits = 0;
    long returns = 0, unlinked = 0, frames = 0;
};

class World;

// Turns load and show calls into delayed events. The ready flags follow the network's side: a load
// that fills sets them, a show clears them. Banner calls do nothing, as the runs judge only videos
// and interstitials.
class ScriptedMax : public services::IMaxSdk {
public:
    explicit ScriptedMax(World& w) : w_(w) {}
    void LoadInterstitial(const std::string& id) override;
    void ShowInterstitial(const std::string& id) override;
    void LoadRewardedAd(const std::string& id) override;
    void ShowRewardedAd(const std::string& id) override;
    void CreateBanner(const std::string&, int32_t) override {}
    void SetBannerBackgroundColor(const std::string&, uint32_t) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void CreateMRec(const std::string&, int32_t) override {}
    void ShowMRec(const std::string&) override {}
    void HideMRec(const std::string&) override {}
    void UpdateMRecPosition(const std::string&, int32_t) override {}

    bool rewardedReady = false;
    bool interstitialReady = false;

private:
    World& w_;
};

class ScriptedIronSource : public services::IIronSourceSdk {
public:
    explicit ScriptedIronSource(World& w) : w_(w) {}
    void LoadInterstitial() override;
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    void LoadBanner() override {}
    void DisplayBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}

    bool rewardedReady = false;
    bool interstitialReady = false;

private:
    World& w_;
};

// The platform of a run: its start-up answers come late, like the rest.
class ScriptedPlatform : public FakePlatform {
public:
    explicit ScriptedPlatform(World& w) : w_(w) {}
    void AdmobInitialize() override;
    void MaxInitialize(const services::MaxOptions&) override;
    void IronSourceInit(const std::string&) override;

private:
    World& w_;
};

class World {
public:
    // max_ and iron_ receive a reference to a World still under construction, so their
    // constructors may store it but must not call it.
    World(uint32_t seed, Counts& counts) : rng_(seed), counts_(counts), max_(*this), iron_(*this) {
        auto platform = std::make_unique<ScriptedPlatform>(*this);
        platform->maxSdk = &max_;
        platform->ironSdk = &iron_;
        rig_ = std::make_unique<AdsRig>(std::move(platform));
        // The shipped unit ids, read once for all runs.
        static const std::string units = engine::Assets::LoadText("cfg/ad_units").value_or("");
        EXPECT_NE(units.find("max_rewarded"), std::string::npos) << "the shipped unit ids";
        services::AdUnitIds::ResetForTests();
        engine::Assets::SetMemoryFile("cfg/ad_units", units);
        rig_->clock.delta = kDelta;
        // Each unit and the start-up get draws of their own. Adding or moving a draw changes what
        // the seeds play from there on.
        for (Behaviour* b : {&maxRewarded_, &maxInter_, &ironRewarded_, &ironInter_, &startUp_}) {
            b->fill = Chance(0.15) ? 0.0 : Between(0.3, 1.0);
            b->latency = static_cast<int>(Below(20)) + 1;
            b->stall = Chance(0.3) ? Between(0.0, 0.2) : 0.0;
            b->repeat = Chance(0.3) ? Between(0.0, 0.3) : 0.0;
            b->drop = Chance(0.3) ? Between(0.0, 0.2) : 0.0;
            b->watch = Between(0.0, 1.0);
        }
        startUp_.fill = 1.0;
        // One run in ten gets no consent answer, because frame_ never equals -1; the others get it
        // on frame 0 to 29, inside the active part.
        linkFrame_ = Chance(0.1) ? -1 : static_cast<int>(Below(30));
    }

    void Run() {
        for (frame_ = 0; frame_ < kActiveFrames; ++frame_) {
            Game();
            Step();
        }
        Quiet();
        Check();
    }

    // --- Chance ---
    bool Chance(double p) { return static_cast<double>(rng_()) < p * 4294967296.0; }
    double Between(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
    // Gives 0 to n - 1. For n = 0 the subtraction would wrap to the largest uint32_t, so 0 is
    // returned without a draw.
    uint32_t Below(uint32_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<uint32_t>(0, n - 1)(rng_);
    }

    // --- The networks ---

    // Sends an event after the behaviour's latency; it may be dropped, repeated or stalled.
    void Send(const Behaviour& b, int after, std::function<void()> fire) {
        ++counts_.events;
        if (Chance(b.drop)) {
            ++counts_.dropped;
            return;
        }
        // With frame 10, after 1 and latency 20 the event lands on frame 11 to 30; a stall adds 20
        // to 59 more. The callers pass at least 1 for after, so nothing arrives within the frame
        // that asked for it.
        int at = frame_ + after + static_cast<int>(Below(static_cast<uint32_t>(b.latency)));
        if (Chance(b.stall)) {
            ++counts_.stalled;
            at += 20 + static_cast<int>(Below(40));
        }
        queue_.push_back({at, fire});
        if (Chance(b.repeat)) {
            ++counts_.repeated;
            queue_.push_back({at + static_cast<int>(Below(4)), fire});
        }
    }
    void StartUp(std::function<void()> fire) { Send(startUp_, 1, std::move(fire)); }

    // A load: an ad or a failure, sent later.
    void Load(const Behaviour& b, std::function<void(bool)> answer) {
        // The outcome is drawn when the load is asked for and carried in the event. If Send drops
        // it, the ads code hears neither Loaded nor LoadFailed.
        const bool fills = Chance(b.fill);
        Send(b, 1, [answer, fills] { answer(fills); });
    }

    // A show: what the network will say about it. The reward, when watched, comes
    // before or just after the close.
    //
    // A network never reports on an ad after it began to show the next ad of the
    // same unit: what it still owed of the earlier one is forgotten.
    void Show(const Behaviour& b, bool ready, bool rewarded, const std::function<void(AdEvent)>& say) {
        ++counts_.shows;
        const int record = static_cast<int>(shows_.size());
        shows_.push_back({asking_, false, -1});
        if (asking_ >= 0) {
            requests_[static_cast<size_t>(asking_)].show = record;
        }
        const Behaviour* unit = &b;
        showing_[unit] = record;
        auto deliver = [this, record, say, unit](AdEvent e) {
            // Runs when the event arrives: if the unit has begun another show by then, showing_
            // holds a newer index and the event is dropped.
            if (showing_[unit] != record) {
                ++counts_.dropped;
                return;
            }
            ShowRecord& s = shows_[static_cast<size_t>(record)];
            if (e == AdEvent::Reward) {
                // A payment is owed only for the first reward of a show whose request is still
                // unanswered and whose ad ended at most kGraceFrames ago. That limit is two frames
                // short of the real grace, so a reward on the edge may go either way.
                if (s.request >= 0 && !s.rewardDelivered) {
                    Request& r = requests_[static_cast<size_t>(s.request)];
                    if (r.calls == 0 && (s.endFrame < 0 || frame_ - s.endFrame <= kGraceFrames)) {
                        r.mustPay = true;
                    }
                }
                s.rewardDelivered = true;
            } else if ((e == AdEvent::Hidden || e == AdEvent::DisplayFailed) && s.endFrame < 0) {
                s.endFrame = frame_;
            }
            // Told last: if the ads code answered inside say, calls would already be 1 and the
            // debt above would go unnoticed.
            say(e);
        };
        if (!ready) {
            Send(b, 1, [deliver] { deliver(AdEvent::DisplayFailed); });
            return;
        }
        const int opened = 1;
        // Gives 4 to 18. A watched reward is planned 0 to 2 frames before the close in 70 % of
        // cases, else 0 to 11 after it; Send then adds a separate latency to each event, so their
        // order can still turn round.
        const int closed = opened + 3 + static_cast<int>(Below(15));
        Send(b, opened, [deliver] { deliver(AdEvent::Displayed); });
        if (rewarded && Chance(b.watch)) {
            const int reward =
                Chance(0.7) ? closed - static_cast<int>(Below(3)) : closed + static_cast<int>(Below(12));
            Send(b, reward, [deliver] { deliver(AdEvent::Reward); });
        }
        Send(b, closed, [deliver] { deliver(AdEvent::Hidden); });
    }

    services::IAdEvents& Events() { return rig_->net->Events(); }

    Behaviour maxRewarded_, maxInter_, ironRewarded_, ironInter_, startUp_;
    ScriptedMax& Max() { return max_; }
    ScriptedIronSource& Iron() { return iron_; }
    int Frame() const { return frame_; }

private:
    struct Due {
        int at;
        std::function<void()> fire;
    };
    struct Window {
        int paidWhileOpen = 0;
    };

    bool AllAnswered() const {
        return std::all_of(requests_.begin(), requests_.end(), [](const Request& r) { return r.calls > 0; });
    }

    // No more requests; whatever the networks still send arrives, and a show the
    // networks say nothing more about gets time for its grace and countdown.
    void Quiet() {
        // Counts frames in a row with an empty queue while a request waits. The limit is the grace
        // plus 70, which leaves room for the 63 frames after which an unreported interstitial is
        // answered. With everything answered the loop stops as soon as the queue is empty.
        int idle = 0;
        while (idle < kGraceFrames + 70) {
            Step();
            ++frame_;
            if (!queue_.empty()) {
                idle = 0;
            } else if (AllAnswered()) {
                break;
            } else {
                ++idle;
            }
        }
    }

    // One frame: the networks' due events in any order, then the app's frame.
    void Step() {
        if (frame_ == linkFrame_) {
            rig_->Main().SendMessage("OkBack",
                                     std::string(Chance(0.5) ? "PERSONALIZED" : "NON_PERSONALIZED"));
        }
        due_.clear();
        std::vector<std::function<void()>>& due = due_;
        // Takes due events out by moving the last entry into the gap and looking at the same index
        // again. This loses the order, which the shuffle below does anyway.
        for (size_t i = 0; i < queue_.size();) {
            if (queue_[i].at <= frame_) {
                due.push_back(std::move(queue_[i].fire));
                queue_[i] = std::move(queue_.back());
                queue_.pop_back();
            } else {
                ++i;
            }
        }
        std::shuffle(due.begin(), due.end(), rng_);
        // The callbacks may push new events into queue_, for instance when the ads code asks for
        // another load; that is why the due ones were moved out first.
        for (size_t i = 0; i < due.size(); ++i) {
            std::function<void()> fire = std::move(due[i]);
            fire();
        }
        rig_->Frame();
        ++counts_.frames;
    }

    // What the players and windows do in one frame.
    void Game() {
        // Keeps at least one window open, here and through the size check below, since Ask picks
        // one by index.
        if (windows_.empty() || Chance(0.04)) {
            windows_.push_back(std::make_shared<Window>());
        }
        if (windows_.size() > 1 && Chance(0.04)) {
            const size_t i = Below(static_cast<uint32_t>(windows_.size()));
            windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(i));
            ++counts_.closedWindows;
        }
        // Over 80 frames these rates give about 3.2 tries for a video, 2.4 for an interstitial
        // and, below, 0.8 returns to the app.
        if (Chance(0.04)) {
            Ask(true);
        }
        if (Chance(0.03)) {
            Ask(false);
        }
        if (Chance(0.01)) {
            ++counts_.returns;
            ZoUtilsAds::isTouch = Chance(0.7);
            rig_->ads->OnApplicationFocus(false);
            // 1 to 40 s away falls on both sides of the 20 s the return interstitial needs. The
            // max below keeps the game clock from going back.
            rig_->clock.real += Between(1.0, 40.0);
            rig_->clock.game = std::max(rig_->clock.game, Between(0.0, 120.0));
            rig_->ads->OnApplicationFocus(true);
        }
    }

    void Ask(bool video, bool force = false) {
        // Without a video 70 % of the tries end here; the rest go on, to cover requests that
        // nothing can serve. force skips this for the last request in Check.
        if (!force && video && !rig_->HasVideo() && Chance(0.7)) {
            return;  // the window's button is off
        }
        // The callback keeps this index and not a reference, because requests_ may reallocate
        // while the answer is outstanding.
        const int id = static_cast<int>(requests_.size());
        requests_.push_back({video, 0, false, -1, false});
        std::weak_ptr<Window> from = windows_[Below(static_cast<uint32_t>(windows_.size()))];
        // Set before the send and cleared after it, so that a Show made inside the call is booked
        // to this request.
        asking_ = id;
        auto answer = [this, id, from, video](bool b) {
            Request& r = requests_[static_cast<size_t>(id)];
            ++r.calls;
            r.value = b;
            if (video && b) {
                ++store_;  // the reward goes into the store whether the window is there or not
                if (auto w = from.lock()) {
                    ++w->paidWhileOpen;
                }
            }
        };
        core::MsgSender::SendCallBackBool(video ? core::MsgId::ShowVideo : core::MsgId::ShowInterstitial,
                                          answer);
        asking_ = -1;
        if (requests_[static_cast<size_t>(id)].calls > 0) {
            ++counts_.falseAtOnce;
        }
    }

    void Check() {
        // A request still waiting now waits on a network that never said how its ad ended.
        for (size_t i = 0; i < requests_.size(); ++i) {
            const Request& r = requests_[i];
            if (r.calls > 0) {
                continue;
            }
            ++counts_.silentWaits;
            // A request may be left waiting only if an ad was shown for it and the end of that ad
            // was never delivered, for example because Hidden was dropped.
            ASSERT_GE(r.show, 0) << "request " << i << " waits without a shown ad";
            const ShowRecord& s = shows_[static_cast<size_t>(r.show)];
            EXPECT_FALSE(s.rewardDelivered && r.video && s.endFrame < 0)
                << "request " << i << " earned but waits";
            EXPECT_LT(s.endFrame, 0) << "request " << i << ": its ad ended at frame " << s.endFrame
                                     << " but it still waits";
        }
        // The next request answers whatever still waits; it may show an ad of its own.
        const size_t flush = requests_.size();
        // Forced past the button check, since a newer request is what settles the waiting ones.
        Ask(true, true);
        Quiet();
        // The closing request may itself hang on a network that says nothing. It is then left out,
        // after checking that its ad was shown and never ended; the others must have their answer
        // by now.
        if (requests_[flush].calls == 0) {
            ASSERT_GE(requests_[flush].show, 0);
            ASSERT_LT(shows_[static_cast<size_t>(requests_[flush].show)].endFrame, 0);
            requests_.pop_back();
        }
        ++counts_.sequences;
        if (linkFrame_ < 0) {
            ++counts_.unlinked;
        }
        int paid = 0;
        for (size_t i = 0; i < requests_.size(); ++i) {
            const Request& r = requests_[i];
            SCOPED_TRACE("request " + std::to_string(i) + (r.video ? " (video)" : " (interstitial)"));
            ++counts_.requests;
            ++(r.video ? counts_.videos : counts_.interstitials);
            ASSERT_EQ(r.calls, 1) << "every request is answered exactly once";
            if (r.mustPay) {
                ++counts_.mustPay;
                EXPECT_TRUE(r.value) << "the network's reward came while the request waited";
            }
            if (r.value) {
                ASSERT_GE(r.show, 0) << "true without a shown ad";
                if (r.video) {
                    ++paid;
                    EXPECT_TRUE(shows_[static_cast<size_t>(r.show)].rewardDelivered)
                        << "paid without a reward";
                }
            }
        }
        counts_.paid += paid;
        // store_ grows inside the callbacks while paid counts requests, so a double payment would
        // make them differ.
        EXPECT_EQ(store_, paid) << "each reward is paid once";
        EXPECT_EQ(rig_->Completions().size(), static_cast<size_t>(2 * paid))
            << "two task completions per reward";
    }

    std::mt19937 rng_;
    Counts& counts_;
    // Declared before rig_ and so destroyed after it: the rig's platform holds pointers to both
    // networks.
    ScriptedMax max_;
    ScriptedIronSource iron_;
    std::unique_ptr<AdsRig> rig_;
    std::vector<Due> queue_;
    std::vector<std::function<void()>> due_;
    std::vector<Request> requests_;
    std::vector<ShowRecord> shows_;
    std::vector<std::shared_ptr<Window>> windows_;
    // The show each network unit is on (by its behaviour).
    std::map<const Behaviour*, int> showing_;
    int frame_ = 0;
    int linkFrame_ = 0;
    int asking_ = -1;
    int store_ = 0;
};

// --- The scripted networks ---

void ScriptedMax::LoadInterstitial(const std::string& id) {
    // id is copied, as the caller's string may be gone when the answer comes. The flag changes
    // together with the event, not when the load is asked for.
    w_.Load(w_.maxInter_, [this, id](bool fills) {
        interstitialReady = fills;
        w_.Events().OnMaxEvent(MaxFormat::Interstitial, fills ? AdEvent::Loaded : AdEvent::LoadFailed, id);
    });
}

void ScriptedMax::ShowInterstitial(const std::string& id) {
    const bool ready = interstitialReady;
    // A show uses up the ad, so the flag is cleared and the value read before it decides between a
    // normal show and DisplayFailed.
    interstitialReady = false;
    w_.Show(w_.maxInter_, ready, false,
            [this, id](AdEvent e) { w_.Events().OnMaxEvent(MaxFormat::Interstitial, e, id); });
}

void ScriptedMax::LoadRewardedAd(const std::string& id) {
    w_.Load(w_.maxRewarded_, [this, id](bool fills) {
        // Unlike the interstitial, a failed load does not take away an ad that is already there.
        rewardedReady = rewardedReady || fills;
        w_.Events().OnMaxEvent(MaxFormat::Rewarded, fills ? AdEvent::Loaded : AdEvent::LoadFailed, id);
    });
}

void ScriptedMax::ShowRewardedAd(const std::string& id) {
    const bool ready = rewardedReady;
    rewardedReady = false;
    w_.Show(w_.maxRewarded_, ready, true,
            [this, id](AdEvent e) { w_.Events().OnMaxEvent(MaxFormat::Rewarded, e, id); });
}

void ScriptedIronSource::LoadInterstitial() {
    w_.Load(w_.ironInter_, [this](bool fills) {
        interstitialReady = fills;
        w_.Events().OnIronSourceEvent(IronSourceFormat::Interstitial,
                                      fills ? AdEvent::Loaded : AdEvent::LoadFailed);
    });
}

void ScriptedIronSource::ShowInterstitial() {
    const bool ready = interstitialReady;
    interstitialReady = false;
    w_.Show(w_.ironInter_, ready, false,
            [this](AdEvent e) { w_.Events().OnIronSourceEvent(IronSourceFormat::Interstitial, e); });
}

// The network loads its rewarded videos by itself: after start-up and after each show.
void ScriptedIronSource::ShowRewardedVideo() {
    const bool ready = rewardedReady;
    rewardedReady = false;
    w_.Show(w_.ironRewarded_, ready, true,
            [this](AdEvent e) { w_.Events().OnIronSourceEvent(IronSourceFormat::Rewarded, e); });
    // This load runs beside the show and its answer does not go through deliver, so it can arrive
    // before the ad closes.
    w_.Load(w_.ironRewarded_, [this](bool fills) {
        rewardedReady = fills;
        w_.Events().OnIronSourceEvent(IronSourceFormat::Rewarded,
                                      fills ? AdEvent::Loaded : AdEvent::LoadFailed);
    });
}

void ScriptedPlatform::AdmobInitialize() {
    FakePlatform::AdmobInitialize();
    w_.StartUp([this] { Events().OnAdmobInitialized(); });
}

void ScriptedPlatform::MaxInitialize(const services::MaxOptions& o) {
    FakePlatform::MaxInitialize(o);
    w_.StartUp([this] { Events().OnMaxInitialized(); });
}

void ScriptedPlatform::IronSourceInit(const std::string& key) {
    FakePlatform::IronSourceInit(key);
    w_.StartUp([this] {
        Events().OnIronSourceInitialized();
        // Asked for in the same callback: a dropped start-up report means no first load, a
        // repeated one a second load.
        w_.Load(w_.ironRewarded_, [this](bool fills) {
            w_.Iron().rewardedReady = fills;
            Events().OnIronSourceEvent(IronSourceFormat::Rewarded,
                                       fills ? AdEvent::Loaded : AdEvent::LoadFailed);
        });
    });
}

TEST(AdsRandomised, EveryRequestIsAnsweredOnceAndEveryRewardIsPaidOnce) {
    Counts counts;
    for (int seq = 0; seq < kSequences; ++seq) {
        SCOPED_TRACE("seed " + std::to_string(seq));
        // The seed is the sequence number, so the trace names the run to repeat. The loop stops at
        // the first failure, which leaves only that seed in the output.
        World world(static_cast<uint32_t>(seq), counts);
        world.Run();
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
    std::printf(
        "ads: %ld sequences (%ld without consent), %ld frames: %ld requests (%ld videos, %ld interstitials), "
        "%ld answered false at once, %ld shows, %ld rewards paid (%ld the networks owed), %ld waited on a "
        "silent network; %ld events sent (%ld dropped, %ld repeated, %ld stalled), %ld windows closed, %ld "
        "returns to the app\n",
        counts.sequences, counts.unlinked, counts.frames, counts.requests, counts.videos,
        counts.interstitials, counts.falseAtOnce, counts.shows, counts.paid, counts.mustPay,
        counts.silentWaits, counts.events, counts.dropped, counts.repeated, counts.stalled,
        counts.closedWindows, counts.returns);
    EXPECT_EQ(counts.sequences, kSequences);
    // Without these, a script that never paid or never fell silent would let the runs pass while
    // testing nothing of those paths.
    EXPECT_GT(counts.paid, 0);
    EXPECT_GT(counts.mustPay, 0);
    EXPECT_GT(counts.silentWaits, 0);
}

}  // namespace
