#pragma once

#include <string>

#include "Shapes.h"

namespace shapegen {

// Draws the layout as shaded isometric cubes into a PNG, for a person to look over; buried tiles dark.
bool WritePreview(const VoxelSet& set, const std::string& path);

}  // namespace shapegen
