#pragma once

#include <string>

namespace engine {

// The persistent data folder: the preference database, the log file, downloaded
// pictures. $XDG_DATA_HOME/voxa3d, else ~/.local/share/voxa3d, unless the shell
// sets another (--data-dir).
class DataFolder {
public:
    static const std::string& Path();
    static void SetPath(std::string path);
    // Where the folder is when nobody sets it: from the environment.
    static std::string DefaultPath();
    // Creates the folder; false (logged) when it cannot.
    static bool Ensure();
    // Back to the default.
    static void ResetForTests();
};

}  // namespace engine
