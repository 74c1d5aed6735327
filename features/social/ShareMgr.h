#pragma once

#include <memory>

#include "core/app/IManager.h"
#include "core/bus/MsgHandler.h"
#include "features/social/ShareFriendWnd.h"

namespace features {

// Sharing (a text on the clipboard, and the invitation window) and the maker's
// video channel; both count their tasks.
class ShareMgr : public core::MsgHandler, public core::IManager {
public:
    // The maker's video channel.
    static constexpr const char* kChannelHandle = "UCvoxa3d";

    ShareMgr();
    ~ShareMgr() override;
    void Init() override;

    ShareFriendWnd* Window() const { return wnd_.get(); }

private:
    std::unique_ptr<ShareFriendWnd> wnd_;
};

}  // namespace features
