/*
 * Turns ad operations into calls on the Java class and event texts back into AdEvent values. Going
 * out, each method packs the network's name and its arguments into a HostCall for the current
 * channel. Coming in, the receiver set by Listen passes the text to Receive, which parses it,
 * finds the network by name and calls its listener. Load and CreateBanner return their handle at
 * once.
 */
#include "engine/sdk/HostAdNetwork.h"

#include <charconv>
#include <vector>

#include "engine/assets/NumberText.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/Host.h"

namespace engine::sdk {
namespace {

// Must match the number of fields Format joins and the indexes Parse reads.
constexpr size_t kFields = 8;

// Empty fields are kept: "a||b" gives "a", "" and "b", and an empty text gives one empty field.
// Parse needs this because revenue and error may be empty. The views point into the text, which
// must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Inside a field a "|" would end it: the Java side sends "/" instead, and so does Format.
std::string Field(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c == '|') {
            c = '/';
        }
    }
    return out;
}

// The channel is looked up on each call, so one installed later is used from then on. Without a
// result pointer the answer is discarded.
void Call(const std::string& method, std::vector<HostArg> args, HostAnswer answer = HostAnswer::Void,
          HostValue* result = nullptr) {
    HostValue value = Host::Channel().Call(HostCall{HostAdNetwork::kClass, method, std::move(args), answer});
    if (result != nullptr) {
        *result = std::move(value);
    }
}

}  // namespace

void HostAdNetwork::SetOption(const std::string& key, const std::string& value) {
    Call("SetOption", {name_, key, value});
}

void HostAdNetwork::Initialize(const std::string& appKey) {
    Call("Initialize", {Activity{}, name_, appKey});
}

int32_t HostAdNetwork::Load(AdFormat format, const std::string& unitId) {
    // Ads and banners draw from the same counter, so within one network a handle never stands for
    // both at once. The first is 1. The counter is per network, so two networks can give the same
    // number.
    int32_t ad = ++nextHandle_;
    Call("Load", {Activity{}, name_, std::string(AdFormatName(format)), unitId, ad});
    return ad;
}

bool HostAdNetwork::IsReady(AdFormat format, const std::string& unitId) {
    HostValue answer;
    Call("IsReady", {name_, std::string(AdFormatName(format)), unitId}, HostAnswer::Bool, &answer);
    // An answer that is not a bool, such as one from a failed call, counts as not ready.
    return AnswerBool(answer);
}

void HostAdNetwork::Show(AdFormat format, const std::string& unitId, int32_t ad) {
    Call("Show", {Activity{}, name_, std::string(AdFormatName(format)), unitId, ad});
}

void HostAdNetwork::Destroy(int32_t ad) {
    Call("Destroy", {name_, ad});
}

int32_t HostAdNetwork::CreateBanner(AdFormat format, const std::string& unitId, int32_t place) {
    int32_t banner = ++nextHandle_;
    Call("CreateBanner", {Activity{}, name_, std::string(AdFormatName(format)), unitId, banner, place});
    return banner;
}

void HostAdNetwork::LoadBanner(int32_t banner) {
    Call("LoadBanner", {name_, banner});
}

void HostAdNetwork::ShowBanner(int32_t banner) {
    Call("ShowBanner", {name_, banner});
}

void HostAdNetwork::HideBanner(int32_t banner) {
    Call("HideBanner", {name_, banner});
}

void HostAdNetwork::MoveBanner(int32_t banner, int32_t place) {
    Call("MoveBanner", {name_, banner, place});
}

void HostAdNetwork::SetBannerBackground(int32_t banner, uint32_t rgba) {
    // HostArg has no unsigned kind, so the colour travels as int32_t with the same bits:
    // 0xFF0000FF is sent as -16776961.
    Call("SetBannerBackground", {name_, banner, static_cast<int32_t>(rgba)});
}

void HostAdNetwork::DestroyBanner(int32_t banner) {
    Call("DestroyBanner", {name_, banner});
}

void HostAdNetwork::Dispatch(const AdEvent& event) {
    if (listener_) {
        listener_(event);
    }
}

// The order of the fields here is the order Parse reads. An unknown revenue leaves its field
// empty, which differs from a revenue of 0, written as "0.000000". The names and texts that come
// from outside go through Field, so a "|" in them cannot change the field count.
std::string HostAdNetwork::Format(const std::string& network, const AdEvent& event) {
    std::string revenue;
    if (event.revenue) {
        revenue = std::to_string(*event.revenue);
    }
    return Field(network) + "|" + AdFormatName(event.format) + "|" + AdEventName(event.kind) + "|" +
           Field(event.unitId) + "|" + std::to_string(event.ad) + "|" + Field(event.adNetwork) + "|" +
           revenue + "|" + Field(event.error);
}

// Stops at the first bad field and says why in error; error is left alone on success. The
// network's name is not checked here, since only Receive looks it up.
std::optional<HostAdNetwork::Parsed> HostAdNetwork::Parse(std::string_view text, std::string& error) {
    std::vector<std::string_view> fields = Split(text, '|');
    if (fields.size() != kFields) {
        error = "wants " + std::to_string(kFields) + " fields, has " + std::to_string(fields.size());
        return std::nullopt;
    }
    Parsed parsed;
    parsed.network = std::string(fields[0]);
    auto format = AdFormatFromName(fields[1]);
    if (!format) {
        error = "unknown format \"" + std::string(fields[1]) + "\"";
        return std::nullopt;
    }
    auto kind = AdEventFromName(fields[2]);
    if (!kind) {
        error = "unknown event \"" + std::string(fields[2]) + "\"";
        return std::nullopt;
    }
    parsed.event.format = *format;
    parsed.event.kind = *kind;
    parsed.event.unitId = std::string(fields[3]);
    {
        std::string_view h = fields[4];
        auto [end, ec] = std::from_chars(h.data(), h.data() + h.size(), parsed.event.ad);
        // from_chars stops at the first character that does not fit, so the end is compared as
        // well: "12x" would otherwise pass as 12. An empty field or a number too large for the
        // handle fails through ec.
        if (ec != std::errc() || end != h.data() + h.size()) {
            error = "handle \"" + std::string(h) + "\" is not a number";
            return std::nullopt;
        }
    }
    parsed.event.adNetwork = std::string(fields[5]);
    if (!fields[6].empty()) {
        std::string_view r = fields[6];
        const std::optional<double> value = ParseReal<double>(r);
        if (!value) {
            error = "revenue \"" + std::string(r) + "\" is not a number";
            return std::nullopt;
        }
        parsed.event.revenue = *value;
    }
    parsed.event.error = std::string(fields[7]);
    return parsed;
}

void HostAdNetwork::Receive(std::string_view text) {
    std::string error;
    std::optional<Parsed> parsed = Parse(text, error);
    if (!parsed) {
        Log::Warning("ads: host event \"" + std::string(text) + "\" dropped: " + error);
        return;
    }
    // The lookup gives null both for a name that is not installed and for a network of another
    // class.
    HostAdNetwork* network = AdNetworks::As<HostAdNetwork>(parsed->network);
    if (network == nullptr) {
        Log::Warning("ads: host event for " + parsed->network +
                     ", which is not a host network here; dropped");
        return;
    }
    network->Dispatch(parsed->event);
}

void HostAdNetwork::Listen(GameObject& main) {
    // The receiver captures no network; Receive finds it by name for each event, so replacing a
    // network needs no new registration.
    main.AddMessageReceiver(kEventMethod, nullptr, [](const MessageArg& arg) {
        if (const auto* text = std::get_if<std::string>(&arg)) {
            Receive(*text);
        } else {
            Log::Warning("ads: host event without a text; dropped");
        }
    });
}

}  // namespace engine::sdk
