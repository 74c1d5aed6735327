/*
 * Drives a GameCoreBase through opening, pausing, resuming, stopping and closing, and checks its
 * status, the static isPlaying flag and the messages it sends. Pause and Play go through the bus,
 * while OnOpen and OnClose are called directly. A spy on the same bus records the messages the
 * game sends in reply. Messages and results handled outside the bus have to be given back to the
 * object pool by the test.
 */
#include <gtest/gtest.h>

#include "core/app/GameCoreBase.h"
#include "core/bus/MsgNil.h"
#include "core/bus/MsgSender.h"
#include "support/BusFixture.h"
#include "support/BusSpy.h"

namespace {

using core::GameCoreStatus;
using core::MsgId;

class GameCore : public test::BusFixture {
protected:
    // The base fixture is set up first and torn down last, so the game and the spy live inside its
    // span. The spy is created after Init and records from then on.
    void SetUp() override {
        BusFixture::SetUp();
        game_ = core::MsgHandler::Create<core::GameCoreBase>();
        game_->Init();
        spy_ = core::MsgHandler::Create<test::BusSpy>();
        spy_->Watch(MsgId::OpenPauseWnd).Watch(MsgId::PlayClipSound).Watch(MsgId::BeginRealTimePhb);
    }
    void TearDown() override {
        spy_.reset();
        game_.reset();
        BusFixture::TearDown();
    }
    core::IMsgResult* Send(MsgId id) { return core::MsgBus::Send(core::MsgNil::Get(id)); }

    std::unique_ptr<core::GameCoreBase> game_;
    std::unique_ptr<test::BusSpy> spy_;
};

TEST_F(GameCore, PauseAndPlayOnlyMoveFromTheRightStatus) {
    struct Step {
        MsgId send;
        GameCoreStatus after;
        bool answered;
        int pauseWindows;
    };
    // From NONE nothing moves; open plays; pause stops once; play resumes once.
    core::IMsgResult* r = Send(MsgId::Pause);
    // Pause is answered with true even when it changes nothing, so the answer does not tell
    // whether the game stopped.
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->AsBool());
    EXPECT_EQ(game_->Status(), GameCoreStatus::NONE);

    core::IMsg* open = core::MsgNil::Get(MsgId::OpenMain);
    // OnOpen is called without the bus, so the test still holds the message and releases it
    // itself. The pool takes an IPoolable, hence the cast across from IMsg.
    game_->OnOpen(*open);
    core::ObjectPool::Instance().Release(dynamic_cast<core::IPoolable*>(open));
    EXPECT_EQ(game_->Status(), GameCoreStatus::PLAYER);
    EXPECT_TRUE(core::GameCoreBase::isPlaying);

    // The second Pause is answered but leaves the window count at 1: the window opens on the move
    // from PLAYER to STOP, not on each message. Play gets no answer in either status.
    const Step steps[] = {
        {MsgId::Play, GameCoreStatus::PLAYER, false, 0},
        {MsgId::Pause, GameCoreStatus::STOP, true, 1},
        {MsgId::Pause, GameCoreStatus::STOP, true, 1},
        {MsgId::Play, GameCoreStatus::PLAYER, false, 1},
    };
    for (const Step& s : steps) {
        core::IMsgResult* answer = Send(s.send);
        EXPECT_EQ(answer != nullptr, s.answered);
        EXPECT_EQ(game_->Status(), s.after);
        EXPECT_EQ(core::GameCoreBase::isPlaying, s.after == GameCoreStatus::PLAYER);
        EXPECT_EQ(spy_->Count(MsgId::OpenPauseWnd), s.pauseWindows);
    }
    // Opening has already recorded the start sound and the leaderboard message at 0 and 1, so the
    // pause window is entry 2.
    EXPECT_EQ(spy_->All()[2].id, MsgId::OpenPauseWnd);
    EXPECT_EQ(spy_->All()[2].value, 0) << "the game index";
}

TEST_F(GameCore, OpeningPlaysTheStartSoundAndStartsTheLeaderboard) {
    core::IMsg* open = core::MsgNil::Get(MsgId::OpenMain);
    game_->OnOpen(*open);
    core::ObjectPool::Instance().Release(dynamic_cast<core::IPoolable*>(open));
    ASSERT_EQ(spy_->All().size(), 2u);
    EXPECT_EQ(spy_->All()[0].id, MsgId::PlayClipSound);
    EXPECT_EQ(spy_->All()[0].text, "通用-开始");
    EXPECT_EQ(spy_->All()[1].id, MsgId::BeginRealTimePhb);
    EXPECT_EQ(spy_->All()[1].text, game_->LeaderboardId());
    EXPECT_EQ(game_->LeaderboardId().size(), 18u);
}

TEST_F(GameCore, StopAndCloseEndThePlay) {
    core::IMsg* msg = core::MsgNil::Get(MsgId::OpenMain);
    game_->OnOpen(*msg);
    game_->Stop();
    EXPECT_EQ(game_->Status(), GameCoreStatus::STOP);
    EXPECT_FALSE(core::GameCoreBase::isPlaying);
    // The message from OnOpen serves again here, so it is released after both calls. The result
    // did not pass through the bus's queue either, and goes back to the pool once its value has
    // been read.
    core::IMsgResult* r = game_->OnClose(*msg);
    core::ObjectPool::Instance().Release(dynamic_cast<core::IPoolable*>(msg));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->AsBool());
    EXPECT_EQ(game_->Status(), GameCoreStatus::OVER);
    core::ObjectPool::Instance().Release(dynamic_cast<core::IPoolable*>(r));
}

}  // namespace
