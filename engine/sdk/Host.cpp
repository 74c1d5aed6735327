/*
 * Owns the host channel of the run and carries late answers back to the app. Calls go out through
 * Channel, which falls back to a neutral channel while none is installed; answers come in through
 * Post, which hands them to the current app.
 */
#include "engine/sdk/Host.h"

#include <mutex>
#include <set>

#include "engine/app/App.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"

namespace engine::sdk {
namespace {

// Answers every call neutrally; each method is logged the first time it is called.
class NoHost : public IHostChannel {
public:
    HostValue Call(const HostCall& call) override {
        // The key is class and method without the arguments, so a repeated call with other
        // arguments is not logged again.
        if (logged_.insert(call.className + "." + call.method).second) {
            Log::Warning("host: no host channel; " + call.Describe() + " answers neutrally");
        }
        return NeutralValue(call.answer);
    }
    std::string DeviceModel() override { return {}; }
    void Clear() { logged_.clear(); }

private:
    std::set<std::string> logged_;
};

NoHost& Fallback() {
    static NoHost none;
    return none;
}

std::unique_ptr<IHostChannel>& Current() {
    static std::unique_ptr<IHostChannel> channel;
    return channel;
}

std::mutex& PostMutex() {
    static std::mutex m;
    return m;
}

const ResetRegistry::Registration kReset{ResetStage::Engine, "engine::sdk::Host", &Host::ResetForTests};

}  // namespace

// Destroys the channel installed before; references from Channel and pointers from As to it end
// with it.
void Host::Install(std::unique_ptr<IHostChannel> channel) {
    Current() = std::move(channel);
}

IHostChannel& Host::Channel() {
    if (Current() != nullptr) {
        return *Current();
    }
    return Fallback();
}

IHostChannel* Host::Installed() {
    return Current().get();
}

void Host::Post(const std::string& objectName, const std::string& method, const std::string& text) {
    // One lock covers both finding the app and queuing the answer, so posts from several threads
    // go through one at a time.
    std::lock_guard<std::mutex> lock(PostMutex());
    App* app = App::Current();
    if (app == nullptr) {
        Log::Warning("host: answer " + method + " for " + objectName +
                     " arrived with no app running; dropped");
        return;
    }
    app->PostHostCall(objectName, method, text);
}

void Host::ResetForTests() {
    Current().reset();
    // Forgetting the logged methods lets the next test see its first warning again.
    Fallback().Clear();
}

}  // namespace engine::sdk
