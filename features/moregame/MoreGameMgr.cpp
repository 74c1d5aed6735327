/*
 * Keeps the list of promoted games: Init loads the saved list, then a count and a game list are
 * asked from the promotion host, missing icons are fetched one at a time, and games with an icon
 * are published in readyGames and hasReady. Tick drives the icon chain: a finished step leaves the
 * next index in downloadIndex_ and sets downloadPending_, and a later tick goes on from there. A
 * second path counts clicked games that are now installed and reports the number, which stays in
 * the preference store until the host answers "Ok".
 */
#include "features/moregame/MoreGameMgr.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/app/GameCoreBase.h"
#include "core/bus/MsgCallBackBool.h"
#include "core/bus/MsgInt.h"
#include "core/bus/MsgRstBool.h"
#include "core/bus/MsgSender.h"
#include "core/bus/PayloadAs.h"
#include "core/bus/TaskType.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/app/DataFolder.h"
#include "engine/app/ResetRegistry.h"
#include "engine/assets/PngFile.h"
#include "engine/assets/Texture.h"
#include "engine/log/Log.h"
#include "engine/net/DownloadJson.h"
#include "engine/net/ServerSettings.h"
#include "engine/net/Url.h"
#include "features/home/AutoOpenMgr.h"
#include "services/host/SDKUtils.h"

namespace features {

// Points at the same objects as games_, so a change made through one list is seen and saved
// through the other.
std::vector<std::shared_ptr<MoreGame>> MoreGameMgr::readyGames;
bool MoreGameMgr::hasReady = false;

namespace {

// The two statics outlive a manager object, so they need a reset of their own.
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Features, "features::MoreGameMgr",
                                                 &MoreGameMgr::ResetForTests};

std::string_view Trim(std::string_view text) {
    // Text of blanks alone must return here, because substr with npos as its start would throw.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Keeps log lines short: 80 bytes are shown unchanged, 81 become the first 80 and "...".
std::string Shown(std::string_view text) {
    constexpr size_t kShown = 80;
    std::string out(text.substr(0, kShown));
    return text.size() > kShown ? out + "..." : out;
}

// No longer a new player: past the first launches, or past the very first session.
bool PastNewPlayer() {
    return AutoOpenMgr::IsPastNewPlayer();
}

// Field 1 of "a|b|c" is "b": one separator is skipped, start becomes 2 and the next separator ends
// the field. An index past the last field gives an empty string, just like an empty field.
std::string Field(std::string_view text, size_t index, char separator) {
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        const size_t next = text.find(separator, start);
        if (next == std::string_view::npos) {
            return {};
        }
        start = next + 1;
    }
    const size_t end = text.find(separator, start);
    return std::string(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

}  // namespace

MoreGameMgr::MoreGameMgr() = default;
MoreGameMgr::~MoreGameMgr() = default;

void MoreGameMgr::ResetForTests() {
    readyGames.clear();
    hasReady = false;
}

std::string MoreGameMgr::ToSaved(const std::vector<std::shared_ptr<MoreGame>>& games) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& g : games) {
        list.push_back(g->ToJson());
    }
    // The array is wrapped in an object because FromSaved accepts nothing but an object with
    // "target".
    return nlohmann::json{{"target", std::move(list)}}.dump();
}

std::vector<std::shared_ptr<MoreGame>> MoreGameMgr::FromSaved(std::string_view text) {
    std::vector<std::shared_ptr<MoreGame>> games;
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception.
    const nlohmann::json saved = nlohmann::json::parse(text, nullptr, false);
    if (saved.is_discarded() || !saved.is_object()) {
        engine::Log::Warning("MoreGameMgr: the saved list is no JSON object; starting with none: " +
                             Shown(text));
        return games;
    }
    auto it = saved.find("target");
    if (it == saved.end() || !it->is_array()) {
        engine::Log::Warning("MoreGameMgr: the saved list has no \"target\" array; starting with none");
        return games;
    }
    // The limit counts accepted records, so the bad ones that are left out do not use it up.
    for (size_t i = 0; i < it->size() && games.size() < kMaxGames; ++i) {
        std::string why;
        if (auto g = MoreGame::FromJson((*it)[i], why)) {
            games.push_back(std::make_shared<MoreGame>(std::move(*g)));
        } else {
            engine::Log::Warning("MoreGameMgr: saved record " + std::to_string(i) + " left out: " + why);
        }
    }
    return games;
}

// An empty array is a valid list and gives an empty vector; none is returned only when the text is
// not a JSON array.
std::optional<std::vector<MoreGame>> MoreGameMgr::ParseList(std::string_view text) {
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array()) {
        engine::Log::Warning("MoreGameMgr: the game list is no JSON array: " + Shown(text));
        return std::nullopt;
    }
    std::vector<MoreGame> games;
    for (size_t i = 0; i < list.size(); ++i) {
        // Tested before the next record is read, so a list of exactly kMaxGames good records gives
        // no warning. Record i - 1 is the last one that was looked at.
        if (games.size() == kMaxGames) {
            engine::Log::Warning("MoreGameMgr: the game list has " + std::to_string(list.size()) +
                                 " records; the ones after record " + std::to_string(i - 1) + " are dropped");
            break;
        }
        std::string why;
        if (auto g = MoreGame::FromJson(list[i], why)) {
            games.push_back(std::move(*g));
        } else {
            engine::Log::Warning("MoreGameMgr: game list record " + std::to_string(i) + " skipped: " + why);
        }
    }
    return games;
}

std::optional<std::string> MoreGameMgr::IconPath(std::string_view fileName) {
    const std::filesystem::path name{std::string(fileName)};
    // The name has to be a single path component. A separator or ".." could lead out of the data
    // folder, and joining a path that has a root, such as "C:x" on Windows, can replace the folder
    // instead of adding to it.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of("/\\") != std::string_view::npos || name.is_absolute() ||
        name.has_root_path() || fileName.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    return (std::filesystem::path(engine::DataFolder::Path()) / name).string();
}

bool MoreGameMgr::SaveIcon(std::string_view fileName, const engine::Texture& texture) {
    const auto path = IconPath(fileName);
    if (!path) {
        engine::Log::Warning("MoreGameMgr: icon name \"" + Shown(fileName) +
                             "\" is no plain file name; not written");
        return false;
    }
    if (!engine::DataFolder::Ensure()) {
        return false;
    }
    std::string error;
    if (!engine::PngFile::Write(*path, texture, error)) {
        engine::Log::Warning("MoreGameMgr: icon " + *path + " not kept: " + error);
        return false;
    }
    return true;
}

void MoreGameMgr::Init() {
    using core::IMsg;
    using core::IMsgResult;
    using core::MsgId;
    services::ISDKUtils* host = services::SDKUtils::inst();
    if (host != nullptr) {
        // Tick compares this figure with kMinFreeDisk; without a host it keeps its initial value.
        freeDiskSpace_ = host->GetFreeDiskSpace();
        const std::string sign = host->RequestSign();
        if (!sign.empty()) {
            // SendReport puts this second field behind the count; without a signature reportKey_
            // stays as it was.
            reportKey_ = Field(sign, 1, '|');
        }
    }
    if (engine::IPrefStore* store = core::PlayerPrefsMgr::Store()) {
        const std::string saved = store->GetString(kSaveKey, "");
        if (!saved.empty()) {
            games_ = FromSaved(saved);
        }
    }
    // Games whose icons were kept in an earlier run can be offered at once, before the network has
    // answered.
    RebuildReady();

    Listen(MsgId::MoreGameOpen, [this](IMsg& m) -> IMsgResult* {
        const auto* msg = core::PayloadAs<core::MsgCallBackBool>(m);
        if (wnd_ == nullptr) {
            wnd_ = std::make_unique<MoreGameWnd2>();
        }
        wnd_->Open();
        // Assigned on each opening, also when there is no payload, so that a callback from an
        // earlier opening does not linger.
        wnd_->closeCallback = msg != nullptr ? msg->Cb : nullptr;
        return nullptr;
    });
    Listen(MsgId::MoreGameCanOpen, [](IMsg&) -> IMsgResult* { return core::MsgRstBool::Get(hasReady); });
    Listen(MsgId::RefashMoreGame, [this](IMsg&) -> IMsgResult* {
        if (wnd_ != nullptr && wnd_->IsOpen()) {
            wnd_->Reinit();
        }
        return nullptr;
    });
    Listen(MsgId::SaveMoreGame, [this](IMsg&) -> IMsgResult* {
        StoreGames();
        return nullptr;
    });
    Listen(MsgId::UpdateMatrixGame, [this](IMsg& m) -> IMsgResult* {
        if (const auto* msg = core::PayloadAs<core::MsgInt>(m)) {
            Report(msg->value);
        }
        return nullptr;
    });
}

bool MoreGameMgr::Tick(float /*deltaMs*/) {
    // Stands before the early return below, so the install check also runs for new players and
    // when disk space is short.
    if (installCheckPending_) {
        installCheckPending_ = false;
        MoreGameWnd2::RefreshShown();
        InstallCheck();
    }
    // Nothing is given up here: countRequested_ and downloadPending_ keep their values, and the
    // work starts on the first tick that passes this test.
    if (freeDiskSpace_ <= kMinFreeDisk || !PastNewPlayer()) {
        return true;
    }
    if (!countRequested_) {
        // Set even when no host is configured, so the log line is written once and not on each
        // tick.
        countRequested_ = true;
        const std::string& base = engine::ServerSettings::Current().moreGame;
        if (base.empty()) {
            engine::Log::Info("MoreGameMgr: no promotion host set; no game list this run");
        } else {
            engine::DownloadJson::GetText(
                engine::Url::Join(base, kCountPath),
                [this](const std::string& text) { OnCountDownloaded(text); }, {}, life_);
        }
    }
    if (downloadPending_ && !core::GameCoreBase::isPlaying) {
        // Cleared before the call because FetchIcon may set it again to move on to the next game.
        // While a game is being played the flag stays set, and the fetch waits.
        downloadPending_ = false;
        FetchIcon(downloadIndex_);
    }
    return true;
}

void MoreGameMgr::OnCountDownloaded(const std::string& text) {
    const std::string_view t = Trim(text);
    int64_t count = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), count);
    // The whole trimmed text has to be the number: "12\n" gives 12, while "12a" leaves end before
    // the last character and is refused. The value serves only to tell zero from non-zero; it does
    // not limit the list.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || count == 0) {
        if (!text.empty()) {
            engine::Log::Info("MoreGameMgr: the game count \"" + Shown(text) + "\" asks for no list");
        }
        RebuildReady();
        return;
    }
    engine::DownloadJson::GetText(
        engine::Url::Join(engine::ServerSettings::Current().moreGame, kListPath),
        [this](const std::string& list) { OnListDownloaded(list); }, {}, life_);
}

void MoreGameMgr::OnListDownloaded(const std::string& text) {
    // An empty text skips ParseList and its warning, but ends the same way as a malformed list:
    // the ready games are rebuilt from what is already kept.
    std::optional<std::vector<MoreGame>> list = text.empty() ? std::nullopt : ParseList(text);
    if (!list) {
        RebuildReady();
        return;
    }
    services::ISDKUtils* host = services::SDKUtils::inst();
    for (MoreGame& record : *list) {
        // An installed game is neither added nor updated, though a record of it that is already in
        // games_ stays there.
        if (host != nullptr && host->CheckAppInstalled(record.pkg_name)) {
            continue;
        }
        bool known = false;
        for (const auto& g : games_) {
            if (g->id == record.id) {
                g->Copy(record);
                known = true;
                break;
            }
        }
        if (!known) {
            // Saved and new games share this limit. The loop goes on after a refusal, because a
            // later record may still update a known game.
            if (games_.size() >= kMaxGames) {
                engine::Log::Warning("MoreGameMgr: " + std::to_string(kMaxGames) +
                                     " games kept already; game " + std::to_string(record.id) + " left out");
                continue;
            }
            games_.push_back(std::make_shared<MoreGame>(std::move(record)));
        }
    }
    // Starts again from the first game; FetchIcon passes over those that have their icon, and a
    // game whose version changed has had img cleared by Copy.
    downloadIndex_ = 0;
    downloadPending_ = true;
}

void MoreGameMgr::FetchIcon(int32_t index) {
    // An index past the end finishes the chain: with three games, the step to index 3 saves the
    // list and publishes the result.
    if (index < 0 || static_cast<size_t>(index) >= games_.size()) {
        StoreGames();
        RebuildReady();
        return;
    }
    // The callback holds this pointer, so the game stays alive until the answer comes, whatever
    // happens to games_.
    std::shared_ptr<MoreGame> game = games_[static_cast<size_t>(index)];
    if (game->img == 1) {
        // Moves on through the pending flag instead of a loop, so one finished game is passed over
        // per tick.
        downloadIndex_ = index + 1;
        downloadPending_ = true;
        return;
    }
    const std::string url = engine::Url::Join(engine::ServerSettings::Current().moreGame,
                                              std::string(kIconFolder) + game->img_url());
    engine::DownloadJson::GetImage(
        url,
        [this, game, index](std::shared_ptr<const engine::Texture> texture) { OnIcon(game, index, texture); },
        life_);
}

void MoreGameMgr::OnIcon(const std::shared_ptr<MoreGame>& game, int32_t index,
                         const std::shared_ptr<const engine::Texture>& texture) {
    // A missing icon or a failed write ends the chain, since downloadPending_ is not set again.
    // What has been fetched so far is saved and published.
    if (texture == nullptr) {
        engine::Log::Info("MoreGameMgr: no icon for game " + std::to_string(game->id) +
                          "; the icons wait for the next launch");
        StoreGames();
        RebuildReady();
        return;
    }
    if (!SaveIcon(game->img_url(), *texture)) {
        StoreGames();
        RebuildReady();
        return;
    }
    // Set only after the file is written, because a 1 here makes later runs skip the download.
    // Storing after each icon means a quit midway loses only the one under way.
    game->img = 1;
    StoreGames();
    // The ready list is not rebuilt at this point; the new icon counts once the chain has ended.
    downloadIndex_ = index + 1;
    downloadPending_ = true;
}

void MoreGameMgr::RebuildReady() {
    services::ISDKUtils* host = services::SDKUtils::inst();
    // Without a host own is empty, which no checked package name equals, so the icon alone
    // decides.
    const std::string own = host != nullptr ? host->GetPkgName() : std::string();
    readyGames.clear();
    for (const auto& g : games_) {
        if (g->IsDone() && g->pkg_name != own) {
            readyGames.push_back(g);
        }
    }
    hasReady = !readyGames.empty();
}

void MoreGameMgr::InstallCheck() {
    services::ISDKUtils* host = services::SDKUtils::inst();
    int32_t count = 0;
    for (size_t i = 0; i < games_.size(); ++i) {
        MoreGame& g = *games_[i];
        if (g.ClickNum > 0 && host != nullptr && host->CheckAppInstalled(g.pkg_name)) {
            // Clearing the clicks makes an install count once: later checks pass the game over
            // until it is clicked again.
            g.ClickNum = 0;
            ++count;
            core::MsgSender::SendTaskType(core::MsgId::CompleteTask,
                                          static_cast<int32_t>(core::TaskType::Download), 1, true);
        }
    }
    // Sent even when count is 0, because Report adds it to the stored number and so retries
    // installs that an earlier report failed to deliver.
    core::MsgSender::SendInt(core::MsgId::UpdateMatrixGame, count);
}

void MoreGameMgr::StoreGames() const {
    engine::IPrefStore* store = core::PlayerPrefsMgr::Store();
    if (store == nullptr) {
        engine::Log::Warning("MoreGameMgr: no preference store; the game list is not kept");
        return;
    }
    store->SetString(kSaveKey, ToSaved(games_));
    store->Save();
}

void MoreGameMgr::Report(int32_t n) {
    engine::IPrefStore* store = core::PlayerPrefsMgr::Store();
    if (store == nullptr) {
        return;
    }
    // Added in 64 bits so that a nearly full count cannot overflow, and capped when stored. With 3
    // pending, n = 2 gives 5, and n = 0 still gives 3 to send again.
    const int64_t c = static_cast<int64_t>(store->GetInt(kPendingKey, 0)) + n;
    if (c <= 0) {
        return;
    }
    // Kept before it is sent: a report that never comes back, or a quit meanwhile,
    // leaves the count for the next one.
    store->SetInt(kPendingKey, static_cast<int32_t>(std::min<int64_t>(c, INT32_MAX)));
    store->Save();
    // Has the game list stored as well, with the click counts that InstallCheck has just cleared.
    core::MsgSender::SendNil(core::MsgId::SaveMoreGame);
    // One report is under way at a time. New installs ask for a follow-up; a mere retry with n = 0
    // does not, as the running report already covers the stored count.
    if (reportInFlight_) {
        reportAgain_ = reportAgain_ || n > 0;
        return;
    }
    SendReport();
}

void MoreGameMgr::SendReport() {
    engine::IPrefStore* store = core::PlayerPrefsMgr::Store();
    const int32_t c = store != nullptr ? store->GetInt(kPendingKey, 0) : 0;
    if (c <= 0) {
        return;
    }
    const std::string& base = engine::ServerSettings::Current().matrixReport;
    if (base.empty()) {
        engine::Log::Info("MoreGameMgr: no report host set; " + std::to_string(c) + " installs wait");
        return;
    }
    // Both flags are set before the request goes out: set afterwards, an answer arriving within
    // the call would leave reportInFlight_ stuck at true and block later reports.
    reportInFlight_ = true;
    reportAgain_ = false;
    const std::string url = engine::Url::WithQuery(engine::Url::Join(base, kReportPath),
                                                   {{"log", std::to_string(c) + "|" + reportKey_}});
    // The sent count travels with the callback, because the stored one may have grown by the time
    // the answer comes.
    engine::DownloadJson::GetText(
        url, [this, c](const std::string& answer) { OnReportAnswer(c, answer); }, {}, life_);
}

void MoreGameMgr::OnReportAnswer(int32_t sent, const std::string& answer) {
    // Cleared whatever the answer is, and before the store is looked up, so that a failure does
    // not block later reports.
    reportInFlight_ = false;
    engine::IPrefStore* store = core::PlayerPrefsMgr::Store();
    if (store == nullptr) {
        return;
    }
    // If 5 were sent and 2 more were counted meanwhile, the store holds 7 and "Ok" leaves 2. Any
    // other answer, an empty one included, leaves all 7.
    if (Trim(answer) == "Ok") {
        // Installs counted while the report was under way stay for the next one.
        const int32_t left = std::max(0, store->GetInt(kPendingKey, 0) - sent);
        store->SetInt(kPendingKey, left);
        store->Save();
    } else {
        engine::Log::Info("MoreGameMgr: the install report was not taken (\"" + Shown(answer) + "\"); " +
                          std::to_string(sent) + " installs wait for the next one");
    }
    // Applies after a refused report too: the whole stored count is then sent again. SendReport
    // clears the flag as it sends, so without new installs there is no further round.
    if (reportAgain_) {
        SendReport();
    }
}

}  // namespace features
