#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace services {

// Collects the engine's error lines, each distinct text once, for the remote
// error log. Sending them to the log server is the network module's; until it
// exists the lines are only kept.
class LogCollect : public engine::Component {
public:
    ~LogCollect() override;

    const std::vector<std::string>& Collected() const { return collected_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Unhook();

    int hook_ = 0;
    std::vector<std::string> collected_;
};

}  // namespace services
