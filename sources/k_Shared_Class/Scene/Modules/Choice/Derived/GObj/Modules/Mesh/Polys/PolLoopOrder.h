// PolLoopOrder: the mesh polygon's reorderings of an index list that the 2D
// projection of the geometry layer needs: turning a list to face a direction,
// and reversing it in place with its first corner kept; and the crossing test
// of the hole joining's bridges. The polygon (Pol.h) answers them under the
// same names.
#pragma once

#include <cmath>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Vec.h"

class Polygon2DHoles;
class BridgeGrid;
struct BridgeGridHit;
template <class T>
class HConnect;

class PolLoopOrder {
public:
    // Rotates list (its last entry becoming the first) until the corner
    // normal of its first corner is valid, rot counting the rotations (-1 and
    // false when none gives one, the list back as it was); then reverses it
    // keeping its first entry when the loop faces away from dir (more than
    // pi/2) and answers true; false when nothing was reversed. The facing is
    // the loop's area vector, the corner normal only for a loop without area.
    static bool OrientToDir(int& rot, const Points<double>& store, DynamicArray<int>& list, const Vec3<double>& dir);
    // Whether the plane of a loop's first corner (normal, any length) is the
    // loop's own, its area vector (area) within the coplanar merge's bend of
    // 0.1 rad of it, either way: a loop without area keeps it. A near-straight
    // corner of a bent loop spans a plane that turns freely about its edges
    // (across a vertical face it can lie flat), so only the area vector
    // places such a loop.
    static bool IsCornerPlaneLoops(const Vec3<double>& normal, const Vec3<double>& area)
    {
        constexpr double kBend = 0.99500416527802582;  // cos 0.1
        const double la = area.Length();
        return !(la > 0) || std::fabs(normal.Dot(area)) >= kBend * normal.Length() * la;
    }
    // The last entry becomes the first.
    static void RotateByOne(DynamicArray<int>& list);
    // Entry 0 stays, the rest runs backwards; fewer than three are left alone.
    static void ReverseKeepFirst(DynamicArray<int>& list);
    // Whether the candidate bridge a-b, between polygon points key and key2,
    // meets within tol a ring edge without either of these points or a
    // connected bridge of connect. Edges farther than limit from a or from b
    // are not tested. With a grid of h's rings and connect's bridges, only
    // those it lists near a-b are, with the same answer; with last as well,
    // the edge or bridge it names first, and the one met is kept there
    // (BridgeGrid::AnyAlong). Instances: T double and float.
    template <class T>
    static bool IntersectConnect(const Polygon2DHoles& h, const DynamicArray<HConnect<T>>& connect, int key,
                                 int key2, const Vec2<double>& a, const Vec2<double>& b, T limit, T tol,
                                 const BridgeGrid* grid = nullptr, BridgeGridHit* last = nullptr);
};
