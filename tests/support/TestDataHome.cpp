// The tests never write into the user's data folder: before any test runs, the
// default data folder moves under a temporary folder of this test process,
// removed when the process ends. A test that needs a folder of its own still
// sets one (engine::DataFolder::SetPath).
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class TestDataHome {
public:
    TestDataHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "voxa3d-data-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) {
            path_ = made;
            setenv("XDG_DATA_HOME", made, 1);
        }
    }
    ~TestDataHome() {
        std::error_code ec;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ec);
        }
    }
    TestDataHome(const TestDataHome&) = delete;
    TestDataHome& operator=(const TestDataHome&) = delete;

private:
    std::filesystem::path path_;
};

const TestDataHome kTestDataHome;

}  // namespace
