/*
 * Keeps the list of tasks with their progress, and the coins that were promised but have not
 * reached the wallet. Reports come in through AddProgress or CountLogin and end in SetProgress,
 * which can send further messages; they only mark the list dirty, and Flush writes it later. Claim
 * writes at once. The debt has two parts that are stored as one sum: Owe raises inFlight_, Pay
 * moves coins from there to the wallet or, if refused, to owedBefore_, and PayOwed clears that
 * second part.
 */
#include "features/tasks/TaskDataMgr.h"

#include <algorithm>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/bus/MsgId.h"
#include "core/bus/MsgRstBool.h"
#include "core/bus/MsgSender.h"
#include "core/data/JsonUtil.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/data/Serialization.h"
#include "core/data/tables/TaskTable.h"
#include "core/time/TimeUtil.h"
#include "engine/log/Log.h"

namespace core {

// The saved form keeps the field names the list was first written with.
void to_json(nlohmann::json& j, const Task& t) {
    j = nlohmann::json{{"ID", t.ID},
                       {"Name", t.Name},
                       {"Desc", t.Desc},
                       {"bType", t.bType},
                       {"StarNum", t.StarNum},
                       {"IsDaily", t.IsDaily},
                       {"Reward", t.Reward},
                       {"IntParams", t.IntParams},
                       {"StrParams", t.StrParams},
                       {"UICoexist", t.UICoexist},
                       {"lv", t.lv},
                       {"achievement", t.achievement}};
}

void from_json(const nlohmann::json& j, Task& t) {
    // Each field has a default, so a record saved without it still loads. A field that is present
    // with the wrong type still throws. An ID that falls back to 0 makes Init reject the list.
    t.ID = j.value("ID", 0);
    t.Name = j.value("Name", std::string());
    t.Desc = j.value("Desc", std::string());
    t.bType = j.value("bType", 0);
    t.StarNum = j.value("StarNum", 0);
    t.IsDaily = j.value("IsDaily", 0);
    t.Reward = j.value("Reward", 0);
    t.IntParams = j.value("IntParams", 0);
    t.StrParams = j.value("StrParams", std::string());
    t.UICoexist = j.value("UICoexist", 0);
    t.lv = j.value("lv", 0);
    t.achievement = j.value("achievement", std::string());
}

void to_json(nlohmann::json& j, const TaskData& d) {
    j = nlohmann::json{
        {"_TaskID", d.TaskID}, {"_Progress", d.Progress}, {"_Claimed", d.Claimed}, {"_Time", d.Time}};
    if (d.HasData) {
        j["_Data"] = d.Data;
    }
}

void from_json(const nlohmann::json& j, TaskData& d) {
    d.TaskID = j.value("_TaskID", 0);
    d.Progress = j.value("_Progress", 0);
    d.Claimed = j.value("_Claimed", false);
    d.Time = j.value("_Time", 0);
    auto it = j.find("_Data");
    // A missing, null or non-object "_Data" counts as no record; Init then looks the record up in
    // the table by TaskID.
    d.HasData = it != j.end() && it->is_object();
    if (d.HasData) {
        it->get_to(d.Data);
    }
}

}  // namespace core

namespace features {
namespace {

// True when some table row of this kind names an achievement. It need not be the row of the task
// that was just finished.
bool HasAchievementOfType(int32_t type) {
    const auto* rows = core::TaskTable::Instance().All();
    if (rows == nullptr) {
        return false;
    }
    return std::any_of(rows->begin(), rows->end(),
                       [type](const core::Task& t) { return t.bType == type && !t.achievement.empty(); });
}

// A ratio for ordering: -1 stands for a target of 0 and no progress, which sorts last.
float Ratio(const core::TaskData& t) {
    // With a target of 0, progress ranks the task level with one that is exactly at its target.
    // Other ratios have no cap: 6 of 4 gives 1.5 and sorts before 4 of 4.
    if (t.Data.IntParams == 0) {
        return t.Progress > 0 ? 1.0F : -1.0F;
    }
    return static_cast<float>(t.Progress) / static_cast<float>(t.Data.IntParams);
}

}  // namespace

TaskDataMgr::TaskDataMgr() {
    Init();
    LoadOwed();
}

int32_t TaskDataMgr::Today() {
    return core::TimeUtil::DateOf(core::TimeUtil::NowSeconds()).dayOfYear;
}

bool TaskDataMgr::IsClaimable(const core::TaskData& task) {
    if (task.Claimed) {
        return false;
    }
    const int32_t target = task.Data.IntParams;
    // For a target of 5, progress 4 is not claimable, while 5 and 7 are. A target of 0 has no
    // amount to reach, so it needs progress above 0.
    return target != 0 ? task.Progress >= target : task.Progress > 0;
}

void TaskDataMgr::Init() {
    const std::string saved = core::PlayerPrefsMgr::GetString(kPrefKey);
    if (!saved.empty()) {
        // Broken text or a list of the wrong shape is logged, with the text, by the reader.
        auto parsed = core::JsonUtil::FromJson<core::Serialization<core::TaskData>>(saved);
        if (parsed) {
            tasks = std::move(parsed->target);
        }
        // Text that could not be parsed leaves the list empty, since Init runs from the
        // constructor; an empty list is invalid and leads to the rebuild below.
        bool valid = !tasks.empty();
        for (core::TaskData& t : tasks) {
            // Only entries without a record take one from the table. The others keep the copy they
            // were saved with, even if the table row has changed since.
            if (!t.HasData) {
                if (const core::Task* row = core::TaskTable::Instance().Get(t.TaskID)) {
                    t.Data = *row;
                    t.HasData = true;
                }
            }
            if (!t.HasData || t.Data.ID == 0) {
                valid = false;
                break;
            }
        }
        if (valid) {
            return;
        }
        if (parsed) {
            // The text read, but an entry names no record: the reader said nothing, so the text goes here.
            core::JsonUtil::LogFailure("TaskDataMgr: a saved task has no record", saved);
        }
        engine::Log::Error("TaskDataMgr: the saved task list is unusable; rebuilt from the table");
        // One unusable entry discards the whole list with its progress. Owed coins are stored
        // under their own key and are not touched by this.
        tasks.clear();
        core::PlayerPrefsMgr::SetString(kPrefKey, "");
    }
    BuildFromTable();
}

void TaskDataMgr::LoadOwed() {
    // The stored number is the sum of both parts of the debt, so coins that were still flying when
    // the last launch ended come back here as owed from before, and inFlight_ starts at 0.
    owedBefore_ = core::PlayerPrefsMgr::GetInt(kOwedKey, 0);
    if (owedBefore_ < 0) {
        engine::Log::Error("TaskDataMgr: owed task coins below 0 (" + std::to_string(owedBefore_) +
                           "); nothing is owed");
        owedBefore_ = 0;
        StoreOwed();
    }
}

void TaskDataMgr::StoreOwed() {
    // Added in 64 bits because two int32 amounts can exceed INT32_MAX; the stored sum stops there
    // instead of wrapping.
    const int64_t owed = static_cast<int64_t>(owedBefore_) + inFlight_;
    core::PlayerPrefsMgr::SetInt(kOwedKey, static_cast<int32_t>(std::min<int64_t>(owed, INT32_MAX)));
}

int32_t TaskDataMgr::Claim(int32_t taskId) {
    auto it = std::find_if(tasks.begin(), tasks.end(),
                           [taskId](const core::TaskData& t) { return t.TaskID == taskId; });
    if (it == tasks.end() || !IsClaimable(*it)) {
        return -1;
    }
    // Set before the list is written, so the saved text already holds the claim and a second call
    // for this ID fails IsClaimable.
    it->Claimed = true;
    // A negative reward becomes 0, which keeps it apart from the -1 that means failure. A claim
    // worth 0 coins still succeeds.
    const int32_t coins = std::max(it->Data.Reward, 0);
    // The claim and the debt reach the store in one batch: written now, not at the next Flush.
    core::PlayerPrefsMgr::SetString(kPrefKey, core::Serialization<core::TaskData>(tasks).ToJson());
    // The text just written also holds the progress made since the last save, so Flush has nothing
    // left to write.
    dirty = false;
    Owe(coins);
    return coins;
}

void TaskDataMgr::Owe(int32_t coins) {
    // Added in 64 bits and held between 0 and INT32_MAX. Pay relies on inFlight_ not being
    // negative, as its clamp needs an upper bound of at least 0.
    inFlight_ =
        static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(inFlight_) + coins, 0, INT32_MAX));
    StoreOwed();
}

void TaskDataMgr::Pay(int32_t coins) {
    // Pays no more than is in flight: with 30 flying, Pay(50) pays 30, and a negative amount pays
    // nothing.
    coins = std::clamp(coins, 0, inFlight_);
    if (coins == 0) {
        return;
    }
    inFlight_ -= coins;
    core::IMsgResult* r = core::MsgSender::SendInt(core::MsgId::InCome, coins);
    // No answer counts as a refusal. Refused coins change sides and the total stays the same: with
    // 80 in flight and 20 owed from before, a refused Pay(50) leaves 30 and 70.
    if (r == nullptr || !r->AsBool()) {
        engine::Log::Warning("TaskDataMgr: the wallet did not take " + std::to_string(coins) +
                             " task coins; they stay owed");
        owedBefore_ =
            static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(owedBefore_) + coins, INT32_MAX));
    }
    StoreOwed();
}

bool TaskDataMgr::PayOwed() {
    if (owedBefore_ <= 0) {
        return true;
    }
    // The old debt goes out as one amount, taken whole or not at all. After a false answer it is
    // unchanged and the call can be repeated.
    core::IMsgResult* r = core::MsgSender::SendInt(core::MsgId::InCome, owedBefore_);
    if (r == nullptr || !r->AsBool()) {
        return false;
    }
    engine::Log::Info("TaskDataMgr: paid " + std::to_string(owedBefore_) + " task coins owed from before");
    owedBefore_ = 0;
    // Stores the sum again, not 0, because coins that are flying now are still owed.
    StoreOwed();
    return true;
}

void TaskDataMgr::BuildFromTable() {
    tasks.clear();
    const auto* rows = core::TaskTable::Instance().All();
    if (rows == nullptr) {
        engine::Log::Error("TaskDataMgr: the Task table cannot be read; no tasks");
        return;
    }
    for (const core::Task& row : *rows) {
        core::TaskData t;
        t.TaskID = row.ID;
        t.Data = row;
        t.HasData = true;
        tasks.push_back(t);
    }
}

void TaskDataMgr::SetProgress(core::TaskData& task, int32_t progress) {
    task.Progress = progress;
    // With a target of 5, progress 4 only stores the number. From 5 on the day is stamped, which
    // stops a daily task from counting until the date changes.
    if (progress < task.Data.IntParams) {
        return;
    }
    // Stamped before the messages go out: CompleteTask leads back into AddProgress on this list,
    // and a daily task that finished just now must already be seen as finished there, or it could
    // count and report itself again.
    task.Time = Today();
    if (task.Data.IsDaily == 1) {
        core::MsgSender::SendTaskType(core::MsgId::CompleteTask,
                                      static_cast<int32_t>(core::TaskType::LJ_CompleteDaily), 1, true);
    }
    if (HasAchievementOfType(task.Data.bType)) {
        core::MsgSender::SendTaskData(core::MsgId::ChengjiuTip, task);
    }
}

void TaskDataMgr::AddProgress(core::TaskType type, int32_t value, bool add) {
    AddProgress(static_cast<int32_t>(type), value, add);
}

void TaskDataMgr::AddProgress(int32_t type, int32_t value, bool add) {
    const int32_t today = Today();
    // A nested report from SetProgress walks the same list; it never adds or removes entries.
    for (size_t i = 0; i < tasks.size(); ++i) {
        core::TaskData& t = tasks[i];
        if (t.Data.bType != type) {
            continue;
        }
        // Only a daily task stamped today is skipped. Other tasks ignore the stamp and go on
        // counting, even beyond their target.
        if (t.Data.IsDaily != 1 || t.Time != today) {
            // With progress 3 and value 2, the result is 5 when adding and 2 when replacing. The
            // sum is made in 64 bits and clamped below, so it cannot overflow.
            const int64_t next = add ? static_cast<int64_t>(t.Progress) + value : value;
            SetProgress(t, static_cast<int32_t>(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX)));
        }
    }
    dirty = true;
}

void TaskDataMgr::CountLogin() {
    const int32_t today = Today();
    for (core::TaskData& t : tasks) {
        if (t.Data.bType == static_cast<int32_t>(core::TaskType::LJ_Login) && t.Time != today) {
            SetProgress(t, t.Progress + 1);
            // SetProgress stamps the day only once the target is reached. Login tasks need the
            // stamp below the target too, or a second start on the same day would count again.
            t.Time = today;
        }
    }
    dirty = true;
}

void TaskDataMgr::Flush() {
    if (dirty) {
        core::PlayerPrefsMgr::SetString(kPrefKey, core::Serialization<core::TaskData>(tasks).ToJson());
        dirty = false;
    }
    const int32_t today = Today();
    // Counted afresh on each call, changed list or not, because AddProgress and Claim leave the
    // number alone. It is sent even when it is 0.
    claimableCount = 0;
    for (core::TaskData& t : tasks) {
        if (t.Time != today) {
            // Days run from 1, so 0 matches none of them. Clearing an old stamp also keeps it from
            // matching the same day number a year later. This does not mark the list dirty; the 0
            // is stored with the next save.
            t.Time = 0;
        }
        if (IsClaimable(t)) {
            ++claimableCount;
        }
    }
    core::MsgSender::SendInt(core::MsgId::TaskRed, claimableCount);
}

const std::vector<core::TaskData>& TaskDataMgr::GetShowData(int32_t page) {
    shown.clear();
    bool askedMoreGame = false;
    bool moreGameCanOpen = false;
    for (const core::TaskData& t : tasks) {
        // The page is compared with IsDaily directly; -1 skips that test, and claimed tasks are
        // left out on every page.
        if ((page != -1 && page != t.Data.IsDaily) || t.Claimed) {
            continue;
        }
        // The first unclaimed entry in list order stands for its kind. If targets of 10 and 50
        // follow each other, the 50 appears once the 10 is claimed.
        const bool sameType = std::any_of(shown.begin(), shown.end(), [&t](const core::TaskData& s) {
            return s.Data.bType == t.Data.bType;
        });
        if (sameType) {
            continue;
        }
        if (t.Data.bType == static_cast<int32_t>(core::TaskType::Download)) {
            // Asked at most once per call, and only if a Download task gets this far. No answer
            // counts as no, which hides the task.
            if (!askedMoreGame) {
                core::IMsgResult* r = core::MsgSender::SendNil(core::MsgId::MoreGameCanOpen);
                moreGameCanOpen = r != nullptr && r->AsBool();
                askedMoreGame = true;
            }
            if (!moreGameCanOpen) {
                continue;
            }
        }
        shown.push_back(t);
    }
    // The stable sort keeps tasks with equal ratios in list order, so rows do not swap places
    // between two calls without a change.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const core::TaskData& a, const core::TaskData& b) { return Ratio(a) > Ratio(b); });
    // The reference points to a member that the next call overwrites; a caller that keeps the rows
    // needs its own copy.
    return shown;
}

}  // namespace features
