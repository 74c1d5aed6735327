/*
 * Drives a game's status from bus messages and from direct calls. Init subscribes only Pause and
 * Play, so a subclass that replaces Init must call this one to keep them; OnOpen and OnClose are
 * not subscribed here. Each status change made here passes through SetStatus, which also updates
 * the flag shared by all controllers.
 */
#include "core/app/GameCoreBase.h"

#include "core/app/AppParam.h"
#include "core/bus/MsgInt.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "engine/app/ResetRegistry.h"

namespace core {
bool GameCoreBase::isPlaying = false;

std::string GameCoreBase::LeaderboardId() const {
    return AppParam::LeaderboardId;
}

void GameCoreBase::SetStatus(GameCoreStatus status) {
    status_ = status;
    isPlaying = status == GameCoreStatus::PLAYER;
}

void GameCoreBase::Init() {
    Listen(MsgId::Pause, [this](IMsg& m) { return OnPause(m); });
    Listen(MsgId::Play, [this](IMsg& m) { return OnPlay(m); });
}

bool GameCoreBase::Tick(float /*deltaMs*/) {
    return true;
}

// Asked again while stopped, it still answers True but opens no second window.
IMsgResult* GameCoreBase::OnPause(IMsg& /*msg*/) {
    if (Status() == GameCoreStatus::PLAYER) {
        // Stopped first, so whoever handles OpenPauseWnd already sees the new status.
        SetStatus(GameCoreStatus::STOP);
        MsgSender::SendInt(MsgId::OpenPauseWnd, GameIndex());
    }
    return MsgRstInt::True();
}

IMsgResult* GameCoreBase::OnPlay(IMsg& /*msg*/) {
    // Only a stopped game resumes; one that is over stays over.
    if (Status() == GameCoreStatus::STOP) {
        SetStatus(GameCoreStatus::PLAYER);
    }
    return nullptr;
}

IMsgResult* GameCoreBase::OnOpen(IMsg& /*msg*/) {
    SetStatus(GameCoreStatus::PLAYER);
    MsgSender::PlayClipSound("通用-开始");
    BeginRealTimeBoard();
    return nullptr;
}

IMsgResult* GameCoreBase::OnClose(IMsg& /*msg*/) {
    SetStatus(GameCoreStatus::OVER);
    return MsgRstInt::True();
}

void GameCoreBase::BeginRealTimeBoard() {
    MsgSender::SendString(MsgId::BeginRealTimePhb, LeaderboardId());
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Core, "core::GameCoreBase",
                                                 &GameCoreBase::ResetForTests};
}  // namespace

}  // namespace core
