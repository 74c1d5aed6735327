/*
 * Checks the guide as a small state machine: each Advance moves it one step, sends one message and
 * changes whether taps and rotation are allowed. Whether it runs at all depends on a stored
 * preference read when it is built, so the store has to be in place before a GuideSteps is made.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/bus/MsgHandler.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "game/play/GuideSteps.h"
#include "support/BusFixture.h"
#include "support/BusSpy.h"

namespace {

using core::MsgId;
using game::GuideSteps;

class Guide : public test::BusFixture {
protected:
    void SetUp() override {
        BusFixture::SetUp();
        // A new, empty store for each test, so that one test's seen mark doesn't switch the guide
        // off in the next.
        core::PlayerPrefsMgr::SetStore(&store_);
        spy_ = core::MsgHandler::Create<test::BusSpy>();
        // Only these four messages are recorded, so an empty list means none of them was sent.
        spy_->Watch(MsgId::Voxa3DGuide1)
            .Watch(MsgId::Voxa3DGuide2)
            .Watch(MsgId::Voxa3DGuide4)
            .Watch(MsgId::Voxa3DGuide4Stop);
    }
    void TearDown() override {
        spy_.reset();
        BusFixture::TearDown();
    }

    engine::MemoryPrefStore store_;
    std::unique_ptr<test::BusSpy> spy_;
};

TEST_F(Guide, EachStepSendsItsPartAndTheGuideEndsInTwoPassesAfterTheTurn) {
    GuideSteps guide;
    EXPECT_TRUE(guide.active);
    // The mark is already written when the guide is built. A player who leaves halfway won't get
    // it again.
    EXPECT_EQ(core::PlayerPrefsMgr::GetInt(GuideSteps::kPrefKey, 0), 1);
    // Steps 2 and 3 send the same message, so the step number is what tells them apart. From step
    // 4 on the guide neither takes taps nor holds the rotation, yet it stays active.
    const struct {
        int32_t stepAfter;
        MsgId sent;
        bool takesTaps;
        bool holdsRotation;
        int32_t tileIndex;
    } steps[] = {
        {1, MsgId::Voxa3DGuide1, true, true, 2},       {2, MsgId::Voxa3DGuide2, true, true, 0},
        {3, MsgId::Voxa3DGuide2, true, true, 0},       {4, MsgId::Voxa3DGuide4, false, false, 0},
        {5, MsgId::Voxa3DGuide4Stop, false, false, 0},
    };
    for (const auto& s : steps) {
        spy_->Clear();
        guide.Advance();
        EXPECT_EQ(guide.step, s.stepAfter);
        ASSERT_EQ(spy_->All().size(), 1u) << s.stepAfter;
        EXPECT_EQ(spy_->All().front().id, s.sent) << s.stepAfter;
        EXPECT_EQ(guide.TakesTaps(), s.takesTaps) << s.stepAfter;
        EXPECT_EQ(guide.HoldsRotation(), s.holdsRotation) << s.stepAfter;
        EXPECT_EQ(guide.TileIndex(), s.tileIndex) << s.stepAfter;
        EXPECT_TRUE(guide.active);
    }
    spy_->Clear();
    // The sixth call only ends the guide and sends nothing.
    guide.Advance();
    EXPECT_FALSE(guide.active);
    EXPECT_TRUE(spy_->All().empty());
    // Further calls after the end must have no effect.
    guide.Advance();
    EXPECT_TRUE(spy_->All().empty());
}

TEST_F(Guide, ThePlayerWhoHasSeenItOnceNeverSeesItAgain) {
    store_.SetInt(GuideSteps::kPrefKey, 1);
    GuideSteps guide;
    EXPECT_FALSE(guide.active);
    // On an inactive guide the step stays at 0 and nothing is sent, so callers needn't check
    // active first.
    guide.Advance();
    EXPECT_EQ(guide.step, 0);
    EXPECT_TRUE(spy_->All().empty());
    EXPECT_FALSE(guide.TakesTaps());
    EXPECT_FALSE(guide.HoldsRotation());
}

}  // namespace
