/*
 * The single-value readings of a list answer: each logs an error and returns 0, false or an empty
 * string, so a wrong read shows in the log while the caller goes on.
 */
#include "core/bus/MsgRstListTaskData.h"

#include "engine/log/Log.h"

namespace core {

int32_t MsgRstListTaskData::AsInt() const {
    engine::Log::Error("MsgRstListTaskData: AsInt is not supported");
    return 0;
}

bool MsgRstListTaskData::AsBool() const {
    engine::Log::Error("MsgRstListTaskData: AsBool is not supported");
    return false;
}

std::string MsgRstListTaskData::AsString() const {
    engine::Log::Error("MsgRstListTaskData: AsString is not supported");
    return {};
}

}  // namespace core
