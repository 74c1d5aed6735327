/*
 * Compares the Url helpers with exact expected strings. A query value and a whole address follow
 * different rules: the value has its separators escaped, while the address keeps the ones that
 * give it its structure.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/Url.h"

namespace {

TEST(Url, QueryValuesAreEncodedSoTheyCannotChangeTheQuery) {
    struct Case {
        std::string value;
        std::string encoded;
    };
    // In the second row & and = become %26 and %3D, so the value cannot start a parameter of its
    // own. Text beyond ASCII is escaped byte by byte in UTF-8, three escapes for each of the two
    // characters here.
    const Case cases[] = {
        {"plain-text_1.2~", "plain-text_1.2~"},
        {"a&apkName=evil", "a%26apkName%3Devil"},
        {"line one\nline two", "line%20one%0Aline%20two"},
        {"50% off #1 + more", "50%25%20off%20%231%20%2B%20more"},
        {"V3D-01/0.1", "V3D-01%2F0.1"},
        {"表格", "%E8%A1%A8%E6%A0%BC"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(engine::Url::EncodeQueryValue(c.value), c.encoded);
    }
}

TEST(Url, QueryIsAddedAfterTheAddressInOrder) {
    EXPECT_EQ(engine::Url::WithQuery("http://h/p", {{"id", "a b"}, {"hl", "zh_HK"}}),
              "http://h/p?id=a%20b&hl=zh_HK");
    // This address already has a query, so the first pair is joined with & and not with a second
    // question mark.
    EXPECT_EQ(engine::Url::WithQuery("http://h/p?x=1", {{"id", "a"}}), "http://h/p?x=1&id=a");
}

TEST(Url, NormalisingEscapesOnlyWhatAUriCannotHold) {
    struct Case {
        std::string address;
        std::string normalised;
    };
    // A percent sign followed by two hex digits is kept, and a bare one becomes %25. Escaping both
    // would turn %20 into %2520.
    const Case cases[] = {
        {"http://h:80/a/b?x=1&y=[2]#f", "http://h:80/a/b?x=1&y=[2]#f"},
        {"http://h/a b", "http://h/a%20b"},
        {"http://h/already%20escaped", "http://h/already%20escaped"},
        {"http://h/100%", "http://h/100%25"},
        {"http://h/\"<>{}|\\^`", "http://h/%22%3C%3E%7B%7D%7C%5C%5E%60"},
        {"http://h/图", "http://h/%E5%9B%BE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(engine::Url::Normalise(c.address), c.normalised);
    }
}

TEST(Url, JoinPutsOneSlashBetween) {
    EXPECT_EQ(engine::Url::Join("http://h/", "/index.php"), "http://h/index.php");
    EXPECT_EQ(engine::Url::Join("http://h", "index.php"), "http://h/index.php");
}

}  // namespace
