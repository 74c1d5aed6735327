#pragma once

#include <cstdint>

namespace core {

// The kinds of progress a module reports with CompleteTask. The numbers are written in the "Task"
// table's bType column and kept in every saved task list, so none of them may ever change.
enum class TaskType : int32_t {
    Daily_Login = 1,
    Daily_Ads = 2,
    Daily_Share = 3,
    Daily_PlayGame = 4,
    Daily_Tools = 5,
    Daily_GetCoin = 6,
    Youtube = 7,
    Download = 8,
    LJ_Login = 11,
    LJ_Time = 12,
    LJ_UseCoin = 13,
    LJ_LookAds = 14,
    LJ_Continue = 15,
    LJ_CompleteDaily = 16,
    CompleteLv = 17,
    OpenPigV3d = 23,
    LJ_BackTools = 102,
    UseTips = 109,
};

}  // namespace core
