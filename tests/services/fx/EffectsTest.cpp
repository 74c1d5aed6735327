/*
 * Plays the pooled particle effects in a booted game and follows each from Play to its return to
 * the pool. Play takes an instance from the pool of its type, places its object and starts the
 * particles; game time run by the harness then brings the instance back. An instance keeps its
 * object while idle, so a later Play starts the same particles again. The tests read the pool's
 * counts to see that nothing is lost or made twice.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/app/AppParam.h"
#include "core/bus/ObjectPool.h"
#include "core/data/tables/EffectTable.h"
#include "engine/assets/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ParticleSystem.h"
#include "services/fx/BubbleExplosion.h"
#include "services/fx/BubbleExplosionUI.h"
#include "services/fx/VictoryConfetti.h"
#include "support/Harness.h"

namespace {

using namespace services;

// The booted game (scene, UI clock) with the shipped "effects" table.
class FxEffects : public ::testing::Test {
protected:
    // Each effect type has its own pool, so the counts of one test subject do not mix with
    // another's.
    template <class T>
    core::TypePool& Pool() {
        return core::ObjectPool::Instance().PoolOf<T>();
    }

    test::Harness h_;
};

TEST_F(FxEffects, ATileBurstPlaysWhereItIsToldAndReturnsToThePoolAfterTwoSeconds) {
    BubbleExplosion* fx = BubbleExplosion::Play({1.5f, -2.0f, 4.0f}, 0.7f);
    engine::GameObject* obj = fx->Effect().Object();
    ASSERT_NE(obj, nullptr) << "template 通用-消除3D";
    EXPECT_EQ(obj->Name(), "通用-消除3D");
    EXPECT_EQ(obj->GetTransform().LocalPosition(), glm::vec3(1.5f, -2.0f, 4.0f));
    EXPECT_EQ(obj->GetTransform().LocalScale(), glm::vec3(0.7f));
    EXPECT_TRUE(obj->IsDontDestroyOnLoad());
    ASSERT_NE(fx->Effect().Particles(), nullptr);
    EXPECT_TRUE(fx->Effect().Particles()->IsPlaying());
    EXPECT_EQ(fx->Effect().Particles()->Effect(), "effects/burst3d");

    // A second burst while the first plays takes a second object.
    BubbleExplosion* other = BubbleExplosion::Play({0, 0, 0}, 1.0f);
    EXPECT_NE(other, fx);
    EXPECT_EQ(Pool<BubbleExplosion>().CreatedCount, 2);

    // The two runs stop on either side of the two seconds: 1.9 s, then 2.1 s.
    h_.RunFor(1.9);
    EXPECT_EQ(Pool<BubbleExplosion>().IdleCount(), 0u);
    h_.RunFor(0.2);
    EXPECT_EQ(Pool<BubbleExplosion>().IdleCount(), 2u);
    // Reused with its object; the object stayed where it played.
    BubbleExplosion* again = BubbleExplosion::Play({9, 9, 9}, 0.5f);
    // Both instances are idle here, and the one played first is handed out first.
    EXPECT_EQ(again, fx);
    EXPECT_EQ(again->Effect().Object(), obj);
    EXPECT_EQ(Pool<BubbleExplosion>().CreatedCount, 2);
    // The second play went to the same particle system, not to a fresh one.
    EXPECT_EQ(fx->Effect().Particles()->PlayCount(), 2);
}

// This burst differs from the tile burst in its layer and in sending one sound message as it
// starts.
TEST_F(FxEffects, TheUiBurstPlaysTheStarSoundOnTheUiLayer) {
    h_.Spy().Watch(core::MsgId::PlayClipSound);
    BubbleExplosionUI* fx = BubbleExplosionUI::Play({360, -640, 0}, 50.0f);
    ASSERT_NE(fx->Effect().Object(), nullptr);
    EXPECT_EQ(fx->Effect().Object()->Layer(), core::AppParam::UILayer);
    EXPECT_EQ(fx->Effect().Object()->GetTransform().LocalScale(), glm::vec3(50.0f));
    ASSERT_EQ(h_.Spy().Count(core::MsgId::PlayClipSound), 1);
    EXPECT_EQ(h_.Spy().All().back().text, "3DTRX_星星收获");
    h_.RunFor(2.1);
    EXPECT_EQ(Pool<BubbleExplosionUI>().IdleCount(), 1u);
}

TEST_F(FxEffects, ConfettiFiresFromBothSidesAndHidesAfterThirtySeconds) {
    Victory_Right* right = Victory_Right::Play(720, -640, 1, 1);
    Victory_Left* left = Victory_Left::Play(0, -640, 1, 1);
    ASSERT_NE(right->Effect().Object(), nullptr);
    ASSERT_NE(left->Effect().Object(), nullptr);
    EXPECT_EQ(right->Effect().Particles()->Effect(), "effects/confetti_right");
    EXPECT_EQ(left->Effect().Particles()->Effect(), "effects/confetti_left");
    EXPECT_EQ(right->Effect().Object()->GetTransform().LocalPosition(), glm::vec3(720, -640, 0));
    EXPECT_TRUE(right->Effect().Object()->ActiveSelf());
    // Stops at 29.5 s and then at 30.5 s, on either side of the thirty seconds.
    h_.RunFor(29.5);
    EXPECT_TRUE(left->Effect().Object()->ActiveSelf());
    h_.RunFor(1.0);
    // Unlike a check on the pool alone, this shows that the idle object is switched off, so Play
    // has to switch it on again.
    EXPECT_FALSE(left->Effect().Object()->ActiveSelf());
    EXPECT_FALSE(right->Effect().Object()->ActiveSelf());
    EXPECT_EQ(Pool<Victory_Right>().IdleCount(), 1u);
    // Played again, it shows again.
    EXPECT_EQ(Victory_Right::Play(700, -600, 2, 2), right);
    EXPECT_TRUE(right->Effect().Object()->ActiveSelf());
    // Play's last two numbers scale x and y; z stays 1.
    EXPECT_EQ(right->Effect().Object()->GetTransform().LocalScale(), glm::vec3(2, 2, 1));
}

TEST_F(FxEffects, AMissingTemplateLeavesNoObjectButKeepsThePoolBalanced) {
    // Two heading rows and one effect under another name, put in place before the first Play, so
    // the lookup by name finds no row.
    engine::Assets::SetMemoryFile("cfg/effects",
                                  "编号\t名称\t路径\nID\tName\tURL\n1\t别的特效\teffects/burst3d\n");
    BubbleExplosion* fx = BubbleExplosion::Play({0, 0, 0}, 1.0f);
    EXPECT_EQ(fx->Effect().Object(), nullptr);
    h_.RunFor(2.1);
    // The two-second return does not depend on the object, so the instance comes back even without
    // one.
    EXPECT_EQ(Pool<BubbleExplosion>().IdleCount(), 1u);
}

}  // namespace
