#include <gtest/gtest.h>

#include <string>

#include "core/app/AppParam.h"
#include "core/bus/MsgInt2.h"
#include "core/bus/MsgSender.h"
#include "core/data/LanguageSettings.h"
#include "core/data/Localization.h"
#include "engine/sdk/ScriptedHost.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GList.h"
#include "features/settings/ExitWnd.h"
#include "features/settings/PauseMgr.h"
#include "features/settings/SettingMgr.h"
#include "game/board/GameScene.h"
#include "services/host/AndroidUtils.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using core::MsgSender;

std::shared_ptr<engine::ui::GButton> ButtonOf(const core::BaseWindow& wnd, const char* path) {
    auto com = wnd.Component();
    return com != nullptr ? std::dynamic_pointer_cast<engine::ui::GButton>(com->GetChildByPath(path))
                          : nullptr;
}

std::string TextOf(const core::BaseWindow& wnd, const char* path) {
    auto com = wnd.Component();
    auto obj = com != nullptr ? com->GetChildByPath(path) : nullptr;
    return obj != nullptr ? obj->Text() : "<missing>";
}

// The booted game with its game managers, in English.
class SettingsFlow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h_.StepUntil(
            [this] { return h_.App().GetScene().ActiveIndex() == game::GameScene::kIndex; }, 300));
        ASSERT_EQ(core::LanguageSettings::Current(), "English");
        mgr_ = h_.Registry()->Find<features::SettingMgr>();
        ASSERT_NE(mgr_, nullptr);
    }
    features::SettingWnd& OpenSettings() {
        EXPECT_EQ(MsgSender::SendNil(MsgId::OpenSettingWnd)->AsInt(), 1);
        h_.RunFor(0.5);
        EXPECT_NE(mgr_->Settings(), nullptr);
        return *mgr_->Settings();
    }

    test::Harness h_;
    features::SettingMgr* mgr_ = nullptr;
};

TEST_F(SettingsFlow, TheSettingsShowTheirTextsAndSwitchesByKey) {
    features::SettingWnd& wnd = OpenSettings();
    ASSERT_TRUE(wnd.IsOpen());
    EXPECT_EQ(TextOf(wnd, "_BtmPanel.title"), "Settings");
    EXPECT_EQ(TextOf(wnd, "_LgeLabel"), "Language");
    EXPECT_EQ(TextOf(wnd, "_PrivacyBtn.title"), "Privacy");
    EXPECT_EQ(TextOf(wnd, "_ContactUs.title"), "Contact Us");
    EXPECT_EQ(TextOf(wnd, "_ExitBtn.title"), "Exit");
    EXPECT_EQ(TextOf(wnd, "_ComBox.title"), "English");
    EXPECT_TRUE(ButtonOf(wnd, "_SoundBtn")->Selected());
    EXPECT_TRUE(ButtonOf(wnd, "_VibBtn")->Selected());
}

// Switched off in the settings, sound and vibration show off in the pause window too.
TEST_F(SettingsFlow, ASwitchTurnedOffInTheSettingsIsOffInThePauseWindow) {
    features::SettingWnd& wnd = OpenSettings();
    ButtonOf(wnd, "_SoundBtn")->FireClick();
    ButtonOf(wnd, "_VibBtn")->FireClick();
    EXPECT_EQ(MsgSender::SendNil(MsgId::GetSoundStatus)->AsInt(), 0);
    EXPECT_EQ(MsgSender::SendNil(MsgId::VibratorStatus)->AsInt(), 0);
    MsgSender::SendInt(MsgId::OpenPauseWnd, 1);
    h_.RunFor(0.5);
    features::PauseWnd* pause = h_.Registry()->Find<features::PauseMgr>()->Window();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(ButtonOf(*pause, "_SoundBtn")->Selected());
    EXPECT_FALSE(ButtonOf(*pause, "_VibBtn")->Selected());
}

// Choosing a language closes the drop-down and retitles every open window at once.
TEST_F(SettingsFlow, ChoosingALanguageInTheDropDownRetitlesEveryOpenWindow) {
    features::SettingWnd& wnd = OpenSettings();
    MsgSender::SendInt(MsgId::OpenPauseWnd, 1);
    h_.RunFor(0.5);
    features::PauseWnd* pause = h_.Registry()->Find<features::PauseMgr>()->Window();
    ASSERT_NE(pause, nullptr);
    ASSERT_EQ(TextOf(*pause, "_BtmPanel.title"), "Paused");

    auto box = wnd.Component()->GetChildAs<engine::ui::GComponent>("_ComBox");
    ASSERT_NE(box, nullptr);
    engine::ui::Controller* model = box->GetController("_ModelBox");
    ASSERT_NE(model, nullptr);
    auto opener = box->GetChildAs<engine::ui::GButton>("_SwitchBtn");
    opener->FireClick();
    EXPECT_EQ(model->SelectedIndex(), 1) << "the drop-down opened";

    auto list = box->GetChildAs<engine::ui::GList>("_List");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->NumItems(), 13);
    const int german = core::LanguageSettings::IndexOf("German").value_or(-1);
    ASSERT_GE(german, 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::ui::GButton>(
                    list->GetChildAt(core::LanguageSettings::CurrentIndex()))
                    ->Selected());
    std::dynamic_pointer_cast<engine::ui::GButton>(list->GetChildAt(german))->FireClick();

    EXPECT_EQ(core::LanguageSettings::Current(), "German");
    EXPECT_EQ(model->SelectedIndex(), 0) << "the drop-down closed";
    EXPECT_FALSE(opener->Selected());
    EXPECT_EQ(TextOf(wnd, "_ComBox.title"), std::string(core::LanguageSettings::DisplayNames()[german]));
    EXPECT_EQ(TextOf(wnd, "_BtmPanel.title"), "Einstellungen");
    EXPECT_EQ(TextOf(wnd, "_LgeLabel"), core::Localization::Get("语言").value_or("?"));
    EXPECT_EQ(TextOf(*pause, "_BtmPanel.title"), core::Localization::Get("暂停！").value_or("?"));
    EXPECT_NE(TextOf(*pause, "_BtmPanel.title"), "Paused");
}

TEST_F(SettingsFlow, TheLanguageWindowChangesTheLanguageAndStaysOpen) {
    EXPECT_EQ(MsgSender::SendNil(MsgId::OpenLanguageWnd)->AsInt(), 1);
    h_.RunFor(0.5);
    features::LanguageWnd* wnd = mgr_->Languages();
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(wnd->IsOpen());
    EXPECT_EQ(TextOf(*wnd, "_BtmPanel.title"), "Language");
    auto list = wnd->Component()->GetChildAs<engine::ui::GList>("_List");
    ASSERT_NE(list, nullptr);
    const int japanese = core::LanguageSettings::IndexOf("Japanese").value_or(-1);
    ASSERT_GE(japanese, 0);
    std::dynamic_pointer_cast<engine::ui::GButton>(list->GetChildAt(japanese))->FireClick();
    h_.RunFor(0.5);
    EXPECT_EQ(core::LanguageSettings::Current(), "Japanese");
    EXPECT_TRUE(wnd->IsOpen());
    EXPECT_EQ(TextOf(*wnd, "_BtmPanel.title"), core::Localization::Get("语言！").value_or("?"));
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::ui::GButton>(list->GetChildAt(japanese))->Selected());
}

TEST_F(SettingsFlow, HelpPrivacyAndFeedbackGoWhereTheyShould) {
    h_.Spy().Watch(MsgId::OpenGuide);
    EXPECT_EQ(MsgSender::SendNil(MsgId::OpenHelpWnd)->AsInt(), 1);
    ASSERT_EQ(h_.Spy().Count(MsgId::OpenGuide), 1);

    h_.Host().ClearCalls();
    features::SettingWnd& wnd = OpenSettings();
    ButtonOf(wnd, "_PrivacyBtn")->FireClick();
    ButtonOf(wnd, "_ContactUs")->FireClick();
    auto opened = h_.Host().CallsOf(services::AndroidUtils::kPlayerClass, "OpenURL");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(std::get<std::string>(opened[0].args.at(0)), core::AppParam::PrivacyURL);
    auto mails = h_.Host().CallsOf(services::AndroidUtils::kAdsClass, "SendEmail");
    ASSERT_EQ(mails.size(), 1u);
    ASSERT_EQ(mails[0].args.size(), 5u);
    EXPECT_EQ(std::get<std::string>(mails[0].args[1]), core::AppParam::SupportEmail);
    EXPECT_EQ(std::get<std::string>(mails[0].args[2]), "Feedback");
    EXPECT_EQ(std::get<std::string>(mails[0].args[3]),
              "\n\n\n\n\n" + std::string(51, '-') +
                  "\nVoxa3d\nPlease do not edit anything below the line, "
                  "thank you");
    EXPECT_EQ(std::get<std::string>(mails[0].args[4]), "There is no e-mail app on your phone");
}

TEST_F(SettingsFlow, QuittingAsksFirstAndDecliningAlsoShowsAnInterstitial) {
    h_.Spy().Watch(MsgId::ShowInterstitial).Watch(MsgId::OpenExitWnd);
    features::SettingWnd& wnd = OpenSettings();
    ButtonOf(wnd, "_ExitBtn")->FireClick();
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenExitWnd), 1);

    features::ExitWnd exit;
    exit.Open();
    h_.RunFor(0.5);
    ASSERT_TRUE(exit.IsOpen());
    EXPECT_EQ(TextOf(exit, "title"), "Do you want to exit the game?");
    EXPECT_EQ(TextOf(exit, "descLabel"), "Hope to see you again!");
    ButtonOf(exit, "NOBtn")->FireClick();
    h_.RunFor(0.5);
    EXPECT_FALSE(exit.IsOpen());
    EXPECT_EQ(h_.Spy().Count(MsgId::ShowInterstitial), 1);
    EXPECT_FALSE(h_.App().QuitRequested());

    exit.Open();
    h_.RunFor(0.5);
    ButtonOf(exit, "OKBtn")->FireClick();
    EXPECT_TRUE(exit.QuitChosen());
    EXPECT_TRUE(h_.App().QuitRequested());
}

}  // namespace
