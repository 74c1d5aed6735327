/*
 * Answers the leaderboard messages on the bus: it opens and closes the window, hands page
 * callbacks to the board registry, sends scores to the game services and feeds level scores to the
 * rival tracker. The window and the tracker are made on first use, so the handlers that need them
 * check for null. Sign-in answers arrive later through callbacks. Tick() frees a window that has
 * finished closing and, outside a level, drives the registry.
 */
#include "features/phb/PhbMgr.h"

#include "core/app/AppParam.h"
#include "core/bus/MsgInt.h"
#include "core/bus/MsgPhbCb.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgRstLong.h"
#include "core/bus/MsgSender.h"
#include "core/bus/MsgString.h"
#include "core/bus/MsgStringLong.h"
#include "core/bus/PayloadAs.h"
#include "engine/log/Log.h"
#include "features/phb/LiveRivalTracker.h"
#include "services/host/UserSdkManager.h"

namespace features {
namespace {

using core::IMsg;
using core::IMsgResult;
using core::MsgId;

}  // namespace

PhbMgr::PhbMgr()
    : registry_(std::make_unique<BoardRegistry>(std::vector<std::string>{core::AppParam::LeaderboardId})) {}

PhbMgr::~PhbMgr() = default;

void PhbMgr::Init() {
    Listen(MsgId::OpenPhb, [this](IMsg&) -> IMsgResult* {
        if (wnd_ == nullptr) {
            wnd_ = std::make_unique<PhbWnd>();
        }
        wnd_->Open();
        return nullptr;
    });
    Listen(MsgId::ClosePhb, [this](IMsg&) -> IMsgResult* {
        if (wnd_ != nullptr && wnd_->IsOpen()) {
            wnd_->Close();
            // Moving the window out leaves wnd_ null, so an OpenPhb that comes during the exit
            // makes a new window instead of reopening this one. A window still held in closing_
            // from an earlier close is destroyed by the assignment.
            closing_ = std::move(wnd_);
        }
        return nullptr;
    });
    Listen(MsgId::OpenSourcePhb, [](IMsg&) -> IMsgResult* {
        if (services::UserSDK* sdk = services::UserSdkManager::Sdk()) {
            sdk->Login_Zhudong([](bool ok) {
                // The SDK is looked up again here, not kept from the request, since it may have
                // gone by the time the sign-in answers.
                services::UserSDK* s = services::UserSdkManager::Sdk();
                if (ok && s != nullptr) {
                    s->ShowingLeaderboard();
                }
            });
        }
        return core::MsgRstInt::True();
    });
    Listen(MsgId::ReportScore, [](IMsg& m) -> IMsgResult* {
        const auto* msg = core::PayloadAs<core::MsgStringLong>(m);
        services::UserSDK* sdk = services::UserSdkManager::Sdk();
        if (msg != nullptr && sdk != nullptr) {
            sdk->ReportScore(msg->value, msg->text);
        }
        return core::MsgRstInt::True();
    });
    Listen(MsgId::GetPhbInfo, [this](IMsg& m) -> IMsgResult* {
        const auto* msg = core::PayloadAs<core::MsgPhbCb>(m);
        if (msg == nullptr) {
            return nullptr;
        }
        BoardView* view = registry_->View(msg->boardId, msg->kind);
        if (view == nullptr) {
            engine::Log::Warning("PhbMgr: no page " + std::to_string(msg->kind) + " of leaderboard \"" +
                                 msg->boardId + "\"");
            return nullptr;
        }
        view->Subscribe(msg->cb);
        return nullptr;
    });
    Listen(MsgId::BeginRealTimePhb, [this](IMsg& m) -> IMsgResult* {
        const auto* msg = core::PayloadAs<core::MsgString>(m);
        if (msg == nullptr) {
            return core::MsgRstInt::True();
        }
        // The tracker is made before the SDK is checked, so without an SDK the rank queries below
        // still reach a tracker, one that has not begun.
        if (tracker_ == nullptr) {
            tracker_ = std::make_unique<LiveRivalTracker>();
        }
        services::UserSDK* sdk = services::UserSdkManager::Sdk();
        if (sdk == nullptr) {
            return core::MsgRstInt::True();
        }
        std::weak_ptr<const char> life = life_;
        sdk->Login_JinMo([this, life, id = msg->text](bool ok) {
            // The life check comes before tracker_: once the manager is destroyed, reading any
            // member through this would be invalid.
            if (ok && !life.expired() && tracker_ != nullptr) {
                tracker_->Begin(id);
            }
        });
        return core::MsgRstInt::True();
    });
    Listen(MsgId::CompareScore, [this](IMsg& m) -> IMsgResult* {
        const auto* msg = core::PayloadAs<core::MsgInt>(m);
        if (msg != nullptr && tracker_ != nullptr) {
            tracker_->Compare(msg->value);
        }
        return core::MsgRstInt::True();
    });
    Listen(MsgId::GetRank, [this](IMsg&) -> IMsgResult* {
        // This and the two queries below answer 0 until the first BeginRealTimePhb with a payload
        // has made a tracker.
        return core::MsgRstLong::Get(tracker_ != nullptr ? tracker_->ProjectedRank() : 0);
    });
    Listen(MsgId::GetMyRank, [this](IMsg&) -> IMsgResult* {
        return core::MsgRstLong::Get(tracker_ != nullptr ? tracker_->MyRank() : 0);
    });
    Listen(MsgId::GetPreScore, [this](IMsg&) -> IMsgResult* {
        return core::MsgRstLong::Get(tracker_ != nullptr ? tracker_->PreScore() : 0);
    });
    Listen(MsgId::RefashPhb, [this](IMsg&) -> IMsgResult* {
        if (tracker_ != nullptr) {
            tracker_->LoadMore();
        }
        return nullptr;
    });
}

bool PhbMgr::Tick(float deltaMs) {
    // This runs before the level check, so a closed window is freed during a level too.
    if (closing_ != nullptr && !closing_->IsOpen()) {
        closing_.reset();
    }
    // The pages wait while a level is on screen.
    IMsgResult* inLevel = core::MsgSender::SendNil(MsgId::Voxa3dExsit);
    // No answer to the message counts as no level, and the pages go on refreshing.
    if (inLevel != nullptr && inLevel->AsBool()) {
        return true;
    }
    registry_->Tick(deltaMs);
    return true;
}

}  // namespace features
