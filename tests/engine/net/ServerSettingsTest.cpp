/*
 * Checks how ServerSettings reads "key = value" lines and which source wins when two give the same
 * key. The first test hands text straight to Apply; the others go through Current(), which
 * combines the resource cfg/servers with servers.txt in the data folder. They set the data folder
 * and any sources before they ask for Current().
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/data/LogCapture.h"
#include "engine/app/DataFolder.h"
#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/net/ServerSettings.h"
#include "support/TempDir.h"

namespace {

using engine::ServerSettings;

class Servers : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetRegistry::ResetAllForTests(); }
    void TearDown() override { engine::ResetRegistry::ResetAllForTests(); }
};

TEST_F(Servers, LinesSetTheirKeysAndBadOnesAreLoggedAndSkipped) {
    ServerSettings s;
    test::LogCapture log;
    ServerSettings::Apply(s,
                          "# a comment\n"
                          "log_server = http://127.0.0.1:8080 \r\n"
                          "\n"
                          "store_page=https://store.example/details\n"
                          "collector =\n"
                          "timeout = 12.5\n"
                          "timeout = soon\n"
                          "timeout = -1\n"
                          "colour = blue\n"
                          "no equals sign\n",
                          "test");
    // The spaces around the equals sign, the one at the end and the carriage return are all
    // trimmed off.
    EXPECT_EQ(s.logServer, "http://127.0.0.1:8080");
    EXPECT_EQ(s.storePage, "https://store.example/details");
    EXPECT_EQ(s.collector, "");
    // Set by the first timeout line and kept when "soon" and -1 follow: a bad value leaves the
    // earlier one in place and does not bring the default back.
    EXPECT_DOUBLE_EQ(s.timeoutSeconds, 12.5);
    // The four are the two bad timeouts, the unknown key colour and the line with no equals sign.
    // The comment, the blank line and the empty collector pass without a word.
    EXPECT_EQ(log.others.size(), 4u);
    for (const std::string& line : log.others) {
        EXPECT_EQ(line.rfind("server settings: test line ", 0), 0u) << line;
    }
}

TEST_F(Servers, TheDataFolderFileWinsOverTheResource) {
    test::TempDir data;
    engine::DataFolder::SetPath(data.Path().string());
    engine::Assets::SetMemoryFile("cfg/servers",
                                  "log_server = http://shipped\ncollector = http://shipped/c\n");
    // Names only one key, so the collector must still come from the resource: the sources are
    // merged key by key.
    std::ofstream(data.File("servers.txt")) << "log_server = http://127.0.0.1:9000\n";
    const ServerSettings& s = ServerSettings::Current();
    EXPECT_EQ(s.logServer, "http://127.0.0.1:9000");
    EXPECT_EQ(s.collector, "http://shipped/c");
    EXPECT_EQ(s.storePage, "");
}

TEST_F(Servers, TheShippedSettingsSwitchEveryServerOff) {
    test::TempDir data;
    engine::DataFolder::SetPath(data.Path().string());
    // This test supplies no servers.txt and no memory file, so the values are the ones in force by
    // default.
    const ServerSettings& s = ServerSettings::Current();
    EXPECT_EQ(s.logServer, "");
    EXPECT_EQ(s.storePage, "");
    EXPECT_EQ(s.collector, "");
    EXPECT_DOUBLE_EQ(s.timeoutSeconds, 30.0);
}

}  // namespace
