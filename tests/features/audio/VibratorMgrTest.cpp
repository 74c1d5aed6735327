/*
 * Sends vibration requests over the bus and checks the length and strength the scripted host
 * receives, then tests the length arithmetic on its own. A request is dropped if the switch is
 * off; otherwise its milliseconds are multiplied by a factor chosen by device model and passed on
 * as a 64-bit length. The model and any stored switch have to be set before the manager is
 * initialised, which Launch takes care of. Each Launch starts with no recorded vibrations, so the
 * tests can count from zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "core/bus/MsgSender.h"
#include "core/data/PlayerPrefsMgr.h"
#include "features/audio/VibratorMgr.h"
#include "services/host/SDKUtils.h"
#include "support/Harness.h"
#include "support/HostRecord.h"

namespace {

using core::MsgId;
using core::MsgSender;

// One launch: the booted app with its desktop host and bus, and a vibration
// manager built on that bus for a phone model.
struct Launch {
    explicit Launch(const std::string& model, int32_t storedSwitch = -1) {
        if (storedSwitch >= 0) {
            // Written before Init so the manager finds it at start. With the default of -1 nothing
            // is written, which gives a launch with no stored switch.
            harness.Store().SetInt("OpenVibrator", storedSwitch);
        }
        test::ScriptedHostNow().SetDeviceModel(model);
        // The harness member is fully built before this body runs, so the bus is there for the
        // manager to join.
        vibrator = core::MsgHandler::Create<features::VibratorMgr>();
        vibrator->Init();
    }
    // Declared first so it goes last, after the bus that points at it.
    std::unique_ptr<features::VibratorMgr> vibrator;
    test::Harness harness;
};

TEST(AudioVibratorMgr, TheDurationIsStretchedOnTheTwoWeakModels) {
    struct Case {
        const char* model;
        int32_t ms;
        int64_t expected;
    };
    // The factors are 1.4 and 1.5 and fractions are cut off, not rounded: 3 * 1.4 = 4.2 gives 4,
    // and 15 * 1.5 = 22.5 gives 22. The model has to match as a whole, so one extra letter leaves
    // 100 at 100.
    const Case cases[] = {
        {"OPPO PBAM00", 100, 140},     {"OPPO PBAM00", 30, 42},      {"OPPO PBAM00", 15, 21},
        {"OPPO PBAM00", 3, 4},         {"HUAWEI JNY-LX1", 100, 150}, {"HUAWEI JNY-LX1", 15, 22},
        {"HUAWEI JNY-LX1x", 100, 100}, {"Pixel 7", 100, 100},        {"", 30, 30},
    };
    for (const Case& c : cases) {
        Launch launch(c.model);
        ASSERT_NE(services::SDKUtils::inst(), nullptr);
        core::IMsgResult* r = MsgSender::SendInt2(MsgId::SetVibrator, c.ms, 255);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->AsInt(), 1);
        ASSERT_EQ(test::HostVibrations().size(), 1u) << c.model;
        EXPECT_EQ(test::HostVibrations()[0].milliseconds, c.expected) << c.model << " " << c.ms;
        EXPECT_EQ(test::HostVibrations()[0].amplitude, 255);
    }
}

TEST(AudioVibratorMgr, SwitchedOffNothingReachesTheHostAndTheValueIsStoredAsSent) {
    Launch launch("HUAWEI JNY-LX1");
    EXPECT_EQ(MsgSender::SendNil(MsgId::VibratorStatus)->AsInt(), 1);
    // The value 2 turns vibration off, yet the status reads 0 while the store keeps the 2, so the
    // stored number and the reported one must not be mixed up.
    EXPECT_EQ(MsgSender::SendInt(MsgId::OpenVibrator, 2)->AsInt(), 1);
    EXPECT_EQ(MsgSender::SendNil(MsgId::VibratorStatus)->AsInt(), 0);
    // The sender gets 1 although the request goes no further.
    EXPECT_EQ(MsgSender::SendInt2(MsgId::SetVibrator, 30, 100)->AsInt(), 1);
    EXPECT_TRUE(test::HostVibrations().empty());
    core::PlayerPrefsMgr::FlushNow();
    EXPECT_EQ(launch.harness.Store().GetInt("OpenVibrator", -1), 2);
}

TEST(AudioVibratorMgr, AStoredTwoKeepsVibrationOffAtTheNextStart) {
    Launch launch("HUAWEI JNY-LX1", 2);
    EXPECT_FALSE(launch.vibrator->VibratorOn());
    MsgSender::SendInt2(MsgId::SetVibrator, 30, 100);
    EXPECT_TRUE(test::HostVibrations().empty());
    // Switching on works within the same launch: the next request arrives as 30 * 1.5 = 45, with
    // its strength unchanged.
    MsgSender::SendInt(MsgId::OpenVibrator, 1);
    MsgSender::SendInt2(MsgId::SetVibrator, 30, 100);
    ASSERT_EQ(test::HostVibrations().size(), 1u);
    EXPECT_EQ(test::HostVibrations()[0].milliseconds, 45);
    EXPECT_EQ(test::HostVibrations()[0].amplitude, 100);
}

TEST(AudioVibratorMath, AFloatFactorKeepsTheProductWhole) {
    // 1.4f lies slightly below 1.4. Multiplied as floats the product rounds to 140, but in double
    // it would be about 139.999998 and be cut to 139.
    EXPECT_EQ(features::VibratorMgr::StretchedDuration(1.4f, 100), 140);
    EXPECT_EQ(features::VibratorMgr::StretchedDuration(1.5f, 15), 22);
    EXPECT_EQ(features::VibratorMgr::StretchedDuration(1.0f, 0), 0);
}

// The stretched length is as long as the host can take (64 bits): a long request
// on a weak model neither wraps nor leaves the range, and a factor out of all
// reason stops at the ends.
TEST(AudioVibratorMath, LongRequestsKeepTheirLength) {
    constexpr int32_t kLongest = std::numeric_limits<int32_t>::max();
    struct Case {
        float factor;
        int32_t ms;
        int64_t expected;
    };
    // INT32_MAX becomes 2^31 as a float, so 1.5 gives 3221225472. Converting a float that does not
    // fit the integer type is undefined in C++, so infinities, huge products and NaN have to be
    // settled before the cast: the first two stop at the limits, NaN gives 0.
    const Case cases[] = {
        {1.5f, kLongest, 3221225472},
        {1.4f, kLongest, 3006477056},
        {1.0f, kLongest, 2147483648},  // the product is a float: INT32_MAX reads 2^31
        {1.5f, std::numeric_limits<int32_t>::min(), -3221225472},
        {1e30f, 100, std::numeric_limits<int64_t>::max()},
        {-1e30f, 100, std::numeric_limits<int64_t>::min()},
        {std::numeric_limits<float>::infinity(), 1, std::numeric_limits<int64_t>::max()},
        {std::nanf(""), 100, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(features::VibratorMgr::StretchedDuration(c.factor, c.ms), c.expected)
            << c.factor << " x " << c.ms;
    }
}

TEST(AudioVibratorMgr, TheLongestRequestOnAWeakModelReachesTheHostWhole) {
    Launch launch("HUAWEI JNY-LX1");
    MsgSender::SendInt2(MsgId::SetVibrator, std::numeric_limits<int32_t>::max(), 100);
    ASSERT_EQ(test::HostVibrations().size(), 1u);
    // This is above the 32-bit signed limit of 2147483647, so a narrower type anywhere between the
    // manager and the host would change it.
    EXPECT_EQ(test::HostVibrations()[0].milliseconds, 3221225472);
}

}  // namespace
