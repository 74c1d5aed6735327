#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/data/TableColumn.h"
#include "core/data/TableRecord.h"

namespace core {

// One row of the "sound" table: a clip name and the clip's resource.
struct Sound : TableRecord {
    int32_t ID = 0;
    // The name sounds are played by ("3DTRX_消除").
    std::string Name;
    // Resource path of the audio clip.
    std::string URL;

    int32_t Key() const override { return ID; }
    static std::span<const TableColumn<Sound>> Columns();
};

}  // namespace core
