// Table files: the input is read as every table of the game in turn. Whatever rows load, the key
// index answers each key with a row of that key, the last of its key in the file, and the typed
// readers of the rows stay within what the rows hold.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "FuzzCheck.h"
#include "core/data/tables/CubeItemTable.h"
#include "core/data/tables/EffectTable.h"
#include "core/data/tables/ItemSetTable.h"
#include "core/data/tables/LevelTable.h"
#include "core/data/tables/RandomLevelTable.h"
#include "core/data/tables/ShapeTable.h"
#include "core/data/tables/SoundTable.h"
#include "core/data/tables/TaskTable.h"
#include "engine/assets/Assets.h"

namespace {

template <class Table>
const auto* LoadAs(std::string_view text) {
    engine::Assets::SetMemoryFile("cfg/" + std::string(Table::kFileName), std::string(text));
    Table& table = Table::Instance();
    table.ResetForTests();
    const auto* rows = table.All();
    if (rows == nullptr) {
        return rows;
    }
    // The last row of each key, found the long way.
    std::unordered_map<int32_t, size_t> last;
    for (size_t i = 0; i < rows->size(); ++i) {
        last[(*rows)[i].Key()] = i;
    }
    for (const auto& [key, i] : last) {
        const auto* found = table.Get(key);
        FUZZ_CHECK(found != nullptr && found->Key() == key, "the index answers every key with its row");
        FUZZ_CHECK(found == &(*rows)[i], "the last row of a key wins");
    }
    return rows;
}

// Sound rows name clips by path: no folder is read (the shipped clips would make every input slow),
// and one clip in memory, "test/ok", plays.
void UseMemoryClips() {
    static const bool once = [] {
        engine::Assets::SetRoot("/nonexistent-fuzz-assets");
        return true;
    }();
    (void)once;
    engine::Assets::SetMemoryFile("test/ok", std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    UseMemoryClips();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    LoadAs<core::CubeItemTable>(input);
    LoadAs<core::EffectTable>(input);
    LoadAs<core::LevelTable>(input);
    LoadAs<core::RandomLevelTable>(input);
    LoadAs<core::ShapeTable>(input);
    LoadAs<core::TaskTable>(input);
    if (const auto* sets = LoadAs<core::ItemSetTable>(input)) {
        for (const auto& set : *sets) {
            // Every part that is an integer, nothing else: never more kinds than parts.
            size_t parts = 1;
            for (char c : set.items) {
                parts += c == '|' ? 1 : 0;
            }
            FUZZ_CHECK(set.GetData().size() <= parts, "a set holds at most one kind per part");
        }
    }
    if (const auto* sounds = LoadAs<core::SoundTable>(input)) {
        for (const auto& row : *sounds) {
            const bool plays = core::SoundTable::Instance().Clip(row.Name).has_value();
            FUZZ_CHECK(plays == core::SoundTable::Instance().WhyNoClip(row.Name).empty(),
                       "a clip that does not play says why, one that plays does not");
        }
    }
    engine::Assets::ClearMemoryFiles();
    return 0;
}
