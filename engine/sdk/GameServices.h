#pragma once

#include <memory>

#include "engine/sdk/IGameServices.h"

namespace engine::sdk {

// The game services of this run, chosen by the program at start. Before one is
// installed, sign-in fails and nothing loads.
class GameServices {
public:
    static void Install(std::unique_ptr<IGameServices> services);
    static IGameServices& Get();
    template <class T>
    static T* As() {
        return dynamic_cast<T*>(Installed());
    }
    static void ResetForTests();

private:
    static IGameServices* Installed();
};

}  // namespace engine::sdk
