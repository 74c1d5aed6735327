#pragma once

#include "core/app/IManager.h"
#include "core/bus/MsgHandler.h"

namespace services {

// Hands the game's analytics events to the analytics SDKs. On the desktop the
// SDKs are not linked: each event becomes an info line of the log, in the form
// "analytics: <kind> <fields>". No event is answered.
class AnalyticsManager : public core::MsgHandler, public core::IManager {
public:
    void Init() override;
    // Events handled so far.
    int EventCount() const { return events_; }

private:
    int events_ = 0;
};

}  // namespace services
