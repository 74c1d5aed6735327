/*
 * Drives an App frame by frame and checks in which order a frame serves its hooks and components,
 * and how pointer events turn into press, drag, release and tap calls. Recorder components and
 * hooks append names to one shared list, which the tests compare with the expected sequence.
 * Pushed input, focus changes and posted host calls wait until the next Step, which moves the
 * manual clock before it runs the app.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/ResetRegistry.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/time/Time.h"

namespace {

using engine::PointerEvent;

// Shared by the whole file so that lambdas without captures can write to it; SetUp empties it, or
// one test would see the calls of another.
std::vector<std::string> calls;

// Writes each callback down as the object's name and a suffix, such as "tile.Down", so a single
// list shows both who was called and when.
class Recorder : public engine::Component {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    void Update() override { calls.push_back(name_ + ".Update"); }
    void OnApplicationFocus(bool f) override { calls.push_back(name_ + (f ? ".Focus" : ".Blur")); }
    void OnMouseDown() override { calls.push_back(name_ + ".Down"); }
    void OnMouseDrag() override { calls.push_back(name_ + ".Drag"); }
    void OnMouseUp() override { calls.push_back(name_ + ".Up"); }
    void OnMouseUpAsButton() override { calls.push_back(name_ + ".Tap"); }

private:
    std::string name_;
};

class EngineApp : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        engine::ResetRegistry::ResetAllForTests();
        engine::Screen::SetSize(720, 1280);
        app_ = std::make_unique<engine::App>(&clock_);
        auto& cam = app_->GetScene().Create("Main Camera");
        cam.SetTag("MainCamera");
        // The tile stays at the origin, ten units in front of the camera. On a 720 by 1280 screen
        // the ray through center_ (360, 640) hits its collider, while the one through corner_
        // misses.
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>();
        auto& tile = app_->GetScene().Create("tile");
        tile.AddComponent<engine::BoxCollider>();
        tile.AddComponent<Recorder>("tile");
        // The root has no collider, so this recorder gets updates and focus changes but no pointer
        // calls.
        app_->Root().AddComponent<Recorder>("root");
    }
    void TearDown() override {
        // The app goes before the global reset, so it is torn down while the engine state it uses
        // is still there.
        app_.reset();
        engine::ResetRegistry::ResetAllForTests();
    }
    void Step() {
        // Time moves first, so the frame sees a delta above zero; otherwise the UI hook would
        // record "ui.update(0)".
        clock_.Advance(1.0 / 60.0);
        app_->Step();
    }
    // Keeps the pointer events out of the updates for the assertions.
    std::vector<std::string> PointerCalls() const {
        // Drops nothing but the updates, so focus calls stay in the list, which the focus test
        // relies on.
        std::vector<std::string> out;
        for (const auto& s : calls) {
            if (s.find(".Update") == std::string::npos) {
                out.push_back(s);
            }
        }
        return out;
    }

    // Declared before app_, which is given its address: members are destroyed in reverse order, so
    // the clock outlives the app.
    engine::ManualClock clock_;
    std::unique_ptr<engine::App> app_;
    const glm::vec2 center_{360, 640};
    const glm::vec2 corner_{10, 10};
};

TEST_F(EngineApp, FrameRunsInputUiRootOthersNetHostRenderInThatOrder) {
    app_->SetUiHooks({[](const PointerEvent&) {
                          calls.push_back("ui.pointer");
                          return false;
                      },
                      [](float dt) { calls.push_back(dt > 0 ? "ui.update" : "ui.update(0)"); }});
    app_->SetNetHook([] { calls.push_back("net"); });
    app_->SetRenderHook([] { calls.push_back("render"); });
    app_->Root().AddMessageReceiver("Answer", nullptr,
                                    [](const engine::MessageArg&) { calls.push_back("host"); });
    // The call only queues here. It reaches the root, whose name is "main", after the net hook and
    // before rendering.
    app_->PostHostCall("main", "Answer");
    engine::Input::Push({PointerEvent::Type::Move, center_});
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"ui.pointer", "ui.update", "root.Update", "tile.Update", "net",
                                               "host", "render"}));
    EXPECT_EQ(app_->PendingHostCalls(), 0u);
}

TEST_F(EngineApp, APressAndReleaseOnAColliderIsATap) {
    engine::Input::Push({PointerEvent::Type::Down, center_});
    Step();
    EXPECT_EQ(app_->PressedObject(), app_->GetScene().Find("tile"));
    engine::Input::Push({PointerEvent::Type::Move, center_});
    // Move and Up share one step and are handled in the order they were pushed, so the drag comes
    // before the release and the tap last.
    engine::Input::Push({PointerEvent::Type::Up, center_});
    Step();
    EXPECT_EQ(PointerCalls(), (std::vector<std::string>{"tile.Down", "tile.Drag", "tile.Up", "tile.Tap"}));
    EXPECT_EQ(app_->PressedObject(), nullptr);
}

TEST_F(EngineApp, AReleaseElsewhereIsNoTap) {
    // The object that took the press also gets the release, wherever the pointer is by then; only
    // the tap needs both on the same object.
    engine::Input::Push({PointerEvent::Type::Down, center_});
    engine::Input::Push({PointerEvent::Type::Up, corner_});
    Step();
    EXPECT_EQ(PointerCalls(), (std::vector<std::string>{"tile.Down", "tile.Up"}));
}

TEST_F(EngineApp, EventsTheUiConsumesDoNotReachTheScene) {
    bool uiTakes = true;
    // The flag is captured by reference, so the test can switch the UI's answer between steps. The
    // update hook is left out.
    app_->SetUiHooks({[&uiTakes](const PointerEvent&) { return uiTakes; }, nullptr});
    engine::Input::Push({PointerEvent::Type::Down, center_});
    engine::Input::Push({PointerEvent::Type::Up, center_});
    Step();
    EXPECT_TRUE(PointerCalls().empty());
    // A press the scene took is released even when the UI takes the release, but it is no tap.
    uiTakes = false;
    engine::Input::Push({PointerEvent::Type::Down, center_});
    Step();
    uiTakes = true;
    engine::Input::Push({PointerEvent::Type::Up, center_});
    Step();
    EXPECT_EQ(PointerCalls(), (std::vector<std::string>{"tile.Down", "tile.Up"}));
}

TEST_F(EngineApp, ATileDestroyedWhilePressedGetsNoRelease) {
    engine::Input::Push({PointerEvent::Type::Down, center_});
    Step();
    app_->GetScene().Destroy(*app_->GetScene().Find("tile"));
    // Lets the removal take effect before the release arrives, when the pressed object no longer
    // exists.
    Step();
    engine::Input::Push({PointerEvent::Type::Up, center_});
    Step();
    EXPECT_EQ(PointerCalls(), (std::vector<std::string>{"tile.Down"}));
}

TEST_F(EngineApp, FocusChangesReachTheComponentsAtTheNextStep) {
    app_->SetFocus(false);
    // Repeating the same state adds nothing: the expected list holds one Blur for each object.
    app_->SetFocus(false);
    EXPECT_TRUE(PointerCalls().empty());
    Step();
    app_->SetFocus(true);
    Step();
    EXPECT_EQ(PointerCalls(),
              (std::vector<std::string>{"root.Blur", "tile.Blur", "root.Focus", "tile.Focus"}));
}

TEST_F(EngineApp, HostCallsForMissingObjectsAreDropped) {
    app_->PostHostCall("nobody", "GetFitHeight", std::string("0|0|1"));
    Step();
    // The call must leave the queue although nobody received it.
    EXPECT_EQ(app_->PendingHostCalls(), 0u);
}

TEST_F(EngineApp, TheRootSurvivesASceneLoad) {
    app_->GetScene().Load(1);
    Step();
    // Compares addresses, so a new object that merely bears the same name would not pass.
    EXPECT_EQ(app_->GetScene().Find("main"), &app_->Root());
    EXPECT_EQ(app_->GetScene().Find("tile"), nullptr);
    EXPECT_EQ(engine::App::Current(), app_.get());
}

}  // namespace
