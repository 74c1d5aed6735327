/*
 * Finds a sound by name in row order, loads its bytes and accepts them only if they begin like a
 * known audio format. WhyNoClip repeats the search and checks of Clip to tell which step failed,
 * so a change to one must be made in the other too.
 */
#include "core/data/tables/SoundTable.h"

#include "engine/assets/Assets.h"

namespace core {
namespace {

bool StartsWith(std::span<const uint8_t> bytes, size_t at, std::string_view magic) {
    // Short input fails here, before the loop could read past the end: "WAVE" at 8 needs at least
    // 12 bytes.
    if (bytes.size() < at + magic.size()) {
        return false;
    }
    for (size_t i = 0; i < magic.size(); ++i) {
        if (bytes[at + i] != static_cast<uint8_t>(magic[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool SoundTable::IsAudio(std::span<const uint8_t> bytes) {
    // RIFF is a container for several formats, so the type at byte 8 must match too; bytes 4 to 7
    // hold a size and are skipped.
    if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) {
        return true;
    }
    if (StartsWith(bytes, 0, "OggS") || StartsWith(bytes, 0, "fLaC") || StartsWith(bytes, 0, "ID3")) {
        return true;
    }
    // A bare MP3 stream begins with a frame sync.
    return bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

std::string SoundTable::WhyNoClip(std::string_view name) {
    const std::vector<Sound>* all = All();
    if (all != nullptr) {
        for (const Sound& row : *all) {
            if (row.Name == name) {
                auto bytes = engine::Assets::LoadBytes(row.URL);
                return !bytes             ? "音效文件不存在：" + row.URL
                       : !IsAudio(*bytes) ? "音效文件无法解码：" + row.URL
                                          : std::string();
            }
        }
    }
    // Reached both when no row has the name and when the table has no rows to give.
    return "音效不存在：" + std::string(name);
}

std::optional<ResourceData> SoundTable::Clip(std::string_view name) {
    const std::vector<Sound>* all = All();
    if (all == nullptr) {
        return std::nullopt;
    }
    for (const Sound& row : *all) {
        if (row.Name == name) {
            auto bytes = engine::Assets::LoadBytes(row.URL);
            // Only the opening bytes are checked, so a damaged clip with a good header still
            // passes.
            if (!bytes || !IsAudio(*bytes)) {
                return std::nullopt;
            }
            return ResourceData{row.URL, std::move(*bytes)};
        }
    }
    return std::nullopt;
}

}  // namespace core
