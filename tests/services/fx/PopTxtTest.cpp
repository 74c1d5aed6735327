/*
 * Follows the pop-up text from Pop to its return to the pool, with time moved only by updating the
 * UI root. Pop puts a label on the given parent and writes the text into the field its style
 * picks. The label then scales in, drifts and fades, and holds before it leaves the parent. Those
 * steps depend on the parent staying alive.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/app/AppParam.h"
#include "core/bus/ObjectPool.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/UIPackage.h"
#include "services/fx/PopTxt.h"
#include "support/BusFixture.h"

namespace {

using services::PopTxt;

class FxPopTxt : public test::BusFixture {
protected:
    static void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under 55 still gives 55 frames
        // of 10 ms.
        for (int i = 0, n = static_cast<int>(seconds * 100.0f + 0.5f); i < n; ++i) {
            engine::ui::GRoot::Inst().Update(0.01f);
        }
    }
};

TEST_F(FxPopTxt, ScalesInDriftsUpFadesHoldsAndComesBack) {
    engine::ui::GRoot& root = engine::ui::GRoot::Inst();
    PopTxt* pop = PopTxt::Pop({360, 500}, "+3", 0.5f, 1, root, true);
    ASSERT_NE(pop, nullptr);
    engine::ui::GComponent* label = pop->Label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent(), &root);
    EXPECT_FALSE(label->Touchable());
    EXPECT_EQ(label->RenderLayer(), core::AppParam::UITopLayer);
    EXPECT_EQ(pop->Field(1)->Text(), "+3");
    EXPECT_EQ(pop->Field(2)->Text(), "");
    EXPECT_EQ(label->Scale(), glm::vec2(0, 0));

    Run(0.1f);
    EXPECT_LT(label->Scale().x, 0.05f) << "the scale waits 0.1 s";
    // Now at 0.35 s, when the scaling is over and the fade has not begun.
    Run(0.25f);
    EXPECT_FLOAT_EQ(label->Scale().x, 1.0f);
    EXPECT_FLOAT_EQ(label->Alpha(), 1.0f);
    Run(0.5f);
    EXPECT_LT(label->Alpha(), 1.0f);
    EXPECT_LT(label->Y(), 500.0f);
    Run(0.9f);  // 1.75 s: the drift and the fade are over
    EXPECT_FLOAT_EQ(label->Y(), 430.0f);
    EXPECT_FLOAT_EQ(label->Alpha(), 0.0f);
    EXPECT_EQ(label->Parent(), &root) << "holds 0.5 s";
    // Now at 2.3 s, past the hold.
    Run(0.55f);
    EXPECT_EQ(label->Parent(), nullptr);
    EXPECT_EQ(label->Position(), glm::vec2(-5000, -5000));
    // The text is cleared on return, so a later pop in another style does not show it.
    EXPECT_EQ(pop->Field(1)->Text(), "");
    EXPECT_EQ(Pool<PopTxt>().IdleCount(), 1u);
}

TEST_F(FxPopTxt, StylesPickTheirFieldAndDownwardDrifts) {
    auto parent = std::make_shared<engine::ui::GComponent>();
    engine::ui::GRoot::Inst().AddChild(parent);
    const int styles[] = {1, 2, 3, 4, 0, 9};
    // Styles 0 and 9 are outside 1 to 4 and fall back to field 4.
    const int fields[] = {1, 2, 3, 4, 4, 4};
    for (size_t i = 0; i < 6; ++i) {
        PopTxt* pop = PopTxt::Pop({100, 100}, "x", 0.3f, styles[i], *parent, false);
        ASSERT_NE(pop, nullptr);
        for (int f = 1; f <= 4; ++f) {
            EXPECT_EQ(pop->Field(f)->Text(), f == fields[i] ? "x" : "") << "style " << styles[i];
        }
    }
    Run(1.75f);
    // The drift is 70 units either way: 100 + 70 here, 500 - 70 for the upward pop.
    EXPECT_FLOAT_EQ(parent->GetChildAt(0)->Y(), 170.0f);
    // The hold is 0.3 s here, so 2.15 s is enough for all six.
    Run(0.4f);
    EXPECT_EQ(parent->NumChildren(), 0);
    EXPECT_EQ(Pool<PopTxt>().IdleCount(), 6u);
}

TEST_F(FxPopTxt, APopWhoseParentWasDisposedDoesNotComeBack) {
    auto parent = std::make_shared<engine::ui::GComponent>();
    engine::ui::GRoot::Inst().AddChild(parent);
    PopTxt::Pop({100, 100}, "x", 0.5f, 1, *parent, true);
    Run(0.5f);
    parent->Dispose();
    // Longer than a pop's whole life, so a return that was merely late would show up.
    Run(3.0f);
    EXPECT_EQ(Pool<PopTxt>().IdleCount(), 0u);
}

}  // namespace
