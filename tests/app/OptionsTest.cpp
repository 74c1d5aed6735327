/*
 * Feeds command lines to app::Options::Parse and checks the object that comes back. A table pairs
 * each line with its exact error text, empty for a good line, and the checks after it look at
 * parsed values and warnings. Parse reports a bad line in the returned object, so one test can go
 * through good and bad lines alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

// Puts a program name at index 0, where argv keeps it, so the callers list just the options. The
// vector is a copy, which leaves the caller's table unchanged, and it has no null entry after the
// last argument: Parse has to go by the count.
app::Options ParseLine(std::vector<const char*> args) {
    args.insert(args.begin(), "voxa3d");
    return app::Options::Parse(static_cast<int>(args.size()), args.data());
}

// Every option does what it says or stops the program with a line that says what was wrong.
TEST(Options, EveryOptionDoesWhatItSaysOrGivesAClearError) {
    struct Case {
        std::vector<const char*> args;
        std::string error;  // "" when the line is good
    } cases[] = {
        {{"--headless", "--frames", "5", "--screenshot", "a.png"}, ""},
        {{"--frames=7", "--fit-height=0", "--data-dir", "d"}, ""},
        {{"--frames", "99999999999999"}, "--frames: \"99999999999999\" is too large (at most 2147483647)"},
        {{"--frames", "0"}, "--frames: \"0\" is not a whole number of at least 1"},
        {{"--frames", "3x"}, "--frames: \"3x\" is not a whole number of at least 1"},
        {{"--frames"}, "--frames needs a value"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--screenshot="}, "--screenshot needs a file name"},
        {{"--headless=yes"}, "--headless takes no value (\"yes\")"},
        {{"--help=1"}, "--help takes no value (\"1\")"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--autoplay", "3"}, ""},
        {{"--autoplay", "0"}, "--autoplay: \"0\" is not a whole number of at least 1"},
        {{"--autoplay"}, "--autoplay needs a value"},
        {{"--gallery", "out", "--lang", "zh-CHS"}, ""},
        {{"--gallery="}, "--gallery needs a folder"},
        {{"--gallery"}, "--gallery needs a value"},
        {{"--gallery", "out", "--lang", "../x"},
         "--lang: \"../x\" is not a language code (letters, digits, '-')"},
        {{"--gallery", "out", "--lang="}, "--lang: \"\" is not a language code (letters, digits, '-')"},
        {{"--autoplay", "30", "--autoplay-levels", "1"}, ""},
        {{"--autoplay-levels", "0"}, "--autoplay-levels: \"0\" is not a whole number of at least 1"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* a : c.args) {
            line += std::string(a) + " ";
        }
        // A failed comparison then prints the whole command line, since the cases share one
        // EXPECT.
        SCOPED_TRACE(line);
        const app::Options o = ParseLine(c.args);
        EXPECT_EQ(o.error, c.error);
    }
    // The unknown --bogus comes last and costs one warning, while the options before it keep their
    // values.
    const app::Options o = ParseLine({"--headless", "--frames", "5", "--screenshot", "a.png", "--bogus"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 5);
    EXPECT_EQ(o.screenshot, "a.png");
    ASSERT_EQ(o.warnings.size(), 1u);
    // A switch given a value is an error and also stays off, so "--headless=yes" does not half
    // apply.
    EXPECT_FALSE(ParseLine({"--headless=yes"}).headless);
    EXPECT_FALSE(ParseLine({"--help=1"}).help);
    EXPECT_TRUE(ParseLine({"-h"}).help);
    EXPECT_EQ(ParseLine({"--autoplay=12"}).autoplay, 12);
    // The count is optional: an absent option is told apart from a number, and 0 is refused as a
    // value.
    EXPECT_FALSE(ParseLine({"--headless"}).autoplay.has_value());
    const app::Options g = ParseLine({"--gallery", "shots", "--lang", "ar"});
    EXPECT_EQ(g.gallery, "shots");
    EXPECT_EQ(g.lang, "ar");
    EXPECT_TRUE(g.warnings.empty());
    // A warning, not an error: the line is accepted though --lang has no effect by itself.
    EXPECT_EQ(ParseLine({"--lang", "en"}).warnings.size(), 1u)
        << "--lang without --gallery says it does nothing";
    EXPECT_NE(app::Options::Usage().find("--gallery DIR"), std::string::npos);
    EXPECT_EQ(ParseLine({"--autoplay-levels=2"}).autoplayLevels, 2);
    EXPECT_FALSE(ParseLine({"--autoplay", "3"}).autoplayLevels.has_value());
    EXPECT_NE(app::Options::Usage().find("--autoplay N       the game taps N tiles"), std::string::npos);
}

}  // namespace
