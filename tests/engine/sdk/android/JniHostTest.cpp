#include <gtest/gtest.h>
#include <jni.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/data/LanguageSettings.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/app/App.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/sdk/Host.h"
#include "engine/sdk/android/JniHost.h"
#include "engine/time/Clock.h"
#include "services/host/AndroidUtils.h"

// The bridge over JNI in a real Java VM: the host's classes are stand-ins compiled
// with the tests (tests/engine/sdk/android/java) that record every call with its
// arguments as Java received them, answer like a phone and call back from a thread
// of their own. The VM runs with -Xcheck:jni, which stops the program on a JNI
// call made with an exception pending or a reference used out of its frame.

namespace {

JavaVM* vm = nullptr;

JNIEnv* Env() {
    void* env = nullptr;
    vm->GetEnv(&env, JNI_VERSION_1_6);
    return static_cast<JNIEnv*>(env);
}

// Fails the test on a pending exception (and clears it).
void Check(JNIEnv* env, const char* what) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << what << " threw";
    }
}

jclass PhoneClass(JNIEnv* env) {
    jclass phone = env->FindClass("voxa/test/Phone");
    EXPECT_NE(phone, nullptr);
    return phone;
}

// Phone.Set(key, value); a null value makes the phone answer null.
void PhoneSet(const char* key, const std::u16string* value) {
    JNIEnv* env = Env();
    jclass phone = PhoneClass(env);
    jmethodID set = env->GetStaticMethodID(phone, "Set", "(Ljava/lang/String;Ljava/lang/String;)V");
    jstring k = env->NewStringUTF(key);
    jstring v = value != nullptr ? env->NewString(reinterpret_cast<const jchar*>(value->data()),
                                                  static_cast<jsize>(value->size()))
                                 : nullptr;
    env->CallStaticVoidMethod(phone, set, k, v);
    Check(env, "Phone.Set");
    env->DeleteLocalRef(k);
    env->DeleteLocalRef(v);
    env->DeleteLocalRef(phone);
}

// An ASCII answer.
void PhoneSet(const char* key, const std::string& value) {
    std::u16string units(value.begin(), value.end());
    PhoneSet(key, &units);
}

void PhoneStatic(const char* method, bool answersActivity) {
    JNIEnv* env = Env();
    jclass phone = PhoneClass(env);
    jmethodID m = env->GetStaticMethodID(phone, method, answersActivity ? "()Landroid/app/Activity;" : "()V");
    Check(env, method);
    if (answersActivity) {
        env->DeleteLocalRef(env->CallStaticObjectMethod(phone, m));
    } else {
        env->CallStaticVoidMethod(phone, m);
    }
    Check(env, method);
    env->DeleteLocalRef(phone);
}

// The calls the phone received since the last Take, as it recorded them.
std::vector<std::string> Take() {
    JNIEnv* env = Env();
    jclass phone = PhoneClass(env);
    jmethodID take = env->GetStaticMethodID(phone, "Take", "()[Ljava/lang/String;");
    auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(phone, take));
    Check(env, "Phone.Take");
    std::vector<std::string> out;
    for (jsize i = 0; i < env->GetArrayLength(calls); ++i) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(calls, i));
        Check(env, "the record");
        const char* chars = env->GetStringUTFChars(s, nullptr);  // the record is ASCII
        out.emplace_back(chars);
        env->ReleaseStringUTFChars(s, chars);
        env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(calls);
    env->DeleteLocalRef(phone);
    return out;
}

using Lines = std::vector<std::string>;

class JniBridge : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        core::PlayerPrefsMgr::SetStore(&store_);
        app_ = std::make_unique<engine::App>(&clock_);
        PhoneStatic("Reset", false);
        PhoneStatic("NewActivity", true);
        engine::sdk::Host::Install(std::make_unique<engine::sdk::JniHost>(vm));
        utils_ = &app_->Root().AddComponent<services::AndroidUtils>();
        utils_->Init();
        app_->Root().AddMessageReceiver("GameMain", nullptr, [this](const engine::MessageArg& a) {
            if (const auto* v = std::get_if<std::vector<int32_t>>(&a)) {
                gameMain_.push_back(*v);
            }
        });
        app_->Root().AddMessageReceiver("OkBack", nullptr, [this](const engine::MessageArg& a) {
            if (const auto* s = std::get_if<std::string>(&a)) {
                okBack_.push_back(*s);
            }
        });
        engine::Log::SetStderr(false);
        hook_ = engine::Log::AddHook([this](engine::LogLevel level, std::string_view t) {
            if (level != engine::LogLevel::Info) {
                problems_.emplace_back(t);
            }
        });
        Take();
    }
    void TearDown() override {
        engine::Log::RemoveHook(hook_);
        engine::Log::SetStderr(true);
        app_.reset();
        core::PlayerPrefsMgr::SetStore(nullptr);
        engine::ResetRegistry::ResetAllForTests();
    }
    // Delivers the answers the phone sent.
    void Step() {
        clock_.Advance(1.0 / 60.0);
        app_->Step();
    }
    int ProblemsWith(std::string_view text) const {
        int n = 0;
        for (const auto& p : problems_) {
            n += p.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    engine::MemoryPrefStore store_;
    engine::ManualClock clock_;
    std::unique_ptr<engine::App> app_;
    services::AndroidUtils* utils_ = nullptr;
    std::vector<std::vector<int32_t>> gameMain_;
    std::vector<std::string> okBack_;
    std::vector<std::string> problems_;
    int hook_ = 0;
};

// Each operation reaches the right class and method with its arguments in order and
// of the right Java types (a call with another signature would find no method).
TEST_F(JniBridge, EveryCallReachesItsHostMethodWithItsArgumentsInOrder) {
    struct Case {
        const char* name;
        std::function<void(services::AndroidUtils&)> call;
        const char* received;
    };
    const Case cases[] = {
        {"Clipboard", [](auto& u) { u.Clipboard("code", "VX-42"); },
         R"(ZoUtils.AdsUtils.copyTextToClipboard(activity, "code", "VX-42"))"},
        {"JumpAppStore", [](auto& u) { u.JumpAppStore(); }, "ZoUtils.AdsUtils.JumpAppStore(activity)"},
        {"SendEmail",
         [](auto& u) { u.SendEmail("help@voxa3d.example.com", "Feedback", "body", "No mail app"); },
         R"(ZoUtils.AdsUtils.SendEmail(activity, "help@voxa3d.example.com", "Feedback", "body", "No mail app"))"},
        {"Fit", [](auto& u) { u.Fit(); }, "zo.notch.NotchTools.GetHeight(activity)"},
        {"GetCountryCode", [](auto& u) { u.GetCountryCode(); }, "zo.common.Utils.GetCountryCode(activity)"},
        {"RequestSign", [](auto& u) { u.RequestSign(); }, "ZoUtils.AdsUtils.GetUmengInfo(activity)"},
        {"GetOSVersion", [](auto& u) { u.GetOSVersion(); }, "zo.common.Utils.GetAndroidVersion()"},
        {"SetVibrator", [](auto& u) { u.SetVibrator(15, 170); },
         "zo.common.Utils.SetVibrator(activity, 15L, 170)"},
        {"SetVibrator past 32 bits", [](auto& u) { u.SetVibrator(3221225472, 255); },
         "zo.common.Utils.SetVibrator(activity, 3221225472L, 255)"},
        {"SetAbOpen", [](auto& u) { u.SetAbOpen(false); }, "ZoUtils.AdsUtils.SetAdOpen(false)"},
        {"JumpAppStoreUrl", [](auto& u) { u.JumpAppStoreUrl("market://details?id=com.example.other"); },
         R"(ZoUtils.AdsUtils.JumpAppStoreURL(activity, "market://details?id=com.example.other"))"},
        {"GetPackageName", [](auto& u) { u.GetPackageName(); }, "zo.common.Utils.GetPackageName(activity)"},
        {"GetDeviceID", [](auto& u) { u.GetDeviceID(); }, "ZoUtils.AdsUtils.GetDeviceID(activity)"},
        {"JumpYoutubeURL", [](auto& u) { u.JumpYoutubeURL("UCvoxa3d"); },
         R"(ZoUtils.AdsUtils.JumpYoutubeURL(activity, "UCvoxa3d"))"},
        {"ReLoadOpenAds", [](auto& u) { u.ReLoadOpenAds(); }, "ZoUtils.AdsUtils.ReLoadOpenAds(activity)"},
        {"IsOpenAdAvailable", [](auto& u) { u.IsOpenAdAvailable(); }, "ZoUtils.AdsUtils.IsOpenAdAvailable()"},
        {"GetPkgName", [](auto& u) { u.GetPkgName(); }, "ZoUtils.AdsUtils.GetPkgName(activity)"},
        {"CheckAppInstalled", [](auto& u) { u.CheckAppInstalled("com.example.other"); },
         R"(zo.common.Utils.CheckAppInstalled(activity, "com.example.other"))"},
        {"GetFreeDiskSpace", [](auto& u) { u.GetFreeDiskSpace(); }, "zo.common.Utils.GetFreeDiskSpace()"},
    };
    for (const Case& c : cases) {
        c.call(*utils_);
        EXPECT_EQ(Take(), Lines{c.received}) << c.name;
    }
    // The open-app ad: off for the first three launches, then on and shown.
    for (int launch = 1; launch <= 4; ++launch) {
        utils_->SetAbOpen(true);
        utils_->ShowOpenAd();
    }
    EXPECT_EQ(Take(), (Lines{"ZoUtils.AdsUtils.SetAdOpen(false)", "ZoUtils.AdsUtils.SetAdOpen(false)",
                             "ZoUtils.AdsUtils.SetAdOpen(false)", "ZoUtils.AdsUtils.SetAdOpen(true)",
                             "ZoUtils.AdsUtils.ShowOpenAd(activity)"}));
    // The browser is opened through the engine's host-player class.
    utils_->OpenURL("https://voxa3d.example.com/privacy.html");
    EXPECT_EQ(Take(), Lines{R"(android.app.Activity.startActivity("android.intent.action.VIEW", )"
                            R"("https://voxa3d.example.com/privacy.html"))"});
    EXPECT_TRUE(problems_.empty()) << problems_.front();
}

TEST_F(JniBridge, AnswersComeBackAsTheGameReadsThem) {
    EXPECT_EQ(utils_->GetCountryCode(), "DE");
    EXPECT_EQ(utils_->RequestSign(), "1|0123456789abcdef01234567|phone");
    EXPECT_EQ(utils_->GetDeviceID(), "5f2c1e0a9b8d7c6e");
    EXPECT_EQ(utils_->GetPkgName(), "com.voxa3d.puzzle");
    EXPECT_TRUE(utils_->IsOpenAdAvailable());
    PhoneSet("openAd", "false");
    EXPECT_FALSE(utils_->IsOpenAdAvailable());
    EXPECT_TRUE(utils_->CheckAppInstalled("com.example.installed"));
    EXPECT_FALSE(utils_->CheckAppInstalled("com.example.other"));
    EXPECT_EQ(utils_->GetFreeDiskSpace(), 6000000000) << "64 bits, as the host gives it";
    EXPECT_EQ(utils_->DeviceModel(), "HUAWEI JNY-LX1");
    // A host that answers null is an empty text.
    PhoneSet("country", static_cast<const std::u16string*>(nullptr));
    EXPECT_EQ(utils_->GetCountryCode(), "");
}

// The phone calls back from a thread of its own; the answers wait for the main
// thread's next frame.
TEST_F(JniBridge, CallbacksReachTheBridgeOnTheMainThreadAtTheNextFrame) {
    utils_->GetOSVersion();
    utils_->GetPackageName();
    utils_->Fit();
    EXPECT_EQ(utils_->VersionNum, -1) << "nothing is delivered inside the call";
    EXPECT_EQ(utils_->PackageName, "");
    EXPECT_FALSE(utils_->isInitScreen);
    Step();
    EXPECT_EQ(utils_->VersionNum, 33);
    EXPECT_EQ(utils_->PackageName, "com.voxa3d.puzzle");
    EXPECT_TRUE(utils_->isInitScreen);
    ASSERT_EQ(gameMain_.size(), 1u);
    EXPECT_EQ(gameMain_[0][2], 96);

    // The consent answer of the ads start-up comes back the same way.
    engine::sdk::Host::Channel().Call({services::AndroidUtils::kAdsClass,
                                       "RequestConsentInfoUpdate",
                                       {engine::sdk::Activity{}},
                                       engine::sdk::HostAnswer::Void});
    Step();
    EXPECT_EQ(okBack_, Lines{"1"});
}

TEST_F(JniBridge, AnswersThatDoNotParseLeaveTheValuesAndAreLoggedOnce) {
    PhoneSet("osVersion", "abc");
    PhoneSet("package", "");
    PhoneSet("fit", "a|b");
    utils_->GetOSVersion();
    utils_->GetPackageName();
    utils_->Fit();
    Step();
    EXPECT_EQ(utils_->VersionNum, -1);
    EXPECT_EQ(utils_->PackageName, "");
    ASSERT_EQ(gameMain_.size(), 1u);
    EXPECT_EQ(gameMain_[0][2], 0) << "a fit of fewer than three fields is 0";
    EXPECT_EQ(ProblemsWith("\"abc\""), 1);
    EXPECT_EQ(ProblemsWith("empty package name"), 1);
    EXPECT_EQ(ProblemsWith("\"a|b\""), 1);
}

// Titles and bodies cross as UTF-16: the emoji arrive as surrogate pairs, whole.
TEST_F(JniBridge, TheBadgeNotificationCarriesItsEmojiWhole) {
    ASSERT_EQ(core::LanguageSettings::Current(), "English");
    utils_->VersionNum = 24;
    utils_->SetBadger(3);
    const std::string point = "\\uD83D\\uDC49";
    const std::string bulb = "\\uD83D\\uDCA1";
    const std::string gift = "\\uD83C\\uDF81";
    std::string gifts;
    for (int i = 0; i < 6; ++i) {
        gifts += gift;
    }
    EXPECT_EQ(Take(), Lines{"zo.common.Utils.SetBadger(activity, 3, \"" + point + point + "Surprise" + bulb +
                            bulb + "\", \"" + point + point + "You can claim 3 rewards" + gifts + "\")"});
    // Chinese and other scripts the same way.
    utils_->Clipboard("标题", "Привет 你好");
    EXPECT_EQ(Take(), Lines{R"(ZoUtils.AdsUtils.copyTextToClipboard(activity, "\u6807\u9898", )"
                            R"("\u041F\u0440\u0438\u0432\u0435\u0442 \u4F60\u597D"))"});
    // And back: a text answer with an emoji reads as the same UTF-8.
    const std::u16string bulbUnits = u"\U0001F4A1";
    PhoneSet("deviceId", &bulbUnits);
    EXPECT_EQ(utils_->GetDeviceID(), "💡");
}

TEST_F(JniBridge, TheBrightnessChangesOnTheHostsUiThread) {
    utils_->SetApplicationBrightnessTo(0.25f);
    utils_->SetApplicationBrightnessTo(-1.0f);
    PhoneStatic("DrainUiThread", false);
    EXPECT_EQ(Take(), (Lines{R"(android.view.Window.setAttributes("screenBrightness=0.25", "thread=ui"))",
                             R"(android.view.Window.setAttributes("screenBrightness=-1.0", "thread=ui"))"}));
}

TEST_F(JniBridge, AThrowingHostMethodIsLoggedClearedAndAnswersNeutrally) {
    PhoneSet("fail.JumpAppStore", "throw");
    PhoneSet("fail.GetUmengInfo", "throw");
    utils_->JumpAppStore();
    EXPECT_EQ(utils_->RequestSign(), "");
    EXPECT_EQ(ProblemsWith("java.lang.IllegalStateException: JumpAppStore failed on this phone"), 1);
    EXPECT_EQ(ProblemsWith("java.lang.IllegalStateException: GetUmengInfo failed on this phone"), 1);
    // Nothing is left pending: the next calls work (with -Xcheck:jni a pending
    // exception would stop the program here).
    EXPECT_EQ(utils_->GetCountryCode(), "DE");
    Take();
}

TEST_F(JniBridge, AMissingClassOrMethodIsOneLoggedErrorAndANeutralAnswer) {
    using engine::sdk::Activity;
    using engine::sdk::HostAnswer;
    engine::sdk::IHostChannel& host = engine::sdk::Host::Channel();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(engine::sdk::AnswerText(host.Call({"zo.missing.Nothing", "GetName", {}, HostAnswer::Text})),
                  "");
        // The amplitude as a 64-bit integer is another method: the host has none.
        host.Call({services::AndroidUtils::kUtilsClass,
                   "SetVibrator",
                   {Activity{}, int64_t{15}, int64_t{170}},
                   HostAnswer::Void});
        EXPECT_FALSE(engine::sdk::AnswerBool(host.Call(
            {services::AndroidUtils::kAdsClass, "IsOpenAdAvailable", {Activity{}}, HostAnswer::Bool})));
    }
    EXPECT_EQ(ProblemsWith("no class zo.missing.Nothing"), 1);
    EXPECT_EQ(ProblemsWith("SetVibrator(Landroid/app/Activity;JJ)V"), 1);
    EXPECT_EQ(ProblemsWith("IsOpenAdAvailable(Landroid/app/Activity;)Z"), 1);
    EXPECT_EQ(Take(), Lines{}) << "nothing reached the phone";
    EXPECT_EQ(utils_->GetCountryCode(), "DE");
}

TEST_F(JniBridge, AThreadNotAttachedToTheVmIsAttachedForItsCalls) {
    std::string country;
    std::thread worker([&] {
        void* env = nullptr;
        EXPECT_EQ(vm->GetEnv(&env, JNI_VERSION_1_6), JNI_EDETACHED);
        utils_->SetVibrator(30, 100);
        country = utils_->GetCountryCode();
        EXPECT_EQ(vm->GetEnv(&env, JNI_VERSION_1_6), JNI_OK);
    });
    worker.join();
    EXPECT_EQ(country, "DE");
    EXPECT_EQ(Take(), (Lines{"zo.common.Utils.SetVibrator(activity, 30L, 100)",
                             "zo.common.Utils.GetCountryCode(activity)"}));
}

// Each answer is a new 200 KB Java string. This thread never returns to Java, so a
// local reference left behind by a call would keep every one of them alive: 40 MB
// in a VM of 16 MB.
TEST_F(JniBridge, NoLocalReferenceOutlivesItsCall) {
    PhoneSet("deviceId", std::string(100000, 'x'));
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(utils_->GetDeviceID().size(), 100000u) << i;
        if (i % 100 == 0) {
            Take();
        }
    }
    EXPECT_TRUE(problems_.empty()) << problems_.front();
    Take();
}

TEST(JniText, TextsCrossAsUtf16AndBrokenBytesBecomeReplacementCharacters) {
    using engine::sdk::JniHost;
    struct Case {
        std::string utf8;
        std::u16string utf16;
        std::string back;  // what the UTF-16 reads as again
    };
    const Case cases[] = {
        {"abc", u"abc", "abc"},
        {"惊喜", u"\u60CA\u559C", "惊喜"},
        {"👉🎁", u"\U0001F449\U0001F381", "👉🎁"},
        {"\xC3", u"\uFFFD", "\xEF\xBF\xBD"},                                              // cut short
        {"\xC0\xAF", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},                        // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xF4\x90\x80\x80x", u"\uFFFD\uFFFD\uFFFD\uFFFDx",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx"},  // past U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JniHost::ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(JniHost::ToUtf8(c.utf16), c.back) << c.utf8;
    }
    // A lone surrogate from Java reads as U+FFFD.
    EXPECT_EQ(JniHost::ToUtf8(std::u16string(1, char16_t{0xD83D}) + u"a"),
              "\xEF\xBF\xBD"
              "a");
    EXPECT_EQ(JniHost::ToUtf8(std::u16string(1, char16_t{0xDC49})), "\xEF\xBF\xBD");
}

TEST(JniText, TheSignatureFollowsTheArgumentAndAnswerKinds) {
    using engine::sdk::Activity;
    using engine::sdk::HostAnswer;
    using engine::sdk::JniHost;
    struct Case {
        engine::sdk::HostCall call;
        const char* signature;
    };
    const Case cases[] = {
        {{"c", "SetVibrator", {Activity{}, int64_t{15}, int32_t{170}}, HostAnswer::Void},
         "(Landroid/app/Activity;JI)V"},
        {{"c", "SetAdOpen", {true}, HostAnswer::Void}, "(Z)V"},
        {{"c", "GetFreeDiskSpace", {}, HostAnswer::Long}, "()J"},
        {{"c", "CheckAppInstalled", {Activity{}, std::string("p")}, HostAnswer::Bool},
         "(Landroid/app/Activity;Ljava/lang/String;)Z"},
        {{"c", "GetCountryCode", {Activity{}}, HostAnswer::Text},
         "(Landroid/app/Activity;)Ljava/lang/String;"},
        {{"c", "SetScreenBrightness", {0.5f}, HostAnswer::Void}, "(F)V"},
        {{"c", "Count", {}, HostAnswer::Int}, "()I"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JniHost::Signature(c.call), c.signature) << c.call.Describe();
    }
}

}  // namespace

// The VM catches its own SIGSEGVs (implicit null checks, safepoints), so the
// sanitizer leaves that signal to it; and the VM keeps what it allocated until the
// process ends.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\n";
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    std::string classPath = std::string("-Djava.class.path=") + VOXA_JNI_CLASSES;
    std::vector<JavaVMOption> options = {
        {classPath.data(), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xmx16m"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "cannot start the Java VM\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
