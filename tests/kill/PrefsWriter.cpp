// The game's save path under load, for the kill test: opens the store of a data folder as the game
// does (SqlitePrefStore::OpenInFolder behind PlayerPrefsMgr) and saves round after round until it
// is killed. Each round writes the round number to "round" and to fifty keys of a batch, and a text
// that grows with it, in one save; "saved N" on standard output follows each completed save.
// Started again on the same folder it goes on from the round the store holds.

#include <cstdio>
#include <memory>
#include <string>

#include "core/data/PlayerPrefsMgr.h"
#include "engine/log/Log.h"
#include "engine/prefs/SqlitePrefStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: voxa_prefs_writer DATA_DIR\n");
        return 2;
    }
    std::unique_ptr<engine::IPrefStore> store = engine::SqlitePrefStore::OpenInFolder(argv[1]);
    core::PlayerPrefsMgr::SetStore(store.get());
    int round = core::PlayerPrefsMgr::GetInt("round", 0);
    std::printf("start %d\n", round);
    std::fflush(stdout);
    for (;;) {
        ++round;
        core::PlayerPrefsMgr::SetInt("round", round);
        for (int k = 0; k < 50; ++k) {
            core::PlayerPrefsMgr::SetInt("batch" + std::to_string(k), round);
        }
        core::PlayerPrefsMgr::SetString(
            "text", std::string(static_cast<size_t>(round % 4000), 'x') + std::to_string(round));
        core::PlayerPrefsMgr::FlushNow();
        std::printf("saved %d\n", round);
        std::fflush(stdout);
    }
}
