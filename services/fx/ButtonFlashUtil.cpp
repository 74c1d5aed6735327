/*
 * Puts a white sweep on an image, provided the host's version allows it.
 */
#include "services/fx/ButtonFlashUtil.h"

#include "engine/ui/GObject.h"
#include "services/host/SDKUtils.h"

namespace services {

bool ButtonFlashUtil::ApplyFlash(engine::ui::GObject* image, float angle, float width, float loopTime,
                                 float interval) {
    if (image == nullptr) {
        return false;
    }
    const ISDKUtils* host = SDKUtils::inst();
    // Without a host the version is unknown, which counts as too old.
    if (host == nullptr || host->VersionNum < kMinVersion) {
        return false;
    }
    engine::ui::FlashParams flash;
    flash.flashColor = {1.0f, 1.0f, 1.0f, 1.0f};
    flash.mainColor = {1.0f, 1.0f, 1.0f, 0.0f};
    // The casts cut toward zero: 30.7 degrees becomes 30, and an interval of 0.9 becomes 0.
    flash.angle = static_cast<float>(static_cast<int>(angle));
    flash.width = width;
    flash.loopTime = loopTime;
    flash.interval = static_cast<float>(static_cast<int>(interval));
    image->SetFlash(flash);
    return true;
}

}  // namespace services
