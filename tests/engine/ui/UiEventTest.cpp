/*
 * Tests of how touches become UI events, on a small tree of root, window, panel and button. A
 * press is hit-tested to one object, and the events that follow bubble from it through its parents
 * to the root. The fixture puts a click listener on each of the four levels, and the tests compare
 * the order of names and chain lengths these record with what a tap, drag or disposal should give.
 * Later tests cover screen scaling, coordinate conversion through pivot, scale and rotation, and
 * colour markup in text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/UiTestFixture.h"

using namespace engine::ui;

namespace {

// Makes a detached rectangle to serve as a hit target: unlike a bare component, it is hit itself.
// The caller adds it to a parent.
std::shared_ptr<GGraph> Box(const char* name, glm::vec2 pos, glm::vec2 size) {
    auto g = std::make_shared<GGraph>();
    g->SetName(name);
    g->SetShape(GGraph::Shape::Rect);
    g->SetPosition(pos);
    g->SetSize(size);
    return g;
}

// The root holds a full-screen window; the window a panel at (100, 200); the panel
// a button at (50, 50) of 200 x 100. The button's centre is (250, 300) in the root.
class UiEventTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        window_ = std::make_shared<GComponent>();
        window_->SetName("window");
        window_->MakeFullScreen();
        panel_ = std::make_shared<GComponent>();
        panel_->SetName("panel");
        panel_->SetPosition(100.0f, 200.0f);
        panel_->SetSize(400.0f, 400.0f);
        button_ = std::make_shared<GButton>();
        button_->SetName("button");
        button_->SetPosition(50.0f, 50.0f);
        button_->SetSize(200.0f, 100.0f);
        panel_->AddChild(button_);
        window_->AddChild(panel_);
        Root().AddChild(window_);
        // These listeners go on before a test adds its own to the same objects. They capture raw
        // pointers, which stay valid because the fixture holds the window, panel and button
        // through shared pointers even after a test disposes them.
        for (GObject* o : {static_cast<GObject*>(&Root()), static_cast<GObject*>(window_.get()),
                           static_cast<GObject*>(panel_.get()), static_cast<GObject*>(button_.get())}) {
            o->OnClick().Add([this, o](EventContext& ctx) {
                clicks_.push_back(o->Name());
                // Counts the objects from the one hit up to this one, both included: for a tap on
                // the button that is 1 at the button, 2 at the panel and 4 at the root.
                // ChainLength is the same number everywhere, the length of the whole chain.
                lengths_.push_back(ctx.ChainLengthTo(o));
                chainLength_ = ctx.ChainLength();
            });
        }
    }

    std::shared_ptr<GComponent> window_;
    std::shared_ptr<GComponent> panel_;
    std::shared_ptr<GButton> button_;
    std::vector<std::string> clicks_;
    std::vector<size_t> lengths_;
    size_t chainLength_ = 0;
};

TEST_F(UiEventTest, AClickBubblesFromTheHitObjectToTheRootWithItsChain) {
    Tap({250.0f, 300.0f});
    EXPECT_EQ(clicks_, (std::vector<std::string>{"button", "panel", "window", "GRoot"}));
    EXPECT_EQ(lengths_, (std::vector<size_t>{1, 2, 3, 4}));
    EXPECT_EQ(chainLength_, 4u);
}

TEST_F(UiEventTest, AClickOnBareSpaceReachesOnlyTheRoot) {
    // Components without an opaque area are not hit themselves.
    Tap({600.0f, 1000.0f});
    // The panel ends at (500, 600), so the point lies on the window alone. The window is passed
    // over and the root is left as a chain of one.
    EXPECT_EQ(clicks_, (std::vector<std::string>{"GRoot"}));
    EXPECT_EQ(lengths_, (std::vector<size_t>{1}));
}

TEST_F(UiEventTest, StoppingPropagationKeepsTheEventFromTheParents) {
    // The panel's own recording listener still runs; the window and the root hear nothing.
    panel_->OnClick().Add([](EventContext& ctx) { ctx.StopPropagation(); });
    Tap({250.0f, 300.0f});
    EXPECT_EQ(clicks_, (std::vector<std::string>{"button", "panel"}));
}

TEST_F(UiEventTest, HitTestingHonoursVisibilityTouchabilityAndSorting) {
    auto cover = Box("cover", {0.0f, 0.0f}, {720.0f, 1280.0f});
    window_->AddChildAt(cover, 0);  // below the panel
    EXPECT_EQ(Root().HitTest({250.0f, 300.0f}).get(), button_.get());

    cover->SetSortingOrder(1);  // now drawn above the panel, so hit first
    EXPECT_EQ(Root().HitTest({250.0f, 300.0f}).get(), cover.get());
    cover->SetVisible(false);
    EXPECT_EQ(Root().HitTest({250.0f, 300.0f}).get(), button_.get());
    cover->SetVisible(true);
    cover->SetTouchable(false);
    EXPECT_EQ(Root().HitTest({250.0f, 300.0f}).get(), button_.get());

    panel_->SetTouchable(false);  // the whole subtree lets the pointer through
    // The cover is untouchable at this point as well, and the window has no area of its own, so
    // only the root remains.
    EXPECT_EQ(Root().HitTest({250.0f, 300.0f}).get(), &Root());
    panel_->SetTouchable(true);

    // Disabling greys the button and takes it out of hit testing. The panel under it is not hit in
    // its place, as it is not opaque.
    button_->SetEnabled(false);
    EXPECT_TRUE(button_->Grayed());
    EXPECT_EQ(Root().HitTest({250.0f, 300.0f}).get(), &Root());
    button_->SetEnabled(true);

    Root().SetTouchable(false);
    // An untouchable root leaves nothing to hit, not even the root, so the tap makes no click.
    EXPECT_EQ(Root().HitTest({250.0f, 300.0f}), nullptr);
    Tap({250.0f, 300.0f});
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(UiEventTest, TouchMoveAndEndFollowTheTouchAndAFarMoveCancelsTheClick) {
    std::vector<std::string> events;
    button_->OnTouchBegin().Add([&](EventContext&) { events.push_back("begin"); });
    button_->OnTouchMove().Add(
        [&](EventContext& ctx) { events.push_back("move " + std::to_string(int(ctx.position.x))); });
    button_->OnTouchEnd().Add([&](EventContext&) { events.push_back("end"); });

    EXPECT_TRUE(Press({250.0f, 300.0f}));
    EXPECT_TRUE(button_->Down());
    // The object hit by the press keeps the touch until the release, wherever the finger goes.
    Drag({700.0f, 300.0f});  // off the button: still delivered to it
    Release({700.0f, 300.0f});
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "move 700", "end"}));
    EXPECT_FALSE(button_->Down());
    EXPECT_TRUE(clicks_.empty());

    // A small wobble that comes back over the button still clicks.
    Press({250.0f, 300.0f});
    Drag({260.0f, 310.0f});
    Release({255.0f, 305.0f});
    // No click was recorded before this one, so the first entry belongs to this press.
    EXPECT_EQ(clicks_.front(), "button");
}

TEST_F(UiEventTest, AReleaseOverAnotherChildClicksTheCommonParent) {
    // Spans (400, 250) to (450, 300) in the root, beside the button, which ends at x = 350.
    auto other = Box("other", {300.0f, 50.0f}, {50.0f, 50.0f});
    panel_->AddChild(other);
    Press({250.0f, 300.0f});
    Release({420.0f, 270.0f});  // over "other", 45 units away
    // Press and release hit different objects, so the click starts at their nearest shared
    // ancestor. Neither child gets one.
    EXPECT_EQ(clicks_, (std::vector<std::string>{"panel", "window", "GRoot"}));
}

TEST_F(UiEventTest, ADraggableObjectFollowsTheFingerAndTheDragCancelsTheClick) {
    panel_->SetDraggable(true);
    int starts = 0;
    int ends = 0;
    panel_->OnDragStart().Add([&](EventContext&) { ++starts; });
    panel_->OnDragEnd().Add([&](EventContext&) { ++ends; });
    // The press hits the button, yet the draggable panel above it in the chain is what moves.
    Press({250.0f, 300.0f});
    Drag({252.0f, 301.0f});  // inside the threshold: no drag yet
    EXPECT_FALSE(panel_->Dragging());
    Drag({280.0f, 340.0f});
    EXPECT_TRUE(panel_->Dragging());
    // The panel moves by the finger's whole travel since the press, with the threshold not taken
    // off: (100, 200) + (30, 40).
    EXPECT_EQ(panel_->Position(), glm::vec2(130.0f, 240.0f));
    Release({280.0f, 340.0f});
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(panel_->Dragging());
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(UiEventTest, AListenerThatDisposesItsWindowEndsTheBubbleSafely) {
    button_->OnClick().Add([this](EventContext&) { window_->Dispose(); });
    Tap({250.0f, 300.0f});
    EXPECT_TRUE(window_->IsDisposed());
    EXPECT_TRUE(button_->IsDisposed());
    // The button's listeners run, then the window is disposed with everything in it. The bubble
    // skips the disposed panel and window but still reaches the root, which is alive.
    EXPECT_EQ(clicks_, (std::vector<std::string>{"button", "GRoot"}));
    // Disposing also takes the window out of its parent.
    EXPECT_EQ(Root().NumChildren(), 0);
}

TEST_F(UiEventTest, OnlyTouchesOnControlsAreKeptFromTheScene) {
    // The result tells the caller whether the UI kept the touch; false lets the scene handle it
    // too.
    EXPECT_TRUE(Press({250.0f, 300.0f}));
    EXPECT_TRUE(Release({250.0f, 300.0f}));
    window_->AddChildAt(Box("bg", {0.0f, 0.0f}, {720.0f, 1280.0f}), 0);
    EXPECT_FALSE(Press({600.0f, 1000.0f}));  // a background: the scene sees it too
    EXPECT_FALSE(Release({600.0f, 1000.0f}));
    // A touch that is let through still clicks in the UI and bubbles to the root.
    EXPECT_EQ(clicks_.back(), "GRoot");
}

TEST_F(UiEventTest, ACheckButtonTogglesOnClickAndSaysSoOnlyThen) {
    button_->SetMode(GButton::Mode::Check);
    int changes = 0;
    button_->OnChanged().Add([&](EventContext&) { ++changes; });
    Tap({250.0f, 300.0f});
    EXPECT_TRUE(button_->Selected());
    button_->SetSelected(false);  // by code: no change event
    EXPECT_EQ(changes, 1);
    button_->FireClick();  // as a tap: toggles and bubbles to the root
    EXPECT_TRUE(button_->Selected());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(clicks_, (std::vector<std::string>{"button", "panel", "window", "GRoot", "button", "panel",
                                                 "window", "GRoot"}));
    // A path may mix slashes and dots as separators.
    EXPECT_EQ(Root().GetChildByPath("window/panel.button"), button_);
}

TEST_F(UiEventTest, ContentScalingFitsTheDesignSizeAndMapsPixels) {
    Root().SetScreenSize(1080, 2400);
    // The smaller of the two ratios wins: 1080 / 720 = 1.5 against 2400 / 1280 = 1.875. The root
    // is then the screen divided by it: 2400 / 1.5 = 1600 high.
    EXPECT_FLOAT_EQ(Root().ContentScaleFactor(), 1.5f);
    EXPECT_EQ(Root().Size(), glm::vec2(720.0f, 1600.0f));
    Root().SetScreenSize(1440, 1280);  // wide: the height decides
    // 1440 / 720 = 2 but 1280 / 1280 = 1, so the scale is 1 and the root grows wider than the
    // design.
    EXPECT_FLOAT_EQ(Root().ContentScaleFactor(), 1.0f);
    EXPECT_EQ(Root().Size(), glm::vec2(1440.0f, 1280.0f));

    Root().SetScreenSize(1080, 2400);
    window_->MakeFullScreen();
    Tap({375.0f, 450.0f});  // pixels: (250, 300) in UI units
    // Calling front() on an empty vector is undefined, so the test has to stop here if no click
    // came.
    ASSERT_FALSE(clicks_.empty());
    EXPECT_EQ(clicks_.front(), "button");
}

TEST_F(UiEventTest, LocalAndGlobalCoordinatesFollowPivotScaleAndRotation) {
    // The positions of panel and button add up: (100, 200) + (50, 50).
    EXPECT_EQ(button_->LocalToGlobal({0.0f, 0.0f}), glm::vec2(150.0f, 250.0f));
    button_->SetPivot(0.5f, 0.5f, true);  // the position is now the centre
    EXPECT_EQ(button_->LocalToGlobal({100.0f, 50.0f}), glm::vec2(150.0f, 250.0f));
    button_->SetScale(2.0f, 2.0f);
    // The corner lies (100, 50) up and left of the pivot, doubled to (200, 100): (150 - 200, 250 -
    // 100).
    EXPECT_EQ(button_->LocalToGlobal({0.0f, 0.0f}), glm::vec2(-50.0f, 150.0f));
    button_->SetRotation(90.0f);  // clockwise on screen: local +x points down
    // The middle of the right edge is (100, 0) from the pivot. Scaling makes that (200, 0) and the
    // turn (0, 200), which puts the point at (150, 450).
    glm::vec2 g = button_->LocalToGlobal({200.0f, 50.0f});
    EXPECT_NEAR(g.x, 150.0f, 1e-3f);
    EXPECT_NEAR(g.y, 450.0f, 1e-3f);
    // Converting back has to undo rotation, scale and pivot in the reverse order.
    glm::vec2 back = button_->GlobalToLocal(g);
    EXPECT_NEAR(back.x, 200.0f, 1e-3f);
    EXPECT_NEAR(back.y, 50.0f, 1e-3f);
}

TEST(UiTextFieldTest, ColourMarkupIsKeptAndSplitIntoRuns) {
    GTextField text;
    text.SetColor(*Color::Parse("#000000"));
    text.SetText("a[color=#FF0000]red[/color]b[color=bad]c");
    // Text returns the string as it was set; markup is taken apart only in ParseRuns and
    // PlainText.
    EXPECT_EQ(text.Text(), "a[color=#FF0000]red[/color]b[color=bad]c");
    auto runs = text.ParseRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[1].text, "red");
    EXPECT_EQ(runs[1].color, (Color{255, 0, 0, 255}));
    // "bad" is not a colour, so its tag stays as plain characters. It starts no new run, and the
    // text keeps the field's own colour.
    EXPECT_EQ(runs[2].text, "b[color=bad]c");
    EXPECT_EQ(runs[2].color, (Color{0, 0, 0, 255}));
    EXPECT_EQ(text.PlainText(), "aredb[color=bad]c");
}

}  // namespace
