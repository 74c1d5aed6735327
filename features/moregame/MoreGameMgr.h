#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/IManager.h"
#include "core/app/ITickable.h"
#include "core/bus/MsgHandler.h"
#include "features/moregame/MoreGame.h"
#include "features/moregame/MoreGameWnd2.h"

namespace engine {
struct Texture;
}

namespace features {

// The maker's other games: a list and icons fetched from the promotion host in the
// background (never during a level, never for a brand-new player, never on a nearly
// full disk), the store visits the player made from the list, and the installs that
// followed them, counted as Download tasks and reported to the maker.
class MoreGameMgr : public core::MsgHandler, public core::IManager, public core::ITickable {
public:
    static constexpr const char* kSaveKey = "MoreGameKey";
    static constexpr const char* kPendingKey = "_Matrix_daily_new_user";
    static constexpr const char* kCountPath = "cfg/GetGameCount.json";
    static constexpr const char* kListPath = "cfg/more_game.json";
    static constexpr const char* kIconFolder = "icon_ms/";
    static constexpr const char* kReportPath = "index.php/api/matrix_game/index";
    // Bytes, as the host counts free space: below this nothing is downloaded.
    static constexpr int64_t kMinFreeDisk = 50LL * 1024 * 1024;
    // A list longer than this keeps its first records only: every record may cost an
    // icon download and is saved on every store visit.
    static constexpr size_t kMaxGames = 64;

    MoreGameMgr();
    ~MoreGameMgr() override;
    void Init() override;
    bool Tick(float deltaMs) override;

    // The promoted games with a kept icon that are not this app, in list order; the
    // home screen's badge counts them.
    static std::vector<std::shared_ptr<MoreGame>> readyGames;
    static bool hasReady;
    static void ResetForTests();

    const std::vector<std::shared_ptr<MoreGame>>& Games() const { return games_; }
    int32_t DownloadIndex() const { return downloadIndex_; }
    bool DownloadPending() const { return downloadPending_; }
    bool CountRequested() const { return countRequested_; }
    const std::string& ReportKey() const { return reportKey_; }
    bool ReportInFlight() const { return reportInFlight_; }
    MoreGameWnd2* Window() const { return wnd_.get(); }

    // The saved form of the list, {"target": [...]}, and back. Records that are broken
    // or name no proper package are logged and left out.
    static std::string ToSaved(const std::vector<std::shared_ptr<MoreGame>>& games);
    static std::vector<std::shared_ptr<MoreGame>> FromSaved(std::string_view text);
    // The downloaded list: a JSON array of records; none when the text is no array.
    // Bad records are logged and skipped; past kMaxGames the rest is dropped, logged.
    static std::optional<std::vector<MoreGame>> ParseList(std::string_view text);
    // Where a picture named fileName is kept: the data folder and the name, when the
    // name is a plain file name (no folder part, no "..", not absolute); none otherwise.
    static std::optional<std::string> IconPath(std::string_view fileName);
    // Keeps texture as a PNG under fileName in the data folder; false (logged) when the
    // name is not a plain file name or the file cannot be written.
    static bool SaveIcon(std::string_view fileName, const engine::Texture& texture);

    void RebuildReady();

private:
    void OnCountDownloaded(const std::string& text);
    void OnListDownloaded(const std::string& text);
    void FetchIcon(int32_t index);
    void OnIcon(const std::shared_ptr<MoreGame>& game, int32_t index,
                const std::shared_ptr<const engine::Texture>& texture);
    // The stored games with a store visit that are installed now: their visits are
    // cleared and each counts one Download; then the install report.
    void InstallCheck();
    void StoreGames() const;
    // The install report: n more installs to tell the maker.
    void Report(int32_t n);
    void SendReport();
    void OnReportAnswer(int32_t sent, const std::string& answer);

    std::vector<std::shared_ptr<MoreGame>> games_;
    int32_t downloadIndex_ = 0;
    bool downloadPending_ = false;
    bool countRequested_ = false;
    int64_t freeDiskSpace_ = 0;
    std::string reportKey_;
    // The first tick runs the install checks: at Init the task manager may not
    // listen yet, and a Download counted then would be lost.
    bool installCheckPending_ = true;
    bool reportInFlight_ = false;
    // Installs counted while a report was under way go in the next one.
    bool reportAgain_ = false;
    std::unique_ptr<MoreGameWnd2> wnd_;
    // Downloads answer only while the manager lives.
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace features
