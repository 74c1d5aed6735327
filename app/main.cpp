#include <cstdio>

#include "core/bus/MsgBus.h"
#include "core/bus/MsgSender.h"

// Boots what exists so far: the message bus.
int main() {
    core::MsgBus bus;
    bus.Init();
    int coins = core::MsgSender::GetCoin();
    bus.Tick(0.0f);
    std::printf("voxa3d: message bus up; GetCoin answered %d with no coin manager yet\n", coins);
    return 0;
}
