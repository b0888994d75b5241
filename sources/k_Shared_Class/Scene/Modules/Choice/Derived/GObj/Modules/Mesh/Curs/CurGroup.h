// CurGroup and CGroups: the groups of a curve set in a plane. A group holds
// its open curves, its outer loop and its inner loops, each set on its own
// point store; CGroups partitions a source set into groups of curves that
// meet end to end and maps each source segment to its curve.
//
// Plane modes 0 to 5 name the plane by its normal (+X, +Y, +Z, -X, -Y, -Z)
// and give the two coordinates angles are measured in: (y, z), (x, z),
// (x, y); 6 and 7 take the set's thinnest axis; -1 groups nothing.
//
// A group looks at its curves' end points and end directions only. Its work
// curves are split into one curve per segment; every end's links (the other
// ends at its point) are ordered anticlockwise starting after the curve's
// own direction. The outer walk takes each end's first link (the smallest
// anticlockwise turn), the inner walks its last.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/st_CURPNT.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Lang/Asrt.h"

class CurAdjacency;

// One end's links: a run of its group's link block (CurGroup::m_links), which
// holds every end's links at once, so that a group's thousands of ends cost
// one allocation.
struct st_CGLINKS {
    st_CURPNT* m_array = nullptr;
    int m_count = 0;

    int Count() const { return m_count; }
    int LastI() const { return m_count - 1; }
    const st_CURPNT& Get(int index) const
    {
        ASRT(index>=0 && index<Count());
        return m_array[index];
    }
    st_CURPNT& GetM(int index)
    {
        ASRT(index>=0 && index<Count());
        return m_array[index];
    }
};

// The end data of one work curve. Ray directions are unit vectors out of the
// curve's end into the curve (zero for coincident control points); the second
// directions point at the curve's point at the iso parameter of the control
// point next to the end, zero for a segment of two control points.
struct st_CGCUR {
    BRay<double> m_start;
    BRay<double> m_end;
    Vec3<double> m_start_dir2;
    Vec3<double> m_end_dir2;
    st_CGLINKS m_start_links;
    st_CGLINKS m_end_links;
    // 0x01 and 0x02 walked once and twice by the outer walk; 0x04 in an inner
    // loop, 0x08 and 0x10 walked from its start and end by one; 0x20 queued.
    std::int32_t m_flags = 0;

    // A group makes one record per work curve, thousands at a time, so freed
    // blocks wait for reuse in a list per thread (up to 8192 of them).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    const BRay<double>& Ray(int end) const { return end == 0 ? m_start : m_end; }
    const Vec3<double>& Dir2(int end) const { return end == 0 ? m_start_dir2 : m_end_dir2; }
    const st_CGLINKS& Links(int end) const { return end == 0 ? m_start_links : m_end_links; }
    st_CGLINKS& LinksM(int end) { return end == 0 ? m_start_links : m_end_links; }
};

class CurGroup {
public:
    CurGroup() = default;
    CurGroup(const CurGroup&) = delete;
    CurGroup& operator=(const CurGroup&) = delete;
    ~CurGroup();

    // Computes the group of the first curve of list among src: the curves
    // gathered into it leave list (the last index taking each one's place).
    // An unusable first curve (no segment, or a segment of fewer than two
    // control points) only leaves the list.
    void Refresh(DynamicArray<int>& list, const Container<Cur>& src, int plane, double tol);
    // The same with the source's connections known beforehand and the ends
    // linked by a sweep: every result equals Refresh's.
    void Refresh(DynamicArray<int>& list, const Container<Cur>& src, int plane, double tol, CurAdjacency& adj);
    // Drops the computed results and the work data; the group is unbuilt.
    void FreeGroups();

    // The loop analysis, in this order.
    //
    // One end record per work curve, each end linked to the ends within tol
    // of it (boxes tested first); the records must be empty.
    void AllocLoops(double tol);
    // The same links found by sorting the ends along the first axis.
    void AllocLoopsSwept(double tol);
    void sortSEGnormsACW();
    // The end with the largest first coordinate, then the leaving direction
    // there that turns least anticlockwise from the first axis.
    void FindOuterStart();
    void WalkOuterLoop();
    void findInlineLoops();

    // The members, in this order.

    Curs m_open;
    Curs m_outer;
    Curs m_inner;
    bool m_built = false;
    int m_plane = -1;
    BBox<double> m_box;
    Curs m_work;
    Container<st_CGCUR> m_ends;
    DynamicArray<st_CURPNT> m_links;
    st_CURPNT m_outer_start = {-1, 0};
    DynamicArray<st_CURPNT> m_entries;
    int m_entryI = 0;

private:
    // Takes the first listed curve into the work set; false when it is unusable.
    bool TakeFirst(DynamicArray<int>& list, const Container<Cur>& src);
    void TakeCur(DynamicArray<int>& list, int listI, const Container<Cur>& src);
    // Joins the work curves and analyses them; swept takes the fast join and
    // linking, otherwise the plain walks.
    void Analyse(double tol, bool swept);
};

class CGroups {
public:
    // Groups of src, which must outlive them.
    explicit CGroups(Curs* src) : ex_curs(src) {}
    CGroups(const CGroups&) = delete;
    CGroups& operator=(const CGroups&) = delete;

    int Count() const { return m_groups.Count(); }
    // Every group goes and the segment map empties; capacities stay.
    void Free();

    // Appends the groups of the source (the container is not emptied first)
    // and rebuilds the segment map; mode -1 does nothing.
    void AllocCurGroups(int plane, double tol);
    // Offsets every group's loops, or its first open curve, into out
    // (offset modes 0 and 1; others add nothing), with dists per source
    // segment. With out_list in mode 1, each source curve with a non-zero
    // distance is listed and its zero-distance segments copied unchanged.
    bool OffsetCurGroups(Curs& out, DynamicArray<int>* out_list, int mode, bool close_ends,
                         const DynamicArray<double>& dists, double startT, double tol);

    // The members, in this order.

    Curs* ex_curs;
    DynamicArray<int> m_seg_cur;
    Container<CurGroup> m_groups;
};
