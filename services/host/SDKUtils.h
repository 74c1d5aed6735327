#pragma once

#include "engine/scene/Component.h"
#include "engine/time/ScopedTimer.h"
#include "services/host/ISDKUtils.h"

namespace services {

// Picks the host bridge of this build, puts it on the root object and starts the
// screen handshake: ask the host for the fit height and, should it not answer
// within 0.1 s, start with a fit height of 0. Whichever comes first wins.
class SDKUtils : public engine::Component {
public:
    // The bridge in use; nullptr before start-up.
    static ISDKUtils* inst();
    static void ResetForTests();

    ~SDKUtils() override;

    void Awake() override;
    void Start() override;

private:
    engine::ScopedTimer fallback_;
};

}  // namespace services
