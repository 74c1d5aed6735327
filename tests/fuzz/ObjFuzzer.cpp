// Wavefront OBJ models: a model that loads has whole triangles whose indices all name a vertex,
// and every vertex has its normal and texture coordinate; one that does not says why.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/assets/Assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto model = engine::Assets::ParseObj(input, error);
    if (!model) {
        FUZZ_CHECK(!error.empty(), "a refused model says why");
        return 0;
    }
    FUZZ_CHECK(model->indices.size() % 3 == 0, "triangles are whole");
    for (uint32_t i : model->indices) {
        FUZZ_CHECK(i < model->positions.size(), "an index names a vertex");
    }
    FUZZ_CHECK(model->normals.size() == model->positions.size(), "every vertex has a normal");
    FUZZ_CHECK(model->uvs.size() == model->positions.size(), "every vertex has a texture coordinate");
    return 0;
}
