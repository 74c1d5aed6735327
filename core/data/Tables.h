#pragma once

namespace core {

// All of the game's tables at once.
class Tables {
public:
    // Every table forgets its rows, so a test loads its own fixtures.
    static void ResetForTests();
};

}  // namespace core
