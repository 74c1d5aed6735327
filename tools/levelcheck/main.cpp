// levelcheck: checks every shipped level and prints the difficulty table.
//
//   levelcheck [--assets DIR]
//
// Exits with 1 when any level is broken.
#include <iostream>
#include <string>

#include "LevelChecker.h"
#include "core/data/Random.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            engine::Assets::SetRoot(argv[++i]);
        } else {
            std::cerr << "usage: levelcheck [--assets DIR]\n";
            return 2;
        }
    }
    // The checker reports the game's error lines itself, level by level.
    engine::Log::SetStderr(false);
    core::Random::Seed(1);
    levelcheck::LevelChecker checker(std::cout);
    const levelcheck::LevelChecker::Summary summary = checker.CheckAll();
    return summary.broken == 0 && summary.levels > 0 ? 0 : 1;
}
