#pragma once

#include <memory>
#include <string>

#include "engine/sdk/IHostChannel.h"

namespace engine::sdk {

// The host channel of this run, chosen by the program at start (the desktop host,
// the phone's JNI host, a scripted one in tests). Before one is installed every
// call goes to a channel that logs it once and answers neutrally.
class Host {
public:
    static void Install(std::unique_ptr<IHostChannel> channel);
    static IHostChannel& Channel();
    // The installed channel as T, or nullptr when another kind (or none) is installed.
    template <class T>
    static T* As() {
        return dynamic_cast<T*>(Installed());
    }

    // A host answer for later: method called by name with text on objectName, on
    // the main thread at the next frame's host stage. Safe from any thread; an
    // answer posted while no app runs is logged and dropped.
    static void Post(const std::string& objectName, const std::string& method, const std::string& text);

    static void ResetForTests();

private:
    static IHostChannel* Installed();
};

}  // namespace engine::sdk
