// Joining the holes of a planar polygon into one outline. Rings are numbered
// by their island-hole index Ih: 0 the outer ring, h + 1 hole h. Every hole
// gets one bridge (HConnect, entry h of the bridge array) from a corner of
// the outer ring or of a hole bridged before; the walk then runs around the
// outer ring and over each bridge into its hole, around it and back, so every
// bridge is walked once in each direction. The holes run against the outer
// ring, as a mesh stores them; the joined list keeps the outer ring's winding.
//
// Bridges never cross a ring edge or another bridge (Pol::IntersectConnect)
// and no polygon point is the end of two bridges. Bridges from holes form a
// tree rooted in the outer ring: a hole's bridge is fixed once it has served
// as a source of bridges.
//
// Instances: T double and float; the rings are the double 2D polygons of a
// mesh (Polygon2DHoles), T the type of the bridge records and their lengths.
#pragma once

#include <cstdint>
#include <limits>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Polygon2D.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"

// A corner of a ring: ring index and corner index, -1 both when unset.
class IhPntI {
public:
    IhPntI() = default;
    IhPntI(int ih, int pntI) : m_ih(ih), m_pntI(pntI) {}

    int IhI() const
    {
        ASRT(m_ih>=0);
        return m_ih;
    }
    int PntI() const
    {
        ASRT(m_pntI>=0);
        return m_pntI;
    }
    bool operator==(const IhPntI& b) const { return m_ih == b.m_ih && m_pntI == b.m_pntI; }

    std::int32_t m_ih = -1;
    std::int32_t m_pntI = -1;
};

static_assert(sizeof(IhPntI) == 8);

// The bridge of one hole. The hole counts as connected while m_connect_dist,
// the bridge's length, differs from the largest T.
template <class T>
class HConnect {
public:
    static constexpr std::int32_t kVisited = 1;    // seen in the current nearest-hole search
    static constexpr std::int32_t kSource = 2;     // has served as a source of bridges
    static constexpr std::int32_t kPassedIn = 4;   // the walk went over the bridge into the hole
    static constexpr std::int32_t kPassedOut = 8;  // and came back

    // Flags clear, ends unset, no bridge; centre and radius are the caller's.
    void Reset()
    {
        m_flags = 0;
        m_start = IhPntI();
        m_end = IhPntI();
        m_connect_dist = std::numeric_limits<T>::max();
    }

    bool IsConnected() const { return m_connect_dist != std::numeric_limits<T>::max(); }
    bool IsVisited() const { return (m_flags & kVisited) != 0; }
    bool IsSource() const { return (m_flags & kSource) != 0; }
    bool IsPassedIn() const { return (m_flags & kPassedIn) != 0; }
    bool IsPassedOut() const { return (m_flags & kPassedOut) != 0; }
    void SetFlag(std::int32_t f) { m_flags |= f; }
    void ClearFlag(std::int32_t f) { m_flags &= ~f; }

    // The bridge from start to end of length dist, shorter than the one it replaces.
    void Connect(const IhPntI& start, const IhPntI& end, T dist)
    {
        ASRT(dist<m_connect_dist);
        m_start = start;
        m_end = end;
        m_connect_dist = dist;
    }

    const IhPntI& Start() const { return m_start; }
    const IhPntI& End() const { return m_end; }

    // Whether a connected record of bridges starts or ends on polygon point polpnt.
    static bool FindPolPnt(const DynamicArray<HConnect>& bridges, int polpnt, const Polygon2DHoles& h);
    // Whether start and end name the same polygon point (a hole touching its parent ring).
    bool IsSamePolPnt(const Polygon2DHoles& h) const;

    std::int32_t m_flags = 0;
    IhPntI m_start;
    IhPntI m_end;
    Vec2<T> m_centre;  // of the hole's 2D box
    T m_radius = 0;    // from the centre to the box's minimum corner
    T m_radius2 = 0;
    T m_connect_dist = std::numeric_limits<T>::max();
};

// Joins the holes of h into out (the polygon point indices of one closed
// outline); bridges is the caller's scratch, resized to the hole count and
// reset. tol is the crossing tolerance of bridges in the plane. A hole
// without corners is left out. False when some hole got no bridge: out is
// then the outer ring joined with the holes that got one (their records
// connected), which a caller may join the rest into as its outer ring. An
// outer ring that visits a point twice starts a bridge there only into the
// face's side of the corner.
template <class T>
bool IhToObPolFnc(DynamicArray<int>& out, DynamicArray<HConnect<T>>& bridges, const Polygon2DHoles& h, T tol);

// The bridge the walk takes next from corner cur: among the connected records
// not passed out that leave from cur's ring (at their end when passed in, at
// their start otherwise), the one whose leaving corner comes first after cur
// around the ring, cur itself counting last; the first on ties. With no ring
// (cur's ring below 0) the first connected record not passed out. -1 for none.
template <class T>
int FindNext(const DynamicArray<HConnect<T>>& bridges, const IhPntI& cur, const Polygon2DHoles& h);

// Turns the index polygon list to the side of normal: its Newell normal (the
// area vector, right at reflex corners too) 45 degrees or more away from
// normal reverses it, keeping its first index. A list whose normal or the given
// one vanishes stays as it is. A list of one index is refused.
template <class T>
void AlignIndexPolNorm(const Points<T>& store, DynamicArray<int>& list, const Vec3<T>& normal);

namespace IhToObPolFncDetail {
// The fewest ring corners (each hole counting two more) from which the
// joining looks up edges and bridges through a grid; below, it scans them
// all. Either way gives the same bridges: tests set it to compare.
extern int g_grid_corners;
} // namespace IhToObPolFncDetail
