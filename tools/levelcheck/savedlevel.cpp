// savedlevel: writes a saved game that stands at one level, so the game can be started there.
//
//   savedlevel DIR LEVEL
//
// DIR becomes a data folder for `voxa3d --data-dir DIR`: its preference store holds LEVEL as the
// player's level, and the game scene shows that level's shape (show-level takes the picture).
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string_view>

#include "engine/prefs/SqlitePrefStore.h"
#include "game/state/GameState.h"

int main(int argc, char** argv) {
    int32_t level = 0;
    const std::string_view text = argc == 3 ? argv[2] : "";
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (argc != 3 || ec != std::errc() || end != text.data() + text.size() || level < 1) {
        std::cerr << "usage: savedlevel DIR LEVEL (a level from 1)\n";
        return 2;
    }
    std::error_code made;
    std::filesystem::create_directories(argv[1], made);
    std::unique_ptr<engine::IPrefStore> store = engine::SqlitePrefStore::OpenInFolder(argv[1]);
    if (store == nullptr) {
        std::cerr << "savedlevel: cannot open the preference store in " << argv[1] << "\n";
        return 1;
    }
    store->SetInt(game::GameState::kLevelKey, level);
    if (!store->Save()) {
        std::cerr << "savedlevel: cannot save the preference store in " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
