#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/app/GameCoreBase.h"
#include "core/bus/MsgSender.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "features/moregame/PromoFixture.h"

namespace {

using core::MsgId;
using core::MsgSender;
using features::MoreGameMgr;

class MoreGameFlow : public test::PromoFixture {
protected:
    std::vector<int> GameIds() const {
        std::vector<int> ids;
        for (const auto& g : Mgr()->Games()) {
            ids.push_back(g->id);
        }
        return ids;
    }
    static std::vector<int> ReadyIds() {
        std::vector<int> ids;
        for (const auto& g : MoreGameMgr::readyGames) {
            ids.push_back(g->id);
        }
        return ids;
    }
    int IconRequests(int id) const { return static_cast<int>(server_.Requests(IconPath(id)).size()); }
};

TEST_F(MoreGameFlow, ServedGamesBecomeReadyWithTheirIconsKeptAsPng) {
    installed_ = {"com.example.installed"};
    ServeList({Game(1, "com.example.one", 1), Game(2, "com.example.two", 2), Game(3, kOwn, 3),
               Game(4, "com.example.installed", 4)});
    for (int id : {1, 2, 3, 4}) {
        ServeIcon(id);
    }
    Launch();
    Settle();
    EXPECT_FALSE(core::GameCoreBase::isPlaying);

    EXPECT_EQ(GameIds(), (std::vector<int>{1, 2, 3})) << "an installed game is not added";
    EXPECT_EQ(ReadyIds(), (std::vector<int>{1, 2})) << "this app itself is never promoted";
    EXPECT_TRUE(MsgSender::SendNil(MsgId::MoreGameCanOpen)->AsBool());
    for (int id : {1, 2, 3}) {
        EXPECT_EQ(IconRequests(id), 1) << id;
        std::ifstream in(data_.File(std::to_string(id) + "_s.png"), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        std::string error;
        auto icon = engine::Assets::DecodeTexture(bytes, "icon", error);
        ASSERT_NE(icon, nullptr) << id << ": " << error;
        EXPECT_EQ(icon->width, 16);
    }
    EXPECT_EQ(IconRequests(4), 0);
    EXPECT_EQ(server_.Requests("/promo/cfg/GetGameCount.json").size(), 1u);

    auto saved = MoreGameMgr::FromSaved(h_->Store().GetString(MoreGameMgr::kSaveKey, ""));
    ASSERT_EQ(saved.size(), 3u);
    for (const auto& g : saved) {
        EXPECT_TRUE(g->IsDone()) << g->id;
    }
}

}  // namespace
