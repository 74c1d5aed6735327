/*
 * Runs windows through their whole life: built from a UI package, opened with an entry animation,
 * closed by tap or call, destroyed after the exit, and opened again. Simulated time moves only
 * through Advance, so the tests can stop inside the close delay or the exit and interfere there.
 * The window manager's list, the component tree and the window's own state must agree at each such
 * point. Counters on the test window (opened, closes, destroyed, ticks) show that a step ran the
 * right number of times.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/MsgId.h"
#include "core/bus/MsgRstInt.h"
#include "core/ui/BaseWindow.h"
#include "core/ui/WindowManager.h"
#include "core/ui/WindowTestFixture.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GTween.h"
#include "engine/ui/Transition.h"
#include "support/BusSpy.h"
#include "support/TempDir.h"

using core::IMsg;
using core::IMsgResult;
using core::MsgId;
using test::TestWindow;

namespace {

class BaseWindowTest : public test::WindowFixture {};

// The assets folder moved to a temporary one for one test, and back.
class AssetsFolder {
public:
    // The old root is saved first, since the two files are copied from it; they are the shared
    // package and image list still needed once the root points at the temporary folder.
    AssetsFolder() : old_(engine::Assets::Root()) {
        namespace fs = std::filesystem;
        fs::create_directories(dir_.Path() / "UI" / "images");
        for (const char* file : {"UI/UtilsPkg.ui.json", "UI/images/images.json"}) {
            fs::copy_file(fs::path(old_) / file, dir_.Path() / file);
        }
        engine::Assets::SetRoot(dir_.Path().string());
    }
    // The root is switched back before the member holding the temporary folder is destroyed.
    ~AssetsFolder() { engine::Assets::SetRoot(old_); }
    void Write(const std::string& file, const std::string& text) { std::ofstream(dir_.File(file)) << text; }

private:
    test::TempDir dir_;
    std::string old_;
};

TEST_F(BaseWindowTest, AWindowFromAPackageOpensAnimatesClosesThroughItsCloseButtonAndReopens) {
    // From a package file on disk, as the game loads them.
    engine::Assets::ClearMemoryFiles();
    // Declared before the window, so the window is destroyed first and the assets root outlasts
    // it.
    AssetsFolder assets;
    assets.Write("UI/WndTest.ui.json", test::kWindowPackage);

    TestWindow wnd("PopWnd");
    wnd.Open();
    ASSERT_TRUE(wnd.IsOpen());
    EXPECT_TRUE(wnd.IsShown());
    EXPECT_EQ(wnd.opened, 1);
    auto first = wnd.Component();
    EXPECT_EQ(first->Parent(), manager_->Container().get());
    EXPECT_EQ(manager_->Windows(), (std::vector<core::IWindow*>{&wnd}));
    EXPECT_EQ(first->Size(), Root().Size());
    EXPECT_EQ(first->Position(), core::AppParam::offxy);
    EXPECT_EQ(first->RenderLayer(), core::AppParam::CoinTopLayer);

    // The entry slides the bottom panel up from the screen's bottom edge.
    auto panel = wnd.BottomPanel();
    ASSERT_NE(panel, nullptr);
    // The panel starts a full 500 units below its resting place at 780 and needs 0.3 s to get
    // there.
    EXPECT_FLOAT_EQ(panel->Y(), 1280.0f);
    ASSERT_NE(wnd.Transitions().in[0], nullptr);
    EXPECT_TRUE(wnd.Transitions().in[0]->Playing());
    Advance(0.3f);
    EXPECT_FLOAT_EQ(panel->Y(), 780.0f);

    // Two taps 0.1 s apart: one close, 0.2 s after the first, behind the occluder.
    auto close = wnd.CloseButton();
    ASSERT_NE(close, nullptr);
    TapOn(*close);
    EXPECT_TRUE(wnd.ClosePending());
    ASSERT_NE(wnd.Occluder(), nullptr);
    EXPECT_FALSE(wnd.IsInteractive());
    Advance(0.1f);
    TapOn(*close);
    Advance(0.1f);
    EXPECT_TRUE(wnd.IsClosing());
    EXPECT_FALSE(wnd.ClosePending());
    // The exit takes 0.3 s, so 0.15 s in the panel is about halfway between 780 and 1280, near
    // 1030; the bounds below leave room for frame steps.
    Advance(0.15f);
    EXPECT_TRUE(wnd.IsOpen());  // the exit is halfway
    EXPECT_GT(panel->Y(), 1000.0f);
    EXPECT_LT(panel->Y(), 1100.0f);
    Advance(0.2f);
    EXPECT_FALSE(wnd.IsOpen());
    EXPECT_EQ(wnd.Component(), nullptr);
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_EQ(wnd.destroyed, 1);
    EXPECT_TRUE(manager_->Windows().empty());
    EXPECT_EQ(manager_->Container()->NumChildren(), 0);
    // Long enough for a close left over from the second tap to fire, if there were one.
    Advance(1.0f);
    EXPECT_EQ(wnd.destroyed, 1);

    // A new component and a new transition set.
    wnd.Open();
    ASSERT_TRUE(wnd.IsOpen());
    EXPECT_NE(wnd.Component(), first);
    EXPECT_EQ(wnd.opened, 2);
    // Transitions belong to a component, so the set must be looked up again; one kept from the
    // first opening would animate a disposed tree.
    EXPECT_EQ(wnd.Transitions().in[0], wnd.Component()->GetTransition("up_in"));
    EXPECT_EQ(manager_->Windows().size(), 1u);
    Advance(0.3f);
    TapOn(*wnd.CloseButton());
    Advance(1.0f);
    EXPECT_EQ(wnd.destroyed, 2);
}

TEST_F(BaseWindowTest, ASecondCloseDuringTheExitIsIgnored) {
    TestWindow wnd("PopWnd");
    wnd.Open();
    wnd.Close();
    Advance(0.1f);
    wnd.Close();
    // 0.35 s after the first close, the exit is over. Had the second close restarted it, it would
    // end only at 0.4 s and the window would still be open here.
    Advance(0.25f);
    EXPECT_FALSE(wnd.IsOpen());
    wnd.Close();
    // Destroy reports false when there is nothing left to destroy, and the counter stays at 1.
    EXPECT_FALSE(wnd.Destroy());
    EXPECT_EQ(wnd.destroyed, 1);
}

TEST_F(BaseWindowTest, AWindowWithoutExitTransitionsIsDestroyedAtOnce) {
    TestWindow wnd("BareWnd");
    wnd.Open();
    EXPECT_EQ(wnd.Transitions().InCount(), 0);
    EXPECT_EQ(wnd.Transitions().chosen, 0);
    // No time passes between this call and the checks: without an exit to wait for, the window is
    // destroyed inside Close.
    wnd.Close();
    EXPECT_FALSE(wnd.IsOpen());
    EXPECT_EQ(wnd.destroyed, 1);
    wnd.Open();  // and opens again
    EXPECT_TRUE(wnd.IsShown());
}

TEST_F(BaseWindowTest, OnlyTheFirstEntrySlotCountsWhenTheSecondIsAlone) {
    // One entry transition, drawn at index 0: slot 0 ("up_in") is empty, so nothing plays.
    TestWindow wnd("LeftWnd");
    wnd.Open();
    // The count covers both slots, while the chosen index is used as a slot number. One transition
    // in slot 1 therefore gives a count of 1 and a choice of 0.
    EXPECT_EQ(wnd.Transitions().InCount(), 1);
    EXPECT_EQ(wnd.Transitions().chosen, 0);
    ASSERT_NE(wnd.Transitions().in[1], nullptr);
    EXPECT_FALSE(wnd.Transitions().in[1]->Playing());
    // ... and the exit plays slot 0 too, which is empty: destroyed at once.
    wnd.Close();
    EXPECT_EQ(wnd.destroyed, 1);
}

TEST_F(BaseWindowTest, OpeningDuringACloseCancelsIt) {
    TestWindow wnd("PopWnd");
    wnd.Open();
    Advance(0.3f);
    wnd.Close();
    Advance(0.1f);
    wnd.Open();
    EXPECT_FALSE(wnd.IsClosing());
    EXPECT_TRUE(wnd.IsInteractive());
    // Well past the point where the abandoned exit would have ended, so a completion still pending
    // would destroy the window here.
    Advance(1.0f);
    EXPECT_TRUE(wnd.IsShown());
    EXPECT_EQ(wnd.destroyed, 0);
    EXPECT_FLOAT_EQ(wnd.BottomPanel()->Y(), 780.0f);

    TapOn(*wnd.CloseButton());
    Advance(0.1f);
    wnd.Open();  // also drops a close click's pending delay
    Advance(1.0f);
    EXPECT_TRUE(wnd.IsShown());
}

TEST_F(BaseWindowTest, AWindowReopenedDuringItsExitLooksLikeAFreshlyOpenedOne) {
    // The properties an exit may leave half changed. They are compared with a window that never
    // closed, so the test does not depend on the package's own numbers.
    struct Look {
        float alpha;
        glm::vec2 panelScale;
        glm::vec2 panelXY;
        glm::vec2 bgXY;
    };
    auto look = [](const TestWindow& w) {
        auto com = w.Component();
        auto panel = w.BottomPanel();
        return Look{com->Alpha(), panel->Scale(), panel->Position(), com->GetChild("bg")->Position()};
    };
    TestWindow fresh("FadeWnd");
    fresh.Open();
    Advance(0.5f);
    const Look expected = look(fresh);

    // Stopped at several points of the exit: before and after "bg" starts to move.
    for (float into : {0.05f, 0.2f}) {
        TestWindow wnd("FadeWnd");
        wnd.Open();
        Advance(0.5f);
        wnd.Close();
        Advance(into);
        ASSERT_TRUE(wnd.IsOpen());
        // Makes sure the exit has really altered the window; otherwise the comparison below would
        // pass without testing anything.
        ASSERT_LT(wnd.Component()->Alpha(), 0.9f) << "half-way out";
        wnd.Open();
        Advance(0.5f);
        const Look got = look(wnd);
        EXPECT_FLOAT_EQ(got.alpha, expected.alpha) << into;
        EXPECT_EQ(got.panelScale, expected.panelScale) << into;
        EXPECT_EQ(got.panelXY, expected.panelXY) << into;
        EXPECT_EQ(got.bgXY, expected.bgXY) << into;
        // And it closes as any window does.
        wnd.Close();
        Advance(0.5f);
        EXPECT_EQ(wnd.destroyed, 1);
    }
}

TEST_F(BaseWindowTest, EveryWayOfClosingRunsTheCloseHookOncePerClose) {
    struct Way {
        const char* name;
        const char* component;
        std::function<void(TestWindow&)> close;
    };
    // Each row gives the window more than one chance to close or a different route to it. In the
    // fourth, Close() arrives during the 0.2 s delay of the tap, and the delayed close must not
    // count a second time.
    const Way ways[] = {
        {"close button twice", "PopWnd",
         [this](TestWindow& w) {
             TapOn(*w.CloseButton());
             Advance(0.1f);
             TapOn(*w.CloseButton());
         }},
        {"blank strip", "PopWnd", [this](TestWindow& w) { TapOn(*w.BottomPanel()->GetChild("_Blank")); }},
        {"Close() during its exit", "PopWnd",
         [this](TestWindow& w) {
             w.Close();
             Advance(0.1f);
             w.Close();
             w.Close();
         }},
        {"close button, then Close()", "PopWnd",
         [this](TestWindow& w) {
             TapOn(*w.CloseButton());
             w.Close();
         }},
        {"no exit animation, Close() twice", "BareWnd",
         [](TestWindow& w) {
             w.Close();
             w.Close();
         }},
    };
    for (const Way& way : ways) {
        TestWindow wnd(way.component);
        bool openWhileClosing = false;
        // Records the state at the moment of the hook: still shown, already marked as closing.
        // This holds for the window without an exit too, although it is destroyed within the same
        // call.
        wnd.onBeforeClose = [&](TestWindow& w) { openWhileClosing = w.IsShown() && w.IsClosing(); };
        wnd.Open();
        Advance(0.3f);
        way.close(wnd);
        Advance(1.0f);
        EXPECT_FALSE(wnd.IsOpen()) << way.name;
        EXPECT_EQ(wnd.closes, 1) << way.name;
        EXPECT_TRUE(openWhileClosing) << way.name << ": the hook runs before the exit";
        wnd.Close();  // closed: nothing to close
        EXPECT_EQ(wnd.closes, 1) << way.name;
    }

    // A close cancelled by a reopen was one close; the next one is another.
    TestWindow wnd("PopWnd");
    wnd.Open();
    Advance(0.3f);
    wnd.Close();
    Advance(0.1f);
    wnd.Open();
    Advance(0.3f);
    wnd.Close();
    Advance(1.0f);
    // The hook count includes the cancelled close, but only the second one went on to destroy the
    // window.
    EXPECT_EQ(wnd.closes, 2);
    EXPECT_EQ(wnd.destroyed, 1);
}

TEST_F(BaseWindowTest, AWindowCanHoldItsExitBackForAFarewellOfItsOwn) {
    TestWindow wnd("PopWnd");
    wnd.onBeforeClose = [](TestWindow& w) { w.DelayExit(0.5f); };
    wnd.Open();
    Advance(0.3f);
    wnd.Close();
    // 0.4 s lies inside the 0.5 s wait, so the panel has not moved. Another 0.2 s puts the exit
    // 0.1 s in, and the 0.5 s after that outlasts it.
    Advance(0.4f);
    EXPECT_TRUE(wnd.IsClosing());
    EXPECT_FALSE(wnd.IsInteractive());
    EXPECT_FLOAT_EQ(wnd.BottomPanel()->Y(), 780.0f) << "the exit waits";
    wnd.Close();
    EXPECT_EQ(wnd.closes, 1);
    Advance(0.2f);
    EXPECT_GT(wnd.BottomPanel()->Y(), 780.0f) << "the exit plays";
    Advance(0.5f);
    EXPECT_FALSE(wnd.IsOpen());
    EXPECT_EQ(wnd.destroyed, 1);

    // Opened again while the exit waits: the wait is dropped with the close.
    wnd.Open();
    Advance(0.3f);
    wnd.Close();
    Advance(0.2f);
    wnd.Open();
    // Covers the 0.3 s left of the wait and the exit after it, so neither may still be running for
    // the reopened window.
    Advance(2.0f);
    EXPECT_TRUE(wnd.IsShown());
    EXPECT_TRUE(wnd.IsInteractive());
    EXPECT_EQ(wnd.destroyed, 1);
}

TEST_F(BaseWindowTest, AComponentDisposedFromOutsideLeavesNoPartsBehind) {
    TestWindow wnd("PopWnd");
    wnd.Open();
    Advance(0.3f);
    wnd.Occlude();
    // Held weakly on purpose: a shared pointer in the test would keep the panel alive and hide a
    // reference the window failed to let go.
    std::weak_ptr<engine::ui::GComponent> panel = wnd.BottomPanel();
    wnd.Close();  // in the middle of its exit
    Advance(0.1f);
    // Takes the component away in mid-exit without going through the window's own Destroy, so the
    // window must notice by itself and drop its cached parts and its closing state.
    manager_->RemoveWindow(wnd);
    EXPECT_FALSE(wnd.IsOpen());
    EXPECT_FALSE(wnd.IsClosing());
    EXPECT_TRUE(panel.expired());
    EXPECT_EQ(wnd.BottomPanel(), nullptr);
    EXPECT_EQ(wnd.CloseButton(), nullptr);
    EXPECT_EQ(wnd.TitleField(), nullptr);
    EXPECT_EQ(wnd.CoinButton(), nullptr);
    EXPECT_EQ(wnd.Occluder(), nullptr);
    EXPECT_TRUE(wnd.CoinImage().expired());

    // Built anew, it opens and closes as a new window: no occluder yet, its close button bound again.
    wnd.Open();
    ASSERT_TRUE(wnd.IsOpen());
    EXPECT_FALSE(wnd.IsClosing());
    EXPECT_EQ(wnd.Occluder(), nullptr);
    Advance(0.3f);
    ASSERT_NE(wnd.CloseButton(), nullptr);
    TapOn(*wnd.CloseButton());
    Advance(1.0f);
    EXPECT_FALSE(wnd.IsOpen());
    // Both closes ran the hook, but the first window body was removed from outside, so only the
    // second counts as destroyed.
    EXPECT_EQ(wnd.closes, 2);
    EXPECT_EQ(wnd.destroyed, 1);
}

TEST_F(BaseWindowTest, AWindowObjectGoneAfterItsComponentWasDisposedLeavesTheList) {
    {
        TestWindow wnd("PopWnd");
        wnd.Open();
        wnd.Component()->Dispose();  // as a new UI root does, without the manager
        EXPECT_FALSE(wnd.IsOpen());
        // Opened again, it is listed once.
        wnd.Open();
        // Disposing the component does not go through the manager, so the object may still be
        // listed from the first opening; opening must not add it twice.
        EXPECT_EQ(manager_->Windows().size(), 1u);
        wnd.Component()->Dispose();
    }
    EXPECT_TRUE(manager_->Windows().empty());
    // The list holds raw pointers to windows. An entry left for the object that has just gone out
    // of scope would be used here.
    manager_->Tick(16.0f);
}

TEST_F(BaseWindowTest, AWindowReopenedWithinTheCloseDelayTakesTapsAgain) {
    TestWindow wnd("PopWnd");
    wnd.Open();
    Advance(0.3f);
    TapOn(*wnd.CloseButton());
    EXPECT_FALSE(wnd.IsInteractive());
    Advance(0.1f);
    wnd.Open();
    EXPECT_FALSE(wnd.ClosePending());
    EXPECT_TRUE(wnd.IsInteractive());
    Advance(1.0f);
    TapOn(*wnd.CloseButton());  // the close button works again
    Advance(1.0f);
    EXPECT_EQ(wnd.destroyed, 1);
}

TEST_F(BaseWindowTest, TheBlankStripClosesUnlessTheWindowSaysNo) {
    TestWindow keep("PopWnd");
    keep.blankCloses = false;
    keep.Open();
    Advance(0.3f);
    TapOn(*keep.BottomPanel()->GetChild("_Blank"));
    Advance(1.0f);
    EXPECT_TRUE(keep.IsOpen());
    // Removes the first window so that the second half runs with a single one open.
    keep.Destroy();

    TestWindow wnd("PopWnd");
    wnd.Open();
    Advance(0.3f);
    TapOn(*wnd.BottomPanel()->GetChild("_Blank"));
    EXPECT_TRUE(wnd.IsClosing());
    Advance(1.0f);
    EXPECT_EQ(wnd.destroyed, 1);
}

TEST_F(BaseWindowTest, HidingKeepsTheWindowListedAndTicked) {
    TestWindow wnd("BareWnd");
    wnd.Open();
    wnd.Hide();
    EXPECT_TRUE(wnd.IsOpen());
    EXPECT_FALSE(wnd.IsShown());
    manager_->Tick(16.0f);
    // Hidden still means open: the manager goes on ticking it, and the next Open shows the same
    // component again.
    EXPECT_EQ(wnd.ticks, 1);
    EXPECT_TRUE(manager_->Contains(wnd));
    wnd.Open();
    EXPECT_TRUE(wnd.IsShown());
    EXPECT_EQ(wnd.opened, 1);  // not built again
}

TEST_F(BaseWindowTest, ReopeningBringsTheComponentToTheTopButKeepsTheListOrder) {
    TestWindow a("BareWnd");
    TestWindow b("BareWnd");
    a.Open();
    b.Open();
    a.Open();
    auto container = manager_->Container();
    // Index 1 is the top of the two. Drawing order lives in the container's children and ticking
    // order in the manager's list, so raising a window changes only the first.
    EXPECT_EQ(container->GetChildAt(1), a.Component());
    EXPECT_EQ(manager_->Windows(), (std::vector<core::IWindow*>{&a, &b}));
}

TEST_F(BaseWindowTest, TheOccluderBlocksTheWindowsControls) {
    TestWindow wnd("PopWnd");
    wnd.Open();
    Advance(0.3f);
    auto ok = wnd.BottomPanel()->GetChildAs<engine::ui::GButton>("_OkBtn");
    int clicks = 0;
    ok->OnClick().Add([&](engine::ui::EventContext&) { ++clicks; });
    // The window has no occluder before this call; one is created in the state that lets taps
    // pass, and Occlude then switches it to blocking.
    wnd.Unocclude();  // a new occluder that lets input through
    EXPECT_TRUE(wnd.IsInteractive());
    TapOn(*ok);
    EXPECT_EQ(clicks, 1);
    wnd.Occlude();
    EXPECT_FALSE(wnd.IsInteractive());
    // Far larger than the screen, so no control is left uncovered at its edges.
    EXPECT_EQ(wnd.Occluder()->Size(), glm::vec2(10000.0f, 10000.0f));
    TapOn(*ok);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BaseWindowTest, ACloseClickBlocksTheControlsEvenWhenTheOccluderWasLetThrough) {
    TestWindow wnd("PopWnd");
    wnd.Open();
    Advance(0.3f);
    wnd.Unocclude();  // as a window does after its own coin flight
    auto ok = wnd.BottomPanel()->GetChildAs<engine::ui::GButton>("_OkBtn");
    int clicks = 0;
    ok->OnClick().Add([&](engine::ui::EventContext&) { ++clicks; });
    // The tap has to turn the existing occluder back to blocking; otherwise the OK button would
    // still react during the delay.
    TapOn(*wnd.CloseButton());
    EXPECT_FALSE(wnd.IsInteractive());
    Advance(0.1f);
    TapOn(*ok);  // inside the 0.2 s before the close
    EXPECT_EQ(clicks, 0);
    Advance(1.0f);
    EXPECT_EQ(wnd.destroyed, 1);
}

TEST_F(BaseWindowTest, TheCoinButtonShowsTheBalanceOpensTheShopAndPulsesOnSmallChanges) {
    // The window asks for the balance over the message bus, so this handler must be in place
    // before Open for the button to show 100.
    AddHandler().Listen(MsgId::GetCoin, [](IMsg&) -> IMsgResult* { return core::MsgRstInt::Get(100); });
    auto& spy = *handlers.emplace_back(core::MsgHandler::Create<test::ScriptedHandler>());
    int shops = 0;
    spy.Listen(MsgId::OpenShop, [&](IMsg&) -> IMsgResult* {
        ++shops;
        return nullptr;
    });
    TestWindow wnd("PopWnd");
    wnd.Open();
    auto coin = wnd.CoinButton();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Title(), "100");
    EXPECT_EQ(wnd.CoinsShown(), 100);
    EXPECT_EQ(wnd.CoinIconPos(), glm::vec2(530.0f, 50.0f));
    TapOn(*coin);
    EXPECT_EQ(shops, 1);

    // The window hands out a weak reference; locking it keeps the image alive through the loop.
    auto image = wnd.CoinImage().lock();
    ASSERT_NE(image, nullptr);
    // The icon pulses on any drop and on a gain of 1 to 9: 100 to 109 does, 100 to 110 does not,
    // and an unchanged balance does not. In 32 bits the gain from INT32_MIN to INT32_MAX would
    // wrap to -1 and pass for a small drop.
    struct Case {
        int32_t from;
        int32_t to;
        bool pulses;
    };
    // From the lowest to the highest balance the gain does not fit 32 bits.
    const Case cases[] = {{100, 105, true},
                          {100, 150, false},
                          {100, 90, true},
                          {100, 109, true},
                          {100, 110, false},
                          {100, 100, false},
                          {INT32_MIN, INT32_MAX, false},
                          {INT32_MAX, INT32_MIN, true},
                          {-5, 4, true}};
    for (const auto& c : cases) {
        wnd.RefreshCoin(c.from);
        // Moving from the last row's balance to this one can start a pulse of its own, as 105 to
        // 100 does. It must end before the change under test.
        Advance(0.5f);
        wnd.RefreshCoin(c.to);
        EXPECT_EQ(engine::ui::GTween::IsTweening(image.get()), c.pulses) << c.from << " -> " << c.to;
        EXPECT_EQ(coin->Title(), std::to_string(c.to));
        if (c.pulses) {
            // The pulse grows the icon from 1 to 1.8 in 0.1 s and shrinks it back in another 0.1
            // s.
            Advance(0.1f, 0.05f);
            EXPECT_NEAR(image->Scale().x, 1.8f, 1e-4f);
            Advance(0.1f, 0.05f);
            EXPECT_NEAR(image->Scale().x, 1.0f, 1e-4f);
        }
    }
}

TEST_F(BaseWindowTest, TheTitleIsSetByLocalizationKey) {
    TestWindow wnd("PopWnd");
    wnd.Open();
    wnd.SetTitle("继续[大]");
    EXPECT_EQ(wnd.TitleField()->Text(), "CONTINUE");
    TestWindow bare("BareWnd");
    bare.Open();
    bare.SetTitle("继续[大]");  // no title field: nothing happens
    EXPECT_EQ(bare.TitleField(), nullptr);
}

TEST_F(BaseWindowTest, AWindowWhosePackageIsMissingStaysClosed) {
    // A window whose package cannot be found. Open must leave it closed and unlisted, and the
    // later calls must cope with having no component.
    class Lost : public core::BaseWindow {
    public:
        std::string PackageName() const override { return "NoSuchPkg"; }
        std::string ComponentName() const override { return "X"; }
    } lost;
    lost.Open();
    EXPECT_FALSE(lost.IsOpen());
    EXPECT_TRUE(manager_->Windows().empty());
    lost.Close();
    EXPECT_FALSE(lost.IsInteractive());
}

}  // namespace
