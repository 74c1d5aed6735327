/*
 * Runs the manager on a test bus with a real UI root, and records sounds, vibrations and callbacks
 * in one list so that their order can be checked. A play request, sent over the bus or called
 * directly, turns a count of n into n + 1 flights. Tick moves the flights, and a landing removes
 * its flight, plays a sound and starts a pulse on the target if there is one. The toolkit's update
 * then runs that pulse, whose swell ends in the vibration, so a frame needs both calls in that
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/MsgInt2.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/MsgString.h"
#include "core/data/Random.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/UIPackage.h"
#include "services/fx/FlyIconManager.h"
#include "support/BusFixture.h"

namespace {

using core::MsgId;
using services::FlyIconManager;

// A manager on a fresh bus, the shipped UtilsPkg, and a recorder of the sounds,
// vibrations and callbacks in the order they happen.
class FxFlyIconManager : public test::BusFixture {
protected:
    void SetUp() override {
        BusFixture::SetUp();
        auto& recorder = AddHandler();
        recorder.Listen(MsgId::PlayClipSound, [this](core::IMsg& msg) -> core::IMsgResult* {
            events_.push_back("sound:" + static_cast<core::MsgString&>(msg).text);
            // The recorder stands in for the sound and vibration services and answers that the
            // request was handled.
            return core::MsgRstInt::True();
        });
        recorder.Listen(MsgId::SetVibrator, [this](core::IMsg& msg) -> core::IMsgResult* {
            auto& m = static_cast<core::MsgInt2&>(msg);
            events_.push_back("vibrate:" + std::to_string(m.value1) + "," + std::to_string(m.value2));
            return core::MsgRstInt::True();
        });
        fly_ = core::MsgHandler::Create<FlyIconManager>();
        fly_->Init();
        target_ = std::make_shared<engine::ui::GImage>();
        engine::ui::GRoot::Inst().AddChild(target_);
    }
    void TearDown() override {
        // The manager goes while the bus it listens on is still up.
        fly_.reset();
        target_.reset();
        BusFixture::TearDown();
    }

    // One 10 ms frame: the flights, then the toolkit's tweens.
    void Frame() {
        // Flights take milliseconds and tweens take seconds, so both calls mean 10 ms.
        fly_->Tick(10.0f);
        engine::ui::GRoot::Inst().Update(0.01f);
        ++frame_;
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events_) {
            n += e == event ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<FlyIconManager> fly_;
    std::shared_ptr<engine::ui::GImage> target_;
    std::vector<std::string> events_;
    int frame_ = 0;
};

// The icons are numbered 0 to 8 and icon i waits i * 100 ms.
TEST_F(FxFlyIconManager, NineIconsStartATenthApartAndTheNinthArrivalCallsBackOnce) {
    core::IMsgResult* r = core::MsgSender::SendCbVec2Img(
        MsgId::PlayLoopBeizer, {100, 1100}, {600, 120}, [this] { events_.push_back("callback"); }, target_,
        1.6f, "", 8);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->AsInt(), 1);
    ASSERT_EQ(fly_->FlightCount(), 9u);
    EXPECT_EQ(fly_->Count(), 8);

    std::vector<int> appeared(9, -1);
    std::vector<const services::Beizer*> order;
    for (size_t i = 0; i < 9; ++i) {
        // Pointers are kept because indexes would shift once a flight lands; the loop below reads
        // them only while all nine are in the air.
        order.push_back(&fly_->FlightAt(i));
    }
    while (fly_->FlightCount() == 9 && frame_ < 1000) {
        Frame();
        for (size_t i = 0; i < 9; ++i) {
            if (appeared[i] < 0 && !order[i]->Waiting()) {
                appeared[i] = frame_;
            }
        }
    }
    for (int i = 0; i < 9; ++i) {
        // A flight still waits when the time equals its delay: icon 3 waits through frame 30, at
        // 300 ms, and appears on frame 31.
        EXPECT_EQ(appeared[static_cast<size_t>(i)], 1 + 10 * i) << "icon " << i;
    }
    while (fly_->FlightCount() > 0 && frame_ < 5000) {
        Frame();
    }
    // The last landing has only started its pulse, and its vibration needs some more frames.
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(Count("sound:通用-金币"), 9);
    EXPECT_EQ(Count("vibrate:15,170"), 9);
    ASSERT_EQ(Count("callback"), 1);
    // The callback runs as the ninth icon lands, just before its sound.
    size_t sounds = 0;
    for (const auto& e : events_) {
        if (e == "callback") {
            // The sound is counted after this check, so 8 means the ninth icon's own sound had not
            // come yet.
            EXPECT_EQ(sounds, 8u);
        }
        sounds += e.rfind("sound:", 0) == 0 ? 1 : 0;
    }
    // The pulses of nine landings must not leave the target swollen.
    EXPECT_FLOAT_EQ(target_->Scale().x, 1.0f);
}

TEST_F(FxFlyIconManager, AnArrivalPulsesTheTargetThenPlaysTheSoundAndVibratesAfterTheSwell) {
    fly_->PlayLoopBeizer({300, 300}, {300, 300}, nullptr, target_, 1.0f, "", 0);
    for (int i = 0; i < 11; ++i) {
        Frame();
    }
    ASSERT_EQ(fly_->FlightCount(), 0u) << "start == end lands on the 11th step";
    // The sound comes in the landing frame itself, while the vibration is still to come.
    ASSERT_EQ(events_, std::vector<std::string>{"sound:通用-金币"});
    float peak = 1.0f;
    int vibratedAt = -1;
    for (int i = 0; i < 30; ++i) {
        Frame();
        peak = std::max(peak, target_->Scale().x);
        if (vibratedAt < 0 && Count("vibrate:15,170") == 1) {
            vibratedAt = i;
        }
    }
    EXPECT_NEAR(peak, 1.8f, 0.05f);
    // The loop starts at 0 after the landing frame, which already ran one tween update, so 8 means
    // ten updates, or 0.1 s.
    EXPECT_GE(vibratedAt, 8);
    EXPECT_LE(vibratedAt, 11);
    EXPECT_FLOAT_EQ(target_->Scale().x, 1.0f);
    EXPECT_EQ(events_.size(), 2u);
}

TEST_F(FxFlyIconManager, APulseDiesWithItsImage) {
    fly_->PlayLoopBeizer({50, 50}, {50, 50}, nullptr, target_, 1.0f, "", 0);
    // The landing is on frame 11, so the pulse is two frames further on and still swelling when
    // the image goes.
    for (int i = 0; i < 13; ++i) {
        Frame();
    }
    ASSERT_EQ(fly_->FlightCount(), 0u);
    target_->Dispose();
    target_.reset();
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    // The vibration hangs on the end of the swell, which never comes; the sound was played at the
    // landing.
    EXPECT_EQ(Count("vibrate:15,170"), 0);
    EXPECT_EQ(Count("sound:通用-金币"), 1);
}

TEST_F(FxFlyIconManager, WithoutATargetTheSoundAndCallbackStillCome) {
    int calls = 0;
    fly_->PlayLoopBeizer(
        {0, 0}, {200, 0}, [&] { ++calls; }, {}, 1.0f, "ui://UtilsPkg/icon_star", 2);
    for (int i = 0; i < 300 && fly_->FlightCount() > 0; ++i) {
        Frame();
    }
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(calls, 1);
    // The star picture has its own sound, where an empty picture address gives the coin sound. A
    // count of 2 makes three flights.
    EXPECT_EQ(Count("sound:3DTRX_星星收获"), 3);
    // Without a target there is no pulse, and so nothing to end in a vibration.
    EXPECT_EQ(Count("vibrate:15,170"), 0);
}

TEST_F(FxFlyIconManager, TheIconShowsTheFlightsPictureAndIsParkedAfterwards) {
    fly_->PlayLoopBeizer({100, 100}, {100, 100}, nullptr, {}, 1.0f, "ui://UtilsPkg/icon_star", 0);
    const services::Beizer& flight = fly_->FlightAt(0);
    Frame();
    auto* go = dynamic_cast<engine::ui::GComponent*>(flight.Go());
    ASSERT_NE(go, nullptr) << "UtilsPkg/iconfly_Nolight";
    EXPECT_EQ(go->GetChild("icon")->Icon(), "ui://UtilsPkg/icon_star");
    EXPECT_EQ(go->Parent(), &engine::ui::GRoot::Inst());
    EXPECT_FALSE(go->Touchable());
    EXPECT_NEAR(go->X(), 100.0f, 1e-3f);
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    // The icon is not disposed after landing but moved far off screen, ready for the flight's next
    // use.
    EXPECT_EQ(go->Position(), glm::vec2(-5000, -5000));

    // The pooled flight comes back for a coin and shows the coin.
    fly_->PlayLoopBeizer({100, 100}, {100, 100}, nullptr, {}, 1.0f, "", 0);
    ASSERT_EQ(&fly_->FlightAt(0), &flight);
    Frame();
    // An empty address falls back to a coin picture, which must replace the star left from the
    // first use.
    EXPECT_EQ(go->GetChild("icon")->Icon(), flight.IconUrl());
    EXPECT_NE(flight.IconUrl().find("coin"), std::string::npos);
}

TEST_F(FxFlyIconManager, APooledFlightOutlivingItsUiRootMakesANewIcon) {
    fly_->PlayLoopBeizer({100, 100}, {100, 100}, nullptr, {}, 1.0f, "", 0);
    const services::Beizer& flight = fly_->FlightAt(0);
    for (int i = 0; i < 11; ++i) {
        Frame();
    }
    // The idle flight still holds its icon after landing, which is what makes the root's reset
    // below matter.
    ASSERT_NE(flight.Go(), nullptr);
    // Held so the new icon cannot take the old one's address.
    std::shared_ptr<engine::ui::GObject> old = flight.Go()->shared_from_this();
    engine::ui::GRoot::ResetForTests();
    fly_->PlayLoopBeizer({100, 100}, {300, 100}, nullptr, {}, 1.0f, "", 0);
    ASSERT_EQ(&fly_->FlightAt(0), &flight);
    Frame();
    ASSERT_NE(flight.Go(), nullptr);
    EXPECT_NE(flight.Go(), old.get());
    EXPECT_TRUE(old->IsDisposed());
    EXPECT_FALSE(flight.Go()->IsDisposed());
    EXPECT_EQ(flight.Go()->Parent(), &engine::ui::GRoot::Inst());
}

// The first landing starts two flights, one of which carries the callback; that one starts two
// more, and the third call starts none.
TEST_F(FxFlyIconManager, ACallbackThatStartsFlightsLeavesThemForTheNextFrame) {
    int rounds = 0;
    // Declared before it is set, so that the lambda can capture it by reference and pass itself
    // on.
    std::function<void()> again;
    again = [&] {
        if (++rounds < 3) {
            fly_->PlayLoopBeizer({10, 10}, {10, 10}, again, {}, 1.0f, "", 1);
        }
    };
    fly_->PlayLoopBeizer({10, 10}, {10, 10}, again, {}, 1.0f, "", 0);
    for (int i = 0; i < 11; ++i) {
        Frame();
    }
    EXPECT_EQ(rounds, 1);
    ASSERT_EQ(fly_->FlightCount(), 2u);
    // Even a flight with no delay counts as waiting until its first step.
    EXPECT_TRUE(fly_->FlightAt(0).Waiting()) << "not stepped in the frame that started it";
    for (int i = 0; i < 200; ++i) {
        Frame();
    }
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(fly_->FlightCount(), 0u);
    // One flight, then two, then two: five landings.
    EXPECT_EQ(Count("sound:通用-金币"), 5);
}

TEST_F(FxFlyIconManager, TheBurstDrawsItsDelaysAndBendsWithinTheirEnds) {
    core::MsgSender::SendCbVec2Img(MsgId::PlayBeizer, {0, 0}, {1000, 0}, nullptr, target_, 1.6f, "", 3);
    // The burst has its own fixed size; the 3 in the message does not change it.
    ASSERT_EQ(fly_->FlightCount(), 21u);
    EXPECT_EQ(fly_->Count(), 20);
    bool sawLeft = false, sawRight = false;
    for (size_t i = 0; i < 21; ++i) {
        // The middle of the curve sits half the side offset off the chord: -k / 2.
        const float side = -2.0f * fly_->FlightAt(i).Path()[4].y;
        // The chord lies on the x axis, so a side offset of 120 puts the middle at y = -60 and
        // reads back as 120. Offsets are whole numbers from -200 to 199.
        EXPECT_NEAR(side, std::round(side), 1e-2f);
        EXPECT_GE(side, -200.0f);
        EXPECT_LE(side, 199.0f);
        sawLeft = sawLeft || side < 0.0f;
        sawRight = sawRight || side > 0.0f;
    }
    EXPECT_TRUE(sawLeft && sawRight);
    // Every delay is under half a second; the scale is 1 whatever was asked.
    for (int i = 0; i < 50; ++i) {
        // Only the flights move here; 50 ticks make 500 ms.
        fly_->Tick(10.0f);
    }
    for (size_t i = 0; i < fly_->FlightCount(); ++i) {
        EXPECT_FALSE(fly_->FlightAt(i).Waiting());
        EXPECT_FLOAT_EQ(fly_->FlightAt(i).IconScale(), 1.0f);
    }
}

// The callback's icon is the one beyond the count, so it flies even when the count is below zero.
TEST_F(FxFlyIconManager, ANegativeCountStillFliesTheCallbacksIcon) {
    int calls = 0;
    fly_->PlayLoopBeizer(
        {0, 0}, {0, 0}, [&] { ++calls; }, {}, 1.0f, "", -3);
    ASSERT_EQ(fly_->FlightCount(), 1u);
    for (int i = 0; i < 11; ++i) {
        Frame();
    }
    EXPECT_EQ(calls, 1);
}

}  // namespace
