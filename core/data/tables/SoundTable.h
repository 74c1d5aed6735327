#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/data/ResourceData.h"
#include "core/data/SingletonTable.h"
#include "core/data/records/Sound.h"

namespace core {

// The "sound" table: audio clips by name.
class SoundTable final : public SingletonTable<SoundTable, Sound> {
public:
    static constexpr std::string_view kFileName = "sound";

    // The clip at URL of the first row named name; none when no row has the name,
    // the resource is missing or it is not audio (WAV, Ogg, MP3, FLAC).
    std::optional<ResourceData> Clip(std::string_view name);
    // Why Clip answers nothing for the name: no row holds it, its file is missing, or the file is no
    // sound clip; empty when it answers a clip.
    std::string WhyNoClip(std::string_view name);

    static bool IsAudio(std::span<const uint8_t> bytes);

private:
    friend SingletonTable;
    SoundTable() = default;
};

}  // namespace core
