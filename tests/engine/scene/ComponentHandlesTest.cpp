/*
 * Covers component behaviour that depends on state kept between calls: a renderer's own material,
 * a particle system's playing time, an audio source's record of what it played, and a light's
 * shadow setting and direction. The fixture replaces the engine clock with a manual one, so tests
 * that need time to pass step it through Frame, while the others call the components directly.
 */
#include <gtest/gtest.h>

#include "engine/app/ResetRegistry.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

class SceneHandles : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        // The engine gets the address of clock_, a fixture member. TearDown runs before members
        // are destroyed, so the reset happens while the clock still exists.
        engine::Time::SetClock(&clock_);
    }
    void TearDown() override { engine::ResetRegistry::ResetAllForTests(); }
    // The order matters: the clock moves first, BeginFrame then takes in the new time, and the
    // components update last with that frame's step.
    void Frame(double seconds) {
        clock_.Advance(seconds);
        engine::Time::BeginFrame();
        scene_.UpdateObjects(nullptr);
    }
    engine::ManualClock clock_;
    engine::Scene scene_;
};

TEST_F(SceneHandles, OwnMaterialIsCopiedFromTheSharedOneOnFirstUse) {
    auto shared = std::make_shared<engine::Material>();
    shared->SetColor({1, 1, 1, 1});
    auto& a = scene_.Create("a").AddComponent<engine::MeshRenderer>();
    auto& b = scene_.Create("b").AddComponent<engine::MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // Asking for the own material makes the copy, so the red goes into a's copy while b and the
    // shared material stay white. From then on a.SharedMaterial() returns the copy too.
    a.GetMaterial().SetColor({1, 0, 0, 1});
    EXPECT_EQ(b.SharedMaterial()->Color(), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(a.SharedMaterial()->Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(shared->Color(), glm::vec4(1, 1, 1, 1));
}

TEST_F(SceneHandles, ParticlesStopAfterTheirDurationOfGameTime) {
    auto& ps = scene_.Create("burst").AddComponent<engine::ParticleSystem>();
    ps.SetDuration(0.5f);
    ps.Play();
    Frame(0.3);
    EXPECT_TRUE(ps.IsPlaying());
    engine::Time::SetTimeScale(0.0f);
    // At scale 0 this second adds nothing. If it counted, 0.3 + 1.0 would already be past the 0.5
    // duration.
    Frame(1.0);
    EXPECT_TRUE(ps.IsPlaying()) << "game time stands still";
    engine::Time::SetTimeScale(1.0f);
    Frame(0.3);
    // Game time is now 0.3 + 0 + 0.3 = 0.6, past the duration.
    EXPECT_FALSE(ps.IsPlaying());
    ps.SetLoop(true);
    ps.Play();
    Frame(0.3);
    Frame(0.3);
    EXPECT_TRUE(ps.IsPlaying());
    // One for each Play call; running past 0.5 while looping does not add to the count.
    EXPECT_EQ(ps.PlayCount(), 2);
}

TEST_F(SceneHandles, AudioSourcesRecordWhatTheyPlayed) {
    auto& src = scene_.Create("music").AddComponent<engine::AudioSource>();
    src.Play();
    EXPECT_FALSE(src.IsPlaying()) << "no clip, no sound";
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "sounds/bgm";
    auto click = std::make_shared<engine::AudioClip>();
    click->name = "sounds/click";
    src.SetClip(clip);
    src.SetLoop(true);
    src.SetVolume(3.0f);
    // The volume is clamped, so 3 is stored as 1.
    EXPECT_EQ(src.Volume(), 1.0f);
    src.Play();
    src.PlayOneShot(click, 0.5f);
    EXPECT_TRUE(src.IsPlaying());
    src.Stop();
    EXPECT_FALSE(src.IsPlaying());
    // The list keeps start order and survives Stop. The first Play, made without a clip, left no
    // entry.
    EXPECT_EQ(src.Played(), (std::vector<std::string>{"sounds/bgm", "sounds/click"}));
}

TEST_F(SceneHandles, LightShadowSwitch) {
    auto& light = scene_.Create("Directional Light").AddComponent<engine::Light>();
    EXPECT_FALSE(light.ShadowsOn());
    light.SetShadows(engine::LightShadows::Soft);
    EXPECT_TRUE(light.ShadowsOn());
    light.GetTransform().SetEulerAngles({90, 0, 0});
    // Pitching by 90 degrees turns forward from +z to -y, and the light's direction follows it.
    EXPECT_NEAR(light.Direction().y, -1.0f, 1e-5f);
}

}  // namespace
