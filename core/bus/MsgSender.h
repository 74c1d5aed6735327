/*
 * Lets code talk to the bus without handling message classes or pools itself. The Send methods
 * take an id and a payload and return the last answer; the shortcuts below them fix the id and
 * hide the message. All are static and keep no state, so they use whichever bus is the current
 * instance at the time of the call. Handlers run inside the call, on the caller's thread.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

#include "core/bus/IMsgResult.h"
#include "core/bus/MsgCallBackBool.h"
#include "core/bus/MsgCbVec2Img.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgPhbCb.h"
#include "core/bus/MsgTransform.h"
#include "core/bus/TaskData.h"

namespace core {

// Shortcuts that build a pooled message and send it. A returned result is valid
// until the bus's next tick: read it at once.
class MsgSender {
public:
    // Null does not prove that no handler ran: the last function called decides, so its null also
    // hides an earlier handler's answer.
    static IMsgResult* SendNil(MsgId id);
    static IMsgResult* SendInt(MsgId id, int32_t value);
    static IMsgResult* SendInt2(MsgId id, int32_t a, int32_t b);
    // The text is copied into the message, so the view need only last for the call.
    static IMsgResult* SendString(MsgId id, std::string_view text);
    static IMsgResult* SendString2(MsgId id, std::string_view a, std::string_view b);
    static IMsgResult* SendStringLong(MsgId id, std::string_view text, int64_t number);
    static IMsgResult* SendCallBackBool(MsgId id, MsgCallBackBool::Callback cb);
    static IMsgResult* SendTaskData(MsgId id, const TaskData& task);
    static IMsgResult* SendTaskType(MsgId id, int32_t taskType, int32_t value, bool add);
    // img may have expired by the time it is used, so a handler has to test the pointer it gets
    // from lock.
    static IMsgResult* SendCbVec2Img(MsgId id, glm::vec2 start, glm::vec2 end, MsgCbVec2Img::Callback cb,
                                     std::weak_ptr<engine::ui::GObject> img, float scale,
                                     std::string_view url, int32_t num);
    static IMsgResult* SendTransform(MsgId id, engine::Transform* transform);
    static IMsgResult* SendPhbCb(MsgId id, std::string_view boardId, int32_t kind, MsgPhbCb::Callback cb);

    static void ShowVideo(MsgCallBackBool::Callback cb);
    static void ShowInterstitial(MsgCallBackBool::Callback cb);
    // False when nobody answers.
    static bool HasVideo();
    // 0 when nobody answers.
    static int32_t GetCoin();
    // Sends two messages: InCome(50, "shop") sends 50 under InCome, then "InCome" and "shop" under
    // UmengLog.
    static void InCome(int32_t amount, std::string_view source);
    static void UmengLog(std::string_view eventName, std::string_view value);
    // Sends the amount as given, without a change of sign, and reports no outcome.
    static void UseCoin(int32_t amount);
    static void PlayClipSound(std::string_view clip);
    static void PlayLoopBeizer(glm::vec2 start, glm::vec2 end, MsgCbVec2Img::Callback cb,
                               std::weak_ptr<engine::ui::GObject> img, float scale, std::string_view url,
                               int32_t num);
};

}  // namespace core
