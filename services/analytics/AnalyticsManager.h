#pragma once

#include "core/app/IManager.h"
#include "core/bus/MsgHandler.h"

namespace services {

// Hands the game's analytics events to the two analytics SDKs (the first takes
// labelled events and levels, the second named events with typed parameters),
// and writes each as an info line of the log, "analytics: <kind> <fields>". No
// event is answered.
class AnalyticsManager : public core::MsgHandler, public core::IManager {
public:
    void Init() override;
    // Events handled so far.
    int EventCount() const { return events_; }

private:
    int events_ = 0;
};

}  // namespace services
