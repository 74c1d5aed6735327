/*
 * Turns bus messages into analytics calls: Init registers one handler for each message id, and
 * each handler checks the payload type, counts the event, writes a log line and forwards it. A
 * message with another payload type is neither counted nor sent. Handlers return null, so senders
 * get no result.
 */
#include "services/analytics/AnalyticsManager.h"

#include <string>

#include "core/bus/MsgInt.h"
#include "core/bus/MsgString2.h"
#include "core/bus/MsgString3.h"
#include "core/bus/PayloadAs.h"
#include "engine/log/Log.h"
#include "engine/sdk/analytics/LabelAnalytics.h"
#include "engine/sdk/analytics/ParamAnalytics.h"

namespace services {
namespace {

using core::IMsg;
using core::IMsgResult;
using core::MsgId;

void Report(std::string line) {
    engine::Log::Info("analytics: " + line);
}

}  // namespace

void AnalyticsManager::Init() {
    Listen(MsgId::UmengLog, [this](IMsg& m) -> IMsgResult* {
        if (auto* s = core::PayloadAs<core::MsgString2>(m)) {
            ++events_;
            Report("event " + s->text1 + " " + s->text2);
            engine::LabelAnalytics::Event(s->text1, s->text2);
        }
        return nullptr;
    });
    using LevelCall = void (*)(std::string_view);
    // Builds one handler for each level message. The handler copies what and call, because they
    // are gone from the stack once Init returns; it also uses this, so the manager must outlive
    // its handlers.
    auto level = [this](const char* what, LevelCall call) {
        return [this, what, call](IMsg& m) -> IMsgResult* {
            if (auto* i = core::PayloadAs<core::MsgInt>(m)) {
                ++events_;
                const std::string text = std::to_string(i->value);
                Report(std::string(what) + " " + text);
                call(text);
            }
            return nullptr;
        };
    };
    Listen(MsgId::UmengLvEnter, level("level start", &engine::LabelAnalytics::StartLevel));
    Listen(MsgId::UmengLvSuccess, level("level finish", &engine::LabelAnalytics::FinishLevel));
    Listen(MsgId::UmengLvFail, level("level fail", &engine::LabelAnalytics::FailLevel));
    // status: the "lv_status" parameter, or none.
    auto fire = [this](int status) {
        return [this, status](IMsg& m) -> IMsgResult* {
            if (auto* s = core::PayloadAs<core::MsgString3>(m)) {
                ++events_;
                const std::string mark = status < 0 ? "" : " lv_status=" + std::to_string(status);
                Report("named event " + s->text1 + mark + " " + s->text2 + "=" + s->text3);
                engine::ParamAnalytics::Params params;
                if (status >= 0) {
                    params.emplace_back("lv_status", int64_t{status});
                }
                params.emplace_back(s->text2, s->text3);
                engine::ParamAnalytics::LogEvent(s->text1, params);
            }
            return nullptr;
        };
    };
    Listen(MsgId::FirebaseLog, fire(-1));
    Listen(MsgId::FireLvEnter, fire(0));
    Listen(MsgId::FireLvSuccess, fire(1));
}

}  // namespace services
