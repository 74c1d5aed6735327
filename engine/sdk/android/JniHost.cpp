/*
 * Carries a HostCall to a static Java method and brings the result back as a HostValue. Call gets
 * the thread's JNIEnv and opens a local frame; CallInFrame then finds the class and method,
 * converts the arguments, invokes and converts the answer. Class handles, method ids, logged keys
 * and the device model are shared by the threads under one mutex, which is not held during
 * lookups, Java calls or logging. Init has to come first, on a thread that can find the app's
 * classes, because ClassFor remembers failures too. In the other direction, Java's SendMessage
 * ends in Host::Post.
 */
#include "engine/sdk/android/JniHost.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/sdk/Host.h"

namespace engine::sdk {
namespace {

constexpr const char* kActivitySignature = "Landroid/app/Activity;";
constexpr const char* kStringSignature = "Ljava/lang/String;";
constexpr char16_t kReplacement = 0xFFFD;

// FindClass takes slashes between the packages: "zo.common.Utils" becomes "zo/common/Utils".
std::string Slashed(std::string dotted) {
    for (char& c : dotted) {
        if (c == '.') {
            c = '/';
        }
    }
    return dotted;
}

// Detaches a thread this host attached when the thread ends.
struct Attachment {
    // Stays null on threads that Java attached itself, so the destructor leaves those alone.
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};
thread_local Attachment attachment;

// Reads UTF-16 units instead of JNI's modified UTF-8, which would split an emoji into two encoded
// surrogates. A null string gives an empty text.
std::string StringOf(JNIEnv* env, jstring s) {
    if (s == nullptr) {
        return {};
    }
    jsize n = env->GetStringLength(s);
    std::u16string text(static_cast<size_t>(n), u'\0');
    static_assert(sizeof(jchar) == sizeof(char16_t));
    env->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(text.data()));
    return JniHost::ToUtf8(text);
}

// The result is a local reference that the caller's frame frees; it is null when the VM cannot
// make the string.
jstring NewJavaString(JNIEnv* env, const std::string& utf8) {
    std::u16string text = JniHost::ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

// Runs on whichever Java thread calls it. The texts are copied into std::string first, since the
// jstring references end with this call.
void JNICALL SendMessage(JNIEnv* env, jclass /*player*/, jstring objectName, jstring method, jstring arg) {
    Host::Post(StringOf(env, objectName), StringOf(env, method), StringOf(env, arg));
}

}  // namespace

// The lead byte gives the sequence length. A bad sequence yields one U+FFFD and moves on by a
// single byte, so the text after it is still read: E2 82 41 becomes U+FFFD, U+FFFD, "A".
std::u16string JniHost::ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        uint32_t cp = 0;
        size_t len = 0;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            out += kReplacement;
            ++i;
            continue;
        }
        // Tested before the loop, so a sequence cut off by the end of the text never reads past
        // it.
        bool ok = i + len <= utf8.size();
        for (size_t k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // kMin is indexed by length. C0 80, for example, decodes to 0 with length 2, below the
        // minimum 0x80, and is refused.
        ok = ok && cp >= kMin[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (!ok) {
            out += kReplacement;
            ++i;
            continue;
        }
        // Values past 16 bits become a surrogate pair: U+1F600 leaves 0xF600, whose upper bits
        // 0x3D give D83D and whose lower ten bits 0x200 give DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += len;
    }
    return out;
}

std::string JniHost::ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        uint32_t cp = utf16[i];
        // A high half counts only with a low half right after it: D83D DE00 gives 0x10000 + 0xF400
        // + 0x200 = 0x1F600. The extra increment then skips the low half.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        // The size of the code point picks one to four bytes; U+20AC takes the third branch and
        // becomes E2 82 AC.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// The VM matches the signature exactly, so the C++ type of each argument matters: an int32 for a
// parameter that Java declares as long gives "I" instead of "J", and the method is not found.
std::string JniHost::Signature(const HostCall& call) {
    struct Visitor {
        std::string operator()(const Activity&) const { return kActivitySignature; }
        std::string operator()(bool) const { return "Z"; }
        std::string operator()(int32_t) const { return "I"; }
        std::string operator()(int64_t) const { return "J"; }
        std::string operator()(float) const { return "F"; }
        std::string operator()(const std::string&) const { return kStringSignature; }
    };
    std::string sig = "(";
    for (const HostArg& a : call.args) {
        sig += std::visit(Visitor{}, a);
    }
    sig += ")";
    switch (call.answer) {
        case HostAnswer::Void:
            return sig + "V";
        case HostAnswer::Bool:
            return sig + "Z";
        case HostAnswer::Int:
            return sig + "I";
        case HostAnswer::Long:
            return sig + "J";
        case HostAnswer::Text:
            return sig + kStringSignature;
    }
    return sig + "V";
}

JniHost::JniHost(JavaVM* vm) : vm_(vm) {}

// Global references live until they are deleted explicitly, which needs an environment; without
// one they are left. Null entries stand for classes that were not found.
JniHost::~JniHost() {
    JNIEnv* env = Env();
    if (env == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [name, cls] : classes_) {
        if (cls != nullptr) {
            env->DeleteGlobalRef(cls);
        }
    }
}

// A JNIEnv belongs to one thread, so it is asked for on each use and not kept in the host.
JNIEnv* JniHost::Env() {
    if (vm_ == nullptr) {
        return nullptr;
    }
    void* env = nullptr;
    jint got = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    if (got != JNI_EDETACHED) {
        return nullptr;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("voxa-host"), nullptr};
    if (vm_->AttachCurrentThread(&env, &args) != JNI_OK) {
        Log::Error("host: this thread cannot be attached to the Java VM");
        return nullptr;
    }
    // Set only after this host attached the thread; the thread_local destructor then detaches it,
    // as a native thread must before it exits.
    attachment.vm = vm_;
    return static_cast<JNIEnv*>(env);
}

// Takes mutex_, which is not recursive: calling this with the lock held would deadlock. Of several
// threads with the same key, only the one whose insert succeeds logs.
void JniHost::LogOnce(const std::string& key, const std::string& text) {
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        first = logged_.insert(key).second;
    }
    if (first) {
        Log::Error(text);
    }
}

bool JniHost::ClearException(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    jthrowable thrown = env->ExceptionOccurred();
    // Has to precede the lookups below, because most JNI functions may not be called while an
    // exception is pending.
    env->ExceptionClear();
    std::string text = "an exception";
    if (thrown != nullptr) {
        jclass object = env->FindClass("java/lang/Object");
        jmethodID toString =
            object != nullptr ? env->GetMethodID(object, "toString", "()Ljava/lang/String;") : nullptr;
        if (toString != nullptr) {
            auto s = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            // toString may throw as well; the general text is kept then, and the second clear
            // below removes that exception.
            if (!env->ExceptionCheck()) {
                text = StringOf(env, s);
            }
            env->DeleteLocalRef(s);
        }
        env->ExceptionClear();
        // Deleted by hand because this method also runs outside a local frame, from Init or when a
        // frame could not be made.
        env->DeleteLocalRef(object);
        env->DeleteLocalRef(thrown);
    }
    Log::Error("host: " + what + " threw " + text);
    return true;
}

// Returns a cached global reference, or null for a class that was not found. The null is cached
// too, so a class missed once is not looked up again.
jclass JniHost::ClassFor(JNIEnv* env, const std::string& dotted) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = classes_.find(dotted);
        if (found != classes_.end()) {
            return found->second;
        }
    }
    // Runs without the lock, so two threads may look up the same class at once; the emplace below
    // decides whose handle stays.
    jclass local = env->FindClass(Slashed(dotted).c_str());
    jclass global = nullptr;
    if (local == nullptr) {
        env->ExceptionClear();
        LogOnce("class " + dotted, "host: the host has no class " + dotted + "; its calls answer neutrally");
    } else {
        // A local reference is valid only on this thread and until its frame ends, so the cache
        // needs a global one.
        global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    auto [it, added] = classes_.emplace(dotted, global);
    if (!added && global != nullptr) {
        // Another thread was first: keep its handle.
        env->DeleteGlobalRef(global);
    }
    return it->second;
}

bool JniHost::Init() {
    JNIEnv* env = Env();
    if (env == nullptr) {
        Log::Error("host: no Java VM environment; the host is not reachable");
        return false;
    }
    // Found here, on the thread that knows the app's classes; later calls from
    // other threads use these handles.
    jclass player = ClassFor(env, kPlayerClass);
    // These results are not needed here; the calls fill the cache.
    ClassFor(env, kUtilsClass);
    ClassFor(env, kAdsClass);
    ClassFor(env, kAdNetworksClass);
    if (player != nullptr) {
        const JNINativeMethod natives[] = {
            {const_cast<char*>("SendMessage"),
             const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
             reinterpret_cast<void*>(&SendMessage)},
        };
        if (env->RegisterNatives(player, natives, 1) != 0) {
            ClearException(env, std::string(kPlayerClass) + ".RegisterNatives");
        }
    }
    // Missing classes or a failed registration do not make Init fail; they are logged, and calls
    // to the classes that were found still work.
    return true;
}

HostValue JniHost::Call(const HostCall& call) {
    JNIEnv* env = Env();
    if (env == nullptr) {
        LogOnce("env", "host: no Java VM environment; " + call.Describe() + " answers neutrally");
        return NeutralValue(call.answer);
    }
    // Room for one reference per argument plus eight for the activity, the answer and lookups:
    // three arguments ask for 11.
    if (env->PushLocalFrame(static_cast<jint>(8 + call.args.size())) != 0) {
        ClearException(env, "making room for " + call.Describe());
        return NeutralValue(call.answer);
    }
    HostValue answer = CallInFrame(env, call);
    // The answer is already a C++ value, so no reference has to survive the frame. Popping here
    // also covers each early return in CallInFrame.
    env->PopLocalFrame(nullptr);
    return answer;
}

HostValue JniHost::CallInFrame(JNIEnv* env, const HostCall& call) {
    const HostValue neutral = NeutralValue(call.answer);
    jclass cls = ClassFor(env, call.className);
    if (cls == nullptr) {
        return neutral;
    }
    const std::string sig = Signature(call);
    // The signature is part of the key, so overloads of one method name get separate entries.
    const std::string key = call.className + "." + call.method + sig;
    jmethodID method = nullptr;
    // Separate from method because a cached null means the method is known to be missing, which
    // spares another lookup.
    bool known = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = methods_.find(key);
        if (found != methods_.end()) {
            method = found->second;
            known = true;
        }
    }
    if (!known) {
        method = env->GetStaticMethodID(cls, call.method.c_str(), sig.c_str());
        if (method == nullptr) {
            env->ExceptionClear();
        }
        std::lock_guard<std::mutex> lock(mutex_);
        // A method id stays valid while its class is loaded, which the global reference in
        // classes_ ensures.
        methods_.emplace(key, method);
    }
    if (method == nullptr) {
        LogOnce("method " + key, "host: " + call.className + " has no static method " + call.method + sig +
                                     "; " + call.Describe() + " answers neutrally");
        return neutral;
    }

    // Read anew for each call, since the current activity can change, and shared by the Activity
    // arguments of one call. When the field is missing, the call still goes out with a null
    // activity.
    jobject activity = nullptr;
    std::vector<jvalue> args(call.args.size());
    for (size_t i = 0; i < call.args.size(); ++i) {
        const HostArg& a = call.args[i];
        jvalue& v = args[i];
        if (std::holds_alternative<Activity>(a)) {
            if (activity == nullptr) {
                jclass player = ClassFor(env, kPlayerClass);
                jfieldID field = player != nullptr
                                     ? env->GetStaticFieldID(player, "currentActivity", kActivitySignature)
                                     : nullptr;
                if (field == nullptr) {
                    env->ExceptionClear();
                    LogOnce("activity", "host: no current activity field on " + std::string(kPlayerClass));
                } else {
                    activity = env->GetStaticObjectField(player, field);
                }
            }
            v.l = activity;
        } else if (const bool* b = std::get_if<bool>(&a)) {
            // jvalue is a union: the member written must match the letter that Signature gave for
            // this argument.
            v.z = *b ? JNI_TRUE : JNI_FALSE;
        } else if (const int32_t* n = std::get_if<int32_t>(&a)) {
            v.i = *n;
        } else if (const int64_t* l = std::get_if<int64_t>(&a)) {
            v.j = *l;
        } else if (const float* f = std::get_if<float>(&a)) {
            v.f = *f;
        } else if (const std::string* s = std::get_if<std::string>(&a)) {
            v.l = NewJavaString(env, *s);
            if (v.l == nullptr && ClearException(env, "a text for " + call.method)) {
                return neutral;
            }
        }
    }

    const jvalue* argv = args.empty() ? nullptr : args.data();
    HostValue answer = neutral;
    switch (call.answer) {
        case HostAnswer::Void:
            env->CallStaticVoidMethodA(cls, method, argv);
            break;
        case HostAnswer::Bool:
            answer = env->CallStaticBooleanMethodA(cls, method, argv) == JNI_TRUE;
            break;
        case HostAnswer::Int:
            answer = static_cast<int32_t>(env->CallStaticIntMethodA(cls, method, argv));
            break;
        case HostAnswer::Long:
            answer = static_cast<int64_t>(env->CallStaticLongMethodA(cls, method, argv));
            break;
        case HostAnswer::Text: {
            auto s = static_cast<jstring>(env->CallStaticObjectMethodA(cls, method, argv));
            // No string is read while an exception is pending; answer stays neutral and the check
            // below handles the exception.
            if (!env->ExceptionCheck()) {
                answer = StringOf(env, s);
            }
            break;
        }
    }
    // One check serves all answer kinds. What a throwing method returned has no meaning, so the
    // neutral value replaces it.
    if (ClearException(env, call.Describe())) {
        return neutral;
    }
    return answer;
}

std::string JniHost::DeviceModel() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (modelRead_) {
            return model_;
        }
    }
    JNIEnv* env = Env();
    if (env == nullptr) {
        return {};
    }
    std::string model;
    if (env->PushLocalFrame(4) == 0) {
        jclass build = ClassFor(env, "android.os.Build");
        jfieldID field = build != nullptr ? env->GetStaticFieldID(build, "MODEL", kStringSignature) : nullptr;
        if (field == nullptr) {
            env->ExceptionClear();
            LogOnce("model", "host: android.os.Build has no MODEL; the device model is empty");
        } else {
            // Copied into a std::string before the frame, and the Java string with it, is popped.
            model = StringOf(env, static_cast<jstring>(env->GetStaticObjectField(build, field)));
        }
        env->PopLocalFrame(nullptr);
    } else {
        ClearException(env, "reading the device model");
    }
    std::lock_guard<std::mutex> lock(mutex_);
    model_ = model;
    // Also set after a failed read, so the empty model is kept; only a missing environment, which
    // returns earlier, leaves the next call to try again.
    modelRead_ = true;
    return model_;
}

}  // namespace engine::sdk
