#pragma once

#include <cstdint>
#include <memory>

#include "core/time/CountdownText.h"
#include "engine/ui/EventListener.h"
#include "game/play/IOnlineButton.h"

namespace engine::ui {
class Controller;
class GComponent;
class GObject;
}  // namespace engine::ui

namespace features {

// The online gift's countdown on a button "_OnlineTimeBtn" (of the home screen or of
// the game window). Every such button shows one countdown shared by the whole
// process: ten minutes of time ticked on the home screen or in a level, then the
// button turns claimable and a click asks for the online-gift window and starts the
// next ten minutes. The countdown is stored about every ten seconds, so a restart
// resumes close to where it was.
class OnlineTimeBtn : public game::IOnlineButton {
public:
    static constexpr const char* kPrefKey = "OnlinesBtn";
    static constexpr int64_t kIntervalMs = 600000;
    // The stored value may trail the real one by less than this.
    static constexpr int64_t kSaveStepMs = 10001;
    static constexpr const char* kStatusName = "_ClaimStatus";
    static constexpr const char* kClaimKey = "领取";
    static constexpr const char* kFreeKey = "免费[大]";
    // Pages of "_ClaimStatus".
    static constexpr int32_t kCounting = 0;
    static constexpr int32_t kClaimable = 1;

    // Reads the stored countdown into the shared one.
    explicit OnlineTimeBtn(const std::shared_ptr<engine::ui::GComponent>& button);
    ~OnlineTimeBtn() override;
    OnlineTimeBtn(const OnlineTimeBtn&) = delete;
    OnlineTimeBtn& operator=(const OnlineTimeBtn&) = delete;

    void SetVisible(bool visible) override;
    void Tick(float deltaMs) override;
    // A click on the button: a claim when the countdown has run out, nothing otherwise.
    void OnClick();

    bool Claimable() const { return claimable_; }

    // The countdown shared by every button, and the value stored last (milliseconds).
    static int64_t Remaining() { return remaining_; }
    static int64_t LastSaved() { return lastSaved_; }
    static void ResetForTests();

private:
    void SetStatus(int32_t page);
    void Store();

    std::weak_ptr<engine::ui::GComponent> button_;
    std::weak_ptr<engine::ui::GObject> title_;
    engine::ui::EventListener::Id click_ = 0;
    core::CountdownText countdown_;
    bool claimable_ = false;

    static int64_t remaining_;
    static int64_t lastSaved_;
};

}  // namespace features
