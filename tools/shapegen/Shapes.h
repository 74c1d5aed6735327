#pragma once

#include <compare>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace shapegen {

struct Voxel {
    int x = 0;
    int y = 0;
    int z = 0;
    auto operator<=>(const Voxel&) const = default;
};

using VoxelSet = std::set<Voxel>;

// A family of shapes that grows with one size parameter. `solid` families have buried tiles once they
// are big enough; the others keep every tile exposed.
struct Family {
    std::string name;
    bool solid = false;
    double minSize = 1;
    double maxSize = 20;
    std::function<VoxelSet(double)> make;
};

// Every family the generator knows, in a fixed order.
const std::vector<Family>& Families();
const Family* FindFamily(const std::string& name);

// The game camera shows a sphere of this radius around the board root whole, however the player turns
// the shape (a 7 x 7 x 7 block just fits); no shape may reach farther.
constexpr double kMaxRadius = 6.07;
// Half the diagonal of a unit tile: a tile's farthest corner from its centre.
constexpr double kTileHalfDiagonal = 0.87;

// How far the shape reaches from its centre (the middle of its bounding box, which the board puts at the
// board root): the farthest tile centre plus half a tile's diagonal.
double BoundingRadius(const VoxelSet& set);

// Moves the set so that its smallest coordinates are 0.
VoxelSet Normalised(const VoxelSet& in);

// The tiles that start buried: all 18 tested neighbours (faces, corners and the four x/z edges) occupied.
int CountEnclosed(const VoxelSet& set);
bool IsEnclosed(const VoxelSet& set, const Voxel& v);

}  // namespace shapegen
