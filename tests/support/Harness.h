#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "core/app/ManagerRegistry.h"
#include "core/bus/MsgBus.h"
#include "engine/app/App.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/sdk/ScriptedHost.h"
#include "engine/time/Clock.h"
#include "support/BusSpy.h"

namespace test {

struct HarnessOptions {
    // The engine's screen, pixels.
    int32_t screenWidth = 1080;
    int32_t screenHeight = 1920;
    // The host's answer to the fit-height request; nullopt leaves it
    // unanswered, so the start-up falls back to 0 after 0.1 s.
    std::optional<int32_t> hostFitHeight{};
    // How far the clock moves per Step.
    double frameSeconds = 1.0 / 60.0;
    // The device's local wall clock at the start, as TimeUtil::NowSeconds reads it
    // (2024-03-01 12:00:00 by default).
    double localWallStart = 1709294400.0;
    // Run the real start-up (MainScript on "main") in the constructor. Without
    // it the app has only its empty root object: call Boot later, after setting
    // scene builders, store contents or hooks.
    bool boot = true;
    // Plug the UI toolkit (GRoot) into the frame and the content scaling.
    bool withUi = true;
};

// The whole game, headless and deterministic: an engine::App on a ManualClock,
// a MemoryPrefStore behind PlayerPrefsMgr, a scripted host (with the
// fit-height answer of the options), and the UI toolkit. Every static singleton is reset (one
// engine::ResetRegistry::ResetAllForTests) when a harness is made and when it
// goes, so each test starts clean: set scene builders, hooks, log catchers and
// assets after making it. One harness at a time.
//
//   test::Harness h({.hostFitHeight = 96});
//   h.Spy().Watch(core::MsgId::OpenSplash);   // after boot: the bus exists
//   h.Step();                                 // one frame: the host answers
//   EXPECT_EQ(h.Spy().Count(core::MsgId::OpenSplash), 1);
//   h.Tap({540, 960});                        // press + release, delivered next Step
//   h.RunFor(2.0);                            // two seconds of frames
//
// Time: each Step advances the clock by frameSeconds and runs one App::Step.
// One frame adds at most engine::Time::MaximumDeltaTime of game time, so move
// time with RunFor (many frames), not with one long Step.
class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // The real start-up, as the desktop program does it: the app's wiring adds
    // MainScript with the game's launch plan to the root object.
    void Boot();

    // Advances the clock by one frame and runs a frame, frames times.
    void Step(int frames = 1);
    // Steps whole frames until at least seconds of clock time have passed.
    void RunFor(double seconds);
    // Steps until done() is true or maxFrames ran; true when done() became true.
    template <class Pred>
    bool StepUntil(Pred done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }

    // Pointer events in window pixels (y down), delivered by the next Step.
    void Press(glm::vec2 at);
    void Move(glm::vec2 at);
    void Release(glm::vec2 at);
    void Tap(glm::vec2 at);
    // The back key (Escape), down and up in the next frame.
    void PressBack();
    // The host calls method by name on "main" (GetFitHeight, ResultOsVersion...),
    // delivered in the next Step's host stage.
    void HostCall(std::string method, engine::MessageArg arg = {});

    engine::App& App() { return *app_; }
    engine::GameObject& Root() { return app_->Root(); }
    engine::ManualClock& Clock() { return clock_; }
    engine::MemoryPrefStore& Store() { return *store_; }
    // The scripted host: what the game asked of the host, and its answers.
    engine::sdk::ScriptedHost& Host() { return *host_; }
    // The bus of the booted game (null before Boot).
    core::MsgBus* Bus() const { return core::MsgBus::Instance; }
    core::ManagerRegistry* Registry() const;
    // A test's own stand-in answers the ad requests: the game's ads manager steps off
    // the bus so the two do not both answer.
    void StepAdsManagerAside();
    // A spy on the bus, built on first use (after Boot).
    BusSpy& Spy();
    const HarnessOptions& Options() const { return options_; }

private:
    HarnessOptions options_;
    engine::ManualClock clock_;
    std::unique_ptr<engine::MemoryPrefStore> store_;
    engine::sdk::ScriptedHost* host_ = nullptr;
    std::unique_ptr<engine::App> app_;
    std::unique_ptr<BusSpy> spy_;
};

}  // namespace test
