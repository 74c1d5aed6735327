/*
 * Runs the ad network calls through a real Java VM and compares two records: the calls the Java
 * side received and the events the C++ listeners heard. A call goes from AdNetworks through
 * HostAdNetwork and the installed JniHost to Java, where Take() reads it back. Answers come the
 * other way and reach heard_ only when Step() runs a frame of the app. PhoneSet() changes how the
 * Java side answers, so it must come before the call it is meant to affect.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/Host.h"
#include "engine/sdk/HostAdNetwork.h"
#include "engine/sdk/android/JniHost.h"
#include "engine/time/Clock.h"

// The ad networks over JNI: the engine's Java bridge (voxa.engine.AdNetworks) in a
// real VM, with a stand-in SDK (voxa.test.PhoneAds) that records what it was asked
// and answers from a thread of its own, as an SDK's callbacks do.

namespace {

using engine::sdk::AdEvent;
using engine::sdk::AdEventKind;
using engine::sdk::AdFormat;

// Looks up the VM already running in this process, and answers null when there is none. Env()
// relies on it being there.
JavaVM* TheVm() {
    JavaVM* vm = nullptr;
    jsize count = 0;
    JNI_GetCreatedJavaVMs(&vm, 1, &count);
    return count > 0 ? vm : nullptr;
}

JNIEnv* Env() {
    void* env = nullptr;
    // GetEnv attaches nothing: on a thread unknown to the VM it leaves env null. These helpers
    // therefore belong on the thread that runs the tests.
    TheVm()->GetEnv(&env, JNI_VERSION_1_6);
    return static_cast<JNIEnv*>(env);
}

// A null arg picks the Java method without parameters, any other the one taking a String. The
// ASSERT lines leave only this helper, so the calling test goes on after such a failure.
void CallStatic(const char* cls, const char* method, const char* arg = nullptr) {
    JNIEnv* env = Env();
    jclass c = env->FindClass(cls);
    ASSERT_NE(c, nullptr) << cls;
    jmethodID m = env->GetStaticMethodID(c, method, arg != nullptr ? "(Ljava/lang/String;)V" : "()V");
    ASSERT_NE(m, nullptr) << method;
    if (arg != nullptr) {
        jstring s = env->NewStringUTF(arg);
        env->CallStaticVoidMethod(c, m, s);
        // Deleting a local reference is one of the few JNI calls allowed while an exception is
        // pending, so it can come before the check below.
        env->DeleteLocalRef(s);
    } else {
        env->CallStaticVoidMethod(c, m);
    }
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        // Most JNI calls are not allowed with an exception pending, so it is cleared here to let
        // the test go on after the recorded failure.
        env->ExceptionClear();
        ADD_FAILURE() << method << " threw";
    }
    env->DeleteLocalRef(c);
}

void PhoneSet(const char* key, const char* value) {
    JNIEnv* env = Env();
    jclass phone = env->FindClass("voxa/test/Phone");
    jmethodID set = env->GetStaticMethodID(phone, "Set", "(Ljava/lang/String;Ljava/lang/String;)V");
    jstring k = env->NewStringUTF(key);
    jstring v = env->NewStringUTF(value);
    env->CallStaticVoidMethod(phone, set, k, v);
    // The test thread does not return to Java between calls, so nothing would free these local
    // references on its own.
    env->DeleteLocalRef(k);
    env->DeleteLocalRef(v);
    env->DeleteLocalRef(phone);
}

std::vector<std::string> Take() {
    JNIEnv* env = Env();
    jclass phone = env->FindClass("voxa/test/Phone");
    jmethodID take = env->GetStaticMethodID(phone, "Take", "()[Ljava/lang/String;");
    auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(phone, take));
    std::vector<std::string> out;
    for (jsize i = 0; i < env->GetArrayLength(calls); ++i) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(calls, i));
        const char* chars = env->GetStringUTFChars(s, nullptr);
        // The characters belong to the VM until they are released, so they are copied first.
        out.emplace_back(chars);
        env->ReleaseStringUTFChars(s, chars);
        env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(calls);
    env->DeleteLocalRef(phone);
    return out;
}

class JniAdNetworks : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        app_ = std::make_unique<engine::App>(&clock_);
        CallStatic("voxa/test/Phone", "Reset");
        JNIEnv* env = Env();
        jclass phone = env->FindClass("voxa/test/Phone");
        jmethodID activity = env->GetStaticMethodID(phone, "NewActivity", "()Landroid/app/Activity;");
        // The test needs only the effect of the call in Java; the returned activity reference is
        // dropped at once.
        env->DeleteLocalRef(env->CallStaticObjectMethod(phone, activity));
        env->DeleteLocalRef(phone);
        CallStatic("voxa/test/PhoneAds", "Install");
        auto host = std::make_unique<engine::sdk::JniHost>(TheVm());
        // Checked before the move below, which leaves host null. A failure here ends SetUp, and
        // the test body is then not run.
        ASSERT_TRUE(host->Init());
        engine::sdk::Host::Install(std::move(host));
        // Ties the delivery of SDK events to this app's root, which is why they arrive with its
        // steps.
        engine::sdk::HostAdNetwork::Listen(app_->Root());
        for (const char* name : {"Max", "Admob", "IronSource"}) {
            engine::sdk::AdNetworks::Install(std::make_unique<engine::sdk::HostAdNetwork>(name));
            // The name is captured as a string of the listener's own, so heard_ shows which
            // network spoke. The listener also holds this fixture, so it must not be called once
            // the fixture is gone.
            engine::sdk::AdNetworks::Get(name).SetListener([this, n = std::string(name)](const AdEvent& e) {
                heard_.push_back(n + ": " + e.Describe());
            });
        }
        engine::Log::SetStderr(false);
    }
    void TearDown() override {
        // The stderr switch is global and would otherwise stay off for later tests.
        engine::Log::SetStderr(true);
        app_.reset();
        engine::ResetRegistry::ResetAllForTests();
    }
    void Step() {
        clock_.Advance(1.0 / 60.0);
        app_->Step();
    }

    engine::ManualClock clock_;
    std::unique_ptr<engine::App> app_;
    std::vector<std::string> heard_;
};

TEST_F(JniAdNetworks, TheClassIsTheOneTheBridgeCalls) {
    EXPECT_STREQ(engine::sdk::JniHost::kAdNetworksClass, "voxa.engine.AdNetworks");
}

// Each operation reaches the SDK with its arguments as Java received them, and the
// SDK's answers, sent from its own thread, arrive on the main thread at the next step.
TEST_F(JniAdNetworks, OperationsReachTheSdkAndItsEventsComeBackInOrder) {
    auto& max = engine::sdk::AdNetworks::Max();
    max.Initialize("");
    // The returned number identifies this load: it is passed to Java and comes back in the events
    // after "#".
    int32_t ad = max.Load(AdFormat::Rewarded, "0123456789abcdef");
    EXPECT_EQ(Take(), (std::vector<std::string>{R"(Max.initialize(activity, ""))",
                                                "Max.load(activity, \"rewarded\", \"0123456789abcdef\", " +
                                                    std::to_string(ad) + ")"}));
    EXPECT_TRUE(heard_.empty()) << "events wait for the main thread's step";
    Step();
    const std::string id = "0123456789abcdef #" + std::to_string(ad);
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"Max: interstitial initialized", "Max: rewarded loaded " + id}));
    // Leaves only the events of Show for the next comparison.
    heard_.clear();

    // The order checked below matters to a game: the reward comes after the revenue and before the
    // ad is hidden.
    max.Show(AdFormat::Rewarded, "0123456789abcdef", ad);
    Step();
    EXPECT_EQ(heard_, (std::vector<std::string>{
                          "Max: rewarded displayed " + id,
                          "Max: rewarded revenue " + id + " Phone/Net $0.012500",
                          "Max: rewarded reward " + id,
                          "Max: rewarded hidden " + id,
                      }));
}

TEST_F(JniAdNetworks, BannersAndQueriesCrossWithTheirTypes) {
    auto& admob = engine::sdk::AdNetworks::Admob();
    // The format crosses to Java as "big_banner", while the event below describes itself simply as
    // "banner".
    int32_t banner = admob.CreateBanner(AdFormat::BigBanner, "ca-app-pub-0000000000000000/0000000000", 1);
    admob.LoadBanner(banner);
    admob.MoveBanner(banner, 7);
    admob.SetBannerBackground(banner, 0x00000000u);
    // Settings are text even for yes-or-no answers; the bool is made on the way back.
    PhoneSet("ads.ready", "true");
    EXPECT_TRUE(admob.IsReady(AdFormat::Interstitial, "x"));
    std::string b = std::to_string(banner);
    EXPECT_EQ(
        Take(),
        (std::vector<std::string>{
            "Admob.createBanner(activity, \"big_banner\", \"ca-app-pub-0000000000000000/0000000000\", " + b +
                ", 1)",
            "Admob.loadBanner(" + b + ")", "Admob.moveBanner(" + b + ", 7)",
            "Admob.setBannerBackground(" + b + ", 0)", R"(Admob.isReady("interstitial", "x"))"}));
    Step();
    // Of these calls only the load is answered with an event, and it names the banner by number
    // without its unit id.
    EXPECT_EQ(heard_, (std::vector<std::string>{"Admob: banner loaded #" + b}));
}

TEST_F(JniAdNetworks, ANetworkTheHostDoesNotLinkFailsItsLoadsAndShows) {
    // SetUp has already installed the C++ side of this network, so only the Java side is missing.
    CallStatic("voxa/test/PhoneAds", "Uninstall", "IronSource");
    auto& iron = engine::sdk::AdNetworks::IronSource();
    int32_t ad = iron.Load(AdFormat::Interstitial, "");
    // With an empty unit id and ad number 0, the event text below carries neither of them.
    iron.Show(AdFormat::Rewarded, "", 0);
    EXPECT_FALSE(iron.IsReady(AdFormat::Interstitial, ""));
    Step();
    EXPECT_EQ(heard_, (std::vector<std::string>{
                          "IronSource: interstitial load_failed #" + std::to_string(ad) + " (no network)",
                          "IronSource: rewarded display_failed (no network)",
                      }));
}

TEST_F(JniAdNetworks, ALoadWithoutFillAnswersItsFailure) {
    // The network is present but has no ad to give, so the reason reads "no fill" and not "no
    // network".
    PhoneSet("ads.fill", "false");
    int32_t ad = engine::sdk::AdNetworks::Max().Load(AdFormat::Interstitial, "0123456789abcdef");
    Step();
    EXPECT_EQ(heard_, (std::vector<std::string>{"Max: interstitial load_failed 0123456789abcdef #" +
                                                std::to_string(ad) + " (no fill)"}));
}

}  // namespace
