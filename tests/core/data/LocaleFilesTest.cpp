/*
 * Checks the text files of all languages in core::LanguageSettings against each other. The first
 * language in the table serves as the reference, and each later one must have exactly its keys
 * and, for each key, the same placeholders. Repeated keys, empty texts and stray white space are
 * reported for each file. Failures name the language and the key, and most do not end the run, so
 * one run lists many faults.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/data/LanguageSettings.h"
#include "core/data/Localization.h"
#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"

namespace {

// The "{n}" placeholders of a text.
std::multiset<std::string> Placeholders(const std::string& text) {
    // A multiset counts repeats but ignores order, so a translation may move its placeholders
    // about but not drop or double one.
    std::multiset<std::string> found;
    // "{0} of {1}" gives "{0}" and "{1}". The search goes on just behind the opening brace, and a
    // brace that is not closed adds nothing.
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close != std::string::npos) {
            found.insert(text.substr(open, close - open + 1));
        }
    }
    return found;
}

// Every shipped text file holds the same keys, once each, with a real text, and
// keeps the placeholders of the source text.
TEST(DataLocaleFiles, EveryLanguageHasEveryKeyWithAText) {
    engine::ResetRegistry::ResetAllForTests();
    std::map<std::string, std::string> reference;
    for (const core::LanguageInfo& language : core::LanguageSettings::Languages()) {
        SCOPED_TRACE(std::string(language.fileCode));
        const auto text = engine::Assets::LoadText("cfg/locales/" + std::string(language.fileCode));
        // A file that cannot be loaded ends the whole test, since there is nothing to compare.
        ASSERT_TRUE(text.has_value());
        std::map<std::string, std::string> texts;
        for (const auto& [key, value] : core::Localization::ParseFile(*text)) {
            // emplace refuses a key that is already there, which is how a repeated key shows up.
            // ParseFile has to return pairs and not a map for this to work.
            EXPECT_TRUE(texts.emplace(key, value).second) << "twice: " << key;
            EXPECT_FALSE(core::Localization::TrimWhiteSpace(value).empty()) << "empty: " << key;
            EXPECT_EQ(core::Localization::TrimWhiteSpace(value), value) << "stray white space: " << key;
        }
        if (reference.empty()) {
            reference = texts;
            // Guards against a reference that is nearly empty, with which the comparisons below
            // would pass without proving much.
            EXPECT_GE(reference.size(), 30u);
            continue;
        }
        for (const auto& [key, value] : reference) {
            auto it = texts.find(key);
            if (it == texts.end()) {
                // Goes on with the next key, so one run names every key this file lacks.
                ADD_FAILURE() << "missing: " << key;
                continue;
            }
            EXPECT_EQ(Placeholders(it->second), Placeholders(value)) << key;
        }
        // The loop above finds keys that are lacking; this one finds keys the reference does not
        // have.
        for (const auto& [key, value] : texts) {
            EXPECT_TRUE(reference.count(key) == 1) << "extra: " << key;
        }
    }
}

}  // namespace
