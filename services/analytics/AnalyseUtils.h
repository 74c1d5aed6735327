#pragma once

#include "engine/scene/Component.h"

namespace services {

// The analytics start-up component of the root object. On the desktop no
// analytics SDK is linked, so it has nothing to start; it keeps its place in the
// start-up order for the build that has one.
class AnalyseUtils : public engine::Component {
public:
    void Start() override;
};

}  // namespace services
