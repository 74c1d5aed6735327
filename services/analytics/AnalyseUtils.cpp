#include "services/analytics/AnalyseUtils.h"

#include "engine/log/Log.h"

namespace services {

void AnalyseUtils::Start() {
    engine::Log::Info("analytics: no analytics SDK in this build; events go to the log");
}

}  // namespace services
