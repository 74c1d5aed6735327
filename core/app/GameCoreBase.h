#pragma once

#include <cstdint>
#include <string>

#include "core/app/GameCoreStatus.h"
#include "core/app/IManager.h"
#include "core/app/ITickable.h"
#include "core/bus/MsgHandler.h"

namespace core {

// The base of a game's controller: its status (none, playing, stopped, over)
// and the pause and play messages.
class GameCoreBase : public MsgHandler, public IManager, public ITickable {
public:
    // True exactly when the last status set was PLAYER.
    static bool isPlaying;

    virtual int32_t GameIndex() const { return 0; }
    // The game's leaderboard in the game-services account.
    virtual std::string LeaderboardId() const;
    virtual GameCoreStatus Status() const { return status_; }
    virtual void SetStatus(GameCoreStatus status);
    virtual IMsgResult* OnClose(IMsg& msg);
    void Init() override;
    bool Tick(float deltaMs) override;
    virtual IMsgResult* OnPlay(IMsg& msg);
    virtual IMsgResult* OnPause(IMsg& msg);
    virtual IMsgResult* OnOpen(IMsg& msg);
    virtual void BeginRealTimeBoard();

    void Stop() { SetStatus(GameCoreStatus::STOP); }

    static void ResetForTests() { isPlaying = false; }

private:
    GameCoreStatus status_ = GameCoreStatus::NONE;
};

}  // namespace core
