/*
 * Tests of UI packages: JSON is registered as an in-memory asset, loaded by AddPackage and turned
 * into live objects by CreateObject. Most tests use one sample window built in SetUp and check its
 * children, relations, controller gears, transitions, list and progress bar. The others feed in
 * broken, looping, very large or out-of-range packages and check that these are refused, cut short
 * or clamped, with a log line to match. A package has to be added before its components can be
 * created, and a window has to be put under the root before a tap can reach it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Texture.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GList.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UiTestFixture.h"

using namespace engine::ui;

namespace {

// A window with a tab controller ("_Page": two radio tabs and a page-1-only label),
// an entry transition ("up_in": the panel slides up in 1 s, linear, then the
// controller turns to page 1), a bar, a list of a reusable item and a loader.
constexpr const char* kPackage = R"json({
  "name": "TestPkg",
  "images": {
    "coin": "UI/images/icon_coin.png",
    "panel": {"file": "UI/images/panel.png", "scale9": [40, 40, 40, 40]}
  },
  "components": {
    "Tab": {"type": "button", "mode": "radio", "size": [100, 50],
            "children": [{"type": "text", "name": "title"}]},
    "Row": {"type": "button", "size": [300, 80],
            "children": [{"type": "text", "name": "title"}, {"type": "loader", "name": "icon", "size": [80, 80]}]},
    "Wnd": {
      "size": [720, 1280],
      "controllers": [{"name": "_Page", "pages": ["daily", "progress"], "selected": 0}],
      "children": [
        {"type": "image", "name": "bg", "url": "ui://TestPkg/panel", "size": [720, 1280], "relations": ["size"]},
        {"type": "component", "name": "_BtmPanel", "xy": [0, 880], "size": [720, 400], "relations": ["width", "bottom"],
         "children": [
           {"type": "text", "name": "title", "text": "[color=#FF0000]hi[/color]", "fontSize": 32, "align": "center",
            "shrinkToFit": true},
           {"src": "Row", "name": "_CloseBtn", "xy": [600, 0], "size": [100, 100], "title": "x"}
         ]},
        {"src": "Tab", "name": "_Tab1", "xy": [0, 0], "relatedController": "_Page", "relatedPage": "daily"},
        {"src": "Tab", "name": "_Tab2", "xy": [100, 0], "relatedController": "_Page", "relatedPage": 1},
        {"type": "text", "name": "_Only1", "text": "p1",
         "gears": [{"type": "display", "controller": "_Page", "pages": ["progress"]},
                   {"type": "xy", "controller": "_Page", "values": {"progress": [10, 20]}}]},
        {"type": "progressBar", "name": "_Bar", "size": [200, 20], "max": 10, "value": 5, "titleType": "valueAndMax",
         "children": [{"type": "image", "name": "bar", "size": [200, 20]}, {"type": "text", "name": "title"}]},
        {"type": "list", "name": "_List", "xy": [0, 100], "size": [300, 200], "defaultItem": "Row", "lineGap": 10},
        {"type": "loader", "name": "_Icon", "url": "ui://TestPkg/Tab", "xy": [400, 0], "size": [200, 100]}
      ],
      "transitions": [
        {"name": "up_in", "items": [
          {"time": 0, "target": "_BtmPanel", "type": "xy",
           "tween": {"duration": 1, "ease": "Linear", "from": [0, 1280], "to": [0, 880]}},
          {"time": 0, "target": "_BtmPanel", "type": "alpha", "value": 0.5},
          {"time": 1, "type": "page", "controller": "_Page", "page": "progress"}
        ]}
      ]
    }
  }
})json";

// The object and every object under it.
int CountObjects(const GComponent& com) {
    // Starts at 1 for the component itself. The recursive call counts an inner component in the
    // same way, so only plain children add their 1 here.
    int n = 1;
    for (int i = 0; i < com.NumChildren(); ++i) {
        auto child = com.GetChildAt(i);
        auto inner = std::dynamic_pointer_cast<GComponent>(child);
        n += inner != nullptr ? CountObjects(*inner) : 1;
    }
    return n;
}

class UiPackageTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Has to come before AddPackage, which looks the file up by this path.
        engine::Assets::SetMemoryFile("UI/TestPkg", kPackage);
        ASSERT_NE(UIPackage::AddPackage("UI/TestPkg"), nullptr);
        wnd_ = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject("TestPkg", "Wnd"));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use wnd_
        // without checking it.
        ASSERT_NE(wnd_, nullptr);
    }
    std::shared_ptr<GComponent> wnd_;
};

// A package's images are decoded as it is added, so a window shown later does
// not decode them inside its first frame; the renderer then finds them in the assets.
TEST_F(UiPackageTest, ItsImagesAreDecodedWhenThePackageIsAdded) {
    const UIPackage* pkg = UIPackage::GetByName("TestPkg");
    ASSERT_NE(pkg, nullptr);
    // Looked up by its key in the package's "images", not by its file path.
    auto panel = pkg->DecodedImage("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width, 112);
    EXPECT_EQ(panel->height, 112);
    // Compares pointers: the asset cache hands out the very texture the package decoded, so
    // nothing is decoded a second time.
    EXPECT_EQ(engine::Assets::LoadTexture("UI/images/panel.png"), panel);
    EXPECT_NE(pkg->DecodedImage("coin"), nullptr);
    EXPECT_EQ(pkg->DecodedImage("no such image"), nullptr);
}

// Only a text the package marks shrinks to fit its width.
TEST_F(UiPackageTest, ATextShrinksToFitOnlyWhenThePackageSaysSo) {
    auto marked = std::dynamic_pointer_cast<engine::ui::GTextField>(wnd_->GetChildByPath("_BtmPanel.title"));
    auto plain = std::dynamic_pointer_cast<engine::ui::GTextField>(wnd_->GetChild("_Only1"));
    ASSERT_NE(marked, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(marked->ShrinkToFit());
    EXPECT_FALSE(plain->ShrinkToFit());
}

TEST_F(UiPackageTest, AComponentIsBuiltWithChildrenOfEveryKind) {
    EXPECT_EQ(wnd_->Name(), "Wnd");
    // The address joins the package name and the component's key, and the window also takes its
    // name from that key.
    EXPECT_EQ(wnd_->ResourceUrl(), "ui://TestPkg/Wnd");
    auto bg = wnd_->GetChildAs<GImage>("bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->TexturePath(), "UI/images/panel.png");
    // The slice borders are declared with the image in the package, so an object that only names
    // the image by url gets them as well.
    EXPECT_EQ(bg->NineSlice(), glm::vec4(40.0f));

    auto title = std::dynamic_pointer_cast<GTextField>(wnd_->GetChildByPath("_BtmPanel.title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text(), "[color=#FF0000]hi[/color]");
    EXPECT_EQ(title->FontSize(), 32);
    auto close = std::dynamic_pointer_cast<GButton>(wnd_->GetChildByPath("_BtmPanel._CloseBtn"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->Title(), "x");
    EXPECT_EQ(close->GetChild("title")->Text(), "x");
    // The size given where the component is used replaces the 300 x 80 of "Row" itself. The title
    // given there ends up in the child named "title".
    EXPECT_EQ(close->Size(), glm::vec2(100.0f, 100.0f));

    auto bar = wnd_->GetChildAs<GProgressBar>("_Bar");
    ASSERT_NE(bar, nullptr);
    // The child named "bar" is resized to the share reached, 5 / 10 of its built width of 200.
    EXPECT_FLOAT_EQ(bar->GetChild("bar")->Width(), 100.0f);
    EXPECT_EQ(bar->GetChild("title")->Text(), "5/10");

    auto loader = wnd_->GetChildAs<GLoader>("_Icon");
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->Content(), nullptr);
    // A url that names a component makes the loader build it as its content. One that names an
    // image sets a texture path instead, and switching from one to the other clears the first.
    EXPECT_EQ(loader->Content()->Name(), "Tab");
    EXPECT_EQ(loader->TexturePath(), "");
    loader->SetUrl("ui://TestPkg/coin");
    EXPECT_EQ(loader->Content(), nullptr);
    EXPECT_EQ(loader->TexturePath(), "UI/images/icon_coin.png");
}

TEST_F(UiPackageTest, ResizingFollowsTheRelations) {
    wnd_->SetSize(720.0f, 1600.0f);
    EXPECT_EQ(wnd_->GetChild("bg")->Size(), glm::vec2(720.0f, 1600.0f));
    // The window grows by 320. "bottom" keeps the distance to the lower edge, so 880 becomes 1200.
    EXPECT_EQ(wnd_->GetChild("_BtmPanel")->Position(), glm::vec2(0.0f, 1200.0f));
    // "width" follows the window's width, which did not change, and nothing ties the panel's
    // height.
    EXPECT_EQ(wnd_->GetChild("_BtmPanel")->Size(), glm::vec2(720.0f, 400.0f));
}

TEST_F(UiPackageTest, AControllerMovesGearsAndTabsFollowIt) {
    Controller* page = wnd_->GetController("_Page");
    ASSERT_NE(page, nullptr);
    auto tab1 = wnd_->GetChildAs<GButton>("_Tab1");
    auto tab2 = wnd_->GetChildAs<GButton>("_Tab2");
    auto only1 = wnd_->GetChild("_Only1");
    // The tabs take their state from the controller's starting page, "daily".
    EXPECT_TRUE(tab1->Selected());
    EXPECT_FALSE(tab2->Selected());
    EXPECT_FALSE(only1->InternalVisible());
    // The display gear hides the object through a separate state, so the visibility set by code is
    // kept and applies again once the page matches.
    EXPECT_TRUE(only1->Visible());

    std::vector<int> changes;
    // Added after the window is built, so the starting selection is not among the recorded
    // changes.
    page->OnChanged().Add([&](EventContext&) { changes.push_back(page->SelectedIndex()); });
    Root().AddChild(wnd_);
    // The tab spans (100, 0) to (200, 50). At y = 25 the tap also stays clear of the progress bar,
    // a later child that covers the top 20 units.
    Tap({150.0f, 25.0f});  // the second tab
    EXPECT_EQ(page->SelectedIndex(), 1);
    EXPECT_EQ(page->SelectedPage(), "progress");
    EXPECT_FALSE(tab1->Selected());
    EXPECT_TRUE(tab2->Selected());
    EXPECT_TRUE(only1->InternalVisible());
    EXPECT_EQ(only1->Position(), glm::vec2(10.0f, 20.0f));

    // The link works both ways: a click on a tab turns the page, and turning the page by code
    // moves the selection to the matching tab.
    page->SetSelectedIndex(0);
    EXPECT_TRUE(tab1->Selected());
    // The xy gear has no value for "daily", so the position from before the gear acted comes back.
    EXPECT_EQ(only1->Position(), glm::vec2(0.0f, 0.0f));  // the default
    page->SetSelectedIndex(7);                            // clamped
    EXPECT_EQ(page->SelectedIndex(), 1);
    // One entry for the tap, one for the return to 0 and one for the clamped 7.
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));
}

TEST_F(UiPackageTest, ATransitionPlaysItsKeyframesAndCompletesOnce) {
    Transition* in = wnd_->GetTransition("up_in");
    ASSERT_NE(in, nullptr);
    EXPECT_FLOAT_EQ(in->TotalDuration(), 1.0f);
    auto panel = wnd_->GetChild("_BtmPanel");
    int done = 0;
    in->Play([&] { ++done; });
    EXPECT_TRUE(in->Playing());
    // The tween's start value is applied inside Play, so the panel is never drawn at its resting
    // place first.
    EXPECT_EQ(panel->Position(), glm::vec2(0.0f, 1280.0f));  // first keyframe at once
    EXPECT_FLOAT_EQ(panel->Alpha(), 0.5f);
    Advance(0.5f, 0.25f);
    // Half of the linear way from 1280 to 880.
    EXPECT_NEAR(panel->Y(), 1080.0f, 1e-3f);
    // The page keyframe sits at 1 s and has not been reached.
    EXPECT_EQ(wnd_->GetController("_Page")->SelectedIndex(), 0);
    Advance(0.5f, 0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(in->Playing());
    EXPECT_FLOAT_EQ(panel->Y(), 880.0f);
    EXPECT_EQ(wnd_->GetController("_Page")->SelectedIndex(), 1);
    // Time that passes after the end must not run the callback again.
    Advance(1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(UiPackageTest, StoppingJumpsToTheEndAndDisposingDropsTheCallback) {
    Transition* in = wnd_->GetTransition("up_in");
    int done = 0;
    in->Play([&] { ++done; });
    Advance(0.25f);
    in->Stop();
    EXPECT_FALSE(in->Playing());
    // Stopping applies the end values, so the panel is not left halfway, but the callback is not
    // called.
    EXPECT_FLOAT_EQ(wnd_->GetChild("_BtmPanel")->Y(), 880.0f);
    EXPECT_EQ(done, 0);

    in->Play([&] { ++done; });
    in->Play([&] { done += 10; });  // replaying completes the running play first
    // Only the first play's callback has run; the second would have brought the total to 11.
    EXPECT_EQ(done, 1);
    wnd_->Dispose();
    // Long enough for the second play to have finished, had disposal not ended it.
    Advance(2.0f);
    EXPECT_EQ(done, 1);
    // The raw pointer can still be used here, as wnd_ keeps the disposed window in memory.
    EXPECT_FALSE(in->Playing());
}

TEST_F(UiPackageTest, ATransitionOfInstantKeyframesPlayedForEverEndsAfterOneRound) {
    // Built with autoPlay for ever, and played for ever by code: both end at once.
    engine::Assets::SetMemoryFile("UI/Instant", R"({"components": {"Flash": {
        "children": [{"type": "graph", "name": "dot", "shape": "rect", "size": [10, 10]}],
        "transitions": [{"name": "show", "autoPlay": true, "autoPlayTimes": -1,
                         "items": [{"time": 0, "target": "dot", "type": "alpha", "value": 0.25}]}]}}})");
    ASSERT_NE(UIPackage::AddPackage("UI/Instant"), nullptr);
    // The JSON gives no name, so the package is known by the last part of its path.
    auto flash = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject("Instant", "Flash"));
    ASSERT_NE(flash, nullptr);
    Transition* show = flash->GetTransition("show");
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(show->Playing());
    // The play started while the object was being built has left its value behind.
    EXPECT_FLOAT_EQ(flash->GetChild("dot")->Alpha(), 0.25f);
    int done = 0;
    // A count of -1 asks for endless rounds. A round that takes no time would repeat for ever
    // within a single call, so it ends after the first and still reports completion.
    show->Play(-1, 0.0f, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(show->Playing());
}

TEST_F(UiPackageTest, AListRendersItsItemsAndReusesThemThroughItsPool) {
    auto list = wnd_->GetChildAs<GList>("_List");
    ASSERT_NE(list, nullptr);
    std::vector<int> rendered;
    // Set before the item count, because SetNumItems renders the items before it returns.
    list->SetItemRenderer([&](int i, GObject& item) {
        rendered.push_back(i);
        item.SetText("row " + std::to_string(i));
    });
    list->SetNumItems(3);
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(list->NumItems(), 3);
    // The items are buttons, so the text set by the renderer can be read back from the item
    // itself.
    EXPECT_EQ(list->GetChildAt(2)->Text(), "row 2");
    // Two rows above it, each 80 high with a gap of 10: 2 x 90.
    EXPECT_FLOAT_EQ(list->GetChildAt(2)->Y(), 180.0f);  // 80 high, 10 apart
    // Three rows and the two gaps between them: 3 x 80 + 2 x 10. No gap follows the last row.
    EXPECT_EQ(list->ContentSize(), glm::vec2(300.0f, 260.0f));

    // Kept only to compare identity. The object outlives its removal because the list's pool holds
    // on to it.
    GObject* second = list->GetChildAt(1).get();
    list->SetNumItems(1);
    list->SetNumItems(2);
    EXPECT_EQ(list->GetChildAt(1).get(), second);  // from the pool, not built again
    // A reused item goes through the renderer again, so it shows the text for its present index.
    EXPECT_EQ(second->Text(), "row 1");

    Root().AddChild(wnd_);
    GObject* clicked = nullptr;
    list->OnClickItem().Add([&](EventContext& ctx) { clicked = ctx.data; });
    // The list starts at y = 100, the second row 90 below that, and 40 more is the middle of the
    // row.
    Tap({100.0f, 100.0f + 90.0f + 40.0f});
    // The event carries the clicked item as its data, so one listener on the list serves every
    // row.
    EXPECT_EQ(clicked, list->GetChildAt(1).get());
}

TEST_F(UiPackageTest, ABarValueTweenEndsExactlyOnItsTarget) {
    auto bar = wnd_->GetChildAs<GProgressBar>("_Bar");
    bar->TweenValue(10.0, 0.5f);
    Advance(0.25f);
    // Halfway from 5 to 10. The tolerance is wide, as only the rough course of the tween matters
    // here.
    EXPECT_NEAR(bar->Value(), 7.5, 0.2);
    Advance(0.5f);
    // The tween is already 0.25 s past its end, and the value still has to be exactly 10, without
    // overshoot or rounding left over.
    EXPECT_DOUBLE_EQ(bar->Value(), 10.0);
    EXPECT_FLOAT_EQ(bar->GetChild("bar")->Width(), 200.0f);
    bar->SetMax(0.0);
    // With a maximum of 0 there is nothing to divide by, and the share counts as 0.
    EXPECT_FLOAT_EQ(bar->Percent(), 0.0f);
}

TEST_F(UiPackageTest, BrokenPackagesAndUnknownItemsAreLoggedNotFatal) {
    // The JSON breaks off in the middle of an object, so parsing fails and no package is
    // registered.
    engine::Assets::SetMemoryFile("UI/Broken", "{\"components\": {");
    EXPECT_EQ(UIPackage::AddPackage("UI/Broken"), nullptr);
    EXPECT_TRUE(Logged("UI/Broken"));
    EXPECT_EQ(UIPackage::AddPackage("UI/Missing"), nullptr);
    EXPECT_EQ(UIPackage::CreateObject("TestPkg", "Nope"), nullptr);
    EXPECT_EQ(UIPackage::CreateObject("Nowhere", "Wnd"), nullptr);
    // The url names a package but no item in it.
    EXPECT_EQ(UIPackage::CreateObjectFromURL("ui://TestPkg"), nullptr);
    EXPECT_EQ(UIPackage::TexturePathOf("ui://TestPkg/none"), "");
    EXPECT_EQ(UIPackage::TexturePathOf("skins3/apple"), "skins3/apple");

    // Wrong kinds of fields keep their defaults; a component that holds itself is refused with its package.
    engine::Assets::SetMemoryFile("UI/Odd", R"({"name": "Odd", "components": {
        "A": {"size": "big", "children": [{"type": "text", "name": "t", "fontSize": "x", "alpha": 0.5},
                                          {"type": "wobble"}]}}})");
    engine::Assets::SetMemoryFile("UI/Loop", R"({"name": "Loop", "components": {
        "Loop": {"children": [{"src": "Loop"}]}}})");
    // Refused at load already, before anything is built; the log spells out the way round the
    // loop.
    EXPECT_EQ(UIPackage::AddPackage("UI/Loop"), nullptr);
    EXPECT_TRUE(Logged("UI组件循环引用: Loop: Loop -> Loop"));
    ASSERT_NE(UIPackage::AddPackage("UI/Odd"), nullptr);
    auto a = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject("Odd", "A"));
    ASSERT_NE(a, nullptr);
    // "big" is not a size, so the component keeps the default of zero.
    EXPECT_EQ(a->Size(), glm::vec2(0.0f));
    // The child of the unknown type "wobble" is left out, and the text beside it is still built.
    ASSERT_EQ(a->NumChildren(), 1);
    // "x" is not a number, so the font size stays at its default of 24, while the valid alpha in
    // the same child is applied.
    EXPECT_EQ(std::dynamic_pointer_cast<GTextField>(a->GetChild("t"))->FontSize(), 24);
    EXPECT_FLOAT_EQ(a->GetChild("t")->Alpha(), 0.5f);
    EXPECT_TRUE(Logged("fontSize"));

    // Loops through another package stop at the depth limit; a loader of its own component is a loop.
    engine::Assets::SetMemoryFile("UI/PingA",
                                  R"({"components": {"A": {"children": [{"src": "ui://PingB/B"}]}}})");
    engine::Assets::SetMemoryFile("UI/PingB",
                                  R"({"components": {"B": {"children": [{"src": "ui://PingA/A"}]}}})");
    engine::Assets::SetMemoryFile("UI/SelfLoader", R"({"components": {
        "L": {"children": [{"type": "loader", "name": "self", "url": "ui://SelfLoader/L"}]}}})");
    // Neither package loops by itself, and the second is not loaded yet when the first is added.
    // The loop can therefore only be caught while objects are being built.
    ASSERT_NE(UIPackage::AddPackage("UI/PingA"), nullptr);
    ASSERT_NE(UIPackage::AddPackage("UI/PingB"), nullptr);
    // The build is cut off at the limit and returns what it has made, rather than null.
    EXPECT_NE(UIPackage::CreateObject("PingA", "A"), nullptr);
    EXPECT_TRUE(Logged("UI组件嵌套过深"));
    // A loader's url counts as a reference just as "src" does when loops are looked for.
    EXPECT_EQ(UIPackage::AddPackage("UI/SelfLoader"), nullptr);
}

// Packages that would build without end: a cycle at any depth is refused when the package loads;
// a package that only fans out (each level holding the next twice) stops at the node limit. A list
// whose item holds the list again builds its items only when asked: no loop (fan-out.json's "Row").
TEST_F(UiPackageTest, PackagesThatWouldBuildWithoutEndAreStopped) {
    struct Case {
        const char* file;
        bool refused;
        // The message expected at load for a refused package, or at the first build for one that
        // loads.
        const char* logged;
    };
    for (const Case& c : {Case{"self-twice.json", true, "UI组件循环引用: self-twice.json: a -> a"},
                          Case{"deep-cycle.json", true, "UI组件循环引用: Deep: A -> B -> C -> A"},
                          Case{"fan-out.json", false, "UI组件节点过多: FanOut/"}}) {
        SCOPED_TRACE(c.file);
        std::ifstream in(std::string(VOXA_SOURCE_DIR "/tests/fuzz/regress/ui_package/") + c.file);
        // Stops at a file that cannot be opened, which would otherwise be registered as empty text
        // and be refused for the wrong reason.
        ASSERT_TRUE(in);
        engine::Assets::SetMemoryFile(std::string("UI/") + c.file,
                                      std::string(std::istreambuf_iterator<char>(in), {}));
        UIPackage* pkg = UIPackage::AddPackage(std::string("UI/") + c.file);
        EXPECT_EQ(pkg == nullptr, c.refused);
        // A package that only fans out must not have logged its message yet, as nothing has been
        // built.
        EXPECT_EQ(Logged(c.logged), c.refused);
        if (pkg != nullptr) {
            auto top = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject(pkg->Name(), "c1"));
            ASSERT_NE(top, nullptr);
            const int made = CountObjects(*top);
            // Both bounds matter: the build has to be cut off, but only after a large number of
            // objects, so that big yet honest windows still fit.
            EXPECT_GT(made, 10000);
            EXPECT_LE(made, 20000);
            EXPECT_TRUE(Logged(c.logged));
            // A later build starts its count afresh: c19 holds two of c20, each with its text.
            auto small = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject(pkg->Name(), "c19"));
            ASSERT_NE(small, nullptr);
            // The component itself, two inner components and one text in each: 1 + 2 x 2. A count
            // carried over from the big build would have cut this one short.
            EXPECT_EQ(CountObjects(*small), 5);
        }
    }
}

TEST_F(UiPackageTest, TheSharedUtilsPackageShipsTheOccluder) {
    UIPackage* utils = UIPackage::AddPackage("UI/UtilsPkg");
    ASSERT_NE(utils, nullptr);
    EXPECT_EQ(utils->Name(), "UtilsPkg");
    // Adding the same path again returns the package already loaded, so callers need not check
    // first.
    EXPECT_EQ(UIPackage::AddPackage("UI/UtilsPkg"), utils);
    auto occ = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject("UtilsPkg", "_Occlude"));
    ASSERT_NE(occ, nullptr);
    EXPECT_TRUE(occ->Opaque());
    // Far larger than the screen, so that it covers any point of it.
    occ->SetSize(10000.0f, 10000.0f);
    Root().AddChild(occ);
    // Being opaque, the component is hit itself and keeps touches from whatever lies below. A
    // component that is not opaque would have let this point through to the root.
    EXPECT_EQ(Root().HitTest({700.0f, 1200.0f}), occ);
    for (const char* name : {"Guide", "fasan", "iconfly_Nolight", "HitTxt"}) {
        EXPECT_NE(UIPackage::CreateObject("UtilsPkg", name), nullptr) << name;
    }
    // Only asks that the image has a path, not which one.
    EXPECT_FALSE(UIPackage::TexturePathOf("ui://UtilsPkg/icon_coin").empty());
}

}  // namespace

// Numbers far outside their fields (1e10 for a font size, 1e300 for a size) are brought into the
// field's range before they are converted, which would otherwise be undefined.
TEST_F(UiPackageTest, NumbersOutsideTheirFieldsAreClampedToTheirRange) {
    std::ifstream in(VOXA_SOURCE_DIR "/tests/fuzz/regress/ui_package/huge-numbers.json");
    ASSERT_TRUE(in);
    engine::Assets::SetMemoryFile("UI/Huge", std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_NE(UIPackage::AddPackage("UI/Huge"), nullptr);
    auto w = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject("Huge", "W"));
    ASSERT_NE(w, nullptr);
    // The expected numbers here and below are the limits of their fields. A sorting order, for
    // one, is held between minus and plus a million, and the text further down meets the lower
    // end.
    EXPECT_EQ(w->SortingOrder(), 1000000);
    // The width is held at its upper limit and the height at its lower one, each on its own.
    EXPECT_EQ(w->Size(), glm::vec2(1e7f, 0.0f));  // a size is never negative
    auto t = std::dynamic_pointer_cast<GTextField>(w->GetChild("t"));
    ASSERT_NE(t, nullptr);
    // Font size is held at 1000 from above, while the stroke size on the next line stops at 0 from
    // below.
    EXPECT_EQ(t->FontSize(), 1000);
    EXPECT_EQ(t->StrokeSize(), 0);
    EXPECT_EQ(t->SortingOrder(), -1000000);
    auto g = std::dynamic_pointer_cast<GGraph>(w->GetChild("g"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->LineSize(), 100);
}
