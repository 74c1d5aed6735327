#pragma once

#include <string>
#include <string_view>

namespace engine {

// The addresses of the servers the app talks to. They are settings, not part of
// the code: read from the resource "cfg/servers" and then from "servers.txt" in the
// data folder, where a line wins over the same key of the resource. Each line is
// "key = value"; "#" starts a comment line; an unknown key or a bad number is
// logged and skipped. An empty address switches its use off.
//
//   log_server = http://127.0.0.1:8080     the remote error log
//   store_page = https://store.example/details   the app's page on the app store
//   collector  = http://127.0.0.1:8081/events     the analytics collector (POST)
//   timeout    = 30                        seconds before a request gives up
//   more_game  = http://127.0.0.1:8082/promo   the base path of the promoted games' files
//   matrix_report = http://127.0.0.1:8083      the host the installs of promoted games are reported to
struct ServerSettings {
    std::string logServer;
    std::string storePage;
    std::string collector;
    std::string moreGame;
    std::string matrixReport;
    double timeoutSeconds = 30.0;

    // The settings in use, read on first use.
    static ServerSettings& Current();
    // Reads text in the form above over settings; origin names it in the log.
    static void Apply(ServerSettings& settings, std::string_view text, std::string_view origin);
    // Forgets the settings read; the next Current reads them again.
    static void ResetForTests();
};

}  // namespace engine
