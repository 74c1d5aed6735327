// Draws a small fixed scene under SDL's offscreen driver (Mesa's software GL):
// tiles under the board camera and the fly-box camera, and a UI panel with
// Chinese, Arabic and Latin text, then compares the picture with a committed
// reference. VOXA_UPDATE_REFERENCES=1 rewrites the reference instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Model.h"
#include "engine/assets/Texture.h"
#include "engine/render/Gl.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Light.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/GTween.h"

namespace {

using engine::render::Image;

constexpr int kW = 180, kH = 320;

std::shared_ptr<engine::Texture> Checker(uint32_t a, uint32_t b) {
    auto t = std::make_shared<engine::Texture>();
    t->name = "test/checker";
    t->width = t->height = 16;
    t->pixels.resize(16 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            uint32_t c = ((x / 4 + y / 4) % 2) != 0 ? a : b;
            uint8_t* p = &t->pixels[size_t(y * 16 + x) * 4];
            p[0] = uint8_t(c >> 16);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c);
            p[3] = 255;
        }
    }
    return t;
}

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        engine::Assets::SetRoot(VOXA_SOURCE_DIR "/assets");
        engine::render::WindowOptions o;
        o.width = kW;
        o.height = kH;
        o.hidden = true;
        o.vsync = false;
        window_ = engine::render::GlWindow::Create(o);
        ASSERT_NE(window_, nullptr) << "no GL context under the offscreen driver";
        renderer_ = std::make_unique<engine::render::Renderer>();
        ASSERT_TRUE(renderer_->Ok());
    }
    void TearDown() override {
        renderer_.reset();
        scene_.reset();
        window_.reset();
        engine::ResetRegistry::ResetAllForTests();
    }

    engine::GameObject& Tile(glm::vec3 pos, glm::vec3 euler, int layer,
                             const std::shared_ptr<engine::Texture>& tex, glm::vec4 color) {
        engine::GameObject& go = scene_->Create("tile");
        go.GetTransform().SetPosition(pos);
        go.GetTransform().SetEulerAngles(euler);
        go.SetLayer(layer);
        auto& mr = go.AddComponent<engine::MeshRenderer>();
        mr.SetMesh(engine::Assets::LoadModel("models/Item2"));
        mr.GetMaterial().SetMainTexture(tex);
        mr.GetMaterial().SetColor(color);
        return go;
    }

    void BuildFixture() {
        scene_ = std::make_unique<engine::Scene>();
        engine::GameObject& cam = scene_->Create("GameCamera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -7});
        auto& main = cam.AddComponent<engine::Camera>();
        main.SetFieldOfView(50);
        main.SetCullingMask(~(1u << 11));
        main.SetBackgroundColor({0.55f, 0.80f, 0.95f, 1});
        main.SetPixelSize(kW, kH);
        engine::GameObject& fly = scene_->Create("flyBox");
        fly.GetTransform().SetPosition({0, 0, -7});
        auto& flyCam = fly.AddComponent<engine::Camera>();
        flyCam.SetFieldOfView(50);
        flyCam.SetDepth(1);
        flyCam.SetCullingMask(1u << 11);
        flyCam.SetPixelSize(kW, kH);
        engine::GameObject& sun = scene_->Create("light");
        sun.GetTransform().SetEulerAngles({50, -30, 0});
        sun.AddComponent<engine::Light>().SetShadows(engine::LightShadows::Hard);

        auto red = Checker(0xF25C54, 0xFFFFFF), green = Checker(0x43C24A, 0xFFF3B0);
        for (int i = 0; i < 3; ++i) {
            Tile({-1.1f + 1.1f * float(i), 0.9f, 0}, {-17, -48, 19}, 0, i == 1 ? green : red, glm::vec4(1));
        }
        Tile({0, -0.3f, 0.6f}, {-17, -48, 19}, 0, green, glm::vec4(0.4f, 1, 0.4f, 1));  // the press tint
        // A tile in the tray: the fly-box layer, drawn in front of the UI panel.
        Tile({1.3f, -2.45f, 0}, {0, 0, 0}, 11, red, glm::vec4(1));

        auto& root = engine::ui::GRoot::Inst();
        root.SetContentScaleFactor(720, 1280);
        root.SetScreenSize(kW, kH);
        auto panel = std::make_shared<engine::ui::GImage>();
        panel->SetUrl("UI/images/panel");
        panel->SetNineSlice(glm::vec4(40, 40, 32, 32));
        panel->SetPosition(60, 760);
        panel->SetSize(600, 400);
        root.AddChild(panel);
        const char* lines[] = {"开始游戏", "مرحبا", "Level 12"};
        for (int i = 0; i < 3; ++i) {
            auto t = std::make_shared<engine::ui::GTextField>();
            t->SetText(lines[i]);
            t->SetFontSize(64);
            t->SetColor({90, 60, 30, 255});
            t->SetAlign(engine::ui::GTextField::Align::Center);
            t->SetSingleLine(true);
            t->SetPosition(60, 790.0f + 110.0f * float(i));
            t->SetSize(600, 100);
            root.AddChild(t);
        }
    }

    Image Render() {
        renderer_->RenderFrame(scene_.get(), &engine::ui::GRoot::Inst(), kW, kH, 0.0f);
        EXPECT_TRUE(engine::gl::CheckErrors("the fixture's frame")) << "the frame raised GL errors";
        return window_->ReadPixels();
    }

    std::unique_ptr<engine::render::GlWindow> window_;
    std::unique_ptr<engine::render::Renderer> renderer_;
    std::unique_ptr<engine::Scene> scene_;
};

double Distance(const uint8_t* a, const uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST_F(RenderFixture, TilesUnderBothCamerasAndTextedPanelMatchTheReference) {
    BuildFixture();
    Image img = Render();
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);

    const std::string ref = VOXA_SOURCE_DIR "/tests/render/reference/fixture.png";
    const char* update = std::getenv("VOXA_UPDATE_REFERENCES");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(engine::render::PngIo::Write(ref, img));
        GTEST_SKIP() << "reference rewritten: " << ref;
    }
    auto expected = engine::render::PngIo::Read(ref);
    ASSERT_TRUE(expected.has_value()) << "missing reference " << ref;
    ASSERT_EQ(expected->width, kW);
    ASSERT_EQ(expected->height, kH);
    int off = 0;
    double total = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            double d = Distance(img.At(x, y), expected->At(x, y));
            total += d;
            off += d > 48 ? 1 : 0;
        }
    }
    double mean = total / (kW * kH);
    // Software GL is deterministic, but ES and desktop paths differ by one here and there.
    EXPECT_LT(off, kW * kH / 200) << "pixels far from the reference";
    EXPECT_LT(mean, 2.0);
    if (off >= kW * kH / 200) {
        engine::render::PngIo::Write(VOXA_SOURCE_DIR "/out/render-fixture-actual.png", img);
    }
}

TEST_F(RenderFixture, FlyBoxTileDrawsOverThePanelAndBoardTilesUnderIt) {
    BuildFixture();
    Image img = Render();
    // The tray tile sits inside the panel's area: its red or white checks, not the cream panel.
    auto isCream = [](const uint8_t* p) { return p[0] > 240 && p[1] > 225 && p[2] > 190 && p[2] < 235; };
    // (1.3, -2.45) seen from 7 units at 50 degrees lands at pixel (153, 280), inside the panel.
    const uint8_t* trayTile = img.At(153, 280);
    EXPECT_FALSE(isCream(trayTile));
    // The board (upper half) is not the plain background: tiles are drawn.
    int notSky = 0;
    for (int y = kH / 4; y < kH / 2; ++y) {
        for (int x = 0; x < kW; ++x) {
            const uint8_t* p = img.At(x, y);
            notSky += (std::abs(p[0] - 140) + std::abs(p[1] - 204) + std::abs(p[2] - 242)) > 30 ? 1 : 0;
        }
    }
    EXPECT_GT(notSky, kW * kH / 20);
    // The bars: the frame is exactly 9:16, so there are none here.
    EXPECT_EQ(renderer_->LastViewport(), (engine::render::Viewport{0, 0, kW, kH}));
}

TEST_F(RenderFixture, ShadowSwitchChangesThePicture) {
    BuildFixture();
    Image lit = Render();
    for (engine::Light* l : scene_->ComponentsOf<engine::Light>()) {
        l->SetShadows(engine::LightShadows::None);
    }
    Image flat = Render();
    int changed = 0;
    for (int y = 0; y < kH / 2; ++y) {
        for (int x = 0; x < kW; ++x) {
            changed += Distance(lit.At(x, y), flat.At(x, y)) > 6 ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 20) << "shadows on and off look the same";
}

// On software GL a board that holds still is copied from the picture kept the
// frame before, exactly; any change to what the camera shows draws it again.
TEST_F(RenderFixture, AStillBoardIsCopiedAndEveryChangeDrawsItAgain) {
    BuildFixture();
    auto& sr = renderer_->Scene3d();
    std::vector<engine::MeshRenderer*> tiles = scene_->ComponentsOf<engine::MeshRenderer>();
    engine::Light* light = scene_->ComponentsOf<engine::Light>().front();
    engine::Camera* main = nullptr;
    for (engine::Camera* c : scene_->ComponentsOf<engine::Camera>()) {
        main = c->Depth() == 0 ? c : main;
    }
    ASSERT_NE(main, nullptr);
    ASSERT_GE(tiles.size(), 4u);
    Image still = Render();
    int copies = sr.PicturesCopied();
    Image again = Render();
    ASSERT_EQ(sr.PicturesCopied(), copies + 1) << "a still board is copied";
    ASSERT_EQ(again.rgba, still.rgba) << "the copy is the picture drawn";

    auto other = Checker(0x3A9BF0, 0xFFFFFF);
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a tile moves",
         [&] {
             tiles[0]->GetGameObject().GetTransform().SetPosition({-1.0f, 0.9f, 0});
         }},
        {"a tile is tinted",
         [&] {
             tiles[1]->GetMaterial().SetColor({1, 0.5f, 0.5f, 1});
         }},
        {"a tile changes its skin", [&] { tiles[2]->GetMaterial().SetMainTexture(other); }},
        {"a tile is hidden", [&] { tiles[3]->GetGameObject().SetActive(false); }},
        {"the light turns",
         [&] {
             light->GetGameObject().GetTransform().SetEulerAngles({40, -20, 0});
         }},
        {"the shadows go off", [&] { light->SetShadows(engine::LightShadows::None); }},
        {"the camera moves",
         [&] {
             main->GetGameObject().GetTransform().SetPosition({0.2f, 0, -7});
         }},
        {"the sky changes",
         [&] {
             main->SetBackgroundColor({0.9f, 0.6f, 0.6f, 1});
         }},
    };
    Image before = still;
    for (const Case& c : cases) {
        c.change();
        copies = sr.PicturesCopied();
        Image changed = Render();
        EXPECT_EQ(sr.PicturesCopied(), copies) << c.what << ": drawn again";
        EXPECT_NE(changed.rgba, before.rgba) << c.what << ": the picture changes";
        Image held = Render();
        EXPECT_EQ(sr.PicturesCopied(), copies + 1) << c.what << ": then copied while still";
        EXPECT_EQ(held.rgba, changed.rgba) << c.what;
        before = changed;
    }
}

// A board that goes on changing is drawn straight into the window (drawing
// into the kept picture would cost a copy a frame); the frame after it stops
// is drawn into the picture, and the frames after that copy it.
TEST_F(RenderFixture, AMovingBoardIsDrawnStraightAndKeptOnceItStops) {
    BuildFixture();
    auto& sr = renderer_->Scene3d();
    engine::GameObject& tile = scene_->ComponentsOf<engine::MeshRenderer>().front()->GetGameObject();
    Render();
    Render();
    int copies = sr.PicturesCopied();
    Image moving;
    for (int f = 1; f <= 3; ++f) {
        tile.GetTransform().SetPosition({-1.1f + 0.05f * float(f), 0.9f, 0});
        moving = Render();
    }
    EXPECT_EQ(sr.PicturesCopied(), copies) << "a moving board is drawn";
    Image stopped = Render();
    EXPECT_EQ(sr.PicturesCopied(), copies) << "the first still frame is drawn into the picture";
    Image held = Render();
    EXPECT_EQ(sr.PicturesCopied(), copies + 1) << "then the picture is copied";
    // The window and the picture round a shade apart here and there.
    double worst = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            worst = std::max(worst, Distance(stopped.At(x, y), moving.At(x, y)));
        }
    }
    EXPECT_LE(worst, 3.0) << "drawn straight or into the picture, the same board";
    EXPECT_EQ(held.rgba, stopped.rgba);
}

// While every tile of the board moves together (a swipe), the shadow map is
// read through that motion instead of being drawn again, up to a small turn;
// once the board rests it is drawn for where the tiles stand. The shadows
// read through the motion land where the redrawn map puts them.
TEST_F(RenderFixture, ABoardMovingAsOneReadsItsShadowMapThroughTheMotion) {
    auto& sr = renderer_->Scene3d();
    std::vector<engine::GameObject*> board;
    auto moveBoard = [&](glm::vec3 shift, float turnDegrees) {
        glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(turnDegrees), glm::vec3(0, 1, 0));
        for (engine::GameObject* go : board) {
            auto& t = go->GetTransform();
            t.SetPosition(glm::vec3(turn * glm::vec4(t.Position(), 1.0f)) + shift);
            t.Rotate(glm::vec3(0, turnDegrees, 0), engine::Space::World);
        }
    };
    struct Case {
        const char* what;
        glm::vec3 shift;
        float turn;
        bool oneTile;  // only the first tile moves
        bool redrawn;
    } cases[] = {
        {"the board shifts", {0.6f, -0.5f, 0.4f}, 0, false, false},
        {"the board turns a degree", {}, 1.0f, false, false},
        {"the board turns five degrees", {}, 5.0f, false, true},
        {"one tile moves", {0.3f, 0, 0}, 0, true, true},
    };
    for (const Case& c : cases) {
        BuildFixture();
        // Only the board camera: the flags tell of the last camera drawn.
        scene_->Find("flyBox")->SetActive(false);
        board.clear();
        for (engine::MeshRenderer* mr : scene_->ComponentsOf<engine::MeshRenderer>()) {
            if (mr->GetGameObject().Layer() == 0 && (!c.oneTile || board.empty())) {
                board.push_back(&mr->GetGameObject());
            }
        }
        Render();
        Render();
        ASSERT_FALSE(sr.LastDrewShadows()) << c.what << ": a still board keeps its map";
        moveBoard(c.shift, c.turn);
        Image moved = Render();
        EXPECT_EQ(sr.LastDrewShadows(), c.redrawn) << c.what;
        Image rested = Render();
        EXPECT_EQ(sr.LastDrewShadows(), !c.redrawn)
            << c.what << ": at rest the map is drawn if it was followed";
        int far = 0;
        for (int y = 0; y < kH / 2; ++y) {
            for (int x = 0; x < kW; ++x) {
                far += Distance(moved.At(x, y), rested.At(x, y)) > 48 ? 1 : 0;
            }
        }
        EXPECT_LT(far, kW * kH / 400) << c.what << ": the shadows read through the motion are off";
    }
}

// A frame that would show what is on screen already is not drawn; every kind
// of change draws the next one: a tile, the camera, the light, a UI node, a
// text, a tween, a delayed call that changes something, an effect, the window.
TEST_F(RenderFixture, AStillScreenDrawsNothingAndEveryKindOfChangeDrawsIt) {
    BuildFixture();
    auto& root = engine::ui::GRoot::Inst();
    int w = kW, h = kH;
    auto frame = [&] { return renderer_->RenderFrameIfChanged(scene_.get(), &root, w, h, 0.0f); };
    ASSERT_TRUE(frame()) << "the first frame is drawn";
    int skipped = renderer_->FramesSkipped();
    EXPECT_FALSE(frame()) << "a still screen";
    EXPECT_FALSE(frame()) << "a still screen";
    EXPECT_EQ(renderer_->FramesSkipped(), skipped + 2);

    std::vector<engine::MeshRenderer*> tiles = scene_->ComponentsOf<engine::MeshRenderer>();
    engine::Light* light = scene_->ComponentsOf<engine::Light>().front();
    engine::Camera* main = scene_->Find("GameCamera")->GetComponent<engine::Camera>();
    ASSERT_NE(main, nullptr);
    std::shared_ptr<engine::ui::GObject> panel = root.GetChildAt(0);
    std::shared_ptr<engine::ui::GObject> title = root.GetChildAt(1);
    auto& fx = scene_->Create("fx");
    auto& ps = fx.AddComponent<engine::ParticleSystem>();
    ps.SetEffect("effects/burst3d");
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a tile moves",
         [&] {
             tiles[0]->GetGameObject().GetTransform().SetPosition({-1.0f, 0.8f, 0});
         }},
        {"a tile is tinted",
         [&] {
             tiles[1]->GetMaterial().SetColor({1, 0.5f, 0.5f, 1});
         }},
        {"a tile changes its skin",
         [&] { tiles[2]->GetMaterial().SetMainTexture(Checker(0x3A9BF0, 0xFFFFFF)); }},
        {"a tile is hidden", [&] { tiles[3]->GetGameObject().SetActive(false); }},
        {"the camera moves",
         [&] {
             main->GetGameObject().GetTransform().SetPosition({0.2f, 0, -7});
         }},
        {"the sky changes",
         [&] {
             main->SetBackgroundColor({0.9f, 0.6f, 0.6f, 1});
         }},
        {"the light turns",
         [&] {
             light->GetGameObject().GetTransform().SetEulerAngles({40, -20, 0});
         }},
        {"the shadows go off", [&] { light->SetShadows(engine::LightShadows::None); }},
        {"a UI node moves", [&] { panel->SetPosition(70, 760); }},
        {"a UI node fades", [&] { panel->SetAlpha(0.5f); }},
        {"a text changes", [&] { title->SetText("继续游戏"); }},
        {"a tween moves a node",
         [&] {
             panel->TweenMove({90, 700}, 1.0f);
             engine::ui::GTween::Update(0.25f);
         }},
        {"the tween goes on", [&] { engine::ui::GTween::Update(0.25f); }},
        {"the tween ends", [&] { engine::ui::GTween::Update(1.0f); }},
        {"a delayed call fires and changes a text",
         [&] {
             engine::ui::GTween::DelayedCall(0.5f).get()->OnComplete([&] { title->SetText("关卡 12"); });
             engine::ui::GTween::Update(0.3f);
             EXPECT_FALSE(frame()) << "a pending call changes nothing yet";
             engine::ui::GTween::Update(0.3f);
         }},
        {"an effect plays", [&] { ps.Play(); }},
        {"an effect goes off", [&] { ps.Stop(); }},
        {"the window changes its size", [&] { h = kH - 20; }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(frame()) << c.what << ": drawn";
        EXPECT_FALSE(frame()) << c.what << ": then still";
    }
}

// A grayed image, and an image inside a grayed component (a disabled button),
// shows the luminance of its colours: grey, not merely darker.
TEST_F(RenderFixture, GrayedImagesAndTheInsideOfGrayedComponentsTurnGrey) {
    auto& root = engine::ui::GRoot::Inst();
    root.SetContentScaleFactor(720, 1280);
    root.SetScreenSize(kW, kH);
    auto button = [&](float y, bool grayImage, bool grayParent) {
        auto holder = std::make_shared<engine::ui::GComponent>();
        holder->SetPosition(100, y);
        holder->SetSize(520, 300);
        auto img = std::make_shared<engine::ui::GImage>();
        img->SetUrl("UI/images/btn_green");
        img->SetSize(520, 300);
        img->SetGrayed(grayImage);
        holder->AddChild(img);
        holder->SetGrayed(grayParent);
        root.AddChild(holder);
    };
    button(60, false, false);
    button(480, true, false);
    button(900, false, true);
    renderer_->RenderFrame(nullptr, &root, kW, kH, 0.0f);
    Image img = window_->ReadPixels();
    // The middle of each button, in window pixels (a quarter of design units).
    const uint8_t* normal = img.At(90, 52);
    auto luminance = [](const uint8_t* p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; };
    ASSERT_GT(normal[1], normal[0] + 40) << "the normal button is green";
    for (int y : {157, 262}) {
        const uint8_t* p = img.At(90, y);
        EXPECT_LE(std::abs(p[0] - p[1]), 2) << "row " << y;
        EXPECT_LE(std::abs(p[1] - p[2]), 2) << "row " << y;
        EXPECT_NEAR(luminance(p), luminance(normal), 3.0) << "row " << y << " keeps the brightness";
    }
}

// The light sweep is the image's own property: the renderer draws the band where
// the image carries one, across the middle of the image halfway through a sweep,
// and leaves an image without one, and the image's edges, as they are.
TEST_F(RenderFixture, AnImageCarryingALightSweepDrawsTheBand) {
    auto& root = engine::ui::GRoot::Inst();
    root.SetContentScaleFactor(720, 1280);
    root.SetScreenSize(kW, kH);
    auto button = [&](float y) {
        auto img = std::make_shared<engine::ui::GImage>();
        img->SetUrl("UI/images/btn_green");
        img->SetPosition(100, y);
        img->SetSize(520, 300);
        root.AddChild(img);
        return img;
    };
    button(60);
    auto swept = button(480);
    engine::ui::FlashParams flash;
    flash.angle = 0;  // a vertical band moving left to right
    flash.width = 0.1f;
    flash.loopTime = 2.0f;
    flash.interval = 0.0f;
    swept->SetFlash(flash);
    renderer_->RenderFrame(nullptr, &root, kW, kH, 1.0f);
    Image img = window_->ReadPixels();
    // Window pixels are a quarter of design units: the middle and the left edge of each button.
    const uint8_t* plainMiddle = img.At(90, 52);
    const uint8_t* sweptMiddle = img.At(90, 157);
    EXPECT_GT(sweptMiddle[0], plainMiddle[0] + 60) << "the band lights the middle";
    EXPECT_LE(Distance(img.At(32, 52), img.At(32, 157)), 6.0) << "away from the band the image is unchanged";
}

}  // namespace
