#pragma once

#include <cstdint>
#include <string>

namespace core {

// Writes a countdown label ("mm:ss", or "hh:mm:ss" for times over an hour) and
// counts the time down. Called once a frame with the caller's elapsed
// milliseconds; the label changes only when the shown value would move by a
// second or more.
class CountdownText {
public:
    CountdownText() = default;
    explicit CountdownText(bool withHours) : withHours(withHours) {}

    // Any label with SetText (a UI text field). Returns the remaining
    // milliseconds, never below 0; the caller keeps it for the next call.
    template <class Label>
    int64_t Update(Label& label, int64_t remainingMs, float elapsedMs) {
        std::string text;
        int64_t left = Step(remainingMs, elapsedMs, text);
        if (wrote_) {
            label.SetText(text);
        }
        return left;
    }

    // The same without a label: text is set, and true returned, when the label
    // would be written.
    int64_t Step(int64_t remainingMs, float elapsedMs, std::string& text);
    bool Wrote() const { return wrote_; }

    static std::string Format(int64_t remaining, bool withHours);

    // The remaining milliseconds last written to the label.
    int64_t lastShown = 0;
    // Once true (a time over an hour was seen) the label keeps its hours.
    bool withHours = false;

private:
    // remainingMs - elapsedMs truncated toward zero, in whole milliseconds that stop
    // at the ends of 64 bits; a time that cannot be read (NaN) ends the countdown.
    static int64_t Remaining(int64_t remainingMs, float elapsedMs);
    // |a - b| without overflow.
    static uint64_t Distance(int64_t a, int64_t b);

    bool wrote_ = false;
};

}  // namespace core
