// WallChainPlace: an opening (window or window-door) stays on its wall's
// segment when the wall's chain changes under it. The opening keeps the
// chain its wall had at its last build; when the wall now has another chain
// of as many points (a corner dragged, an angle or a length typed), the
// opening goes with the segment it stood on: the same distance along it from
// its start, the same distance from its line and the same height. Moves of
// the wall's node change no chain point: the opening, a child, goes along.
#pragma once

#include <vector>

#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"

class GObj;

// A wall's chain as it built its mesh, in the wall's node frame.
struct WallChain {
    std::vector<Vec3<double>> pnts;
    bool closed = false;

    bool operator==(const WallChain&) const = default;
};

// The frame (world) of an opening on segment k of before carried onto
// segment k of now, both mapped into the world by the wall's node frame;
// false, frame untouched, when the chains differ in their points' count or
// closure, or the frame faces no segment it stands on.
bool CarryOnWallChain(const WallChain& before, const WallChain& now, const CSys<double>& wall_node,
                      CSys<double>& frame);

// For an opening placed by a construction tool, about to build under a wall:
// carried with its segment when the wall's chain changed since memo, its
// node and its tool taking the new frame; memo then holds the wall's chain.
// Nothing under a wall without a chain, or under another parent.
void FollowWallChain(GObj& opening, WallChain& memo);
