#include "core/app/GameLauncher.h"

#include "core/data/PlayerPrefsMgr.h"
#include "core/time/TimeMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Scheduler.h"
#include "game/board/GameScene.h"
#include "services/analytics/AnalyseUtils.h"
#include "services/host/SDKUtils.h"
#include "services/net/LogCollect.h"

namespace core {

GameLauncher::~GameLauncher() = default;

void GameLauncher::Init(engine::GameObject& root) {
    root.AddComponent<TimeMgr>();
    root.AddComponent<PlayerPrefsMgr>();
    root.AddComponent<engine::Scheduler>();
    root.AddComponent<services::SDKUtils>();
    root.AddComponent<services::AnalyseUtils>();
    root.AddComponent<services::LogCollect>();
    // What the splash loads once the game starts.
    game::GameScene::Register();
    registry_ = MsgHandler::Create<ManagerRegistry>();
}

}  // namespace core
