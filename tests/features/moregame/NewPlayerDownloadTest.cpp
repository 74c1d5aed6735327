// The list of promoted games waits for a player who is no longer new: past the first launches,
// or past the first hours of the very first one.
#include <gtest/gtest.h>

#include <cstdint>

#include "features/home/AutoOpenMgr.h"
#include "features/moregame/PromoFixture.h"

namespace {

using features::MoreGameMgr;

class NewPlayerDownload : public test::PromoFixture {};

TEST_F(NewPlayerDownload, TheListIsFetchedOnlyForAPlayerPastTheFirstLaunches) {
    struct Case {
        const char* what;
        // Launches counted before this one (absent: none).
        int32_t launches;
        bool fetched;
    };
    const Case cases[] = {
        {"the very first launch", -1, false},
        {"the first session, after two launches", 2, false},
        {"the first session, after three launches", 3, true},
    };
    ServeGames({Game(1, "com.example.one", 1)});
    ServeIcon(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kept_.clear();
        // The first launch is noted this very hour, so its session is not over.
        pastNewPlayer_ = false;
        if (c.launches >= 0) {
            kept_[features::AutoOpenMgr::kLaunchKey] = engine::PrefValue{c.launches};
        }
        const size_t asked = server_.Requests("/promo/cfg/GetGameCount.json").size();
        Launch();
        h_->RunFor(0.5);
        Settle();
        EXPECT_EQ(features::AutoOpenMgr::launchCount, c.launches < 0 ? 0 : c.launches);
        EXPECT_EQ(server_.Requests("/promo/cfg/GetGameCount.json").size() - asked, c.fetched ? 1u : 0u);
        EXPECT_EQ(!MoreGameMgr::readyGames.empty(), c.fetched);
    }
}

}  // namespace
