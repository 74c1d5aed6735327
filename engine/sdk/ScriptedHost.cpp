/*
 * Stands in for the platform side of host calls, looking up each class and method pair in a list
 * of scripted entries. The setters create an entry on first use and fill in its parts, so an
 * answer, a responder and callbacks can be set in any order. Call only reads the list: it works
 * out the answer first and then posts the callbacks through Host::Post.
 */
#include "engine/sdk/ScriptedHost.h"

#include "engine/log/Log.h"
#include "engine/sdk/Host.h"

namespace engine::sdk {

// Keeps one entry for each pair. The reference holds only until another entry is added, since the
// vector may then move its elements.
ScriptedHost::Scripted& ScriptedHost::Entry(const std::string& className, const std::string& method) {
    for (Scripted& s : scripted_) {
        if (s.className == className && s.method == method) {
            return s;
        }
    }
    scripted_.push_back(Scripted{className, method, false, {}, {}, {}});
    return scripted_.back();
}

const ScriptedHost::Scripted* ScriptedHost::Find(const std::string& className,
                                                 const std::string& method) const {
    for (const Scripted& s : scripted_) {
        if (s.className == className && s.method == method) {
            return &s;
        }
    }
    return nullptr;
}

void ScriptedHost::SetAnswer(std::string className, std::string method, HostValue answer) {
    Scripted& s = Entry(className, method);
    // The flag tells an answer that was set from the default value of an entry made for its
    // callbacks alone.
    s.hasAnswer = true;
    s.answer = std::move(answer);
}

void ScriptedHost::SetResponder(std::string className, std::string method,
                                std::function<HostValue(const HostCall&)> responder) {
    // A responder goes before a fixed answer in Call, whichever was set first.
    Entry(className, method).responder = std::move(responder);
}

void ScriptedHost::SetCallback(std::string className, std::string method, Callback callback) {
    Entry(className, method).callbacks.push_back(std::move(callback));
}

void ScriptedHost::ClearCallbacks(const std::string& className, const std::string& method) {
    Entry(className, method).callbacks.clear();
}

std::vector<HostCall> ScriptedHost::CallsOf(const std::string& className, const std::string& method) const {
    std::vector<HostCall> out;
    for (const HostCall& c : calls_) {
        if (c.className == className && c.method == method) {
            out.push_back(c);
        }
    }
    return out;
}

HostValue ScriptedHost::Call(const HostCall& call) {
    calls_.push_back(call);
    Log::Info("host (scripted): " + call.Describe());
    const Scripted* s = Find(call.className, call.method);
    if (s == nullptr) {
        return NeutralValue(call.answer);
    }
    // Copied: a callback's delivery may script this host again.
    const std::vector<Callback> callbacks = s->callbacks;
    // An entry that has only callbacks still answers with the neutral value for the kind of answer
    // the call asks for.
    HostValue answer = s->responder   ? s->responder(call)
                       : s->hasAnswer ? s->answer
                                      : NeutralValue(call.answer);
    for (const Callback& cb : callbacks) {
        Host::Post(cb.objectName, cb.method, cb.text);
    }
    return answer;
}

}  // namespace engine::sdk
