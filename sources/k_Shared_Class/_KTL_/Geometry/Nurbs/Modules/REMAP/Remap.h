// Remap<T>: carries the points that marked references need from an old point
// store into a new one, in a fixed order, with their UV entries, and returns
// every reference to the current state with its new index.
//
// m_oldnew_pntI holds one entry per old point: 2147483647 while no remapped
// element uses the point, -1 once it is used and not copied yet, otherwise its
// index in the new store. The stores and the merged-point table belong to the
// caller.
//
// The whole-object remap counts first and then appends only into the exact
// capacity it reserved: the new arrays must end exactly full. The walks reach
// an element E only through its point iterator, its overlap slots, its point
// references, its point positions, the UV of a new point, RefreshClosed and
// m_src_elemI.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/PntTopo.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/P.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/MPNTS.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class Element;

template <class T>
class Remap {
public:
    static constexpr std::int32_t kUnused = 2147483647;

    // An empty table, for the remaps that extend it themselves.
    Remap(Points<T>& new_points, const Points<T>& old_points);
    // One entry per old point: mode 0 sets them to -1, mode 1 leaves them to
    // the caller. The new store gets room for every old point.
    Remap(Points<T>& new_points, const Points<T>& old_points, int mode);
    Remap(const Remap&) = delete;
    Remap& operator=(const Remap&) = delete;
    virtual ~Remap() = default;

    Points<T>& NewPnts() { return *m_new_pnts; }
    const Points<T>& OldPnts() const { return *m_old_pnts; }

    // The new index of old point oldI, copying the point over on its first use.
    // With a position the point is a moved one: a host point keeps its host
    // index and becomes state 3, a point without one (read from a stream)
    // becomes a new point at that position.
    int RemapOldPntFast(int oldI, const Vec3<T>* pos);

    // Marks the old points the elements listed in elemIs use (none when it is
    // empty) and reserves their room in the new store; counts, when given, is
    // the number of new points per old point (at least 1).
    template <class E>
    void AllocRemapMem(const Container<E>& elements, const DynamicArray<int>& elemIs, const DynamicArray<int>* counts);

    // The whole remap of the new elements, whose store is the empty new one;
    // uvSetCount is the number of UV sets of the source object.
    template <class E>
    void AllocRemapFast(Container<E>& new_elems, const Container<E>& old_elems, int uvSetCount);

    Points<T>* m_new_pnts;
    const Points<T>* m_old_pnts;
    const MPNTS* m_mpnt;
    DynamicArray<int> m_oldnew_pntI;

private:
    // The reference at one position. Points copied with a position lie in
    // moved; a reference kept unchanged to such a point takes its position.
    template <class E>
    void RemapPFast(E& elem, const PntTopo& pt, const E* src, int uvSetCount, const Interval1D& moved);

    // The representative of a merged old point, -1 when there is none.
    int MergedFirst(int oldI) const
    {
        ASRT(m_mpnt);
        return m_mpnt->FirstPnt(oldI);
    }

protected:
    // Appends old UV entries to the new table; the interval they fill.
    Interval1D AddOldUv(const Interval1D& old_uv);

private:
    void ExtendUnused();
};

template <class T>
template <class E>
void Remap<T>::AllocRemapMem(const Container<E>& elements, const DynamicArray<int>& elemIs, const DynamicArray<int>* counts)
{
    ExtendUnused();
    const DynamicArray<Pnt<T>>& old_pnts = m_old_pnts->PntsArray();
    int new_count = 0;
    int uv_count = 0;
    for (int c = 0; c < elemIs.Count(); c++) {
        const int ei = elemIs.Get(c);
        const E& elem = elements.Get(ei);
        PntTopo pt;
        pt.ElemI = ei;
        do {
            const PRef<T>& r = elem.PntRefC(pt);
            const int p = r.Pnt();
            int& entry = m_oldnew_pntI.GetM(p);
            ASRT(entry==2147483647 || entry==-1);
            uv_count += r.Uv().Size();
            if (entry == kUnused) {
                const int n = counts != nullptr ? counts->Get(p) : 1;
                new_count += n < 1 ? 1 : n;
                uv_count += old_pnts.Get(p).m_cuv.Size();
                entry = -1;
            }
        } while (elem.IterPnt(pt));
    }
    DynamicArray<Pnt<T>>& new_pnts = m_new_pnts->PntsArrayM();
    DynamicArray<PntUv<T>>& new_uv = m_new_pnts->UvM();
    new_pnts.ReAllocArrayMem(new_pnts.Count() + new_count);
    new_uv.ReAllocArrayMem(new_uv.Count() + uv_count);
}

template <class T>
template <class E>
void Remap<T>::AllocRemapFast(Container<E>& new_elems, const Container<E>& old_elems, int uvSetCount)
{
    ExtendUnused();
    const DynamicArray<Pnt<T>>& old_pnts = m_old_pnts->PntsArray();
    DynamicArray<PntTopo> modified;
    int new_count = 0;
    int uv_count = 0;
    int highest = -1;
    auto count_old = [&](int i) {
        int& entry = m_oldnew_pntI.GetM(i);
        if (entry == kUnused) {
            entry = -1;
            new_count++;
            uv_count += old_pnts.Get(i).m_cuv.Size();
        }
    };

    // Counting pass: the exact sizes of the new arrays.
    for (int ei = 0; ei < new_elems.Count(); ei++) {
        const E& elem = new_elems.Get(ei);
        const int src_uv = elem.m_src_elemI >= 0 ? uvSetCount : 0;
        PntTopo pt;
        pt.ElemI = ei;
        do {
            if (elem.IsOverlapPT(pt))
                continue;
            const PRef<T>& p = elem.PntRefC(pt);
            if (p.m_pnt < 0) {
                ASRT(p.Type().IsErr());
                new_count++;
                uv_count += src_uv;
                continue;
            }
            switch (p.m_remap) {
            case 0:
                uv_count += p.m_duv.Size();
                count_old(p.m_pnt);
                break;
            case 1: {
                const int first = MergedFirst(p.m_pnt);
                uv_count += p.m_duv.Size();
                if (first >= 0)
                    count_old(first);
                break;
            }
            case 2:
                modified.AddItemToArray(pt, 8);
                uv_count += p.m_duv.Size();
                count_old(p.m_pnt);
                break;
            case 3:
                if (p.m_pnt > highest)
                    highest = p.m_pnt;
                uv_count += src_uv;
                break;
            default:
                ASRT(false);
            }
        } while (elem.IterPnt(pt));
    }

    // New point number k becomes new index k; those records wait unfilled.
    DynamicArray<Pnt<T>>& new_pnts = m_new_pnts->PntsArrayM();
    DynamicArray<PntUv<T>>& new_uv = m_new_pnts->UvM();
    ::AllocArrayMem(new_pnts.m_array, new_pnts.m_count, new_pnts.m_count_mem, new_count + highest + 1);
    ::AllocArrayMem(new_uv.m_array, new_uv.m_count, new_uv.m_count_mem, uv_count);
    for (int k = 0; k <= highest; k++)
        new_pnts.AddFastEmpty().m_state = -1;

    // Moved old points, in the order their first references were met.
    const int moved_first = new_pnts.Count();
    for (int k = 0; k < modified.Count(); k++) {
        const PntTopo& pt = modified.Get(k);
        const PRef<T>& r = new_elems.Get(pt.ElemI).PntRefC(pt);
        ASRT(r.IsOldModifRemap());
        const Vec3<T> pos = r.Pos();
        RemapOldPntFast(r.m_pnt, &pos);
    }
    const Interval1D moved(moved_first, new_pnts.Count() - moved_first);

    // Remapping pass.
    for (int ei = 0; ei < new_elems.Count(); ei++) {
        E& elem = new_elems.GetM(ei);
        const E* src = elem.m_src_elemI >= 0 ? &old_elems.Get(elem.m_src_elemI) : nullptr;
        PntTopo pt;
        pt.ElemI = ei;
        do {
            if (elem.IsOverlapPT(pt)) {
                PntTopo first;
                elem.CalcOverlapPT(first, pt);
                const PRef<T>& q = elem.PntRefC(first);
                const int index = q.Pnt();
                const Interval1D uv = q.Uv();
                PRef<T>& r = elem.PntRefM(pt);
                r.m_pnt = index;
                r.m_duv = uv;
                r.m_remap = -1;
            } else {
                RemapPFast(elem, pt, src, uvSetCount, moved);
            }
        } while (elem.IterPnt(pt));
        elem.RefreshClosed();
        elem.m_src_elemI = ei;
    }

    const Points<T>& ex_new_points = *m_new_pnts;
    ASRT(ex_new_points.PntsArray().EmptyMem()==0);
    ASRT(ex_new_points.Uv().EmptyMem()==0);
}

template <class T>
template <class E>
void Remap<T>::RemapPFast(E& elem, const PntTopo& pt, const E* src, int uvSetCount, const Interval1D& moved)
{
    PRef<T>& p = elem.PntRefM(pt);
    DynamicArray<Pnt<T>>& new_pnts = m_new_pnts->PntsArrayM();
    DynamicArray<PntUv<T>>& new_uv = m_new_pnts->UvM();

    if (p.IsPnt() && (p.IsOldRemap() || p.IsOldModifRemap())) {
        const int n = RemapOldPntFast(p.m_pnt, nullptr);
        const bool was_moved = n >= moved.m_startI && n < moved.m_startI + moved.m_count;
        if (was_moved && p.IsOldRemap())
            p.DirtyOldModifPnt(new_pnts.Get(n).m_pos);
        const Interval1D uv = AddOldUv(p.OldUv());
        p.RemapOldPntUv(n, uv);
        return;
    }
    if (p.IsPnt() && p.IsOldMergeRemap()) {
        const int first = MergedFirst(p.m_pnt);
        const bool first_use = first >= 0 && m_oldnew_pntI.Get(first) == -1;
        const int n = RemapOldPntFast(first, nullptr);
        Interval1D a;
        if (first_use)
            a = AddOldUv(m_old_pnts->PntsArray().Get(first).m_cuv);
        const Interval1D b = AddOldUv(p.MergeUv());
        Interval1D uv;
        uv.AllocLeftRight(a, b);
        ASRT(n>=0);
        p.RemapOldPntUv(n, uv);
        return;
    }

    // A new point: its UV entries come from the source element, one per set.
    Interval1D u;
    if (src != nullptr && uvSetCount > 0) {
        Vec3<T> pos;
        elem.CalcPntPos(pos, pt);
        const int start = new_uv.Count();
        for (int s = 0; s < uvSetCount; s++) {
            const Vec2<T> uv = src->CalcNewPntUv(pos, s);
            new_uv.AddFastToArray(PntUv<T>{s, uv.x, uv.y});
        }
        u = Interval1D(start, uvSetCount);
    }
    if (p.IsNewRemap()) {
        ASRT(p.IsPnt());
        Pnt<T>& rec = new_pnts.GetM(p.m_pnt);
        // The first reference met with a number decides its point.
        if (rec.m_state == -1)
            rec.AllocNew(p.Pos());
        p.AllocUv(u);
        p.RemapNewPnt(u);
        return;
    }
    ASRT(p.IsNotRemap() && !p.IsPnt());
    Pnt<T>& rec = new_pnts.AddFastEmpty();
    rec.AllocNew(p.Pos());
    rec.m_cuv = u;
    p.m_pnt = new_pnts.Count() - 1;
}

extern template class Remap<double>;
extern template class Remap<float>;

// The walks over the elements of NURBS objects live in Remap.cpp.
#define REMAP_ELEMENT_WALKS_(EXTERN, T)                                                                          \
    EXTERN template void Remap<T>::AllocRemapMem<Element<T>>(const Container<Element<T>>&, const DynamicArray<int>&, \
                                                             const DynamicArray<int>*);                          \
    EXTERN template void Remap<T>::AllocRemapFast<Element<T>>(Container<Element<T>>&, const Container<Element<T>>&,  \
                                                              int);
REMAP_ELEMENT_WALKS_(extern, double)
REMAP_ELEMENT_WALKS_(extern, float)
