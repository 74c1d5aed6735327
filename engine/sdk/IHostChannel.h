#pragma once

#include <string>

#include "engine/sdk/HostCall.h"

namespace engine::sdk {

// The way to the host application: static methods of the host's classes called by
// class and method name with typed arguments. An answer that comes later arrives
// as a call by name on a scene object ("main"), posted with Host::Post and
// delivered on the main thread at the next frame's host stage.
//
// A class or method the host lacks, or one that fails, is a logged error and the
// neutral answer (false, 0, an empty text); nothing throws.
class IHostChannel {
public:
    virtual ~IHostChannel() = default;

    // Takes what the calls need (the activity, the class handles); false when the
    // host is not reachable, after which every call answers neutrally.
    virtual bool Init() { return true; }
    virtual HostValue Call(const HostCall& call) = 0;
    // The device's model name as the phone reports it ("HUAWEI JNY-LX1").
    virtual std::string DeviceModel() = 0;
};

}  // namespace engine::sdk
