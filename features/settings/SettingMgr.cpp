/*
 * Answers the messages that open settings, language, help, the privacy page and the feedback
 * e-mail. Init registers one listener per message, and none of them does any work until its
 * message arrives. The two windows are created by their first message and reopened by later ones,
 * so Settings() and Languages() return null before that. Each listener returns a result holding a
 * value, also when there is no host to carry out the request.
 */
#include "features/settings/SettingMgr.h"

#include "core/app/AppParam.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/data/Localization.h"
#include "engine/log/Log.h"
#include "services/host/SDKUtils.h"

namespace features {
namespace {

constexpr const char* kProductName = "Voxa3d";

// A key without a translation gives an empty string, so a missing text leaves a gap in the mail
// instead of stopping it.
std::string Text(const char* key) {
    return core::Localization::Get(key).value_or(std::string());
}

}  // namespace

SettingMgr::SettingMgr() = default;
SettingMgr::~SettingMgr() = default;

// Five line breaks leave the writing space, then come 51 dashes, the product name and the
// translated request not to edit below the line. The text is looked up on each call, so it follows
// the language in use when the mail is sent.
std::string SettingMgr::EmailBody() {
    return std::string(5, '\n') + std::string(51, '-') + "\n" + kProductName + "\n" +
           Text("请勿修改水平线下方的内容，谢谢");
}

void SettingMgr::Init() {
    using core::MsgId;
    Listen(MsgId::OpenSettingWnd, [this](core::IMsg&) -> core::IMsgResult* {
        if (setting_ == nullptr) {
            setting_ = std::make_unique<SettingWnd>();
        }
        setting_->Open();
        return core::MsgRstInt::Get(1);
    });
    Listen(MsgId::OpenLanguageWnd, [this](core::IMsg&) -> core::IMsgResult* {
        if (language_ == nullptr) {
            language_ = std::make_unique<LanguageWnd>();
        }
        language_->Open();
        return core::MsgRstInt::Get(1);
    });
    Listen(MsgId::OpenHelpWnd, [](core::IMsg&) -> core::IMsgResult* {
        core::MsgSender::SendInt2(MsgId::OpenGuide, 0, 1);
        return core::MsgRstInt::True();
    });
    Listen(MsgId::OpenPrivacyURL, [](core::IMsg&) -> core::IMsgResult* {
        if (services::ISDKUtils* host = services::SDKUtils::inst()) {
            host->OpenURL(core::AppParam::PrivacyURL);
        } else {
            engine::Log::Warning("SettingMgr: no host to open the privacy page with");
        }
        return core::MsgRstInt::Get(1);
    });
    Listen(MsgId::SendEmail, [](core::IMsg&) -> core::IMsgResult* {
        if (services::ISDKUtils* host = services::SDKUtils::inst()) {
            host->SendEmail(core::AppParam::SupportEmail, Text("反馈"), EmailBody(),
                            Text("您的手机没有可使用的邮件应用程序"));
        } else {
            engine::Log::Warning("SettingMgr: no host to send the e-mail with");
        }
        return core::MsgRstInt::Get(1);
    });
}

}  // namespace features
