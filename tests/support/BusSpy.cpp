/*
 * Copies the payload of each watched message into a plain record while the message is being
 * handled, so a test can read it later without holding on to the message.
 */
#include "support/BusSpy.h"

#include "core/bus/MsgInt.h"
#include "core/bus/MsgInt2.h"
#include "core/bus/MsgString.h"
#include "core/bus/MsgString2.h"

namespace test {

BusSpy& BusSpy::Watch(core::MsgId id) {
    Listen(id, [this](core::IMsg& m) -> core::IMsgResult* {
        Seen s{m.Id(), 0, {}, {}};
        // A message of any other type is still recorded, with value 0 and empty texts. Of a
        // MsgInt2 only the first number is kept.
        if (auto* i = dynamic_cast<core::MsgInt*>(&m)) {
            s.value = i->value;
        } else if (auto* i2 = dynamic_cast<core::MsgInt2*>(&m)) {
            s.value = i2->value1;
        } else if (auto* t = dynamic_cast<core::MsgString*>(&m)) {
            s.text = t->text;
        } else if (auto* t2 = dynamic_cast<core::MsgString2*>(&m)) {
            s.text = t2->text1;
            s.text2 = t2->text2;
        }
        seen_.push_back(std::move(s));
        return nullptr;
    });
    return *this;
}

int BusSpy::Count(core::MsgId id) const {
    int n = 0;
    for (const Seen& s : seen_) {
        n += s.id == id ? 1 : 0;
    }
    return n;
}

}  // namespace test
