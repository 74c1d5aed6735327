/*
 * Checks that one call to the reset registry brings the program's static state back to its clean
 * values. A table pairs each probed holder with a way to dirty it and a way to read it as text;
 * the first test compares readings taken before the dirtying and after the reset. Further tests
 * use the registry's entries to check stages and order, and scan the source tree for holders that
 * do not register. The last ones register a probe flag of their own, to show that the harness and
 * the shared fixtures run the same reset when they start and when they end.
 */
#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "core/app/AppParam.h"
#include "core/app/GameCoreBase.h"
#include "core/bus/MsgNil.h"
#include "core/bus/ObjectPool.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/data/Random.h"
#include "core/data/tables/CubeItemTable.h"
#include "core/ui/WindowTestFixture.h"
#include "engine/app/DataFolder.h"
#include "engine/app/ResetRegistry.h"
#include "engine/app/Screen.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/sdk/Host.h"
#include "engine/sdk/ScriptedHost.h"
#include "engine/time/Time.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UiTestFixture.h"
#include "features/guide/GuidePointer.h"
#include "game/board/RotateController.h"
#include "game/state/GameState.h"
#include "game/state/GameStateFixture.h"
#include "services/ads/ZoUtilsAds.h"
#include "support/BusFixture.h"
#include "support/Harness.h"
#include "support/ShippedContentFixture.h"

namespace {

using engine::ResetRegistry;
using engine::ResetStage;

// One holder of process-wide state: how a test leaves it dirty and how its state reads.
struct Holder {
    // Must equal the name the holder registers under, since the stage test looks it up among the
    // registry's entries. Its namespace prefix decides which stage is expected.
    const char* name;
    std::function<void()> dirty;
    // Returns text so that holders with different kinds of state can be compared in one loop. A
    // read may itself change state, as a random draw does.
    std::function<std::string()> read;
};

// Lives as long as the program, because PlayerPrefsMgr is given its address. The reset does not
// empty this store, so the value 7 stays in it; the read goes back to its clean result only once
// the manager has let go of the store.
engine::MemoryPrefStore probeStore;
// Only ever grows, so the log probe works with the difference between two readings.
int probeLines = 0;

template <class T>
std::string Str(const T& v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Built on first use. The lambdas run only when a test calls them, so making the table touches
// none of the holders.
const std::vector<Holder>& Holders() {
    static const std::vector<Holder> holders = {
        {"game::GameState", [] { game::GameState::progress.level = 42; },
         [] { return Str(game::GameState::progress.level); }},
        {"game::RotateController", [] { game::RotateController::touchOnTile = true; },
         [] { return Str(game::RotateController::touchOnTile); }},
        {"features::GuidePointer", [] { features::GuidePointer::HideGuide(); },
         [] {
             // Both values go into the text, so a reset that restores just one of them still shows
             // up as a difference.
             return Str(features::GuidePointer::Hidden()) + "/" + Str(features::GuidePointer::Generation());
         }},
        {"engine::sdk::Host",
         [] { engine::sdk::Host::Install(std::make_unique<engine::sdk::ScriptedHost>()); },
         [] { return Str(engine::sdk::Host::As<engine::sdk::ScriptedHost>() != nullptr); }},
        {"services::ZoUtilsAds", [] { services::ZoUtilsAds::isTouch = true; },
         [] { return Str(services::ZoUtilsAds::isTouch); }},
        {"core::AppParam", [] { core::AppParam::FitHeight = 64; },
         [] { return Str(core::AppParam::FitHeight); }},
        {"core::GameCoreBase", [] { core::GameCoreBase::isPlaying = true; },
         [] { return Str(core::GameCoreBase::isPlaying); }},
        {"core::PlayerPrefsMgr",
         [] {
             core::PlayerPrefsMgr::SetStore(&probeStore);
             core::PlayerPrefsMgr::SetInt("ResetProbe", 7);
         },
         [] { return Str(core::PlayerPrefsMgr::GetInt("ResetProbe", -1)); }},
        // Each read draws once: after a reset the first draw is always the same.
        {"core::Random", [] { core::Random::Seed(7); },
         [] { return Str(core::Random::Between(0, 1000000000)); }},
        // The table forgets the game's rows first, so the fixture file is the one it reads.
        {"core::Tables",
         [] {
             core::CubeItemTable::Instance().ResetForTests();
             // With this file in place, looking up id 987654 gives "probe". The lookup on the next
             // line makes the table read it, so the reset has loaded rows to drop.
             engine::Assets::SetMemoryFile("cfg/CubeItem", "编号\t图标\nid\ticon_name\n987654\tprobe\n");
             core::CubeItemTable::Instance().GetIconName(987654);
         },
         [] { return core::CubeItemTable::Instance().GetIconName(987654); }},
        {"core::ObjectPool", [] { core::ObjectPool::Instance().Get<core::MsgNil>(); },
         [] {
             // Looks the pool up with Find, because Get is what the dirty step uses to bring the
             // pool into being.
             return Str(core::ObjectPool::Instance().Find(std::type_index(typeid(core::MsgNil))) != nullptr);
         }},
        {"engine::Screen", [] { engine::Screen::SetSize(333, 444); },
         [] { return Str(engine::Screen::Width()); }},
        {"engine::Time", [] { engine::Time::SetTimeScale(0.25f); },
         [] { return Str(engine::Time::TimeScale()); }},
        {"engine::Input", [] { engine::Input::SetMultiTouchEnabled(!engine::Input::MultiTouchEnabled()); },
         [] { return Str(engine::Input::MultiTouchEnabled()); }},
        {"engine::DataFolder", [] { engine::DataFolder::SetPath("/tmp/voxa3d-reset-probe"); },
         [] { return engine::DataFolder::Path(); }},
        {"engine::Assets", [] { engine::Assets::SetMemoryFile("probe/reset", "dirty"); },
         [] { return engine::Assets::LoadText("probe/reset").value_or("absent"); }},
        {"engine::ui::UIPackage",
         [] {
             // The package description has to be in Assets before AddPackage asks for it by the
             // same path.
             engine::Assets::SetMemoryFile("UI/ResetProbe", R"({"name": "ResetProbe", "components": {}})");
             engine::ui::UIPackage::AddPackage("UI/ResetProbe");
         },
         [] { return Str(engine::ui::UIPackage::GetByName("ResetProbe") != nullptr); }},
        {"engine::ui::GRoot",
         [] { engine::ui::GRoot::Inst().AddChild(std::make_shared<engine::ui::GComponent>()); },
         [] { return Str(engine::ui::GRoot::Inst().NumChildren()); }},
        {"engine::Log",
         [] { engine::Log::AddHook([](engine::LogLevel, std::string_view) { ++probeLines; }); },
         [] {
             // Logs one line and counts how often the probe's hook ran: 1 while the hook from the
             // dirty step is installed, 0 once it is gone. Lines logged earlier by other probes do
             // not count.
             int before = probeLines;
             engine::Log::Info("reset probe");
             return Str(probeLines - before);
         }},
    };
    return holders;
}

// Resets on both sides of each test, so nothing dirtied here reaches the tests that follow. The
// stderr switch comes after the reset in both places, since engine::Log is itself one of the
// holders being reset.
class SupportResetAll : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        engine::Log::SetStderr(false);
    }
    void TearDown() override {
        engine::ResetRegistry::ResetAllForTests();
        engine::Log::SetStderr(true);
    }
};

// Holders of every layer, dirtied together: the one reset brings back every clean state.
TEST_F(SupportResetAll, OneCallCleansHoldersOfEveryLayer) {
    std::vector<std::string> clean;
    for (const Holder& h : Holders()) {
        clean.push_back(h.read());
    }
    // Taking the clean readings has already changed some state, for example by drawing a random
    // number and loading a table, so the dirtying starts from a fresh reset.
    engine::ResetRegistry::ResetAllForTests();
    for (size_t i = 0; i < Holders().size(); ++i) {
        const Holder& h = Holders()[i];
        h.dirty();
        // Guards the final comparison: a probe whose dirty step changed nothing would pass it even
        // if the reset did no work. For core::Random this means that the first draw after Seed(7)
        // must differ from the first draw after a reset.
        ASSERT_NE(h.read(), clean[i]) << h.name << ": the probe does not change its state";
    }
    engine::ResetRegistry::ResetAllForTests();
    // Reads in the same order as the clean pass, so side effects of one read on another are the
    // same both times.
    for (size_t i = 0; i < Holders().size(); ++i) {
        EXPECT_EQ(Holders()[i].read(), clean[i]) << Holders()[i].name;
    }
}

TEST_F(SupportResetAll, EveryProbedHolderIsRegisteredUnderItsLayer) {
    std::map<std::string, ResetStage> stages;
    for (const auto& e : ResetRegistry::Entries()) {
        stages.emplace(e.name, e.stage);
    }
    const std::pair<const char*, ResetStage> layers[] = {
        {"game::", ResetStage::Game},         {"features::", ResetStage::Features},
        {"services::", ResetStage::Services}, {"core::", ResetStage::Core},
        {"engine::", ResetStage::Engine},
    };
    for (const Holder& h : Holders()) {
        auto it = stages.find(h.name);
        ASSERT_NE(it, stages.end()) << h.name << " is not registered";
        // The pools carry a core:: name but have a stage of their own, so the prefix check below,
        // which would expect Core, is skipped for them.
        if (it->first == "core::ObjectPool") {
            EXPECT_EQ(it->second, ResetStage::Pools);
            continue;
        }
        for (const auto& [prefix, stage] : layers) {
            // True only when the name starts with the prefix; rfind with position 0 does not
            // search further along. So "engine::ui::GRoot" is matched by "engine::" alone.
            if (it->first.rfind(prefix, 0) == 0) {
                EXPECT_EQ(it->second, stage) << h.name;
            }
        }
    }
}

// What the order is for: the guide disposes its nodes while the UI root still holds them,
// the packages go after the nodes made from them, pooled objects go back before the pools.
TEST_F(SupportResetAll, TheOrderRunsFromTheGuideToTheRootToItsPackagesToThePools) {
    // The test takes the sequence of Entries as the order in which the holders are reset.
    std::vector<std::string> names;
    for (const auto& e : ResetRegistry::Entries()) {
        names.push_back(e.name);
    }
    // A name that is not registered gives names.size(), one past the last valid index.
    auto at = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    const char* order[] = {"features::GuidePointer", "engine::ui::GRoot", "engine::ui::UIPackage",
                           "engine::Assets",         "engine::Log",       "core::ObjectPool"};
    for (size_t i = 1; i < std::size(order); ++i) {
        // Without this check a missing holder would count as coming after every other one and
        // pass. The first name needs no such check: if it were missing, its index would be the
        // list's size, and the comparison with the second name would fail.
        ASSERT_LT(at(order[i]), static_cast<std::ptrdiff_t>(names.size())) << order[i];
        EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i - 1] << " before " << order[i];
    }
}

// A new holder cannot be forgotten: whatever gives itself a ResetForTests registers it with the
// one reset, in the same header/source pair.
TEST(SupportResetSources, EveryHolderWithAResetRegistersIt) {
    namespace fs = std::filesystem;
    const fs::path root = VOXA_SOURCE_DIR;
    // Stems (path less extension) that reset others and hold nothing themselves.
    const std::map<std::string, const char*> exempt = {
        {"core/data/TableBase", "its instances are reset as a group by core::Tables"},
        {"core/data/Tables", "registered by the table loader, which every table reads through"},
    };
    std::map<std::string, std::string> textOf;  // by stem: header and source together
    for (const char* layer : {"engine", "core", "game", "features", "services"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const fs::path& p = entry.path();
            if (p.extension() != ".h" && p.extension() != ".cpp") {
                continue;
            }
            std::ifstream in(p);
            std::stringstream text;
            text << in.rdbuf();
            // The header and the source of one class share a stem: core/data/Tables.h and
            // core/data/Tables.cpp both give "core/data/Tables". A declaration in one and a
            // registration in the other are therefore found together.
            std::string stem = fs::relative(p, root).replace_extension().string();
            textOf[stem] += text.str();
        }
    }
    int holders = 0;
    for (const auto& [stem, text] : textOf) {
        // The search is for this exact text, so a holder takes part only if its reset is spelled
        // this way somewhere in the pair.
        if (text.find("void ResetForTests()") == std::string::npos || exempt.count(stem) != 0) {
            continue;
        }
        ++holders;
        EXPECT_NE(text.find("ResetRegistry::Registration"), std::string::npos)
            << stem << " has a ResetForTests but does not register it with engine::ResetRegistry";
    }
    // Keeps the test from passing on a scan that found little or nothing, for instance after a
    // change in how the method is written. At least 21 holders are expected.
    EXPECT_GT(holders, 20) << "the scan found the holders";
}

// A holder of this file's own: whatever runs the one reset cleans it.
bool probeDirty = false;
// Constructed during static initialisation, so the entry is in the registry before the first test
// runs.
const ResetRegistry::Registration kProbe{ResetStage::Game, "test::fixture-probe", [] { probeDirty = false; }};

TEST(SupportResetFixtures, TheHarnessResetsEveryRegisteredHolderWhenMadeAndWhenItGoes) {
    // Set before the harness exists and again while it lives, so each check below can be met only
    // by a reset that ran in between: one in the constructor, one in the destructor.
    probeDirty = true;
    {
        test::Harness h{test::HarnessOptions{}};
        EXPECT_FALSE(probeDirty) << "made";
        probeDirty = true;
    }
    EXPECT_FALSE(probeDirty) << "gone";
}

// Each fixture, with the probe dirtied before its set-up and again before its tear-down.
template <class Fixture>
class SupportResetFixture : public Fixture {
protected:
    // The flag is checked straight after the base set-up, before the test body, so a failure
    // points at the fixture's own SetUp. TearDown does the same for the other end.
    void SetUp() override {
        probeDirty = true;
        Fixture::SetUp();
        EXPECT_FALSE(probeDirty) << "set-up";
    }
    void TearDown() override {
        probeDirty = true;
        Fixture::TearDown();
        EXPECT_FALSE(probeDirty) << "tear-down";
    }
};

using ResetFixtures = ::testing::Types<test::WindowFixture, test::UiFixture, test::BusFixture,
                                       test::GameStateFixture, test::ShippedContentFixture>;
// Makes one suite per listed type. A new shared fixture is covered once it is added to the list
// above.
TYPED_TEST_SUITE(SupportResetFixture, ResetFixtures);

// The body has little to do; it is there so that each fixture goes through the checked SetUp and
// TearDown once.
TYPED_TEST(SupportResetFixture, SetUpAndTearDownRunTheOneReset) {
    EXPECT_FALSE(probeDirty);
}

}  // namespace
