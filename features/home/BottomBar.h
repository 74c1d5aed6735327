#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/ui/EventListener.h"

namespace engine::ui {
class Controller;
class GComponent;
class GObject;
}  // namespace engine::ui

namespace features {

// The navigation bar along the bottom of the home screens: shop, other games, home,
// tasks and ranking. Each window builds one on its own "_BottomBtn" with the index of
// its tab; a touch on another tab opens that tab's window and hides the current one,
// by message. The tab of other games is not open and only pops a short note; the task
// tab wears a red dot while a task reward is waiting.
class BottomBar {
public:
    static constexpr int32_t kTabs = 5;
    static constexpr int32_t kShop = 0;
    static constexpr int32_t kOtherGames = 1;
    static constexpr int32_t kHome = 2;
    static constexpr int32_t kTasks = 3;
    static constexpr int32_t kRank = 4;
    static constexpr std::array<const char*, kTabs> kTabNames = {"_ShopBtn", "_OtherGameBtn", "_HomeBtn",
                                                                 "_TaskBtn", "_RankBtn"};
    static constexpr std::array<const char*, kTabs> kTitleKeys = {"商店[大]", "其他[大]", "主页[大]",
                                                                  "任务[大]", "排名[大]"};
    static constexpr const char* kModelName = "_Model";
    static constexpr const char* kClosedKey = "系统暂未开放";
    static constexpr float kNoteHoldSeconds = 0.5f;
    static constexpr int32_t kNoteStyle = 1;

    BottomBar(const std::shared_ptr<engine::ui::GComponent>& bar, int32_t selected);
    ~BottomBar();
    BottomBar(const BottomBar&) = delete;
    BottomBar& operator=(const BottomBar&) = delete;

    // The windows call it when they are shown.
    void Select(int32_t index);
    // A touch on the bar at this x (screen pixels).
    void OnTouchAt(float screenX);
    // The tab under a touch at x (screen pixels) on a screen of that width: always 0 to 4.
    static int32_t TabAt(float screenX, int32_t screenWidth);
    // The titles in the language shown.
    void SetLabels();

    int32_t Current() const { return current_; }
    bool RedDotShown() const;

private:
    void SetPages(int32_t index);
    void RefreshRedDot();

    std::weak_ptr<engine::ui::GComponent> bar_;
    std::array<std::weak_ptr<engine::ui::GComponent>, kTabs> tabs_;
    std::weak_ptr<engine::ui::GObject> redDot_;
    engine::ui::EventListener::Id touch_ = 0;
    int32_t tabWidth_ = 0;
    int32_t current_ = kHome;
};

}  // namespace features
