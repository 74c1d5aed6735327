#include "services/analytics/AnalyticsManager.h"

#include <string>

#include "core/bus/MsgInt.h"
#include "core/bus/MsgString2.h"
#include "core/bus/MsgString3.h"
#include "core/bus/PayloadAs.h"
#include "engine/log/Log.h"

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
        }
        return nullptr;
    });
    auto level = [this](const char* what) {
        return [this, what](IMsg& m) -> IMsgResult* {
            if (auto* i = core::PayloadAs<core::MsgInt>(m)) {
                ++events_;
                Report(std::string(what) + " " + std::to_string(i->value));
            }
            return nullptr;
        };
    };
    Listen(MsgId::UmengLvEnter, level("level start"));
    Listen(MsgId::UmengLvSuccess, level("level finish"));
    Listen(MsgId::UmengLvFail, level("level fail"));
    auto fire = [this](const char* status) {
        return [this, status](IMsg& m) -> IMsgResult* {
            if (auto* s = core::PayloadAs<core::MsgString3>(m)) {
                ++events_;
                Report("named event " + s->text1 + status + " " + s->text2 + "=" + s->text3);
            }
            return nullptr;
        };
    };
    Listen(MsgId::FirebaseLog, fire(""));
    Listen(MsgId::FireLvEnter, fire(" lv_status=0"));
    Listen(MsgId::FireLvSuccess, fire(" lv_status=1"));
}

}  // namespace services
