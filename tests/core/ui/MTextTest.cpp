/*
 * Checks text set on a label by localization key, with and without numbered arguments. The key is
 * looked up in the current language's file, a missing key gives an empty text, and the
 * placeholders in the found text are then replaced. FormatText does the replacing on its own and
 * is tested without a label or language.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/LanguageSettings.h"
#include "core/data/Localization.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/ui/MText.h"
#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/ui/GTextField.h"

namespace {

class UiMTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        core::PlayerPrefsMgr::SetStore(&store_);
        // Fixes the device language so that the result does not depend on the machine; en_US leads
        // to the file cfg/locales/en registered next.
        core::LanguageSettings::SetDeviceSource([] { return std::string("en_US"); });
        engine::Assets::SetMemoryFile(
            "cfg/locales/en",
            "继续[大]=CONTINUE\n第{0}关=Level {0}\n两个=From {0} to {1}, {0} again\n"
            "花括号={x} {} {01} {1} {0\n空=\n");
        label_ = std::make_shared<engine::ui::GTextField>();
        // A known old text, so that an empty result proves the label was written and not just left
        // empty.
        label_->SetText("old");
    }
    void TearDown() override { engine::ResetRegistry::ResetAllForTests(); }

    engine::MemoryPrefStore store_;
    std::shared_ptr<engine::ui::GTextField> label_;
};

TEST_F(UiMTextTest, KeysSetTheLocalizedTextAndMissingKeysShowNothing) {
    core::SetMText(*label_, "继续[大]");
    EXPECT_EQ(label_->Text(), "CONTINUE");
    core::SetMText(*label_, "no such key");
    EXPECT_EQ(label_->Text(), "");
    label_->SetText("old");
    core::SetMText(*label_, "");
    EXPECT_EQ(label_->Text(), "");
    label_->SetText("old");
    // This key exists with an empty value, unlike the missing key above; the label ends up empty
    // in both cases.
    core::SetMText(*label_, "空");
    EXPECT_EQ(label_->Text(), "");
}

TEST_F(UiMTextTest, FormatReplacesNumberedPlaceholdersByHand) {
    core::MTextFormat(*label_, "第{0}关", 12);
    EXPECT_EQ(label_->Text(), "Level 12");
    core::MTextFormat(*label_, "两个", "a", std::string("b"));
    EXPECT_EQ(label_->Text(), "From a to b, a again");
    // Stray braces and placeholders without an argument stay as written; "{01}" is argument 1.
    core::MTextFormat(*label_, "花括号", "zero", "one");
    EXPECT_EQ(label_->Text(), "{x} {} one one {0");
    core::MTextFormat(*label_, "第{0}关");
    EXPECT_EQ(label_->Text(), "Level {0}");
    core::MTextFormat(*label_, "missing", 1);
    EXPECT_EQ(label_->Text(), "");
}

TEST_F(UiMTextTest, TheTextFollowsALanguageChangeWhenSetAgain) {
    // The second file is there from the start but has no effect until the language is set to
    // German; the lookup happens at each call, not once for the label.
    engine::Assets::SetMemoryFile("cfg/locales/de", "第{0}关=Level {0} (de)\n");
    core::MTextFormat(*label_, "第{0}关", 3);
    EXPECT_EQ(label_->Text(), "Level 3");
    core::LanguageSettings::Set("German");  // no bus: the announcement goes nowhere
    core::MTextFormat(*label_, "第{0}关", 3);
    EXPECT_EQ(label_->Text(), "Level 3 (de)");
}

TEST(UiFormatText, Cases) {
    const std::vector<std::string> args{"A", "B"};
    struct Case {
        const char* pattern;
        const char* want;
    };
    // Only digits between braces that name an existing argument are replaced. In "{{0}}" the outer
    // braces are plain text around {0}, giving {A}. A sign is not a digit, and 99999999999 does
    // not fit 32 bits, so it must not wrap round to a valid index. With two arguments, {2} is one
    // past the end.
    const Case cases[] = {
        {"{0}{1}{0}", "ABA"},
        {"{2}", "{2}"},
        {"{", "{"},
        {"}{0}{", "}A{"},
        {"{{0}}", "{A}"},
        {"{-1}", "{-1}"},
        {"{99999999999}", "{99999999999}"},
        {"", ""},
        {"第{1}天", "第B天"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::FormatText(c.pattern, args), c.want) << c.pattern;
    }
}

}  // namespace
