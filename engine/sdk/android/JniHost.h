#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "engine/sdk/HostAdNetwork.h"
#include "engine/sdk/IHostChannel.h"

namespace engine::sdk {

// The phone's host: static methods of the host's Java classes called through JNI.
// The class names are dotted ("zo.common.Utils"); the method's signature follows
// from the argument kinds (an Activity is "Landroid/app/Activity;", int32 "I",
// int64 "J", texts Java strings) and the answer kind. Texts cross as UTF-16, so
// emoji and every script arrive whole.
//
// Calls may come from any thread: one not attached to the VM is attached for as
// long as it lives. Every call runs in its own local frame, so no local reference
// outlives it. A pending Java exception is cleared and logged; a missing class or
// method is logged once and answers neutrally.
//
// The engine's host-player class ("voxa.engine.HostPlayer", beside this file) holds
// the current activity in its static field "currentActivity" and gets the native
// "SendMessage"(object, method, text) through which the host's later answers reach
// the main thread (Host::Post).
class JniHost : public IHostChannel {
public:
    static constexpr const char* kPlayerClass = "voxa.engine.HostPlayer";
    static constexpr const char* kUtilsClass = "zo.common.Utils";
    static constexpr const char* kAdsClass = "ZoUtils.AdsUtils";
    // The engine's bridge to the ad SDKs (beside the host player); its methods are
    // the operations of HostAdNetwork.
    static constexpr const char* kAdNetworksClass = HostAdNetwork::kClass;

    explicit JniHost(JavaVM* vm);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // Takes the class handles (on the thread that knows the app's classes) and
    // registers the native answer method; false when the VM gives no environment.
    bool Init() override;
    HostValue Call(const HostCall& call) override;
    // android.os.Build.MODEL; empty when it cannot be read.
    std::string DeviceModel() override;

    // "(Landroid/app/Activity;JI)V" for SetVibrator(activity, 15L, 170).
    static std::string Signature(const HostCall& call);
    // Invalid UTF-8 (or a lone surrogate) becomes U+FFFD.
    static std::u16string ToUtf16(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);

private:
    JNIEnv* Env();
    jclass ClassFor(JNIEnv* env, const std::string& dotted);
    HostValue CallInFrame(JNIEnv* env, const HostCall& call);
    // When an exception is pending: clears it, logs what threw and answers true.
    bool ClearException(JNIEnv* env, const std::string& what);
    // Logs text once per key.
    void LogOnce(const std::string& key, const std::string& text);

    JavaVM* vm_;
    std::mutex mutex_;
    std::map<std::string, jclass> classes_;  // global references
    std::map<std::string, jmethodID> methods_;
    std::set<std::string> logged_;
    std::string model_;
    bool modelRead_ = false;
};

}  // namespace engine::sdk
