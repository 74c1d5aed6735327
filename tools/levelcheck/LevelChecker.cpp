/*
 * Turns table rows into a printed verdict: each level's shape ids are split out, each shape is
 * loaded, examined and played once, and the findings are merged into one line per level. CheckAll
 * drives the run over the Level rows and then the random ids, CheckShape gathers a shape's
 * problems and figures, and PrintLevel adds the level's own checks and counts the result. Problems
 * travel as plain text lists, and an empty list is what "ok" means. The shape results in checked_
 * are shared by the levels of a run, and GameState is reset before and after because the loads
 * write to it.
 */
#include "LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "TraySimulator.h"
#include "ViewFit.h"
#include "core/data/TableCell.h"
#include "core/data/tables/CubeItemTable.h"
#include "core/data/tables/ItemSetTable.h"
#include "core/data/tables/LevelTable.h"
#include "core/data/tables/RandomLevelTable.h"
#include "core/data/tables/ShapeTable.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "game/board/BoardView.h"
#include "game/board/GameScene.h"
#include "game/state/GameState.h"

namespace levelcheck {
namespace {

using game::GameState;

// The guide of level 1 points at this kind.
constexpr int32_t kGuideKind = 93;
// A careful player needs about this much time per tile; a tighter limit is a broken level.
constexpr double kMinSecondsPerTile = 2.5;
// Seeded replays tried when the fixed greedy order does not clear a layout.
constexpr uint32_t kReplays = 12;
// No board is wider than this; a stray coordinate far out is a broken layout.
constexpr int64_t kMaxSpan = 200;

// Collects the error lines the game writes while a check runs.
class ErrorLines {
public:
    // The hook captures this object's address, so the object must stay where it is and outlive the
    // hook: copying is deleted and the destructor removes the hook. Only lines logged between
    // construction and destruction are caught, so an instance has to exist before the load it
    // listens to.
    ErrorLines() {
        id_ = engine::Log::AddHook([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) {
                lines.emplace_back(text);
            }
        });
    }
    ~ErrorLines() { engine::Log::RemoveHook(id_); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    std::vector<std::string> lines;

private:
    int id_ = 0;
};

// Keeps empty parts, so a malformed list shows up as a bad part instead of passing: "4||7" gives
// "4", "" and "7". An empty text gives no parts at all.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) {
        parts.push_back(part);
    }
    // getline reports no last part when the text ends in the separator, so it is added by hand:
    // "4|7|" gives "4", "7" and "".
    if (!text.empty() && text.back() == sep) {
        parts.emplace_back();
    }
    return parts;
}

}  // namespace

// Each divisor is the amount of that figure worth one point. The first grade ends below a score of
// 3.2 and each further one is 2.2 points wide, so 9.8 and up is grade 5. For 81 tiles, 10 kinds,
// 25 hidden and 10 blind picks the score is about 5.01; (5.01 - 1) / 2.2 is about 1.8, floored to
// 1, which makes grade 2. Scores below 1 give a negative step, which the clamp lifts back to 1.
int LevelChecker::Grade(int tiles, int kinds, int hidden, int blindPicks) {
    const double score = tiles / 80.0 + kinds / 5.0 + hidden / 25.0 + blindPicks / 10.0;
    return std::clamp(1 + static_cast<int>(std::floor((score - 1.0) / 2.2)), 1, 5);
}

// Reads the "|" list of shape ids and keeps the good ones when others are bad: "12|x|15" returns
// 12 and 15 and adds one problem for "x". The problems go onto the end of the caller's list, which
// may already hold some.
std::vector<int32_t> LevelChecker::Alternatives(const std::string& shapeIds,
                                                std::vector<std::string>& problems) {
    std::vector<int32_t> ids;
    for (const std::string& part : Split(shapeIds, '|')) {
        if (auto id = core::TableCell::ParseInt32(part)) {
            ids.push_back(*id);
        } else {
            problems.push_back("shape id is not an integer: \"" + part + "\"");
        }
    }
    // An empty text yields no parts and so no parse problem; without this line such a level would
    // come through with no shapes and nothing said.
    if (ids.empty() && problems.empty()) {
        problems.push_back("no shape id");
    }
    return ids;
}

// Gathers the kinds in a set first, so that each one's textures are looked up once however many
// sets or tiles name it.
void LevelChecker::CheckKinds(const std::string& itemSets, const std::vector<game::PVec>& layout,
                              ShapeStats& stats) {
    // Every kind any load could draw, not only the ones this load drew, and the kinds the layout file
    // itself gives its tiles.
    std::set<int32_t> kinds;
    // Each part is a pair joined by ":", with the set's id in front; only the id matters here. A
    // part that is not a pair, an id that does not parse and an unknown set all end as a null set.
    for (const std::string& part : Split(itemSets, '|')) {
        const std::vector<std::string> pair = Split(part, ':');
        auto setId = pair.size() == 2 ? core::TableCell::ParseInt32(pair[0]) : std::nullopt;
        const core::item_sets* set = setId ? core::ItemSetTable::Instance().Get(*setId) : nullptr;
        if (set == nullptr) {
            continue;  // the load itself reports it
        }
        for (int32_t kind : set->GetData()) {
            if (core::CubeItemTable::Instance().GetIconName(kind).empty()) {
                stats.problems.push_back("set " + std::to_string(*setId) + " holds kind " +
                                         std::to_string(kind) + " that has no CubeItem row");
                // Without an icon name there is no texture path to try, so the kind stays out of
                // the set and gets this one problem only.
                continue;
            }
            kinds.insert(kind);
        }
    }
    // Tiles with no valid kind or no CubeItem row are passed over here because CheckShape reports
    // them from its own count.
    for (const game::PVec& p : layout) {
        if (p.value > 0 && !core::CubeItemTable::Instance().GetIconName(p.value).empty()) {
            kinds.insert(p.value);
        }
    }
    for (int32_t kind : kinds) {
        const std::string name = core::CubeItemTable::Instance().GetIconName(kind);
        for (const char* folder : {"skins3/", "skins/"}) {
            if (!engine::Assets::Resolve(folder + name)) {
                stats.problems.push_back("kind " + std::to_string(kind) + " has no texture " + folder + name);
            }
        }
    }
}

// The radius comes first because the camera position and the projection are both worked out from
// it. The three tests after that are independent, so one shape can collect several problems.
void LevelChecker::CheckView(const std::vector<game::PVec>& layout, ShapeStats& stats) {
    // The board root stands where the loader's bounds put it, the shape turns about it, and the rig
    // stands where the game puts it for this shape.
    const game::LayoutBounds bounds = game::LayoutLoader::ComputeBounds(layout);
    stats.radius = ViewFit::Radius(layout, bounds.center);
    const glm::vec3 root(0.0f, bounds.boardRootY, bounds.boardRootZ);
    const glm::vec3 rig = game::BoardView::RigPosition(stats.radius, root, game::GameScene::kFieldOfView,
                                                       game::GameScene::kScreenAspect);
    const ViewFit::Span span = ViewFit::Project(rig, game::GameScene::kFieldOfView,
                                                game::GameScene::kScreenAspect, root, stats.radius);
    stats.width = span.Width();
    char text[240];
    if (!span.FitsAcross() || stats.width < game::BoardView::kMinFill ||
        stats.width > game::BoardView::kMaxFill) {
        // The printed width is capped at 999%, so that a huge value cannot flood the message.
        std::snprintf(
            text, sizeof text,
            "it reaches %.2f units from the board root: turned, it takes %.0f%% of the screen's width "
            "(%.0f%% to %.0f%% wanted)",
            static_cast<double>(stats.radius), 100.0 * std::min(9.99f, stats.width),
            100.0 * static_cast<double>(game::BoardView::kMinFill),
            100.0 * static_cast<double>(game::BoardView::kMaxFill));
        stats.problems.emplace_back(text);
    }
    if (game::BoardView::TilePixels(stats.radius) < game::BoardView::kMinTilePixels) {
        std::snprintf(text, sizeof text,
                      "it reaches %.2f units from the board root: fitted to the screen, its tiles are %.0f "
                      "units wide, under the %.0f a finger needs",
                      static_cast<double>(stats.radius),
                      static_cast<double>(game::BoardView::TilePixels(stats.radius)),
                      static_cast<double>(game::BoardView::kMinTilePixels));
        stats.problems.emplace_back(text);
    }
    // A shape that runs out at both ends gets one problem, worded for the top; the printed range
    // still shows the bottom.
    if (span.top > game::BoardView::PlayAreaTop() || span.bottom < game::BoardView::PlayAreaBottom()) {
        std::snprintf(text, sizeof text,
                      "it reaches %.2f units from the board root: turned, it runs %s the play area "
                      "(screen units %.2f to %.2f, the area %.2f to %.2f)",
                      static_cast<double>(stats.radius),
                      span.top > game::BoardView::PlayAreaTop() ? "under the top bar" : "into the tray",
                      static_cast<double>(span.bottom), static_cast<double>(span.top),
                      static_cast<double>(game::BoardView::PlayAreaBottom()),
                      static_cast<double>(game::BoardView::PlayAreaTop()));
        stats.problems.emplace_back(text);
    }
}

// Checks run from the cheapest need to the dearest: the row, the load, the tiles, the view and at
// last the play. Every way out stores its result in checked_, failures included, so a shape that
// several levels share is loaded and played once and each of them reports the same problems.
LevelChecker::ShapeStats LevelChecker::CheckShape(int32_t shapeId) {
    if (auto it = checked_.find(shapeId); it != checked_.end()) {
        return it->second;
    }
    ShapeStats stats;
    stats.shapeId = shapeId;
    const core::Voxa3Shape* row = core::ShapeTable::Instance().Get(shapeId);
    if (row == nullptr) {
        stats.problems.push_back("shape " + std::to_string(shapeId) + " has no Shape row");
        return checked_[shapeId] = stats;
    }
    ErrorLines errors;
    const std::optional<std::vector<game::PVec>> loaded = loader_.LoadShape(*row);
    // A logged error counts as a problem even when the load returns a layout.
    for (const std::string& line : errors.lines) {
        stats.problems.push_back("load: " + line);
    }
    if (!loaded) {
        // The loader's own message is used only when nothing was logged, so that a failure is not
        // left without a reason.
        if (errors.lines.empty()) {
            stats.problems.push_back("load failed: " + loader_.Error());
        }
        return checked_[shapeId] = stats;
    }
    const std::vector<game::PVec>& layout = *loaded;
    CheckKinds(row->item_sets, layout, stats);

    std::map<int32_t, int> counts;
    std::set<std::tuple<int32_t, int32_t, int32_t>> positions;
    for (const game::PVec& p : layout) {
        ++counts[p.value];
        // insert refuses a position it already holds, so each tile after the first on a spot is
        // reported: three tiles on one spot give two problems.
        if (!positions.insert({p.x, p.y, p.z}).second) {
            stats.problems.push_back("two tiles at " + p.ToString());
        }
    }
    for (const auto& [kind, n] : counts) {
        if (kind <= 0) {
            // Tiles leave the board in threes, so a count such as 7 would strand one tile (7 % 3 =
            // 1). Invalid kinds are reported as such and not tested for threes.
            stats.problems.push_back(std::to_string(n) + " tiles without a valid kind (" +
                                     std::to_string(kind) + ")");
        } else if (n % 3 != 0) {
            stats.problems.push_back("kind " + std::to_string(kind) + " occurs " + std::to_string(n) +
                                     " times, not a multiple of 3");
        }
        if (kind > 0 && core::CubeItemTable::Instance().GetIconName(kind).empty()) {
            stats.problems.push_back("kind " + std::to_string(kind) + " has no CubeItem row");
        }
    }
    // The first tile seeds both bounds. Starting from zero would pull the origin into the box:
    // tiles from 50 to 60 would span 60 instead of 10.
    int32_t lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    for (size_t i = 0; i < layout.size(); ++i) {
        const int32_t c[3] = {layout[i].x, layout[i].y, layout[i].z};
        for (int a = 0; a < 3; ++a) {
            lo[a] = i == 0 ? c[a] : std::min(lo[a], c[a]);
            hi[a] = i == 0 ? c[a] : std::max(hi[a], c[a]);
        }
    }
    for (int a = 0; a < 3; ++a) {
        // Widened before subtracting, since two far-apart 32-bit coordinates can differ by more
        // than 32 bits hold: 2000000000 minus -2000000000 overflows. A span of exactly 200 still
        // passes.
        if (static_cast<int64_t>(hi[a]) - lo[a] > kMaxSpan) {
            stats.problems.push_back("the layout spans more than " + std::to_string(kMaxSpan) + " units");
            break;
        }
    }
    stats.tiles = static_cast<int>(layout.size());
    stats.kinds = static_cast<int>(counts.size());
    CheckView(layout, stats);
    // Only a layout without problems is played. Otherwise hidden and blindPicks stay 0 and the
    // grade rests on tiles and kinds alone, which does no harm to the totals because PrintLevel
    // counts such a level as broken and not under its grade.
    if (stats.problems.empty()) {
        stats.hidden = TraySimulator::CountEnclosed(layout);
        TraySimulator::Result best = TraySimulator::Play(layout, 0);
        // Stops at the first win, so there are at most 13 plays: seed 0 and then 1 to 12. A lost
        // replay does not replace the first result.
        for (uint32_t seed = 1; !best.won && seed <= kReplays; ++seed) {
            TraySimulator::Result r = TraySimulator::Play(layout, seed);
            if (r.won) {
                best = r;
            }
        }
        if (!best.won) {
            stats.problems.push_back("a simple player cannot clear it (the tray fills up)");
        }
        stats.blindPicks = best.blindPicks;
    }
    stats.grade = Grade(stats.tiles, stats.kinds, stats.hidden, stats.blindPicks);
    return checked_[shapeId] = stats;
}

// Merges the level's problems with those of its shapes, each prefixed with the shape's id, then
// prints the line and the list below it. A level adds one to broken however many problems it has,
// and only an unbroken one is entered under its grade.
void LevelChecker::PrintLevel(const char* what, int32_t id, const std::string& shapeIds, int32_t timeSeconds,
                              const std::vector<ShapeStats>& shapes, const std::vector<std::string>& problems,
                              Summary& summary) {
    std::vector<std::string> all = problems;
    int tiles = 0, kinds = 0, hidden = 0, grade = 0;
    float radius = 0.0f;
    for (const ShapeStats& s : shapes) {
        // The largest radius of all the shapes, so it may belong to another shape than the tile
        // figures on the same line.
        radius = std::max(radius, s.radius);
        for (const std::string& p : s.problems) {
            all.push_back("shape " + std::to_string(s.shapeId) + ": " + p);
        }
        // The hardest of the shapes the level may draw stands for it.
        if (s.grade > grade || (s.grade == grade && s.tiles > tiles)) {
            tiles = s.tiles, kinds = s.kinds, hidden = s.hidden, grade = s.grade;
        }
        // At 2.5 seconds a tile, 90 tiles need 225 seconds, so 224 is reported. A zero limit has
        // its own message below, and a negative one is not tested and prints as "-".
        if (timeSeconds > 0 && s.tiles > 0 && timeSeconds < s.tiles * kMinSecondsPerTile) {
            all.push_back("shape " + std::to_string(s.shapeId) + ": " + std::to_string(timeSeconds) +
                          " s for " + std::to_string(s.tiles) + " tiles is too tight");
        }
    }
    if (timeSeconds == 0) {
        all.push_back("a time limit of 0 fails at once");
    }
    char line[256];
    // snprintf cuts a line that outgrows the buffer, as a long list of shape ids could make it.
    // The time's temporary string lives until the call ends, so its c_str() stays valid.
    std::snprintf(
        line, sizeof line,
        "%-6s %4d  shape %-9s tiles %4d  kinds %3d  hidden %3d  radius %5.2f  time %5s  grade %d  %s", what,
        id, shapeIds.c_str(), tiles, kinds, hidden, static_cast<double>(radius),
        timeSeconds < 0 ? "-" : (std::to_string(timeSeconds) + "s").c_str(), grade,
        all.empty() ? "ok" : "BROKEN");
    out_ << line << '\n';
    for (const std::string& p : all) {
        out_ << "    " << p << '\n';
    }
    if (!all.empty()) {
        ++summary.broken;
    } else {
        ++summary.grades[grade];
    }
}

// Clears the shape results first, so a second call checks everything afresh. The order of the
// parts matters: the Level rows leave behind the first id past the table, which the last part
// needs.
LevelChecker::Summary LevelChecker::CheckAll() {
    Summary summary;
    GameState::ResetForTests();
    checked_.clear();

    const std::vector<core::Voxa3dLevel>* levels = core::LevelTable::Instance().All();
    const std::vector<core::Voxa3dRandomLevel>* randoms = core::RandomLevelTable::Instance().All();
    // With a table missing there is nothing to walk, so the run ends here and counts as broken
    // instead of reporting zero faults.
    if (levels == nullptr || core::ShapeTable::Instance().All() == nullptr || randoms == nullptr) {
        out_ << "levelcheck: the Level, RandomLevel or Shape table does not load\n";
        summary.broken = 1;
        return summary;
    }
    // Pointers to the table's rows, so sorting leaves the table itself in its own order.
    std::vector<const core::Voxa3dLevel*> sorted;
    for (const core::Voxa3dLevel& row : *levels) {
        sorted.push_back(&row);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->ID < b->ID; });

    // The id that should come next. With rows 1, 2 and 5, row 5 meets an expected 3 and reports
    // levels 3 to 4, then sets it to 6.
    int32_t expected = 1;
    for (const core::Voxa3dLevel* row : sorted) {
        std::vector<std::string> problems;
        if (row->ID != expected) {
            problems.push_back("levels " + std::to_string(expected) + " to " + std::to_string(row->ID - 1) +
                               " have no row (they would play as random levels)");
        }
        expected = row->ID + 1;
        // The game's own path first: the level selects a shape and the loader builds it.
        {
            ErrorLines errors;
            GameState::progress.level = row->ID;
            if (!loader_.Load(row->ID)) {
                problems.push_back("the game cannot load it: " + loader_.Error());
            } else if (GameState::play.timeLimitMs != row->time * 1000) {
                problems.push_back("the time limit did not come through");
            }
            if (row->ID == 1 && GameState::play.layout.size() > 0) {
                int guide = 0;
                for (const game::PVec& p : GameState::play.layout) {
                    guide += p.value == kGuideKind ? 1 : 0;
                }
                if (guide < 3) {
                    problems.push_back("the guide's kind 93 stands on fewer than three tiles");
                }
            }
        }
        std::vector<ShapeStats> shapes;
        // The load above went through the game's own choice of shape; here each listed shape is
        // checked, so a bad alternative is found whichever one was chosen. Alternatives also adds
        // to problems, so it has to run before PrintLevel.
        for (int32_t shapeId : Alternatives(row->shape_ids, problems)) {
            shapes.push_back(CheckShape(shapeId));
        }
        PrintLevel("level", row->ID, row->shape_ids, row->time, shapes, problems, summary);
        ++summary.levels;
    }

    // Levels past the table draw a random row from 1 to 81: every one must be there and playable.
    for (int32_t id = 1; id <= GameState::kRandomLevelCount; ++id) {
        std::vector<std::string> problems;
        const core::Voxa3dRandomLevel* row = core::RandomLevelTable::Instance().Get(id);
        std::vector<ShapeStats> shapes;
        // Shown in the shape column when the id has no row.
        std::string shapeIds = "-";
        if (row == nullptr) {
            problems.push_back("no RandomLevel row: a level that draws it cannot load");
        } else {
            shapeIds = row->shape_ids;
            for (int32_t shapeId : Alternatives(row->shape_ids, problems)) {
                shapes.push_back(CheckShape(shapeId));
            }
        }
        PrintLevel("random", id, shapeIds, GameState::kRandomLevelTimeMs / 1000, shapes, problems, summary);
        ++summary.randomLevels;
    }
    // Printed as a notice only; it does not raise the broken count. Ids that lack a row were
    // counted in the loop above.
    if (randoms->size() != static_cast<size_t>(GameState::kRandomLevelCount)) {
        out_ << "levelcheck: RandomLevel holds " << randoms->size() << " rows; ids above "
             << GameState::kRandomLevelCount << " are never drawn\n";
    }
    // And the game's path for levels past the table.
    {
        ErrorLines errors;
        int failed = 0;
        // Far beyond the last row: if that is 300, expected is 301 and this is 1301.
        const int32_t past = expected + 1000;
        GameState::progress.level = past;
        // Repeated because each start may draw another row. It samples the whole path, while the
        // loop above has checked each row by its id. Any number of failures adds one to broken.
        for (int i = 0; i < 200; ++i) {
            failed += loader_.Load(past) ? 0 : 1;
        }
        if (failed > 0) {
            out_ << "levelcheck: " << failed << " of 200 starts of level " << past << " failed to load\n";
            ++summary.broken;
        }
    }
    // Counts distinct shape ids, including those that have no Shape row.
    summary.shapes = static_cast<int>(checked_.size());
    GameState::ResetForTests();

    out_ << "levelcheck: " << summary.levels + summary.randomLevels << " levels checked (" << summary.levels
         << " levels, " << summary.randomLevels << " random levels, " << summary.shapes << " shapes), "
         << summary.broken << " broken; grades";
    for (int g = 1; g <= 5; ++g) {
        // find, unlike [], adds no empty entries to the summary that is returned; a grade no level
        // reached prints as 0.
        auto it = summary.grades.find(g);
        out_ << ' ' << g << ':' << (it == summary.grades.end() ? 0 : it->second);
    }
    out_ << '\n';
    return summary;
}

}  // namespace levelcheck
