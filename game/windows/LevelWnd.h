#pragma once

#include <functional>
#include <string>

#include "core/ui/BaseWindow.h"
#include "engine/time/ScopedTimer.h"

namespace game {

// The celebration of a won level: the stars earned (the time bonus included), the
// confetti from both lower corners, and after a moment it closes by itself; its
// close action (given by the game controller) runs once it is gone.
class LevelWnd : public core::BaseWindow {
public:
    static constexpr const char* kStarSound = "3DTRX_胜利星星";
    static constexpr const char* kCheerSound = "3DTRX_胜利欢呼";
    static constexpr float kConfettiDelaySeconds = 0.6f;
    static constexpr float kCloseDelaySeconds = 2.0f;

    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "LevelWnd"; }
    uint8_t AdsPos() const override { return 4; }
    bool Batching() const override { return false; }

    void SetCloseAction(std::function<void()> action) { closeAction_ = std::move(action); }
    bool ConfettiFired() const { return confettiFired_; }

protected:
    void OnShown() override;
    void OnDestroyed() override;

private:
    std::function<void()> closeAction_;
    engine::ScopedTimer confetti_;
    engine::ScopedTimer autoClose_;
    bool confettiFired_ = false;
};

}  // namespace game
