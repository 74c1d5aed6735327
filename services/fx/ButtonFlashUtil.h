#pragma once

#include "core/app/IManager.h"

namespace engine::ui {
class GObject;
}

namespace services {

// The light sweep across attention-drawing buttons. Older hosts (below OS version
// 24, or before the host reported its version) keep the image as it is.
class ButtonFlashUtil : public core::IManager {
public:
    static constexpr int kMinVersion = 24;

    void Init() override {}

    // Gives image the flash material: a white band at angle degrees (whole
    // degrees), width a share of the image, one sweep per loopTime seconds with
    // interval whole seconds of rest. False when the host is too old or there is no image.
    static bool ApplyFlash(engine::ui::GObject* image, float angle, float width, float loopTime,
                           float interval);
};

}  // namespace services
