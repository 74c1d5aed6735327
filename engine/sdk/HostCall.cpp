/*
 * Writes host calls as readable text and supplies and reads their answers. The readers never
 * throw: an answer of the wrong kind gives the same neutral value that NeutralValue makes for a
 * call without a real answer.
 */
#include "engine/sdk/HostCall.h"

namespace engine::sdk {
namespace {

std::string ArgText(const HostArg& arg) {
    struct Visitor {
        std::string operator()(const Activity&) const { return "activity"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        // The suffixes keep the widths apart in a log line: 15 as int64_t is "15L", as int32_t
        // "15", and 0.5 as float "0.500000f".
        std::string operator()(int64_t l) const { return std::to_string(l) + "L"; }
        std::string operator()(float f) const { return std::to_string(f) + "f"; }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    };
    return std::visit(Visitor{}, arg);
}

}  // namespace

std::string HostCall::Describe() const {
    std::string text = className + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += ArgText(args[i]);
    }
    return text + ")";
}

HostValue NeutralValue(HostAnswer answer) {
    switch (answer) {
        case HostAnswer::Bool:
            return false;
        case HostAnswer::Int:
            return int32_t{0};
        case HostAnswer::Long:
            // The width is spelled out because it picks the alternative of HostValue; AnswerLong
            // reads only an int64_t.
            return int64_t{0};
        case HostAnswer::Text:
            return std::string();
        case HostAnswer::Void:
            break;
    }
    return std::monostate{};
}

bool AnswerBool(const HostValue& v) {
    const bool* b = std::get_if<bool>(&v);
    return b != nullptr && *b;
}

// No conversion between widths takes place: an int64_t answer of 5 gives 0 here.
int32_t AnswerInt(const HostValue& v) {
    const int32_t* i = std::get_if<int32_t>(&v);
    return i != nullptr ? *i : 0;
}

int64_t AnswerLong(const HostValue& v) {
    const int64_t* l = std::get_if<int64_t>(&v);
    return l != nullptr ? *l : 0;
}

std::string AnswerText(const HostValue& v) {
    const std::string* s = std::get_if<std::string>(&v);
    return s != nullptr ? *s : std::string();
}

}  // namespace engine::sdk
