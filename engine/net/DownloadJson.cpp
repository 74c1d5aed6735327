/*
 * Starts HTTP GETs for text, files and pictures and turns each response into the argument its
 * callback expects. The static entry points find the live component through instance, which Awake
 * sets and OnDestroy or the destructor clears, then pick a private method that builds the request
 * and wraps the caller's callback. Those methods share Send, which adds the time-out and drops
 * answers whose component or owner has gone.
 */
#include "engine/net/DownloadJson.h"

#include <filesystem>
#include <span>

#include "engine/app/DataFolder.h"
#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/net/ServerSettings.h"
#include "engine/net/Url.h"

namespace engine {
namespace {

DownloadJson* instance = nullptr;

// Tells a token that was never set from one whose object has died, as expired() is true for both.
// Only an empty token is equivalent to a fresh weak_ptr in owner order; an expired one still
// differs.
bool IsEmpty(const std::weak_ptr<const void>& token) {
    const std::weak_ptr<const void> none;
    return !token.owner_before(none) && !none.owner_before(token);
}

// The file for name inside the data folder, or empty when name would leave it.
std::string FileInDataFolder(std::string_view name) {
    namespace fs = std::filesystem;
    // Normalising first folds inner dots: "a/../b" becomes "b" and passes, while "a/../../b"
    // becomes "../b" and is caught by the first-element test.
    const fs::path relative = fs::path(name).lexically_normal();
    if (name.empty() || relative.is_absolute() || relative.has_root_name() || relative.empty() ||
        *relative.begin() == "..") {
        return {};
    }
    return (fs::path(DataFolder::Path()) / relative).string();
}

std::shared_ptr<const Texture> Decode(const std::string& bytes, const std::string& url) {
    std::string why;
    std::shared_ptr<const Texture> tex = Assets::DecodeTexture(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), url, why);
    if (!tex) {
        Log::Warning("download: " + url + " is not a picture (" + why + ")");
    }
    return tex;
}

void LogFailure(const std::string& url, const HttpResponse& r) {
    Log::Warning("download: " + url + " failed: " + r.error);
}

}  // namespace

DownloadJson* DownloadJson::Instance() {
    return instance;
}

DownloadJson::~DownloadJson() {
    // Another component may have taken over instance in its own Awake, so only the one still
    // registered clears it.
    if (instance == this) {
        instance = nullptr;
    }
}

void DownloadJson::Awake() {
    instance = this;
}

void DownloadJson::OnDestroy() {
    // A destroyed object lingers until the frame ends; its answers die now.
    alive_.reset();
    if (instance == this) {
        instance = nullptr;
    }
}

void DownloadJson::GetText(std::string_view url, TextCallback fun, std::string_view name,
                           std::weak_ptr<const void> owner) {
    if (instance == nullptr) {
        Log::Warning("download: no DownloadJson on the root object; " + std::string(url) + " not fetched");
        return;
    }
    if (name.empty()) {
        instance->Actioning(std::string(url), std::move(fun), std::move(owner));
    } else {
        instance->Down(std::string(url), std::string(name), std::move(fun), std::move(owner));
    }
}

void DownloadJson::GetImage(std::string_view url, ImageCallback fun, std::weak_ptr<const void> owner) {
    if (instance == nullptr) {
        Log::Warning("download: no DownloadJson on the root object; " + std::string(url) + " not fetched");
        return;
    }
    instance->DownImging(std::string(url), std::move(fun), std::move(owner));
}

void DownloadJson::Send(HttpRequest request, std::function<void(const HttpResponse&)> done,
                        std::weak_ptr<const void> owner) {
    request.timeoutSeconds = ServerSettings::Current().timeoutSeconds;
    // Worked out before owner is moved into the handler. A call without an owner must still get
    // its answer, though expired() would be true for it too.
    const bool hasOwner = !IsEmpty(owner);
    // Captures a weak copy of alive_ instead of this, so the handler may outlive the component:
    // once OnDestroy has reset alive_, the answer is dropped without touching the object.
    HttpClient::Send(std::move(request), [life = std::weak_ptr<const void>(alive_), owner = std::move(owner),
                                          hasOwner, done = std::move(done)](const HttpResponse& r) {
        if (life.expired() || (hasOwner && owner.expired())) {
            return;
        }
        done(r);
    });
}

void DownloadJson::Actioning(std::string url, TextCallback fun, std::weak_ptr<const void> owner) {
    HttpRequest request;
    request.url = Url::Normalise(url);
    Send(
        std::move(request),
        [url, fun = std::move(fun)](const HttpResponse& r) {
            if (!r.Ok()) {
                LogFailure(url, r);
            }
            // A failed request still runs the callback, so the caller learns that it has ended.
            if (fun) {
                fun(r.Ok() ? r.body : std::string());
            }
        },
        std::move(owner));
}

void DownloadJson::Down(std::string downloadingUrl, std::string name, TextCallback fun,
                        std::weak_ptr<const void> owner) {
    HttpRequest request;
    request.url = Url::Normalise(downloadingUrl);
    request.saveTo = FileInDataFolder(name);
    // The refusal is reported from inside the GetText call, before a request is sent, so fun can
    // run before GetText returns.
    if (request.saveTo.empty()) {
        Log::Error("download: file name \"" + name + "\" leaves the data folder; " + downloadingUrl +
                   " not fetched");
        if (fun) {
            fun(std::string());
        }
        return;
    }
    Send(
        std::move(request),
        [url = std::move(downloadingUrl), fun = std::move(fun)](const HttpResponse& r) {
            // saved covers the last step: after a 2xx answer the rename onto the target can still
            // fail, and then fun gets an empty text.
            const bool ok = r.Ok() && r.saved;
            if (!ok) {
                LogFailure(url, r);
            }
            if (fun) {
                fun(ok ? std::string("11") : std::string());
            }
        },
        std::move(owner));
}

void DownloadJson::DownImging(std::string url, ImageCallback fun, std::weak_ptr<const void> owner) {
    HttpRequest request;
    request.url = Url::Normalise(url);
    Send(
        std::move(request),
        [url, fun = std::move(fun)](const HttpResponse& r) {
            std::shared_ptr<const Texture> texture;
            // A body that cannot be decoded leaves texture null, just as a failed request does;
            // only the log line tells them apart.
            if (r.Ok()) {
                texture = Decode(r.body, url);
            } else {
                LogFailure(url, r);
            }
            if (fun) {
                fun(std::move(texture));
            }
        },
        std::move(owner));
}

void DownloadJson::ResetForTests() {
    instance = nullptr;
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, "engine::DownloadJson",
                                         &DownloadJson::ResetForTests};
}  // namespace

}  // namespace engine
