/*
 * Keeps the coin balance and answers the bus messages that read, spend and add coins. Spend and
 * Add change the balance, then Store saves it and announces it, and only then is the task system
 * told. Init notes the first launch in static fields, which IsPastFirstSession compares with the
 * clock. The shop window is owned here too: it moves from shop_ to closingShop_ when closed, so
 * its exit can play while a new shop is opened.
 */
#include "features/coins/CoinMgr.h"

#include <algorithm>
#include <string>

#include "core/bus/MsgInt.h"
#include "core/bus/MsgNil.h"
#include "core/bus/MsgRstBool.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/PayloadAs.h"
#include "core/bus/TaskType.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/time/TimeUtil.h"
#include "core/ui/WindowManager.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPrefStore.h"
#include "features/reward/FreeCoinsWnd.h"
#include "features/shop/ShopWnd.h"

namespace features {
namespace {

const engine::ResetRegistry::Registration kCoinMgrReset{engine::ResetStage::Features, "features::CoinMgr",
                                                        &CoinMgr::ResetForTests};

}  // namespace

CoinMgr::CoinMgr() = default;
CoinMgr::~CoinMgr() = default;

// Clears only the static fields, which outlive any one CoinMgr. The balance and the shop windows
// are members and go with their object.
void CoinMgr::ResetForTests() {
    firstLoginDay = 0;
    firstLoginHour = 0;
    adsWatchedCount = nullptr;
}

int32_t CoinMgr::VideoCoinReward(int32_t adsWatched) {
    // The clamp bounds both ends: 3 videos give 90 + 15 = 105, 4 or 9 give 110, and a negative
    // count gives 90.
    return 90 + 5 * std::clamp(adsWatched, 0, 4);
}

int32_t CoinMgr::AdsWatchedCount() {
    return adsWatchedCount ? adsWatchedCount() : 0;
}

int32_t CoinMgr::VideoCoinReward() {
    return VideoCoinReward(AdsWatchedCount());
}

bool CoinMgr::IsPastFirstSession(int32_t dayOfYear, int32_t hour) {
    // In later launches firstLoginDay is 0, which no real day of the year equals, so the answer is
    // true without looking at the hour.
    if (dayOfYear != firstLoginDay) {
        return true;
    }
    const int32_t gap = hour > firstLoginHour ? hour - firstLoginHour : firstLoginHour - hour;
    // Whole hours are compared, in either direction. With a first launch in hour 10, hour 12 has a
    // gap of 2 and is still the first session; hour 13 has a gap of 3 and is past it.
    return gap > 2;
}

bool CoinMgr::IsPastFirstSession() {
    // The clock is read once, so the day and hour belong to the same moment even around midnight.
    const core::TimeUtil::LocalDate now = core::TimeUtil::DateOf(core::TimeUtil::NowSeconds());
    return IsPastFirstSession(now.dayOfYear, now.hour);
}

void CoinMgr::Init() {
    using core::IMsg;
    using core::IMsgResult;
    using core::MsgId;
    // The first launch is noted on the store itself, never through the cache.
    engine::IPrefStore* store = core::PlayerPrefsMgr::Store();
    if (store == nullptr) {
        engine::Log::Error("CoinMgr: there is no preference store; the first launch is not noted");
    } else if (store->GetInt(kFirstLoginKey, -1) == -1) {
        const core::TimeUtil::LocalDate now = core::TimeUtil::DateOf(core::TimeUtil::NowSeconds());
        firstLoginDay = now.dayOfYear;
        firstLoginHour = now.hour;
        // Only the day is stored, and it is never -1, so the next launch skips this branch and
        // leaves both static fields at 0.
        store->SetInt(kFirstLoginKey, firstLoginDay);
        store->Save();
    }
    coins_ = core::PlayerPrefsMgr::GetInt(kCoinKey, kStartCoins);

    Listen(MsgId::GetCoin, [this](IMsg&) -> IMsgResult* { return core::MsgRstInt::Get(coins_); });
    Listen(MsgId::UseCoin, [this](IMsg& m) -> IMsgResult* {
        const auto* msg = core::PayloadAs<core::MsgInt>(m);
        if (msg == nullptr) {
            return core::MsgRstInt::False();
        }
        return Spend(msg->value) ? core::MsgRstInt::True() : core::MsgRstInt::False();
    });
    Listen(MsgId::InCome, [this](IMsg& m) -> IMsgResult* {
        const auto* msg = core::PayloadAs<core::MsgInt>(m);
        if (msg == nullptr) {
            return core::MsgRstInt::False();
        }
        Add(msg->value);
        return core::MsgRstInt::True();
    });
    Listen(MsgId::OpenShop, [this](IMsg& m) -> IMsgResult* {
        // The whole message is passed on because its payload is optional: it may carry a page
        // number.
        OpenShop(m);
        return core::MsgRstInt::True();
    });
    Listen(MsgId::CloseShop, [this](IMsg&) -> IMsgResult* {
        CloseShop();
        return nullptr;
    });
    Listen(MsgId::HideShop, [this](IMsg&) -> IMsgResult* {
        // Hiding keeps the window in shop_, so the next OpenShop shows the same object, unlike
        // CloseShop, which gives it up.
        if (shop_ != nullptr) {
            shop_->Hide();
        }
        return nullptr;
    });
    // A coin window is up: the shop, or else the free-coins offer.
    Listen(MsgId::OpendShop, [this](IMsg&) -> IMsgResult* {
        // A shop in closingShop_ does not count, even while its exit is still playing.
        return core::MsgRstBool::Get((shop_ != nullptr && shop_->IsOpen()) || FreeCoinsOpen());
    });
    Listen(MsgId::GetFirstLoginDay, [](IMsg&) -> IMsgResult* { return core::MsgRstInt::Get(firstLoginDay); });
    // The coin counter needs no window of its own in this game.
    Listen(MsgId::OpenShowCoin, [](IMsg&) -> IMsgResult* { return core::MsgRstInt::True(); });
    Listen(MsgId::OpenSign3Wnd, [](IMsg&) -> IMsgResult* { return nullptr; });
}

bool CoinMgr::FreeCoinsOpen() {
    // The free-coins window belongs to the reward manager; the window list knows whether its
    // component exists.
    const core::WindowManager* wm = core::WindowManager::Instance;
    if (wm == nullptr) {
        return false;
    }
    for (const core::IWindow* w : wm->Windows()) {
        const auto* free = dynamic_cast<const FreeCoinsWnd*>(w);
        if (free != nullptr && free->IsOpen()) {
            return true;
        }
    }
    return false;
}

void CoinMgr::OpenShop(core::IMsg& msg) {
    // A shop forgotten while it closed goes once its exit has played.
    if (closingShop_ != nullptr && !closingShop_->IsOpen()) {
        closingShop_.reset();
    }
    if (shop_ == nullptr) {
        // Reached on the first open and after each CloseShop, so a new window can open while the
        // old one finishes its exit.
        shop_ = std::make_unique<ShopWnd>();
    }
    shop_->Open();
    // A page number comes with a purchase that failed for lack of coins.
    if (const auto* page = core::PayloadAs<core::MsgInt, core::MsgNil>(msg)) {
        shop_->SelectPage(page->value);
    }
}

void CoinMgr::CloseShop() {
    if (shop_ == nullptr) {
        return;
    }
    // From the move on shop_ is null: Shop() answers null and a second CloseShop does nothing.
    shop_->Close();
    // An older shop still closing goes now: only the latest is kept for its exit.
    closingShop_ = std::move(shop_);
}

bool CoinMgr::Spend(int32_t amount) {
    // Spending the exact balance is allowed: 100 of 100 leaves 0. A request for 101 changes
    // nothing, sends nothing and answers false.
    if (coins_ < amount) {
        return false;
    }
    coins_ -= amount;
    // Comes before the task message, so a listener that reads or changes the coins in reply works
    // from the new balance.
    Store();
    core::MsgSender::SendTaskType(core::MsgId::CompleteTask, static_cast<int32_t>(core::TaskType::LJ_UseCoin),
                                  amount, true);
    return true;
}

void CoinMgr::Add(int32_t amount) {
    // Unlike Spend, there is no refusal here: the InCome handler answers true once the payload
    // fits.
    coins_ += amount;
    Store();
    core::MsgSender::SendTaskType(core::MsgId::CompleteTask,
                                  static_cast<int32_t>(core::TaskType::Daily_GetCoin), amount, true);
}

void CoinMgr::Store() {
    // The value is saved before RefashCoin goes out, so listeners hear of a balance that is
    // already in the preferences. Changing coins_ elsewhere without this call would leave the
    // store and the displays behind.
    core::PlayerPrefsMgr::SetInt(kCoinKey, coins_);
    core::MsgSender::SendInt(core::MsgId::RefashCoin, coins_);
}

}  // namespace features
