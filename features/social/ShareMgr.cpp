/*
 * Answers bus messages for sharing, for the invitation window and for the video channel. The
 * button of that window comes back here as OnShare, so both ways to share run the same handler.
 * Sharing and the channel jump each report CompleteTask with 1 to add, which TaskMgr counts.
 */
#include "features/social/ShareMgr.h"

#include <string>

#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/TaskType.h"
#include "core/data/Localization.h"
#include "engine/log/Log.h"
#include "services/host/SDKUtils.h"

namespace features {
namespace {

// A key without an entry gives an empty string, so the caller has text to pass on either way.
std::string Text(const char* key) {
    return core::Localization::Get(key).value_or(std::string());
}

}  // namespace

ShareMgr::ShareMgr() = default;
ShareMgr::~ShareMgr() = default;

void ShareMgr::Init() {
    using core::IMsg;
    using core::IMsgResult;
    using core::MsgId;
    Listen(MsgId::OnShare, [](IMsg&) -> IMsgResult* {
        if (services::ISDKUtils* host = services::SDKUtils::inst()) {
            host->Clipboard(Text("分享"), Text("据说IQ 130的才能可以达到这个水平！"));
        } else {
            engine::Log::Warning("ShareMgr: no host to share with");
        }
        // Sent on both branches: the task counts the request to share, with or without a host.
        core::MsgSender::SendTaskType(MsgId::CompleteTask, static_cast<int32_t>(core::TaskType::Daily_Share),
                                      1, true);
        return core::MsgRstInt::True();
    });
    Listen(MsgId::OpenShareFriend, [this](IMsg&) -> IMsgResult* {
        // Built on the first request and kept, so later requests open the same window.
        if (wnd_ == nullptr) {
            wnd_ = std::make_unique<ShareFriendWnd>();
        }
        wnd_->Open();
        return core::MsgRstInt::True();
    });
    Listen(MsgId::OnYoutube, [](IMsg&) -> IMsgResult* {
        if (services::ISDKUtils* host = services::SDKUtils::inst()) {
            host->JumpYoutubeURL(kChannelHandle);
        } else {
            engine::Log::Warning("ShareMgr: no host to open the video channel with");
        }
        core::MsgSender::SendTaskType(MsgId::CompleteTask, static_cast<int32_t>(core::TaskType::Youtube), 1,
                                      true);
        core::MsgSender::UmengLog("youtube", "任务点击跳转YOUTUBE");
        return nullptr;
    });
}

}  // namespace features
