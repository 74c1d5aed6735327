/*
 * Checks how a version number is taken out of the text of a store page, first over whole pages and
 * then on a single piece of text. Each page comes with the version it should give, or with none
 * when no block fits.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/net/StorePage.h"

namespace {

using services::StorePage;

TEST(StorePage, TheVersionComesFromTheFirstMarkedBlockThatHoldsOne) {
    struct Case {
        const char* what;
        std::string page;
        std::optional<float> version;
    };
    // In the third case "1." has no decimals, "3.0" stands behind two brackets instead of three,
    // and "a.b" has no digits, so the search goes on to the next block and reads 4.10 as 4.1.
    const Case cases[] = {
        {"one marked block", "x AF_initDataCallback({key: 'ds:5', data:[[[\"1.2\"]],\"包含廣告\"]}); y",
         1.2f},
        {"the version in an unmarked block is not taken",
         "AF_initDataCallback([[[\"9.9\"]], 'a'); AF_initDataCallback(包含廣告 [[[\"2.5\"]], 'b');", 2.5f},
        {"a marked block without the version is passed over",
         "AF_initDataCallback(包含廣告 [[[\"1.\"]], [[\"3.0\"]], [[[\"a.b\"]],);"
         "AF_initDataCallback(包含廣告 [[[\"4.10\"]],);",
         4.1f},
        {"the first marked block wins",
         "AF_initDataCallback(包含廣告[[[\"1.5\"]],)AF_initDataCallback(包含廣告[[[\"2.0\"]],)", 1.5f},
        {"more brackets before the version", "AF_initDataCallback(包含廣告 [[[[[\"3.4\"]],)", 3.4f},
        {"a block ends at its first \")\"", "AF_initDataCallback(包含廣告) [[[\"5.5\"]],)", std::nullopt},
        {"a block does not run past the end of its line", "AF_initDataCallback(包含廣告\n[[[\"6.6\"]],)",
         std::nullopt},
        {"a block that never closes", "AF_initDataCallback(包含廣告 [[[\"7.7\"]],", std::nullopt},
        {"no marker anywhere", "AF_initDataCallback([[[\"8.8\"]],)", std::nullopt},
        {"an empty page", "", std::nullopt},
        {"garbage", std::string("\x01\xff\x00((]]\"", 9), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<float> got = StorePage::FindVersion(c.page);
        // Compared first, so that both optionals are known to be filled when they are read below.
        ASSERT_EQ(got.has_value(), c.version.has_value());
        if (got) {
            EXPECT_FLOAT_EQ(*got, *c.version);
        }
    }
}

TEST(StorePage, TheVersionTextLosesItsBracketsQuotesAndComma) {
    EXPECT_EQ(StorePage::VersionIn("a [[[\"12.34\"]], b"), "12.34");
    // The "12" has no dot and the "1.2" lacks the comma after its brackets, so neither counts.
    EXPECT_EQ(StorePage::VersionIn("[[[\"12\"]], [[[\"1.2\"]]"), "");
}

}  // namespace
