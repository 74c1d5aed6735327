#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/AppParam.h"
#include "core/app/ManagerRegistry.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/MsgInt2.h"
#include "core/bus/MsgSender.h"
#include "core/bus/MsgString.h"
#include "core/ui/BaseWindow.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/ui/GObject.h"
#include "engine/ui/GTween.h"
#include "services/fx/FlyIconManager.h"
#include "support/Harness.h"
#include "support/HostRecord.h"

namespace {

using core::MsgId;

// A reward window with the coin button every window shows at the top.
constexpr const char* kPackage = R"({
  "name": "E2eCoinWnd",
  "components": {
    "CoinWnd": {
      "size": [720, 1280],
      "children": [
        {"type": "button", "name": "_CoinBtn", "xy": [520, 40], "size": [180, 64],
         "children": [
           {"type": "loader", "name": "icon", "xy": [32, 32], "size": [56, 56], "pivot": [0.5, 0.5],
            "anchor": true, "url": "ui://UtilsPkg/icon_coin"},
           {"type": "text", "name": "title", "xy": [64, 0], "size": [110, 64]}
         ]}
      ]
    }
  }
})";

class CoinWnd : public core::BaseWindow {
public:
    std::string PackageName() const override { return "E2eCoinWnd"; }
    std::string ComponentName() const override { return "CoinWnd"; }
};

// Writes down, as they happen, the coin sounds and the vibrations asked for, and
// whether the coin image was pulsing at that moment. The level that the launch starts
// behind the window plays sounds of its own; they are not the flight's.
class Recorder : public core::MsgHandler {
public:
    explicit Recorder(std::weak_ptr<engine::ui::GObject> coin) : coin_(std::move(coin)) {
        Listen(MsgId::PlayClipSound, [this](core::IMsg& m) -> core::IMsgResult* {
            const std::string& clip = static_cast<core::MsgString&>(m).text;
            if (clip == services::FlyIconManager::kCoinSound) {
                Note("sound:" + clip);
            }
            return nullptr;
        });
        Listen(MsgId::SetVibrator, [this](core::IMsg& m) -> core::IMsgResult* {
            auto& v = static_cast<core::MsgInt2&>(m);
            Note("vibrate:" + std::to_string(v.value1) + "," + std::to_string(v.value2));
            return nullptr;
        });
    }
    void Note(std::string what) {
        auto coin = coin_.lock();
        events.push_back(what +
                         (coin != nullptr && engine::ui::GTween::IsTweening(coin.get()) ? " pulsing" : ""));
        if (coin != nullptr) {
            scales.push_back(coin->Scale().x);
        }
    }

    std::vector<std::string> events;
    std::vector<float> scales;

private:
    std::weak_ptr<engine::ui::GObject> coin_;
};

TEST(E2eCoinFlight, ACoinFlightIntoAWindowsCoinIconPulsesItThenSoundsThenVibrates) {
    // Declared before the harness: the bus that points at it goes first.
    std::unique_ptr<Recorder> recorder;
    CoinWnd window;
    test::HarnessOptions options;
    options.hostFitHeight = 0;
    test::Harness h(options);
    engine::Audio::ResetForTests();
    engine::Assets::SetMemoryFile("UI/E2eCoinWnd", kPackage);
    h.Step(2);  // the host's answer: the screen is known
    core::MsgSender::SendNil(MsgId::InitMgrCtrl);
    core::ManagerRegistry* registry = h.Registry();
    ASSERT_NE(registry, nullptr);
    auto* fly = registry->Find<services::FlyIconManager>();
    ASSERT_NE(fly, nullptr) << "the flight manager is a game manager";

    window.Open();
    ASSERT_TRUE(window.IsOpen());
    std::shared_ptr<engine::ui::GObject> coin = window.CoinImage().lock();
    ASSERT_NE(coin, nullptr);
    recorder = core::MsgHandler::Create<Recorder>(coin);

    int paid = 0;
    core::MsgSender::PlayLoopBeizer(
        core::AppParam::offxy, window.CoinIconPos(), [&] { ++paid; }, coin, 1.6f, "", 8);
    ASSERT_EQ(fly->FlightCount(), 9u);
    ASSERT_TRUE(h.StepUntil([&] { return !recorder->events.empty(); }, 600));
    // The first icon is in: its pulse has begun as its sound is asked for.
    EXPECT_EQ(recorder->events.front(), "sound:通用-金币 pulsing");
    ASSERT_TRUE(h.StepUntil([&] { return paid == 1 && fly->FlightCount() == 0; }, 600));
    h.RunFor(0.5);

    int sounds = 0, vibrations = 0;
    for (const std::string& e : recorder->events) {
        sounds += e.rfind("sound:通用-金币", 0) == 0 ? 1 : 0;
        if (e.rfind("vibrate:15,170", 0) == 0) {
            // Each vibration comes after the sound of some arrival, at the top of the swell.
            EXPECT_GT(sounds, vibrations) << "a vibration before its coin's sound";
            EXPECT_NEAR(recorder->scales[static_cast<size_t>(sounds + vibrations)], 1.8f, 0.1f);
            ++vibrations;
        }
    }
    EXPECT_EQ(sounds, 9);
    EXPECT_EQ(vibrations, 9);
    EXPECT_EQ(paid, 1);
    EXPECT_FLOAT_EQ(coin->Scale().x, 1.0f);

    // What reached the outside: nine coin sounds through the mixer, nine vibrations at the host.
    int coinClips = 0;
    for (const auto& played : engine::Audio::Instance().Played()) {
        coinClips += played.clip == "sounds/coin" ? 1 : 0;
    }
    EXPECT_EQ(coinClips, 9);
    ASSERT_EQ(test::HostVibrations().size(), 9u);
    EXPECT_EQ(test::HostVibrations()[0].milliseconds, 15);
    EXPECT_EQ(test::HostVibrations()[0].amplitude, 170);
}

}  // namespace
