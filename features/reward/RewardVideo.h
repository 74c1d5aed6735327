#pragma once

#include <functional>
#include <memory>

namespace core {
class BaseWindow;
}

namespace features {

// The video button ("_LookAdsBtn") of a free-coin window: enabled while the window stands,
// a video is ready and none is asked for yet; a click asks for one, and a video watched to
// the end runs onWatched for the window that asked, never for a window that went or was
// opened again meanwhile. allowed adds the window's own reasons to refuse (a claim under way).
class RewardVideo {
public:
    // Each opening starts with no video asked for.
    void Reset() { asked_ = false; }
    // From the window's tick.
    void Refresh(const core::BaseWindow& window, bool allowed = true) const;
    // From the button's click.
    void Ask(core::BaseWindow& window, std::function<void()> onWatched, bool allowed = true);

private:
    bool Ready(const core::BaseWindow& window, bool allowed) const;

    bool asked_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace features
