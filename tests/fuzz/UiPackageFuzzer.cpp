// UI packages: a package that loads builds every component (the first few) in bounded work: no
// build makes more objects than the node limit, and a package that loops is refused before it
// builds anything.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/UIPackage.h"

namespace {

// The object and every object under it.
int CountObjects(const engine::ui::GObject& obj) {
    int n = 1;
    if (const auto* com = dynamic_cast<const engine::ui::GComponent*>(&obj)) {
        for (int i = 0; i < com->NumChildren(); ++i) {
            n += CountObjects(*com->GetChildAt(i));
        }
    }
    return n;
}

constexpr int kComponentsBuilt = 8;
constexpr int kNodeLimit = 20000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    engine::ResetRegistry::ResetAllForTests();
    engine::Assets::SetMemoryFile("UI/FuzzPkg", std::string(reinterpret_cast<const char*>(data), size));
    engine::ui::UIPackage* pkg = engine::ui::UIPackage::AddPackage("UI/FuzzPkg");
    if (pkg != nullptr) {
        int built = 0;
        for (const std::string& name : pkg->ComponentNames()) {
            if (built++ == kComponentsBuilt) {
                break;
            }
            if (auto obj = engine::ui::UIPackage::CreateObject(pkg->Name(), name)) {
                FUZZ_CHECK(CountObjects(*obj) <= kNodeLimit, "one build makes at most the node limit");
            }
        }
    }
    engine::ResetRegistry::ResetAllForTests();
    return 0;
}
