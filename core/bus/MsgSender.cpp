/*
 * Turns plain calls into pooled messages and sends them over the current bus. Each Send method
 * takes a filled message from its class's Get and gives it up to MsgBus::Send, which runs the
 * handlers before it returns and then releases the message. The named shortcuts fix the message id
 * on top of that; two of them read the answer at once, the others drop it.
 */
#include "core/bus/MsgSender.h"

#include "core/bus/MsgBus.h"
#include "core/bus/MsgInt.h"
#include "core/bus/MsgInt2.h"
#include "core/bus/MsgNil.h"
#include "core/bus/MsgString.h"
#include "core/bus/MsgString2.h"
#include "core/bus/MsgStringLong.h"
#include "core/bus/MsgTaskData.h"
#include "core/bus/MsgTaskType.h"
#include "core/bus/MsgTransform.h"

namespace core {

IMsgResult* MsgSender::SendNil(MsgId id) {
    return MsgBus::Send(MsgNil::Get(id));
}

IMsgResult* MsgSender::SendInt(MsgId id, int32_t value) {
    return MsgBus::Send(MsgInt::Get(id, value));
}

IMsgResult* MsgSender::SendInt2(MsgId id, int32_t a, int32_t b) {
    return MsgBus::Send(MsgInt2::Get(id, a, b));
}

IMsgResult* MsgSender::SendString(MsgId id, std::string_view text) {
    return MsgBus::Send(MsgString::Get(id, text));
}

IMsgResult* MsgSender::SendString2(MsgId id, std::string_view a, std::string_view b) {
    return MsgBus::Send(MsgString2::Get(id, a, b));
}

IMsgResult* MsgSender::SendStringLong(MsgId id, std::string_view text, int64_t number) {
    return MsgBus::Send(MsgStringLong::Get(id, text, number));
}

IMsgResult* MsgSender::SendCallBackBool(MsgId id, MsgCallBackBool::Callback cb) {
    // The message drops its callback when the dispatch ends, so a handler that wants to call back
    // later has to copy or move it out while it runs.
    return MsgBus::Send(MsgCallBackBool::Get(id, std::move(cb)));
}

IMsgResult* MsgSender::SendTaskData(MsgId id, const TaskData& task) {
    return MsgBus::Send(MsgTaskData::Get(id, task));
}

IMsgResult* MsgSender::SendTaskType(MsgId id, int32_t taskType, int32_t value, bool add) {
    return MsgBus::Send(MsgTaskType::Get(id, taskType, value, add));
}

IMsgResult* MsgSender::SendCbVec2Img(MsgId id, glm::vec2 start, glm::vec2 end, MsgCbVec2Img::Callback cb,
                                     std::weak_ptr<engine::ui::GObject> img, float scale,
                                     std::string_view url, int32_t num) {
    return MsgBus::Send(MsgCbVec2Img::Get(id, start, end, std::move(cb), std::move(img), scale, url, num));
}

IMsgResult* MsgSender::SendTransform(MsgId id, engine::Transform* transform) {
    return MsgBus::Send(MsgTransform::Get(id, transform));
}

IMsgResult* MsgSender::SendPhbCb(MsgId id, std::string_view boardId, int32_t kind, MsgPhbCb::Callback cb) {
    return MsgBus::Send(MsgPhbCb::Get(id, boardId, kind, std::move(cb)));
}

void MsgSender::ShowVideo(MsgCallBackBool::Callback cb) {
    // The outcome reaches the caller only through cb, which does not run when there is no bus or
    // no handler for the id.
    SendCallBackBool(MsgId::ShowVideo, std::move(cb));
}

void MsgSender::ShowInterstitial(MsgCallBackBool::Callback cb) {
    SendCallBackBool(MsgId::ShowInterstitial, std::move(cb));
}

bool MsgSender::HasVideo() {
    IMsgResult* r = SendNil(MsgId::HasVideo);
    // The null test comes first because an unanswered send returns null. The result goes back to
    // its pool at the next tick, so it is read here and not kept.
    return r != nullptr && r->AsBool();
}

int32_t MsgSender::GetCoin() {
    IMsgResult* r = SendNil(MsgId::GetCoin);
    // A balance of 0 and a missing answer look alike to the caller. A MsgRstLong answer would be
    // cut to 32 bits by AsInt: 4294967301 reads as 5.
    return r != nullptr ? r->AsInt() : 0;
}

void MsgSender::InCome(int32_t amount, std::string_view source) {
    // The handlers of InCome have finished before the log message goes out, and the log is sent
    // whatever they answered. It carries the source but not the amount.
    SendInt(MsgId::InCome, amount);
    UmengLog("InCome", source);
}

void MsgSender::UmengLog(std::string_view eventName, std::string_view value) {
    // The event name travels as text1 and the value as text2, so a handler has to read them in
    // that order.
    SendString2(MsgId::UmengLog, eventName, value);
}

void MsgSender::UseCoin(int32_t amount) {
    SendInt(MsgId::UseCoin, amount);
}

void MsgSender::PlayClipSound(std::string_view clip) {
    SendString(MsgId::PlayClipSound, clip);
}

void MsgSender::PlayLoopBeizer(glm::vec2 start, glm::vec2 end, MsgCbVec2Img::Callback cb,
                               std::weak_ptr<engine::ui::GObject> img, float scale, std::string_view url,
                               int32_t num) {
    // Callback and image handle are moved at each hop down to the message's fields, so neither is
    // copied on the way.
    SendCbVec2Img(MsgId::PlayLoopBeizer, start, end, std::move(cb), std::move(img), scale, url, num);
}

}  // namespace core
