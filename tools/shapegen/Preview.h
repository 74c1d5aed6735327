#pragma once

#include <string>
#include <vector>

#include "Shapes.h"

namespace shapegen {

// Draws the layout as shaded isometric cubes into a PNG, for a person to look over; buried tiles dark.
bool WritePreview(const VoxelSet& set, const std::string& path);
// Several shapes side by side, `columns` to a row, to look over many at once.
bool WriteSheet(const std::vector<VoxelSet>& sets, int columns, const std::string& path);

}  // namespace shapegen
