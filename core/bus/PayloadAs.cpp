/*
 * Words the warning PayloadAs logs after a failed cast; typeid on the reference yields the
 * message's runtime class, not IMsg.
 */
#include "core/bus/PayloadAs.h"

#include <string>

#include "core/bus/ObjectPool.h"
#include "engine/log/Log.h"

namespace core {

void LogPayloadMismatch(const IMsg& msg, std::type_index expected) {
    engine::Log::Warning("消息参数类型错误: id " + std::to_string(static_cast<uint16_t>(msg.Id())) +
                         " 应为 " + ObjectPool::TypeName(expected) + ", 实为 " +
                         ObjectPool::TypeName(typeid(msg)));
}

}  // namespace core
