/*
 * Turns the ShowScoreTip message into a banner, made on the first tip and kept for later ones.
 */
#include "features/phb/TipMgr.h"

#include "core/bus/MsgInt.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/PayloadAs.h"

namespace features {

TipMgr::TipMgr() = default;
TipMgr::~TipMgr() = default;

void TipMgr::Init() {
    using core::IMsg;
    using core::IMsgResult;
    using core::MsgId;
    // Achievements have no tips of their own in this game.
    Listen(MsgId::OpenChengjiu, [](IMsg&) -> IMsgResult* { return nullptr; });
    Listen(MsgId::ChengjiuTip, [](IMsg&) -> IMsgResult* { return nullptr; });
    Listen(MsgId::ShowScoreTip, [this](IMsg& m) -> IMsgResult* {
        const auto* msg = core::PayloadAs<core::MsgInt>(m);
        // A message without a number opens no window but is still answered with True.
        if (msg == nullptr) {
            return core::MsgRstInt::True();
        }
        if (wnd_ == nullptr) {
            wnd_ = std::make_unique<TipWnd>();
        }
        // Open() goes first because ShowScoreTip() does nothing while the window has no component.
        wnd_->Open();
        wnd_->ShowScoreTip(msg->value);
        return core::MsgRstInt::True();
    });
}

}  // namespace features
