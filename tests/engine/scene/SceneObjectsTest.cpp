/*
 * Pins down the life cycle of scene objects and their components: when callbacks run, what lookups
 * find, and when destroyed objects are really freed. Probe components write each callback into one
 * shared log, and tests compare that log with an exact expected sequence, often clearing it first
 * to drop the Awake entries from setup. Destroying and loading take effect in two stages, so those
 * tests check the scene both before and after EndFrame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ResetRegistry.h"
#include "engine/scene/Scene.h"

namespace {

// Shared by the components of all tests in this file and outlives each fixture, so SetUp empties
// it before a test begins.
std::vector<std::string> calls;

// Logs each callback as its name plus the event, so one log shows the order across several
// components.
class Probe : public engine::Component {
public:
    explicit Probe(std::string name) : name_(std::move(name)) {}
    void Awake() override { calls.push_back(name_ + ".Awake"); }
    void Start() override { calls.push_back(name_ + ".Start"); }
    void Update() override { calls.push_back(name_ + ".Update"); }
    void OnApplicationFocus(bool f) override { calls.push_back(name_ + (f ? ".Focus" : ".Blur")); }
    void OnDestroy() override { calls.push_back(name_ + ".OnDestroy"); }

private:
    std::string name_;
};

// Adds another component while it is being created.
class Spawner : public engine::Component {
public:
    void Awake() override {
        calls.push_back("Spawner.Awake");
        // This works because the component is already attached to its object when Awake runs. The
        // marker logged afterwards shows whether the inner Awake ran inside the AddComponent call
        // or was put off.
        GetGameObject().AddComponent<Probe>("Inner");
        calls.push_back("Spawner.AfterAdd");
    }
};

class SceneObjects : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        engine::ResetRegistry::ResetAllForTests();
    }
    void TearDown() override { engine::ResetRegistry::ResetAllForTests(); }
    engine::Scene scene_;
};

TEST_F(SceneObjects, ComponentsAwakeWhenAddedAndRunInAddOrder) {
    auto& obj = scene_.Create("obj");
    obj.AddComponent<Probe>("A");
    obj.AddComponent<Spawner>();
    obj.AddComponent<Probe>("B");
    // Inner.Awake falls between the two Spawner entries, so AddComponent runs Awake before it
    // returns, even when nested.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "Spawner.Awake", "Inner.Awake", "Spawner.AfterAdd",
                                               "B.Awake"}));
    calls.clear();
    obj.RunUpdate();
    obj.RunUpdate();
    // Start runs once, right before that component's own first Update, rather than in a separate
    // pass for all components. Inner comes before B because it was added during Spawner's Awake,
    // before B existed. Spawner overrides neither callback and leaves no entry.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"A.Start", "A.Update", "Inner.Start", "Inner.Update", "B.Start",
                                        "B.Update", "A.Update", "Inner.Update", "B.Update"}));
}

TEST_F(SceneObjects, InactiveParentsAndDisabledComponentsDoNotUpdate) {
    auto& parent = scene_.Create("parent");
    auto& child = scene_.Create("child", &parent.GetTransform());
    auto& probe = child.AddComponent<Probe>("C");
    calls.clear();
    parent.SetActive(false);
    scene_.UpdateObjects(nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // Find skips the child because of its parent's state, although the child's own active flag is
    // still set.
    EXPECT_EQ(scene_.Find("child"), nullptr);
    EXPECT_EQ(scene_.FindIncludingInactive("child"), &child);
    parent.SetActive(true);
    probe.SetEnabled(false);
    scene_.UpdateObjects(nullptr);
    EXPECT_TRUE(calls.empty());
    probe.SetEnabled(true);
    scene_.UpdateObjects(nullptr);
    // The skipped frames did not use up Start; it waits for the first update that reaches the
    // component.
    EXPECT_EQ(calls, (std::vector<std::string>{"C.Start", "C.Update"}));
}

TEST_F(SceneObjects, DestroyTakesChildrenAndFreesAtTheEndOfTheFrame) {
    auto& parent = scene_.Create("parent");
    auto& child = scene_.Create("child", &parent.GetTransform());
    child.AddComponent<Probe>("C");
    // The plain reference child dangles once the object is freed, while the weak handle turns null
    // and can still be asked.
    auto weakChild = child.Weak();
    calls.clear();
    // OnDestroy runs inside this call, and from here on lookups by name miss both objects, even
    // the one that includes inactive objects.
    scene_.Destroy(parent);
    EXPECT_EQ(calls, (std::vector<std::string>{"C.OnDestroy"}));
    EXPECT_EQ(scene_.Find("parent"), nullptr);
    EXPECT_EQ(scene_.FindIncludingInactive("child"), nullptr);
    // Still in memory until the frame ends, so a walk in progress stays safe.
    EXPECT_NE(weakChild.Get(), nullptr);
    EXPECT_EQ(scene_.ObjectCount(), 2u);
    scene_.EndFrame();
    EXPECT_EQ(weakChild.Get(), nullptr);
    EXPECT_EQ(scene_.ObjectCount(), 0u);
}

TEST_F(SceneObjects, SceneLoadKeepsMarkedObjectsWithTheirChildrenAndBuildsTheScene) {
    auto& keep = scene_.Create("main");
    keep.MarkDontDestroyOnLoad();
    // This object is not marked itself; it survives the load because its parent is.
    scene_.Create("sound", &keep.GetTransform());
    scene_.Create("menu");
    int built = 0;
    // The builder holds a reference to the local built, so it must not run after this test
    // returns.
    engine::Scene::SetBuilder(1, [&built](engine::Scene& s) {
        ++built;
        s.Create("board");
    });
    scene_.Load(1);
    EXPECT_NE(scene_.Find("menu"), nullptr) << "a load happens at the end of the frame";
    scene_.EndFrame();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(scene_.ActiveIndex(), 1);
    EXPECT_NE(scene_.Find("main"), nullptr);
    EXPECT_NE(scene_.Find("main/sound"), nullptr);
    EXPECT_EQ(scene_.Find("menu"), nullptr);
    EXPECT_NE(scene_.Find("board"), nullptr);
    // A scene without a builder starts empty except for what is kept.
    scene_.Load(2);
    scene_.EndFrame();
    EXPECT_EQ(scene_.Find("board"), nullptr);
    // The two left are main and its child sound.
    EXPECT_EQ(scene_.ObjectCount(), 2u);
}

TEST_F(SceneObjects, CallsByNameReachEveryReceiverInOrder) {
    auto& main = scene_.Create("main");
    auto& probe = main.AddComponent<Probe>("P");
    std::vector<std::string> got;
    main.AddMessageReceiver("GetFitHeight", &probe, [&got](const engine::MessageArg& a) {
        got.push_back("first:" + std::get<std::string>(a));
    });
    // Same name and same owner as the first receiver: this one is added after it and does not
    // replace it.
    main.AddMessageReceiver("GetFitHeight", &probe, [&got](const engine::MessageArg& a) {
        got.push_back("second:" + std::get<std::string>(a));
    });
    EXPECT_TRUE(main.SendMessage("GetFitHeight", std::string("0|0|96")));
    // False reports that no receiver has this name, and got stays as it was.
    EXPECT_FALSE(main.SendMessage("NoSuchMethod"));
    EXPECT_EQ(got, (std::vector<std::string>{"first:0|0|96", "second:0|0|96"}));
}

TEST_F(SceneObjects, FocusReachesEveryObject) {
    scene_.Create("a").AddComponent<Probe>("A");
    scene_.Create("b").AddComponent<Probe>("B");
    calls.clear();
    scene_.SendFocus(false);
    // No update has run, so focus reaches components that have not had Start yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Blur", "B.Blur"}));
}

TEST_F(SceneObjects, ComponentsAreListedByTypeWhileTheyLive) {
    auto& a = scene_.Create("a");
    a.AddComponent<Probe>("A");
    scene_.Create("b").AddComponent<Probe>("B");
    EXPECT_EQ(scene_.ComponentsOf<Probe>().size(), 2u);
    EXPECT_NE(a.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(a.GetComponent<Spawner>(), nullptr);
    scene_.Destroy(a);
    scene_.EndFrame();
    // The count is taken after EndFrame, when the destroyed object has been freed along with its
    // probe.
    EXPECT_EQ(scene_.ComponentsOf<Probe>().size(), 1u);
}

}  // namespace
