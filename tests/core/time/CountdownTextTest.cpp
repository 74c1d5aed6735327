/*
 * Checks how a millisecond countdown runs down and becomes label text. Update takes the remaining
 * time and the elapsed time and returns the new remaining time, which the caller passes to the
 * next call. The countdown object keeps the value last shown and whether hours are on. The label
 * is written only when the new time is far enough from the last shown value, so the tests count
 * writes as well as compare text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/time/CountdownText.h"

namespace {

// Stands in for a UI label, since Update needs no more of it than SetText. The initial "unset" and
// the write counter tell an untouched label from one rewritten with the same text.
struct Label {
    std::string text = "unset";
    int writes = 0;
    void SetText(std::string_view t) {
        text.assign(t);
        ++writes;
    }
};

TEST(CountdownText, FormatsWithAndWithoutHours) {
    struct Case {
        int64_t remaining;
        bool withHours;
        const char* text;
    };
    // Seconds round down and negative times read as zero: 599999 ms is 599 s, so 09:59 and not
    // 10:00. Hours do not wrap into days: 90061000 ms is 25 h, 1 min and 1 s.
    const Case cases[] = {
        {700000, false, "11:40"},     {540000, false, "09:00"},     {599999, false, "09:59"},
        {600000, false, "10:00"},     {3599999, false, "59:59"},    {5000, false, "00:05"},
        {0, false, "00:00"},          {-20, false, "00:00"},        {3600001, true, "01:00:00"},
        {3599999, true, "00:59:59"},  {35999999, true, "09:59:59"}, {36000000, true, "10:00:00"},
        {90061000, true, "25:01:01"}, {-1, true, "00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::CountdownText::Format(c.remaining, c.withHours), c.text) << c.remaining;
    }
}

TEST(CountdownText, OverAnHourShowsHoursAndKeepsThem) {
    core::CountdownText cd;
    Label label;
    int64_t left = cd.Update(label, 3600001, 0.0f);
    EXPECT_EQ(label.text, "01:00:00");
    EXPECT_EQ(left, 3600001);
    // 3600001 - 1001 leaves 3599000 ms, under an hour, yet the hours stay because the first call
    // set withHours.
    left = cd.Update(label, left, 1001.0f);
    EXPECT_EQ(label.text, "00:59:59");
    EXPECT_TRUE(cd.withHours);
}

TEST(CountdownText, UnderAnHourShowsMinutes) {
    core::CountdownText cd;
    Label label;
    cd.Update(label, 3599999, 0.0f);
    EXPECT_EQ(label.text, "59:59");
    core::CountdownText forced(true);
    forced.Update(label, 3599999, 0.0f);
    EXPECT_EQ(label.text, "00:59:59");
}

TEST(CountdownText, TheLabelChangesOnlyBySecondsAndTheTimeRunsDown) {
    core::CountdownText cd;
    Label label;
    // 500 ms is within a second of the initial 0 shown: no write.
    EXPECT_EQ(cd.Update(label, 500, 16.0f), 484);
    EXPECT_EQ(label.writes, 0);

    core::CountdownText timer;
    int64_t left = 10000;
    left = timer.Update(label, left, 0.0f);
    EXPECT_EQ(label.text, "00:10");
    int writes = label.writes;
    for (int i = 0; i < 30; ++i) {
        left = timer.Update(label, left, 16.5f);  // about half a second in all
    }
    EXPECT_EQ(left, 10000 - 30 * 17);  // 9983.5 truncates to 9983: each step costs 17
    EXPECT_EQ(label.writes, writes);
    // The 70 steps take 1190 ms in all. The single write comes at step 59, 1003 ms after 10000 was
    // shown; 8997 ms rounds down to 00:08, so 00:09 is skipped.
    for (int i = 0; i < 40; ++i) {
        left = timer.Update(label, left, 16.5f);
    }
    EXPECT_EQ(label.writes, writes + 1);
    EXPECT_EQ(label.text, "00:08");
}

TEST(CountdownText, RunningOutShowsZeroAndReturnsZero) {
    core::CountdownText cd;
    Label label;
    int64_t left = cd.Update(label, 1500, 0.0f);
    left = cd.Update(label, left, 2000.0f);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(label.text, "00:00");
    core::CountdownText hours(true);
    // With 5000 as the last shown value, zero counts as a change; from the initial 0 the label
    // would not be written.
    hours.lastShown = 5000;
    EXPECT_EQ(hours.Update(label, 100, 300.0f), 0);
    EXPECT_EQ(label.text, "00:00:00");
}

// The ends of the range: the time is counted in whole milliseconds that stop at
// the ends of 64 bits instead of wrapping, so the longest time does not read as
// finished and the shortest does not break the one-second check.
TEST(CountdownText, TheEndsOfTheRangeSaturate) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        int64_t remainingMs;
        float elapsedMs;
        int64_t lastShown;
        int64_t returned;
        const char* text;  // "unset": the label is left as it was
    };
    // Hours depend on the time passed in, not on the result: the huge negative elapsed time starts
    // from 5000 ms, so its saturated result is shown in minutes alone. kMax less 16.5 truncates to
    // kMax - 17, a value that float arithmetic could not hold.
    const Case cases[] = {
        {"the longest time less 16", kMax - 16, 0.0f, 0, kMax - 16, "2562047788015:12:55"},
        {"the longest time runs down", kMax, 16.5f, 0, kMax - 17, "2562047788015:12:55"},
        {"the shortest time", kMin, 0.0f, 0, 0, "00:00"},
        {"the shortest time runs no lower", kMin + 10, 100.0f, 0, 0, "00:00"},
        {"finished after the longest shown", -4000, 1000.0f, kMax, 0, "00:00"},
        {"the longest shown, then the shortest", kMin, 0.0f, kMax, 0, "00:00"},
        {"a huge elapsed time", 5000, 1e20f, 0, 0, "00:00"},
        {"an endless elapsed time", 5000, kInf, 3000, 0, "00:00"},
        {"a huge negative elapsed time", 5000, -1e20f, 0, kMax, "153722867280912:55"},
        {"a fraction truncates toward zero", 1500, 0.5f, 1500, 1499, "unset"},
        {"a negative fraction truncates toward zero", 1000, -0.5f, 1000, 1000, "unset"},
        {"just below zero", 0, 0.25f, 0, 0, "unset"},
        {"a time that cannot be read ends the countdown", 5000, std::nanf(""), 3000, 0, "00:00"},
    };
    for (const Case& c : cases) {
        core::CountdownText cd;
        // Set directly to start each row from a chosen value; the distance from kMax to a negative
        // time does not fit 64 bits.
        cd.lastShown = c.lastShown;
        Label label;
        EXPECT_EQ(cd.Update(label, c.remainingMs, c.elapsedMs), c.returned) << c.what;
        EXPECT_EQ(label.text, c.text) << c.what;
    }
}

}  // namespace
