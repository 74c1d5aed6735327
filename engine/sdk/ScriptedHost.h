#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/IHostChannel.h"

namespace engine::sdk {

// The host for tests: records every call, answers what the test set (the neutral
// answer otherwise) and posts the callbacks the test set for a call. A call with
// no callback set is one whose answer never comes.
//
//   auto host = std::make_unique<engine::sdk::ScriptedHost>();
//   host->SetAnswer("zo.common.Utils", "GetCountryCode", std::string("DE"));
//   host->SetCallback("zo.common.Utils", "GetAndroidVersion", {"main", "ResultOsVersion", "33"});
//   engine::sdk::Host::Install(std::move(host));
class ScriptedHost : public IHostChannel {
public:
    struct Callback {
        std::string objectName;
        std::string method;
        std::string text;
    };

    void SetAnswer(std::string className, std::string method, HostValue answer);
    // The answer worked out from each call (its arguments), instead of one fixed answer.
    void SetResponder(std::string className, std::string method,
                      std::function<HostValue(const HostCall&)> responder);
    // Posted (Host::Post) each time the method is called; several run in order.
    void SetCallback(std::string className, std::string method, Callback callback);
    void ClearCallbacks(const std::string& className, const std::string& method);
    void SetDeviceModel(std::string model) { model_ = std::move(model); }

    // Every call so far, in order.
    const std::vector<HostCall>& Calls() const { return calls_; }
    // The calls of one method, in order.
    std::vector<HostCall> CallsOf(const std::string& className, const std::string& method) const;
    void ClearCalls() { calls_.clear(); }

    HostValue Call(const HostCall& call) override;
    std::string DeviceModel() override { return model_; }

private:
    struct Scripted {
        std::string className;
        std::string method;
        bool hasAnswer = false;
        HostValue answer;
        std::function<HostValue(const HostCall&)> responder;
        std::vector<Callback> callbacks;
    };
    Scripted& Entry(const std::string& className, const std::string& method);
    const Scripted* Find(const std::string& className, const std::string& method) const;

    std::vector<Scripted> scripted_;
    std::vector<HostCall> calls_;
    std::string model_ = "Desktop";
};

}  // namespace engine::sdk
