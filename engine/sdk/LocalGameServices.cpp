/*
 * Answers game-services calls from the preference store and a seeded hash, without any network.
 * The player's sign-in, best scores and achievement values live in the store, while rival scores
 * are computed again on each request and never saved. Page requests run through Ranked, which
 * builds and sorts the board, and Page, which cuts out the rows and writes the tokens that
 * LoadMore reads back. Results are worked out during the call and handed to Answer, which posts
 * them to the app or queues them while answers are held. Score and progress reports count only
 * while signed in, so Authenticate has to be answered first.
 */
#include "engine/sdk/LocalGameServices.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPrefStore.h"
#include "engine/time/Time.h"

namespace engine::sdk {
namespace {

// IsSignedIn needs both entries: the flag set to 1 and an id that is not empty.
constexpr const char* kSignedInKey = "gs.signedIn";
constexpr const char* kPlayerIdKey = "gs.playerId";
// The rivals' scores count from this day (2024-01-01).
constexpr int64_t kFirstDay = 19723;
constexpr int64_t kSecondsPerDay = 86400;

// Indexed by rival number, the same number RivalId and RivalScore take. Raising kRivals without
// adding names would leave null entries, which LoadUsers would turn into strings.
const char* const kRivalNames[LocalGameServices::kRivals] = {
    "Mia",  "Kenji", "Lukas", "Sofia", "Omar", "Lena", "Hao",   "Ana",   "Ivan",  "Chloe",
    "Yuki", "Mateo", "Noor",  "Emma",  "Minh", "Sara", "Jonas", "Aylin", "Diego", "Hana",
    "Leo",  "Nadia", "Tom",   "Zara",  "Ravi", "Elif", "Kai",   "Lucia", "Sven",  "Mei",
};

// A SplitMix64 step: equal inputs give equal outputs on every platform, since unsigned overflow
// wraps. Changing anything here changes all rival ids and scores.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The whole text must be a number: "12" parses, while "12x", an empty text or a value beyond 64
// bits gives nullopt.
std::optional<int64_t> ParseLong(std::string_view text) {
    int64_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

// The day and week keys carry no date. The period is stored inside the value, so a new day
// overwrites the old entry instead of adding a key.
std::string BoardKey(const std::string& leaderboardId, ScoreTime time) {
    switch (time) {
        case ScoreTime::Daily:
            return "gs.lb." + leaderboardId + ".day";
        case ScoreTime::Weekly:
            return "gs.lb." + leaderboardId + ".week";
        case ScoreTime::AllTime:
            break;
    }
    return "gs.lb." + leaderboardId + ".best";
}

// "period:score"; a score of another day or week is no score now.
int64_t ScoreIn(const IPrefStore& store, const std::string& key, std::optional<int64_t> period) {
    std::string text = store.GetString(key, "");
    std::string_view v = text;
    if (period) {
        size_t colon = v.find(':');
        // An unreadable period parses to nullopt, which also differs from the wanted one. With
        // period 19730, "19730:12" gives 12 and "19729:12" gives 0.
        if (colon == std::string_view::npos || ParseLong(v.substr(0, colon)) != period) {
            return 0;
        }
        v = v.substr(colon + 1);
    }
    return ParseLong(v).value_or(0);
}

// The position is a 0-based row boundary: '+' asks for rows from it on, '-' for the rows that end
// just before it.
std::string Token(const std::string& leaderboardId, ScoreTime time, int64_t at, char direction) {
    return leaderboardId + "|" + std::to_string(static_cast<int>(time)) + "|" + std::to_string(at) + "|" +
           direction;
}

}  // namespace

// The store is kept by reference and must outlive this object.
LocalGameServices::LocalGameServices(IPrefStore& store, LocalGameServicesSettings settings)
    : store_(store), settings_(std::move(settings)) {}

void LocalGameServices::Answer(std::function<void()> answer) {
    if (hold_) {
        held_.push_back(std::move(answer));
        return;
    }
    App* app = App::Current();
    if (app == nullptr) {
        Log::Warning("game services: no app to answer through; the answer is dropped");
        return;
    }
    app->PostTask(std::move(answer));
}

void LocalGameServices::ReleaseAnswers() {
    // Cleared before the loop, or Answer would queue every entry again.
    hold_ = false;
    std::vector<std::function<void()>> held;
    held.swap(held_);
    for (auto& a : held) {
        Answer(std::move(a));
    }
}

int64_t LocalGameServices::Day() const {
    double wall = settings_.localWallSeconds ? settings_.localWallSeconds() : Time::LocalWallSeconds();
    // Floor, not truncation, so a time before 1970 falls on a negative day instead of day 0.
    return static_cast<int64_t>(std::floor(wall / kSecondsPerDay));
}

int64_t LocalGameServices::WeekOf(int64_t day) {
    // 1970-01-01 was a Thursday: three days on, weeks start on Mondays.
    int64_t shifted = day + 3;
    // Division rounds toward zero, so negatives are shifted to round down: -1 and -7 both give
    // week -1, -8 gives -2.
    return shifted >= 0 ? shifted / 7 : (shifted - 6) / 7;
}

// Each rival has its own block of a million numbers, so ids cannot collide: rival 3 lies between
// 3000000 and 3999999.
std::string LocalGameServices::RivalId(int32_t rival) const {
    return "rival-" +
           std::to_string(Mix(settings_.seed ^ static_cast<uint64_t>(rival)) % 1000000 + 1000000 * rival);
}

int64_t LocalGameServices::RivalScore(int32_t rival, ScoreTime time, int64_t day) const {
    const uint64_t h = Mix(settings_.seed * 31 + static_cast<uint64_t>(rival));
    // Some rivals play a lot, some hardly: up to 1 to 4 levels a day.
    const uint64_t most = 1 + h % 4;
    // A day's gain is 0 when the hash ends in 0 to 3, otherwise 0 to most. With most = 2, a hash
    // of 17 gives 17 % 3 = 2, and 12 gives 0.
    auto gain = [&](int64_t d) {
        uint64_t g = Mix(h ^ static_cast<uint64_t>(d));
        return static_cast<int64_t>(g % 10 < 4 ? 0 : g % (most + 1));
    };
    int64_t first = kFirstDay;
    if (time == ScoreTime::Daily) {
        first = day;
    } else if (time == ScoreTime::Weekly) {
        // Steps back to the Monday of the week, matching WeekOf: day 19725 gives (19728 % 7) = 2,
        // so the sum starts at 19723. The added 7 keeps the remainder from going negative.
        first = day - ((day + 3) % 7 + 7) % 7;
    }
    // The all-time base is 1 to 40, so every rival appears on that board, while a daily or weekly
    // score can be 0.
    int64_t score = time == ScoreTime::AllTime ? static_cast<int64_t>(1 + (h >> 8) % 40) : 0;
    for (int64_t d = std::max(first, kFirstDay); d <= day; ++d) {
        score += gain(d);
    }
    return score;
}

void LocalGameServices::Activate() {
    Log::Info("game services: the local account is ready");
}

void LocalGameServices::Authenticate(bool interactive, std::function<void(bool)> done) {
    // Decided now, not when the answer arrives: a later SetSignInFails does not change a request
    // already made.
    bool ok = !signInFails_ && (interactive || settings_.silentSignIn || store_.GetInt(kSignedInKey, 0) == 1);
    // Signed in when the answer comes, as with a real account.
    std::weak_ptr<const char> life = life_;
    Answer([this, life, done, ok, interactive] {
        if (life.expired()) {
            return;
        }
        if (ok) {
            store_.SetInt(kSignedInKey, 1);
            // The id is made once and kept, so signing out and in again brings back the same
            // player. The number has eight digits, 10000000 to 99999999.
            if (store_.GetString(kPlayerIdKey, "").empty()) {
                std::random_device device;
                store_.SetString(kPlayerIdKey, "player-" + std::to_string(device() % 90000000 + 10000000));
            }
            store_.Save();
        }
        Log::Info(std::string("game services: ") + (interactive ? "interactive" : "silent") + " sign-in " +
                  (ok ? "succeeded" : "failed"));
        if (done) {
            done(ok);
        }
    });
}

bool LocalGameServices::IsSignedIn() const {
    return store_.GetInt(kSignedInKey, 0) == 1 && !store_.GetString(kPlayerIdKey, "").empty();
}

// Only the flag is cleared; the id, scores and achievements stay in the store for the next
// sign-in.
void LocalGameServices::SignOut() {
    store_.SetInt(kSignedInKey, 0);
    store_.Save();
}

std::string LocalGameServices::PlayerId() const {
    return IsSignedIn() ? store_.GetString(kPlayerIdKey, "") : std::string();
}

int64_t LocalGameServices::PlayerScore(const std::string& leaderboardId, ScoreTime time) const {
    int64_t day = Day();
    switch (time) {
        case ScoreTime::Daily:
            return ScoreIn(store_, BoardKey(leaderboardId, time), day);
        case ScoreTime::Weekly:
            return ScoreIn(store_, BoardKey(leaderboardId, time), WeekOf(day));
        case ScoreTime::AllTime:
            break;
    }
    return ScoreIn(store_, BoardKey(leaderboardId, time), std::nullopt);
}

void LocalGameServices::ReportScore(const std::string& leaderboardId, int64_t score) {
    if (!IsSignedIn()) {
        Log::Warning("game services: a score reported while signed out is dropped");
        return;
    }
    int64_t day = Day();
    // Each time keeps the best score reported within it.
    for (ScoreTime t : {ScoreTime::Daily, ScoreTime::Weekly, ScoreTime::AllTime}) {
        // Each period is judged alone. With bests of 50 overall, 20 this week and none today, a
        // score of 30 replaces the weekly and daily entries only. Since a missing score reads as
        // 0, zero or less is not stored on an empty board.
        if (score <= PlayerScore(leaderboardId, t)) {
            continue;
        }
        std::string value = std::to_string(score);
        if (t == ScoreTime::Daily) {
            value = std::to_string(day) + ":" + value;
        } else if (t == ScoreTime::Weekly) {
            value = std::to_string(WeekOf(day)) + ":" + value;
        }
        store_.SetString(BoardKey(leaderboardId, t), value);
    }
    store_.Save();
}

double LocalGameServices::AchievementProgress(const std::string& achievementId) const {
    return store_.GetFloat("gs.ach." + achievementId, 0.0f);
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double progress) {
    if (!IsSignedIn()) {
        return;
    }
    // Progress only rises; a lower report is ignored, and the stored value is capped at 100.
    if (progress > AchievementProgress(achievementId)) {
        store_.SetFloat("gs.ach." + achievementId, static_cast<float>(std::min(progress, 100.0)));
        store_.Save();
    }
}

void LocalGameServices::IncrementAchievement(const std::string& achievementId, int32_t steps) {
    if (!IsSignedIn() || steps <= 0) {
        return;
    }
    // Adds to the stored value, so repeating a call counts again, unlike ReportProgress, which
    // keeps the highest.
    store_.SetFloat("gs.ach." + achievementId,
                    static_cast<float>(AchievementProgress(achievementId) + steps));
    store_.Save();
}

std::vector<LocalGameServices::Row> LocalGameServices::Ranked(const std::string& leaderboardId,
                                                              ScoreTime time) const {
    std::vector<Row> rows;
    int64_t day = Day();
    for (int32_t r = 0; r < kRivals; ++r) {
        int64_t s = RivalScore(r, time, day);
        // Rivals without a score in this period are left out, so a daily board can hold fewer than
        // 30 rivals.
        if (s > 0) {
            rows.push_back({RivalId(r), s});
        }
    }
    if (IsSignedIn()) {
        int64_t mine = PlayerScore(leaderboardId, time);
        if (mine > 0) {
            rows.push_back({PlayerId(), mine});
        }
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        // Ids break ties because std::sort does not keep equal rows in order; without that, rows
        // could swap between two page requests. On equal scores "player-" sorts before "rival-",
        // so the player ranks first.
        return a.score != b.score ? a.score > b.score : a.id < b.id;
    });
    return rows;
}

// Takes the 0-based rows from up to but not including to; both are clamped, so a range past the
// end gives a valid, empty page.
ScorePage LocalGameServices::Page(const std::string& leaderboardId, ScoreTime time, int64_t from,
                                  int64_t to) const {
    std::vector<Row> rows = Ranked(leaderboardId, time);
    const int64_t n = static_cast<int64_t>(rows.size());
    from = std::clamp<int64_t>(from, 0, n);
    to = std::clamp<int64_t>(to, from, n);
    ScorePage page;
    page.valid = true;
    page.leaderboardId = leaderboardId;
    page.time = time;
    const std::string me = PlayerId();
    // Walks the whole board, not just the range, so playerScore is filled even when the player's
    // row is outside the page. Ranks start at 1, and tied rows still get different ranks.
    for (int64_t i = 0; i < n; ++i) {
        GameScore s{rows[static_cast<size_t>(i)].id, i + 1, rows[static_cast<size_t>(i)].score};
        if (!me.empty() && s.playerId == me) {
            page.playerScore = s;
        }
        if (i >= from && i < to) {
            page.scores.push_back(s);
        }
    }
    if (from > 0) {
        page.previousToken = Token(leaderboardId, time, from, '-');
    }
    if (to < n) {
        page.nextToken = Token(leaderboardId, time, to, '+');
    }
    return page;
}

void LocalGameServices::LoadScores(const std::string& leaderboardId, ScoreStart start, ScoreTime time,
                                   int32_t rowCount, std::function<void(const ScorePage&)> done) {
    int64_t rows = std::max<int32_t>(rowCount, 1);
    int64_t from = 0;
    if (start == ScoreStart::PlayerCentered) {
        // An empty range, asked for only to learn the player's rank.
        ScorePage all = Page(leaderboardId, time, 0, 0);
        if (all.playerScore) {
            // Rank 12 with 10 rows starts at index 12 - 1 - 5 = 6, showing ranks 7 to 16. Near the
            // end of the board the page is shorter, and without a score it starts at the top.
            from = std::max<int64_t>(0, all.playerScore->rank - 1 - rows / 2);
        }
    }
    ScorePage page = Page(leaderboardId, time, from, from + rows);
    if (done) {
        // The page is captured by copy and the services are not touched, so no life_ check is
        // needed.
        Answer([done, page] { done(page); });
    }
}

void LocalGameServices::LoadMore(const std::string& token, int32_t rowCount,
                                 std::function<void(const ScorePage&)> done) {
    // "board|time|at|direction", read from the right: the board id is the rest.
    ScorePage page;
    size_t d = token.rfind('|');
    // The zero checks matter: d - 1 would wrap around and make rfind search the whole token again.
    size_t a = d == std::string::npos || d == 0 ? std::string::npos : token.rfind('|', d - 1);
    size_t t = a == std::string::npos || a == 0 ? std::string::npos : token.rfind('|', a - 1);
    if (t != std::string::npos && d + 2 == token.size()) {
        std::optional<int64_t> time = ParseLong(std::string_view(token).substr(t + 1, a - t - 1));
        std::optional<int64_t> at = ParseLong(std::string_view(token).substr(a + 1, d - a - 1));
        char dir = token[d + 1];
        if (time && *time >= 1 && *time <= 3 && at && (dir == '+' || dir == '-')) {
            int64_t rows = std::max<int32_t>(rowCount, 1);
            // Backward pages end where the old page began: at 10 with 4 rows gives indices 6 to 9.
            // At 3 with 10 rows it gives only 0 to 2, with no row repeated.
            int64_t from = dir == '+' ? *at : std::max<int64_t>(0, *at - rows);
            int64_t to = dir == '+' ? *at + rows : *at;
            page = Page(token.substr(0, t), static_cast<ScoreTime>(*time), from, to);
        }
    }
    if (!page.valid) {
        Log::Warning("game services: \"" + token + "\" is not a page token; the page is invalid");
    }
    // A bad token is still answered, so the caller must check valid before using the page.
    if (done) {
        Answer([done, page] { done(page); });
    }
}

void LocalGameServices::LoadUsers(const std::vector<std::string>& ids,
                                  std::function<void(const std::vector<PlayerProfile>&)> done) {
    std::vector<PlayerProfile> profiles;
    const std::string me = PlayerId();
    // Profiles follow the order of ids, but unknown ids are skipped, so match results by id and
    // not by position. The player's own id is known only while signed in.
    for (const std::string& id : ids) {
        if (!me.empty() && id == me) {
            profiles.push_back({id, settings_.playerName});
            continue;
        }
        for (int32_t r = 0; r < kRivals; ++r) {
            if (RivalId(r) == id) {
                profiles.push_back({id, kRivalNames[r]});
                break;
            }
        }
    }
    if (done) {
        Answer([done, profiles] { done(profiles); });
    }
}

void LocalGameServices::ShowAchievements() {
    screens_.push_back("achievements");
    Log::Info("game services: the achievements screen (not on this platform)");
}

void LocalGameServices::ShowLeaderboards() {
    screens_.push_back("leaderboards");
    Log::Info("game services: the leaderboards screen (not on this platform)");
}

}  // namespace engine::sdk
