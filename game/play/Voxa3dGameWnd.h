#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "core/ui/BaseWindow.h"
#include "engine/scene/WeakRef.h"
#include "engine/time/ScopedTimer.h"
#include "game/board/IPlayWindow.h"
#include "game/play/IOnlineButton.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Controller;
class GComponent;
class GObject;
class GProgressBar;
}  // namespace engine::ui

namespace game {

class BoardReshuffler;
class BoardRoot;
class CameraCenter;
class ComboDisplay;
class GameController;
class RotateController;
class SlotTray;
class StarFlights;
class StarLabel;
class TimeBar;
class ToolBar;
class Voxa3DUI;

// The window of a level in play. It owns the board, the tray and the rotation
// controller, draws the heads-up display around the 3D shape (level title, time
// bar, star counter fed by flying stars, combo meter, tip line, pause button) and
// runs the per-frame play update. The play rules that join board and tray live
// here: a tap takes a tile to the tray, a full tray fails the level, an empty
// board wins it. The window is made once and hidden between levels.
class Voxa3dGameWnd : public core::BaseWindow, public IPlayWindow {
public:
    static constexpr const char* kPackage = "Brella";
    static constexpr const char* kComponent = "Voxa3dGameWnd";
    static constexpr const char* kTitleKey = "关卡.{0}";
    static constexpr const char* kFirstLevelTip = "3个一样的方块可以被消除!";
    static constexpr const char* kTurnTip = "旋转一下,发现更多匹配机会!";
    static constexpr const char* kRotateGuideKey = "滑动旋转{0}";
    // Half the length of the swipe the rotate hint shows, in UI units.
    static constexpr float kSwipeHalf = 150.0f;
    // After the tap that fills the tray, the fail comes this much later.
    static constexpr float kFailDelaySeconds = 0.5f;
    // After the last tile left the board: the time left becomes stars, then the level is won.
    static constexpr float kStarsDelaySeconds = 1.0f;
    static constexpr float kWinDelaySeconds = 2.5f;
    // The pause and online-gift buttons show from this level on.
    static constexpr int32_t kButtonsFromLevel = 2;
    static constexpr const char* kUndoSound = "3DTRX_撤回";

    // Builds the online gift's button on "_OnlineTimeBtn"; the app's wiring installs it,
    // and while it is unset the button stays hidden.
    static std::function<std::unique_ptr<IOnlineButton>(const std::shared_ptr<engine::ui::GComponent>&)>
        MakeOnlineButton;
    static void ResetForTests();

    explicit Voxa3dGameWnd(GameController& controller);
    ~Voxa3dGameWnd() override;

    std::string PackageName() const override { return kPackage; }
    std::string ComponentName() const override { return kComponent; }
    int32_t Layer() const override;
    bool BringToFront() const override { return false; }

    // At every level start, after Open: builds the board and resets the display.
    void SetupLevel();
    // Every frame while the level is in play.
    void PlayTick(float deltaMs);

    // The play operations.
    void OnTileTouched(const engine::Transform* transform);
    void SelectBox(Voxa3DUI& tile);
    void TakeKindToTray(int32_t kind);
    void ReturnAllFromTray();
    void ClearBoard();
    // The undo tool: the rightmost tray tile flies back to its home on the board.
    void Undo();
    void OnLanguageChanged() override;

    void UpdateCollectBar(bool withIcon);
    void OnStarArrived();

    // The first-run guide: the hand over the tile the next tap takes, and the swipe
    // hint that asks for a turn of the shape.
    void ShowGuidePointer();
    void ShowRotateGuide();
    void HideRotateGuide();
    // The tile the guide points at now; nullptr without an active guide or such a tile.
    Voxa3DUI* GuideTile() const;

    // What the board and the tray ask of the window.
    void OnTriples(int32_t count, int32_t kind) override;
    void AddStarFlight(glm::vec2 from) override;
    void ShiftBoard() override;
    void ShowTip(std::string_view text) override;
    std::shared_ptr<engine::ui::GComponent> TileCom() const override { return tileCom_.lock(); }
    SlotTray* Tray() const override { return tray_.get(); }
    CameraCenter* Rig() const override;
    // Tile taps count only while this window is the one on top.
    const core::IWindow* ListedWindow() const override { return this; }

    BoardRoot* Board() const { return board_.get(); }
    BoardReshuffler* Reshuffler() const { return reshuffler_.get(); }
    RotateController* Rotate() const { return rotate_.get(); }
    TimeBar* Time() const { return timeBar_.get(); }
    ComboDisplay* Combo() const { return combo_.get(); }
    StarLabel* Stars() const { return starLabel_.get(); }
    StarFlights* Flights() const { return starFlights_.get(); }
    ToolBar* Tools() const { return toolbar_.get(); }
    IOnlineButton* OnlineButton() const { return onlineBtn_.get(); }
    GameController& Controller() const { return controller_; }
    // The star counter's icon point, the target of the star flights (global UI coordinates).
    glm::vec2 StarRootPos() const { return starRootPos_; }
    // A fail or a win is on its way.
    bool FailPending() const { return failLater_.Pending(); }
    bool WinPending() const { return winLater_.Pending(); }

protected:
    void OnOpen() override;
    void OnShown() override;
    void OnTick(float deltaMs) override;
    void OnDestroyed() override;

private:
    // fn after seconds of game time (a pause holds it).
    static engine::ScopedTimer Later(float seconds, std::function<void()> fn);
    void FindRig();
    void DropPlayParts();

    GameController& controller_;
    std::weak_ptr<engine::ui::GObject> starRoot_;
    glm::vec2 starRootPos_{0.0f};
    std::weak_ptr<engine::ui::GObject> title_;
    std::weak_ptr<engine::ui::GObject> pauseBtn_;
    std::weak_ptr<engine::ui::GProgressBar> collectBar_;
    std::weak_ptr<engine::ui::GObject> tips_;
    std::weak_ptr<engine::ui::GObject> tipText_;
    std::weak_ptr<engine::ui::GObject> onlineTime_;
    std::weak_ptr<engine::ui::GObject> rotateCom_;
    std::weak_ptr<engine::ui::GComponent> tileCom_;
    engine::WeakRef<CameraCenter> rig_;

    std::unique_ptr<RotateController> rotate_;
    std::unique_ptr<SlotTray> tray_;
    std::unique_ptr<BoardRoot> board_;
    std::unique_ptr<BoardReshuffler> reshuffler_;
    std::unique_ptr<TimeBar> timeBar_;
    std::unique_ptr<ComboDisplay> combo_;
    std::unique_ptr<StarLabel> starLabel_;
    std::unique_ptr<ToolBar> toolbar_;
    std::unique_ptr<StarFlights> starFlights_;
    std::unique_ptr<IOnlineButton> onlineBtn_;

    engine::ScopedTimer failLater_;
    engine::ScopedTimer starsLater_;
    engine::ScopedTimer winLater_;
};

}  // namespace game
