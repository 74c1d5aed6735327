#include <gtest/gtest.h>

#include "core/app/AppParam.h"
#include "core/bus/MsgSender.h"
#include "core/bus/MsgTransform.h"
#include "engine/input/Input.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "support/Harness.h"

namespace {

using core::MsgId;

// A tile's click: on a tap it reports its transform, as the board's tiles do.
class TapReporter : public engine::Component {
public:
    void OnMouseUpAsButton() override { core::MsgSender::SendTransform(MsgId::Voxa3dTouch, &GetTransform()); }
};

// Reads the back key every frame.
class BackKeyWatcher : public engine::Component {
public:
    void Update() override { presses += engine::Input::GetKeyDown(engine::KeyCode::Escape) ? 1 : 0; }
    int presses = 0;
};

TEST(E2eBoot, FromTheFirstFrameToATapOnATileInSceneOne) {
    test::Harness h({.screenWidth = 720, .screenHeight = 1280, .hostFitHeight = 40});
    // The harness starts clean: builders are set after it is made.
    engine::Scene::SetBuilder(1, [](engine::Scene& s) {
        auto& cam = s.Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>();
        auto& tile = s.Create("tile");
        tile.AddComponent<engine::BoxCollider>();
        tile.AddComponent<TapReporter>();
    });
    auto& back = h.Root().AddComponent<BackKeyWatcher>();
    h.Spy().Watch(MsgId::OpenSplash).Watch(MsgId::Voxa3dTouch);
    h.Step();
    ASSERT_EQ(h.Spy().Count(MsgId::OpenSplash), 1);
    EXPECT_EQ(core::AppParam::ScreenHeight, 1240);

    h.App().GetScene().Load(1);
    h.Step();
    ASSERT_NE(h.App().GetScene().Find("tile"), nullptr);
    h.Tap({360, 640});
    h.Step();
    EXPECT_EQ(h.Spy().Count(MsgId::Voxa3dTouch), 1);
    h.Tap({5, 5});  // beside the tile
    h.Step();
    EXPECT_EQ(h.Spy().Count(MsgId::Voxa3dTouch), 1);

    h.PressBack();
    h.Step(3);
    EXPECT_EQ(back.presses, 1);
}

}  // namespace
