/*
 * Turns the program's arguments into an Options value and supplies the help text. Parse walks the
 * arguments left to right, splits off an inline "=value", and matches the name against a chain of
 * known options. Numbers go through ParseCount, which refuses text it cannot use in full. A bad
 * known option fills the error and ends the walk, while an unknown one only adds a warning.
 * Nothing is printed or thrown for bad input here, so the caller has to look at error, warnings
 * and help.
 */
#include "app/Options.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace app {
namespace {

// A whole number of at least `lowest`; the error says what was wrong with the text.
bool ParseCount(std::string_view text, int32_t& out, int32_t lowest, std::string& error) {
    int32_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that doesn't fit, so "12px" leaves ptr at "p" and is
    // refused instead of being read as 12.
    const bool whole = !text.empty() && ptr == text.data() + text.size();
    // Digits past the int32_t range are still consumed to the end, so "3000000000" counts as whole
    // and gets its own message. This test must precede the general one, which would also catch it
    // with a less helpful text.
    if (whole && ec == std::errc::result_out_of_range) {
        error = "\"" + std::string(text) + "\" is too large (at most " +
                std::to_string(std::numeric_limits<int32_t>::max()) + ")";
        return false;
    }
    if (!whole || ec != std::errc() || v < lowest) {
        error = "\"" + std::string(text) + "\" is not a whole number of at least " + std::to_string(lowest);
        return false;
    }
    // Written on success only; after a failure the caller's number is untouched.
    out = v;
    return true;
}

}  // namespace

// The list is kept by hand: an option added to the chain in Parse shows up here only if its line
// is added too.
std::string Options::Usage() {
    return "usage: voxa3d [options]\n"
           "  --data-dir DIR     where the saved game and the log live\n"
           "                     (default $XDG_DATA_HOME/voxa3d or ~/.local/share/voxa3d)\n"
           "  --headless         run without a window\n"
           "  --frames N         run N frames, then exit\n"
           "  --fit-height N     answer the notch request with N pixels (default 0)\n"
           "  --screenshot FILE  write a picture of the last frame\n"
           "  --autoplay N       the game taps N tiles by itself, as a careful player would\n"
           "  --gallery DIR      write a picture of every window to DIR/<window>-<lang>.png, then exit\n"
           "  --lang CODE        with --gallery: one language (zh, en, ar, ...; default zh, en and ar)\n"
           "  --autoplay-levels K  with --autoplay: after K won levels it stays on the home screen\n"
           "  --help             this text\n";
}

Options Options::Parse(int argc, const char* const* argv) {
    Options o;
    for (int i = 1; i < argc && o.error.empty(); ++i) {
        std::string_view arg = argv[i];
        std::string_view inlineValue;
        bool hasInline = false;
        if (arg.substr(0, 2) == "--") {
            // The first "=" splits, so "--data-dir=a=b" gives the value "a=b". hasInline keeps
            // "--data-dir=" (an empty value) apart from "--data-dir" (value in the next argument).
            if (size_t eq = arg.find('='); eq != std::string_view::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasInline = true;
            }
        }
        auto value = [&](std::string_view& out) {
            if (hasInline) {
                out = inlineValue;
                return true;
            }
            if (i + 1 >= argc) {
                o.error = std::string(arg) + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read again as an option. It is taken
            // as it stands, even with leading dashes: "--fit-height -3" reaches ParseCount, which
            // refuses it as below 0.
            out = argv[++i];
            return true;
        };
        // The option stays unset unless the number is good; when given twice, the later value
        // wins.
        auto count = [&](std::optional<int32_t>& out, int32_t lowest) {
            std::string_view v;
            int32_t n = 0;
            std::string why;
            if (!value(v)) {
                return;
            }
            if (!ParseCount(v, n, lowest, why)) {
                o.error = std::string(arg) + ": " + why;
                return;
            }
            out = n;
        };
        // A switch takes no value: "--headless=yes" is a mistake, not a yes.
        auto flag = [&](bool& out) {
            if (hasInline) {
                o.error = std::string(arg) + " takes no value (\"" + std::string(inlineValue) + "\")";
                return;
            }
            out = true;
        };
        // Help does not end the walk, so a mistake further along still sets the error.
        if (arg == "--help" || arg == "-h") {
            flag(o.help);
        } else if (arg == "--headless") {
            flag(o.headless);
        } else if (arg == "--data-dir") {
            std::string_view v;
            if (value(v)) {
                if (v.empty()) {
                    o.error = "--data-dir needs a folder";
                } else {
                    o.dataDir = std::string(v);
                }
            }
        } else if (arg == "--frames") {
            count(o.frames, 1);
        } else if (arg == "--fit-height") {
            // Zero is a valid height here, while the other counts start at 1.
            count(o.fitHeight, 0);
        } else if (arg == "--autoplay") {
            count(o.autoplay, 1);
        } else if (arg == "--autoplay-levels") {
            count(o.autoplayLevels, 1);
        } else if (arg == "--screenshot") {
            std::string_view v;
            if (value(v)) {
                if (v.empty()) {
                    o.error = "--screenshot needs a file name";
                } else {
                    o.screenshot = std::string(v);
                }
            }
        } else if (arg == "--gallery") {
            std::string_view v;
            if (value(v)) {
                if (v.empty()) {
                    o.error = "--gallery needs a folder";
                } else {
                    o.gallery = std::string(v);
                }
            }
        } else if (arg == "--lang") {
            std::string_view v;
            if (value(v)) {
                // The code becomes part of a file name: letters, digits and '-' only.
                const bool plain =
                    !v.empty() && v.find_first_not_of(
                                      "abcdefghijklmnopqrstuvwxyz"
                                      "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-") == std::string_view::npos;
                if (!plain) {
                    o.error =
                        "--lang: \"" + std::string(v) + "\" is not a language code (letters, digits, '-')";
                } else {
                    o.lang = std::string(v);
                }
            }
        } else {
            // Quotes argv[i] because arg has already lost its "=value" part. No value is consumed,
            // so "--foo 3" gives two warnings, one for each argument.
            o.warnings.push_back("ignoring unknown option " + std::string(argv[i]));
        }
    }
    // Checked after the loop because --gallery may follow --lang. The language stays set in the
    // result; only a warning is added.
    if (o.error.empty() && o.lang && !o.gallery) {
        o.warnings.push_back("--lang only matters with --gallery; ignored");
    }
    return o;
}

}  // namespace app
