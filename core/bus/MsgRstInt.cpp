/*
 * Fills a pooled integer answer and spells it in decimal, so -5 reads "-5".
 */
#include "core/bus/MsgRstInt.h"

namespace core {

MsgRstInt* MsgRstInt::Get(int32_t value) {
    MsgRstInt* r = Take();
    r->value = value;
    return r;
}

std::string MsgRstInt::AsString() const {
    return std::to_string(value);
}

}  // namespace core
