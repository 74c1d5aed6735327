/*
 * Checks how core::JsonUtil turns JSON text into values and back, and how core::Serialization
 * stores a list under the key "target". Reading gives an optional: a plain null is a quiet "no
 * value", while broken or mistyped text is also no value but logs an error. Serialization returns
 * an empty list instead in those cases. The small Entry type stands in for game data, and its
 * defaults show what happens to fields the text leaves out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "core/data/JsonUtil.h"
#include "core/data/Serialization.h"

namespace jsonprobe {

struct Entry {
    int id = 0;
    std::string name = "unnamed";
    bool done = false;
};
// With this macro a field absent from the JSON takes the value of a default-constructed Entry
// instead of throwing. It must stand in Entry's namespace, where the library looks up the
// conversion functions.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Entry, id, name, done)

}  // namespace jsonprobe

namespace {

using jsonprobe::Entry;

TEST(DataJsonUtil, ListsAreReadThroughTheDataWrapper) {
    auto list = core::JsonUtil::FromJson<std::vector<Entry>>(R"([{"id":1,"name":"a"},{"id":2,"done":true}])");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].name, "a");
    EXPECT_FALSE((*list)[0].done);
    EXPECT_EQ((*list)[1].name, "unnamed");  // missing field: default
    EXPECT_TRUE((*list)[1].done);

    auto empty = core::JsonUtil::FromJson<std::vector<int>>("[]");
    // An empty list is a value. Callers can tell it from a failed read, which has none.
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST(DataJsonUtil, ObjectsNullAndBrokenText) {
    auto one = core::JsonUtil::FromJson<Entry>(R"({"id":7})");
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->id, 7);
    EXPECT_EQ(one->name, "unnamed");

    test::LogCapture log;
    // White space around null is allowed, and null means "no value" for an object as well as for a
    // list.
    EXPECT_FALSE(core::JsonUtil::FromJson<Entry>(" null ").has_value());
    EXPECT_FALSE(core::JsonUtil::FromJson<std::vector<Entry>>("null").has_value());
    EXPECT_TRUE(log.errors.empty());  // null is an answer, not a fault

    EXPECT_FALSE(core::JsonUtil::FromJson<std::vector<Entry>>("[{\"id\":1}").has_value());
    EXPECT_FALSE(core::JsonUtil::FromJson<Entry>(R"({"id":"seven"})").has_value());
    // A list text that closes the wrapper early does not smuggle in other fields.
    EXPECT_FALSE(core::JsonUtil::FromJson<std::vector<int>>("[1]}, {\"data\":[2]").has_value());
    // One error each for the unclosed list, the text given as a number and the early close.
    // Wrapped as a data field, that last text would read {"data":[1]}, {"data":[2]}, which is not
    // one JSON value. The two nulls added nothing.
    EXPECT_EQ(log.errors.size(), 3u);

    // A bare number is read as it is, without an object around it.
    EXPECT_EQ(core::JsonUtil::FromJson<int>("42"), std::optional<int>(42));
}

TEST(DataJsonUtil, ListsAreWrittenAsPlainArraysAndReadBack) {
    const std::vector<Entry> list{{1, "x", true}, {2, "y", false}};
    const std::string text = core::JsonUtil::ToJson(list);
    // Comparing parsed values and not text keeps the test independent of key order and spacing.
    EXPECT_EQ(nlohmann::json::parse(text),
              nlohmann::json::parse(R"([{"id":1,"name":"x","done":true},{"id":2,"name":"y","done":false}])"));
    auto back = core::JsonUtil::FromJson<std::vector<Entry>>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ((*back)[1].name, "y");
}

TEST(DataSerialization, TheListIsWrappedInTarget) {
    // The outer braces are the list and the inner ones its single entry.
    core::Serialization<Entry> s({{3, "c", false}});
    EXPECT_EQ(nlohmann::json::parse(s.ToJson()),
              nlohmann::json::parse(R"({"target":[{"id":3,"name":"c","done":false}]})"));

    // The first entry has no name and the second no id, so both rely on the defaults of Entry.
    auto back = core::Serialization<Entry>::FromJson(R"({"target":[{"id":4},{"name":"d"}]})");
    ASSERT_EQ(back.ToList().size(), 2u);
    EXPECT_EQ(back.ToList()[0].id, 4);
    EXPECT_EQ(back.ToList()[1].name, "d");

    test::LogCapture log;
    EXPECT_TRUE(core::Serialization<Entry>::FromJson("{}").ToList().empty());
    EXPECT_TRUE(core::Serialization<Entry>::FromJson(R"({"target":null})").ToList().empty());
    // An absent target and a null one are both read as an empty list without an error.
    EXPECT_TRUE(log.errors.empty());
    EXPECT_TRUE(core::Serialization<Entry>::FromJson("[1,2]").ToList().empty());
    EXPECT_TRUE(core::Serialization<Entry>::FromJson("{\"target\":").ToList().empty());
    // An array in place of the object and a text that ends too soon each log one error, and the
    // caller still gets an empty list.
    EXPECT_EQ(log.errors.size(), 2u);
}

}  // namespace
