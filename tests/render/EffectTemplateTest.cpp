/*
 * Checks that particle templates parse and that simulating them gives sensible results without
 * drawing. Parsing turns JSON text into an effect; the simulation takes that effect, a time and a
 * seed, and returns the particles alive at that moment. No state is carried between calls, so a
 * test can ask for any time directly.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/ParticleEffect.h"

namespace {

using namespace engine::render;

TEST(RenderEffects, EveryNamedTemplateParses) {
    engine::Assets::SetRoot(VOXA_SOURCE_DIR "/assets");
    struct Case {
        const char* path;
        const char* name;
        bool ui;
    } cases[] = {
        {"effects/burst3d", "通用-消除3D", false},
        {"effects/burst_ui", "通用-消除UI", true},
        {"effects/confetti_right", "通用-喷彩带-右", true},
        {"effects/confetti_left", "通用-喷彩带-左", true},
        {"effects/coin_sparkle", "通用-金币上闪烁星星", true},
    };
    for (const Case& c : cases) {
        auto text = engine::Assets::LoadText(c.path);
        ASSERT_TRUE(text.has_value()) << c.path;
        auto fx = ParticleEffect::Parse(*text, c.path);
        ASSERT_TRUE(fx.has_value()) << c.path;
        EXPECT_EQ(fx->name, c.name);
        EXPECT_EQ(fx->uiSpace, c.ui) << c.path;
        // A template can parse and still emit nothing; at 0.1 seconds each one must have a live
        // particle.
        EXPECT_FALSE(SimulateParticles(*fx, 0.1f, 1).empty()) << c.path;
    }
}

TEST(RenderEffects, BurstIsDeterministicAndDiesAfterItsLifetime) {
    auto fx = ParticleEffect::Parse(
        R"({"bursts":[{"time":0,"count":10}],"lifetime":[0.5,0.5],"speed":[1,1],"gravity":[0,-10,0]})", "t");
    ASSERT_TRUE(fx);
    auto a = SimulateParticles(*fx, 0.25f, 7);
    auto b = SimulateParticles(*fx, 0.25f, 7);
    // All ten start at time 0 and live exactly 0.5 seconds, so at 0.25 none is missing and at 0.6
    // none is left.
    ASSERT_EQ(a.size(), 10u);
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared exactly, without tolerance: the same seed must repeat the same positions.
        EXPECT_EQ(a[i].position, b[i].position);
    }
    EXPECT_TRUE(SimulateParticles(*fx, 0.6f, 7).empty());
    // Gravity pulls every particle down over time (speed 1 cannot climb 0.3 against 10).
    for (const Particle& p : SimulateParticles(*fx, 0.45f, 7)) {
        EXPECT_LT(p.position.y, 0.5f);
    }
}

TEST(RenderEffects, BrokenTemplatesAreRefused) {
    EXPECT_FALSE(ParticleEffect::Parse("not json", "x").has_value());
    EXPECT_FALSE(ParticleEffect::Parse("[1,2]", "x").has_value());
    // Bad values inside a valid object do not refuse the template. They are replaced or limited:
    // the lifetime ends above 0 and the spread of 900 at 180 or less.
    auto fx = ParticleEffect::Parse(R"({"colors":["nope"],"lifetime":[-1,-2],"spread":900})", "x");
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->colors.size(), 1u);  // the white default stays
    EXPECT_GT(fx->lifeMin, 0.0f);
    EXPECT_LE(fx->spread, 180.0f);
}

}  // namespace
