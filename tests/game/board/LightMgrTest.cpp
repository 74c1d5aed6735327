/*
 * Runs the whole app at chosen frame rates and checks when the board light loses and regains its
 * hard shadows. The fixture steps the start-up until the game scene is active, then takes the
 * light from it. Cases advance the scripted clock and step the app, then read the light's shadow
 * mode and count the "CloseLight" log messages that the spy caught.
 */
#include <gtest/gtest.h>

#include "engine/scene/Light.h"
#include "engine/scene/Scene.h"
#include "game/board/GameScene.h"
#include "game/board/LightMgr.h"
#include "support/Harness.h"
#include "support/HostRecord.h"

namespace {

using core::MsgId;

// The light of the real game scene, reached through the start-up; frames are then
// run at the frame rate a case asks for.
class BoardLight : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the first step, since the model name turns up in the log text checked below.
        test::ScriptedHostNow().SetDeviceModel("Pixel 7");
        h_.Spy().Watch(MsgId::UmengLog);
        ASSERT_TRUE(h_.StepUntil(
            [this] { return h_.App().GetScene().ActiveIndex() == game::GameScene::kIndex; }, 300));
        engine::GameObject* obj = h_.App().GetScene().Find(game::GameScene::kLightName);
        ASSERT_NE(obj, nullptr);
        light_ = obj->GetComponent<engine::Light>();
        ASSERT_NE(light_, nullptr);
        ASSERT_NE(obj->GetComponent<game::LightMgr>(), nullptr);
        ASSERT_EQ(light_->Shadows(), engine::LightShadows::Hard);
        // Drops what the start-up logged, so the counts cover only the case itself.
        h_.Spy().Clear();
    }

    void RunAt(double fps, double seconds) {
        // Adding 0.5 rounds to the nearest frame: 20 fps for 9.5 s gives 190 frames of 0.05 s.
        const int frames = static_cast<int>(fps * seconds + 0.5);
        for (int i = 0; i < frames; ++i) {
            h_.Clock().Advance(1.0 / fps);
            h_.App().Step();
        }
    }
    int CloseLightLogs() {
        int n = 0;
        for (const auto& seen : h_.Spy().All()) {
            if (seen.id == MsgId::UmengLog && seen.text == "CloseLight") {
                ++n;
                EXPECT_EQ(seen.text2, "Pixel 7;-1");
            }
        }
        return n;
    }

    test::Harness h_;
    engine::Light* light_ = nullptr;
};

TEST_F(BoardLight, ASlowStretchTurnsShadowsOffOnceAndAFastOneBringsThemBack) {
    RunAt(20.0, 9.5);
    EXPECT_EQ(light_->Shadows(), engine::LightShadows::Hard) << "not before ten seconds are measured";
    RunAt(20.0, 1.0);
    EXPECT_EQ(light_->Shadows(), engine::LightShadows::None);
    EXPECT_EQ(CloseLightLogs(), 1);
    // Long enough for another slow measurement to end; with the shadows already off, it must not
    // log again.
    RunAt(20.0, 10.5);
    EXPECT_EQ(CloseLightLogs(), 1);

    RunAt(40.0, 10.5);
    EXPECT_EQ(light_->Shadows(), engine::LightShadows::Hard);
    EXPECT_EQ(CloseLightLogs(), 1);
}

TEST_F(BoardLight, BetweenTwentyFiveAndThirtyFiveNothingChanges) {
    RunAt(30.0, 10.5);
    EXPECT_EQ(light_->Shadows(), engine::LightShadows::Hard);
    // Shadows are switched off by hand to show that 30 fps does not bring them back either.
    light_->SetShadows(engine::LightShadows::None);
    RunAt(30.0, 10.5);
    EXPECT_EQ(light_->Shadows(), engine::LightShadows::None);
    EXPECT_EQ(CloseLightLogs(), 0);
}

TEST_F(BoardLight, SoftShadowsAreLeftAlone) {
    light_->SetShadows(engine::LightShadows::Soft);
    RunAt(20.0, 10.5);
    EXPECT_EQ(light_->Shadows(), engine::LightShadows::Soft);
    EXPECT_EQ(CloseLightLogs(), 0);
}

TEST_F(BoardLight, AFocusChangeStartsTheMeasurementAgain) {
    // If these 190 frames still counted, half a second at 40 would complete ten seconds with 210
    // frames, or 21 fps, and the shadows would go off. The log count would show that even if they
    // came back later.
    RunAt(20.0, 9.5);
    h_.App().SetFocus(false);
    h_.Step();
    h_.App().SetFocus(true);
    // Ten seconds at 40 from the restart: the slow stretch before it does not count.
    RunAt(40.0, 10.5);
    EXPECT_EQ(light_->Shadows(), engine::LightShadows::Hard);
    EXPECT_EQ(CloseLightLogs(), 0);
}

}  // namespace
