#include "app/ManagerTables.h"

#include <memory>

#include "core/app/TableStatusMgr.h"
#include "core/bus/MsgBus.h"
#include "core/bus/MsgHandler.h"
#include "core/ui/WindowManager.h"
#include "features/audio/SoundMgr.h"
#include "features/audio/VibratorMgr.h"
#include "features/coins/CoinMgr.h"
#include "features/home/AutoOpenMgr.h"
#include "features/home/MainMgr.h"
#include "features/home/SplashMgr.h"
#include "features/home/StopMgr.h"
#include "features/moregame/MoreGameMgr.h"
#include "features/phb/PhbMgr.h"
#include "features/phb/TipMgr.h"
#include "features/reward/DayRewardMgr.h"
#include "features/settings/PauseMgr.h"
#include "features/settings/SettingMgr.h"
#include "features/social/GoodMgr.h"
#include "features/social/ShareMgr.h"
#include "features/tasks/TaskMgr.h"
#include "game/play/GameController.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/fx/ButtonFlashUtil.h"
#include "services/fx/FlyIconManager.h"
#include "services/host/UserSdkManager.h"

namespace app {
namespace {

using core::IManager;

template <class T>
std::function<std::unique_ptr<IManager>()> Handler() {
    return [] { return std::unique_ptr<IManager>(core::MsgHandler::Create<T>()); };
}

template <class T>
std::function<std::unique_ptr<IManager>()> Plain() {
    return [] { return std::unique_ptr<IManager>(std::make_unique<T>()); };
}

}  // namespace

// The base managers, in the order they are built and ticked. The bus comes first:
// every handler after it joins it when built.
std::vector<core::ManagerEntry> ManagerTables::Base() {
    return {
        {1, "MsgBus", Plain<core::MsgBus>()},
        {2, "TableStatusMgr", Handler<core::TableStatusMgr>()},
        {3, "AnalyticsManager", Handler<services::AnalyticsManager>()},
        {4, "WindowManager", Handler<core::WindowManager>()},
        {5, "SplashMgr", Handler<features::SplashMgr>()},
    };
}

// The game managers by place. Each later manager takes its line here, with its
// place number, when it is written:
//   1 MoreGameMgr, 2 UtilsPkgLoader, 3 TaskMgr, 4 AdsManager, 5 PauseMgr,
//   6 ButtonFlashUtil, 7 PhbMgr, 8 CoinMgr, 9 SoundMgr, 10 VibratorMgr,
//   11 SettingMgr, 12 GoodMgr, 13 ShareMgr, 14 TipMgr, 15 UserSdkManager,
//   16 MainMgr, 17 DayRewardMgr, 18 FlyIconManager, 19 StopMgr,
//   20 AutoOpenMgr, 21 GameController.
std::vector<core::ManagerEntry> ManagerTables::Game() {
    return {
        {1, "MoreGameMgr", Handler<features::MoreGameMgr>()},
        {3, "TaskMgr", Handler<features::TaskMgr>()},
        {4, "AdsManager", Handler<services::AdsManager>()},
        {5, "PauseMgr", Handler<features::PauseMgr>()},
        {6, "ButtonFlashUtil", Plain<services::ButtonFlashUtil>()},
        {7, "PhbMgr", Handler<features::PhbMgr>()},
        {8, "CoinMgr", Handler<features::CoinMgr>()},
        {9, "SoundMgr", Handler<features::SoundMgr>()},
        {10, "VibratorMgr", Handler<features::VibratorMgr>()},
        {11, "SettingMgr", Handler<features::SettingMgr>()},
        {12, "GoodMgr", Handler<features::GoodMgr>()},
        {13, "ShareMgr", Handler<features::ShareMgr>()},
        {14, "TipMgr", Handler<features::TipMgr>()},
        {15, "UserSdkManager", Plain<services::UserSdkManager>()},
        {16, "MainMgr", Handler<features::MainMgr>()},
        {17, "DayRewardMgr", Handler<features::DayRewardMgr>()},
        {18, "FlyIconManager", Handler<services::FlyIconManager>()},
        {19, "StopMgr", Handler<features::StopMgr>()},
        {20, "AutoOpenMgr", Handler<features::AutoOpenMgr>()},
        {21, "GameController", Handler<game::GameController>()},
    };
}

}  // namespace app
