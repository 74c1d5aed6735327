#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/app/AppParam.h"
#include "core/bus/MsgHandler.h"
#include "core/data/LanguageSettings.h"
#include "core/ui/BaseWindow.h"
#include "core/ui/WindowManager.h"
#include "engine/assets/Assets.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "support/BusFixture.h"

namespace test {

// Windows of the package "WndTest": "PopWnd" with a coin button, a bottom panel
// (title, close button, blank strip) and "up_in"/"down_out" of 0.3 s; "BareWnd"
// with a close button and no transitions; "LeftWnd" with only "left_in" and
// "right_out"; "FadeWnd" whose "down_out" also fades the whole window, shrinks the
// bottom panel and, from 0.1 s on, moves "bg", none of which its "up_in" touches.
inline constexpr const char* kWindowPackage = R"json({
  "name": "WndTest",
  "components": {
    "Btn": {"type": "button", "size": [100, 100], "children": [{"type": "text", "name": "title"}]},
    "CoinBtn": {"type": "button", "size": [200, 60],
                "children": [{"type": "text", "name": "title"},
                             {"type": "image", "name": "icon", "xy": [30, 30], "size": [40, 40], "pivot": [0.5, 0.5], "anchor": true}]},
    "PopWnd": {
      "size": [720, 1280],
      "children": [
        {"type": "graph", "name": "bg", "shape": "rect", "size": [720, 1280], "relations": ["size"]},
        {"src": "CoinBtn", "name": "_CoinBtn", "xy": [500, 20]},
        {"type": "component", "name": "_BtmPanel", "xy": [0, 780], "size": [720, 500], "relations": ["width", "bottom"],
         "children": [
           {"type": "graph", "name": "_Blank", "shape": "rect", "xy": [0, 400], "size": [720, 100]},
           {"type": "text", "name": "title"},
           {"src": "Btn", "name": "_CloseBtn", "xy": [600, 0]},
           {"src": "Btn", "name": "_OkBtn", "xy": [300, 200]}
         ]}
      ],
      "transitions": [
        {"name": "up_in", "items": [{"time": 0, "target": "_BtmPanel", "type": "xy",
          "tween": {"duration": 0.3, "ease": "Linear", "from": [0, 1280], "to": [0, 780]}}]},
        {"name": "down_out", "items": [{"time": 0, "target": "_BtmPanel", "type": "xy",
          "tween": {"duration": 0.3, "ease": "Linear", "from": [0, 780], "to": [0, 1280]}}]}
      ]
    },
    "BareWnd": {
      "size": [720, 1280],
      "children": [
        {"type": "component", "name": "_BtmPanel", "size": [720, 1280],
         "children": [{"src": "Btn", "name": "_CloseBtn", "xy": [600, 0]}]}
      ]
    },
    "FadeWnd": {
      "size": [720, 1280],
      "children": [
        {"type": "graph", "name": "bg", "shape": "rect", "size": [720, 1280]},
        {"type": "component", "name": "_BtmPanel", "xy": [0, 780], "size": [720, 500],
         "children": [{"src": "Btn", "name": "_CloseBtn", "xy": [600, 0]}]}
      ],
      "transitions": [
        {"name": "up_in", "items": [{"time": 0, "target": "_BtmPanel", "type": "xy",
          "tween": {"duration": 0.3, "ease": "Linear", "from": [0, 1280], "to": [0, 780]}}]},
        {"name": "down_out", "items": [
          {"time": 0, "target": "_BtmPanel", "type": "xy",
           "tween": {"duration": 0.3, "ease": "Linear", "from": [0, 780], "to": [0, 1280]}},
          {"time": 0, "target": "", "type": "alpha", "tween": {"duration": 0.3, "ease": "Linear", "from": 1, "to": 0}},
          {"time": 0, "target": "_BtmPanel", "type": "scale",
           "tween": {"duration": 0.3, "ease": "Linear", "from": [1, 1], "to": [0.5, 0.5]}},
          {"time": 0.1, "target": "bg", "type": "xy",
           "tween": {"duration": 0.2, "ease": "Linear", "from": [0, 0], "to": [0, 300]}}]}
      ]
    },
    "LeftWnd": {
      "size": [720, 1280],
      "children": [{"type": "graph", "name": "bg", "shape": "rect", "size": [720, 1280]}],
      "transitions": [
        {"name": "left_in", "items": [{"time": 0, "target": "bg", "type": "xy",
          "tween": {"duration": 0.3, "from": [-720, 0], "to": [0, 0]}}]},
        {"name": "right_out", "items": [{"time": 0, "target": "bg", "type": "xy",
          "tween": {"duration": 0.3, "from": [0, 0], "to": [720, 0]}}]}
      ]
    }
  }
})json";

// A window of the test package that counts what happens to it.
class TestWindow : public core::BaseWindow {
public:
    explicit TestWindow(std::string component, uint8_t adsPos = 4)
        : componentName_(std::move(component)), ads_(adsPos) {}

    std::string PackageName() const override { return "WndTest"; }
    std::string ComponentName() const override { return componentName_; }
    uint8_t AdsPos() const override { return ads_; }
    bool BlankCloses() const override { return blankCloses; }
    void OnLanguageChanged() override { ++languageChanges; }

    int opened = 0;
    int shown = 0;
    int hidden = 0;
    int closes = 0;
    int destroyed = 0;
    int languageChanges = 0;
    int ticks = 0;
    bool blankCloses = true;
    std::function<void(float)> onTick;
    // Run inside OnBeforeClose, with the window.
    std::function<void(TestWindow&)> onBeforeClose;

    using BaseWindow::DelayExit;

protected:
    void OnOpen() override { ++opened; }
    void OnShown() override { ++shown; }
    void OnHide() override { ++hidden; }
    void OnBeforeClose() override {
        ++closes;
        if (onBeforeClose) {
            onBeforeClose(*this);
        }
    }
    void OnDestroyed() override { ++destroyed; }
    void OnTick(float deltaMs) override {
        ++ticks;
        if (onTick) {
            onTick(deltaMs);
        }
    }

private:
    std::string componentName_;
    uint8_t ads_;
};

// Every static reset, a bus, a UI root at the design size, the test package, and a window manager.
class WindowFixture : public BusFixture {
protected:
    void SetUp() override {
        BusFixture::SetUp();
        engine::Assets::SetMemoryFile("UI/WndTest", kWindowPackage);
        core::AppParam::offxy = {360.0f, 640.0f};
        core::LanguageSettings::SetDeviceSource([] { return std::string("en_US.UTF-8"); });
        manager_ = core::MsgHandler::Create<core::WindowManager>();
        manager_->Init();
    }
    // The manager leaves before the bus; BusFixture resets every static after it.
    void TearDown() override {
        manager_.reset();
        BusFixture::TearDown();
    }

    engine::ui::GRoot& Root() { return engine::ui::GRoot::Inst(); }

    void Advance(float seconds, float step = 1.0f / 60.0f) {
        while (seconds > 1e-6f) {
            float dt = seconds < step ? seconds : step;
            Root().Update(dt);
            seconds -= dt;
        }
    }

    // A tap at the centre of an object (the UI is at scale 1: UI units are pixels).
    void TapOn(const engine::ui::GObject& obj) {
        glm::vec2 p = obj.LocalToGlobal(obj.Size() * 0.5f);
        Root().HandlePointer({engine::PointerEvent::Type::Down, p});
        Root().HandlePointer({engine::PointerEvent::Type::Up, p});
    }

    std::unique_ptr<core::WindowManager> manager_;
};

}  // namespace test
