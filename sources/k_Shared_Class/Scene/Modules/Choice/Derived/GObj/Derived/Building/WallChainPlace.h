// WallChainPlace: an opening (window or window-door) stays on its wall's
// segment when the wall's chain changes under it. The opening keeps where it
// was placed: the wall's chain then and its own frame. Whatever the chain is
// now (a corner dragged, an angle or a length typed, a point added to or
// taken from its end, the chain closed or opened), the opening stands on the
// segment it was placed on, by the same index: the same distance along it
// from its start, the same distance from its line and the same height; when
// that would take it past the room of a segment that shortened or whose
// corner sharpened, it keeps instead its share of the free room beside it,
// and one wider than that room is refused. The openings of one storey of a
// segment (their heights overlapping) go together, as a run in their order
// along it, so that none comes to overlap another: where one no longer
// stands in the room, the run keeps its gaps and its share of the free room
// beside it, or, where the room does not hold the gaps, the gaps share what
// is left; where the room is narrower than their widths, each in turn from
// the segment's start is kept while it fits and the others are refused. One
// placed across a corner goes on its own. The room is where both faces
// run along the segment: at a corner the inner face stops short of the
// centre line's end by the mitre, much so at an acute one, and a drill there
// would cut the mitre or the other segment's wall. Within it, a stretch
// that another segment's wall covers between the faces, or a few of the
// wall's tolerances past them (a chain crossing itself, a corner cut into
// short segments), is no room: the opening takes the nearest free stretch
// that holds it. One placed across a corner or an end (a corner window)
// keeps within the centre line; one reaching past the end of the face it
// stands at into the wall of the segment that face meets there (outside a
// reflex corner) stands across nothing and keeps to its face's room. One
// standing off the face it drills, in no wall and past every end (drawn on
// the plane of another face beyond its end), goes onto that face of the
// segment whose wall its drill enters first. It is
// carried from where it was placed, never from where the last change left
// it, so that the same chain gives the same frame whatever the edits between,
// and the chain it was placed on gives back that frame exactly (an undo).
// Moves of the wall's node change no chain point: the opening, a child, goes
// along.
#pragma once

#include <utility>
#include <vector>

#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"

class GObj;

// A wall's chain as it built its mesh, in the wall's node frame, with its
// faces: their offsets to the left of the chain and the mitre of each point
// (a face at offset t passes point i at pnts[i] + t * mitres[i]). A chain
// without mitres has its faces on its centre line.
struct WallChain {
    std::vector<Vec3<double>> pnts;
    bool closed = false;
    double right = 0, left = 0;
    std::vector<Vec3<double>> mitres = {};

    bool operator==(const WallChain&) const = default;
};

// What a carry did with a frame.
enum class WallCarry {
    // Untouched: the same chain, or the frame neither faces a segment it
    // stands by nor stands in a segment's wall.
    Stays,
    // On its segment of the new chain (unchanged where the segment is).
    Carried,
    // Untouched: the segment it stood on is not in the new chain.
    SegmentGone,
    // Untouched: the room along the segment it stood on is now narrower
    // than the opening.
    NoRoom,
};

// The frame (world) of an opening on segment k of before carried onto
// segment k of now, both mapped into the world by the wall's node frame.
// x0..x1 is the opening's stretch along its frame's x axis.
WallCarry CarryOnWallChain(const WallChain& before, const WallChain& now, const CSys<double>& wall_node,
                           CSys<double>& frame, double x0 = 0, double x1 = 0);

// One of a wall's openings as the carry takes it: the chain and its frame
// (world) where it was placed, its stretch along its frame's x axis (x0..x1)
// and y axis (y0..y1); the carry leaves in it the frame it takes and what it
// did.
struct WallOpening {
    const WallChain* before = nullptr;
    CSys<double> frame;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    WallCarry carry = WallCarry::Stays;
};

// All of a wall's openings carried onto now together: those of one storey
// of one segment as a run, each other one on its own. tol is the wall's
// tolerance (in its node frame): between a run and its room's end the
// carry leaves nothing or at least that much.
void CarryOnWallChain(const WallChain& now, const CSys<double>& wall_node, std::vector<WallOpening>& openings,
                      double tol = 0);

// How deep the drill of an opening at frame (world, out of the wall along
// its z axis, x0..x1 its stretch along its x axis) reaches through the wall
// of the chain c (its node frame wall_node): from the frame's plane to the
// other face of the segment it faces, stands at and runs along (over its
// centre line, or its middle on its face, which runs from mitre to mitre,
// past the centre line's end on the outer face of a convex corner; one
// across a corner reaching past its segment's end too). 0 for none: a chain
// without faces, or a frame square to no segment there.
double WallDrillReach(const WallChain& c, const CSys<double>& wall_node, const CSys<double>& frame, double x0,
                      double x1);

// The automatic drill of that opening as its probes of the wall found it,
// depth behind its plane and ahead of it where the wall's face stands in
// front, held to the segment WallDrillReach takes: no deeper than that
// segment's other face, nor ahead of the face it stands at, by more than
// tol (world), and within tol of that other face no deeper than it is at
// its farthest behind either jamb nor shallower than at its nearest;
// untouched for no such segment. A probe from the outline in
// another segment's wall (past an inner corner, or along the neighbour from
// a convex corner's mitre) runs along that wall and reads a face as far
// away as that wall is long.
void WallDrillBound(const WallChain& c, const CSys<double>& wall_node, const CSys<double>& frame, double x0,
                    double x1, double tol, double& depth, double& ahead);

// How far, up to want, the drill of that opening may stand out of its wall
// from the plane at z along its frame's z axis (toward +1 out of the wall,
// -1 into it) without entering the wall of another segment of the chain
// (one beyond an inner corner, or the next one along a corner window; not a
// neighbour going on from the segment by a hair bend, whose faces lean out
// of its planes past the bend by no more than what counts as square):
// want where it stays in air. In the frame's units of z.
double WallDrillStandOut(const WallChain& c, const CSys<double>& wall_node, const CSys<double>& frame, double x0,
                         double x1, double z, double toward, double want);

// Where on the face at z along the frame's z axis a jamb at x of that
// opening's stretch x0..x1 stands on a corner of another segment's wall:
// that corner's x where one lies within `within` (world) of the jamb's line
// there, the nearest; else x itself. In the frame's units.
double WallDrillJambOnCorner(const WallChain& c, const CSys<double>& wall_node, const CSys<double>& frame, double x0,
                             double x1, double x, double z, double within);

// Where the jambs x0 and x1 of that opening's stretch stand on its drill's
// faces at front and back along the frame's z axis: on each face, on the
// corner of another segment's wall the jamb lies within a rounding of
// there, else where it is; a jamb that meets a corner on one face alone
// moves whole, one that meets a corner on each (both faces' ends at a bend
// whose mitre is not square to the segment), or on one and, square through
// the wall, would stand within tol past the same point's corner on the
// other, runs from the one to the other, as one on no corner does from
// where it stands on one face to a bend's corner it stands a few roundings
// past on the other. tol is the
// tolerance (world) the wall's cut rounds to. In the frame's units.
struct WallDrillJambs {
    double front0, front1, back0, back1;

    // Where jamb 0 or 1 stands at z, between (or past) the two faces.
    double At(int jamb, double z, double front, double back) const;
};
WallDrillJambs WallDrillJambsOnCorners(const WallChain& c, const CSys<double>& wall_node, const CSys<double>& frame,
                                       double x0, double x1, double front, double back, double tol);

// Where the jambs x0 and x1 of that opening's stretch stand, its drill's
// face at front along the frame's z axis: a jamb reaching past the corner at
// which another segment's wall meets that face, or the frame's plane, by no
// more than tol (world, the tolerance the wall's cut rounds to) stands on
// that corner, the opening then on its own segment; else where it is (one
// short of it leaves a sliver of its own face, which the cut keeps). In the
// frame's units.
std::pair<double, double> WallDrillJambsPastCorners(const WallChain& c, const CSys<double>& wall_node,
                                                    const CSys<double>& frame, double x0, double x1, double front,
                                                    double tol);

// What an opening keeps of its wall: the chain and its frame where it was
// placed (drawn, edited, moved or read), and the chain and frame its last
// follow left, by which a frame moved since is told from its own carry.
struct WallChainMemo {
    WallChain placed_chain;
    CSys<double> placed_frame;
    WallChain last_chain;
    CSys<double> last_frame;
    // Whether the last follow found the segment gone, or too short.
    bool gone = false;
    bool no_room = false;
    // The wall's node frame (world) last_frame was taken at, while known (not
    // stored): a frame that moved only with it, the wall and its openings
    // carried together by an ancestor, is no move of the opening's own.
    CSys<double> last_node = {};
    bool knows_node = false;

    // The carry of an opening reads its neighbours' memos while they live.
    ~WallChainMemo();
};

// For an opening placed by a construction tool, about to build under a wall:
// carried from where it was placed onto the wall's chain now, with the
// wall's other windows and window-doors where they were placed, its node
// and its tool taking the new frame. False, frame untouched, when the
// segment it was placed on is gone from the chain or has no room for it
// (memo.no_room): the opening is then refused. True and nothing done under
// a wall without a chain, or under another parent.
bool FollowWallChain(GObj& opening, WallChainMemo& memo);
// After the opening's build: the frame its build left, which the next follow
// takes for its own.
void SettleOnWallChain(GObj& opening, WallChainMemo& memo);

// The chain of the wall the opening stands under, its node frame (world)
// into wall_node and the tolerance its cut rounds to, no finer than tol,
// into cut_tol; null, both untouched, under no wall.
const WallChain* WallChainUnder(const GObj& opening, CSys<double>& wall_node, double tol, double& cut_tol);

// An opening that asks for no parent and stands under a live one: placed,
// it need not ask again. An undo brings its wall back as a new object, which
// leaves the focus without the parent it suggested; the opening keeps its.
bool StandsUnderParent(const GObj& opening);
