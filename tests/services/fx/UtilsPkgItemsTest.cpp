/*
 * Loads the shared UI package and checks that the components, transitions and children fetched
 * from it by name exist, so that a renamed piece fails here by name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/ResetRegistry.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/UIPackage.h"

namespace {

using engine::ui::GComponent;
using engine::ui::UIPackage;

// The shared package holds every piece the guide and the effects look up by name.
TEST(FxUtilsPkgItems, TheGuideFlightAndPopTextPiecesAreShipped) {
    engine::ResetRegistry::ResetAllForTests();
    ASSERT_NE(UIPackage::AddPackage("UI/UtilsPkg"), nullptr);
    struct Case {
        const char* component;
        // Empty lists mean that only the component itself is checked.
        std::vector<const char*> transitions;
        std::vector<const char*> children;
    };
    const Case cases[] = {
        {"Guide", {"play1", "play2", "play3"}, {}},
        {"fasan", {"show"}, {}},
        {"iconfly_Nolight", {}, {"icon"}},
        {"HitTxt", {}, {"title1", "title2", "title3", "title4"}},
    };
    for (const Case& c : cases) {
        auto com = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject("UtilsPkg", c.component));
        // The cast also gives null for an item that is not a component. Stopping here keeps the
        // lookups below off a null pointer.
        ASSERT_NE(com, nullptr) << c.component;
        for (const char* t : c.transitions) {
            // These checks let the loop go on, so one run reports every missing piece of a
            // component.
            EXPECT_NE(com->GetTransition(t), nullptr) << c.component << " " << t;
        }
        for (const char* child : c.children) {
            EXPECT_NE(com->GetChild(child), nullptr) << c.component << " " << child;
        }
    }
    engine::ResetRegistry::ResetAllForTests();
}

}  // namespace
