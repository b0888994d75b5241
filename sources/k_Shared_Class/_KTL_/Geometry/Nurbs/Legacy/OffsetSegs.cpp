#include "_KTL_/Geometry/Nurbs/Legacy/OffsetSegs.h"

#include <cmath>

#include "_KTL_/Geometry/Nurbs/Legacy/JoinOffsetSegs.h"
#include "_KTL_/Geometry/Nurbs/Legacy/OffsetCurveSeg.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// The offset segments of one source segment, appended to work; no
// parameters, or a distance of 0, give a copy (a distance that is not a
// number is offset).
template <class T>
void OffsetSeg(Container<OffsetSegCS<T>>& work, const BaseSegment<T>& seg, const NOffsetParam<T>* param,
               const CSys<T>* cs, T tol)
{
    if (param == nullptr || param->m_dist == T(0)) {
        OffsetCopySegCS(work, seg, param != nullptr ? *param : NOffsetParam<T>(), cs);
    } else if (seg.Count() == 2) {
        OffsetLineSegCS(work, seg, *param, cs);
    } else if (seg.IsArc(param->m_aprox_tol)) {
        OffsetArcSegCS(work, seg, *param, cs);
    } else {
        OffsetCurveSegCS(work, seg, *param, cs, tol);
    }
}

// The work list of the chain offset. Its block stays with the thread: a
// block that large, asked for anew, first makes the allocator merge the small
// blocks it holds, just before the offsets ask for small blocks.
template <class T>
Container<OffsetSegCS<T>>& ThreadWork()
{
    static thread_local Container<OffsetSegCS<T>> work;
    return work;
}

} // namespace

template <class T>
void OffsetSegsLegacy(Container<BaseSegment<T>>& out, const Container<BaseSegment<T>>& src,
                      const NOffsetParam<T>& param, bool closed, const CSys<T>* cs, T tol)
{
    Container<OffsetSegCS<T>>& work = ThreadWork<T>();
    // Straight segments and arcs give one offset each.
    work.Reserve(src.Count());
    for (int i = 0; i < src.Count(); i++)
        OffsetSeg(work, src.Get(i), &param, cs, tol);
    Container<Container<OffsetSegCS<T>>> chains;
    JoinOffsetSegsCS(chains, work, closed, cs, tol);
    // The join took every segment; the block stays for the next call.
    work.DeleteItems();
    if (chains.Count() == 0)
        return;
    // Only the first chain goes back: the builders of railings and stairs rely on that.
    Container<OffsetSegCS<T>>& first = chains.GetM(0);
    out.Reserve(out.Count() + first.Count());
    for (int i = 0; i < first.Count(); i++) {
        OffsetSegCS<T>* s = ExcludeItemFromCont(first.m_array, first.m_count, i);
        if (cs)
            BaseSegment<T>::ApplyCSys(*s, *cs);
        if (s->Src().m_number >= 0)
            s->m_number = s->Src().m_number;
        out.m_array = MoveItemToCont(out.m_array, out.m_count, out.m_count_mem, s, first.Count());
    }
}

template <class T>
void OffsetNSegToOSegCS(Container<Container<OffsetSegCS<T>>>& out, const Container<BaseSegment<T>>& seg_world,
                        const Container<NOffsetParam<T>>& seg_offset, bool closed, const CSys<T>* cs, T tol)
{
    ASRT(seg_world.Count()==seg_offset.Count());
    Container<OffsetSegCS<T>> work;
    for (int i = 0; i < seg_world.Count(); i++)
        OffsetSeg(work, seg_world.Get(i), seg_offset.GetP(i), cs, tol);
    JoinOffsetSegsCS(out, work, closed, cs, tol);
}

int Cur::OffsetCurCS(Container<Cur>& out, Points<double>& points, const DynamicArray<double>* dists, int side,
                     const CSys<double>& cs, double dist, double aprox_tol, double tol)
{
    const int n = m_seg.Count();
    if (n == 0)
        return 0;
    Container<NOffsetParam<double>> entries;
    entries.Reserve(n);
    bool any = false;
    for (int i = 0; i < n; i++) {
        const int k = m_seg.Get(i).m_number;
        // A segment made after the indexing has no entry: the single distance.
        double d = dists != nullptr && k != -1 ? dists->Get(k) : dist;
        if (std::abs(d) < tol)
            d = 0;
        NOffsetParam<double>* e = nullptr;
        if (d != 0) {
            e = new NOffsetParam<double>();
            e->m_dist = d;
            e->m_aprox_tol = aprox_tol;
            e->m_side = side;
            any = true;
        }
        entries.m_array = MoveItemToCont(entries.m_array, entries.m_count, entries.m_count_mem, e, n);
    }
    if (!any)
        return 0;
    ASRT(m_closed_locked==CalcClosedLocked());
    Container<Container<OffsetSegCS<double>>> chains;
    OffsetNSegToOSegCS(chains, m_seg, entries, m_closed_locked, &cs, tol);
    for (int c = 0; c < chains.Count(); c++) {
        const Container<OffsetSegCS<double>>& chain = chains.Get(c);
        Cur* cur = new Cur(PntsM(), OwnerI(), -1);
        for (int i = 0; i < chain.Count(); i++) {
            const OffsetSegCS<double>& s = chain.Get(i);
            if (s.Count() == 0)
                continue;
            BaseSegment<double>* clone = s.Clone();
            BaseSegment<double>::ApplyCSys(*clone, cs);
            cur->AddSeg(clone, chain.Count());
        }
        if (chain.Count() == 0) {
            delete cur;
            continue;
        }
        // Closedness is measured on the chain in local coordinates.
        const bool closed = IsSegChainClosed<double>(chain.Get(0), chain.Get(chain.LastI()), tol);
        cur->RefreshNewPnt(points, closed);
        out.m_array = MoveItemToCont(out.m_array, out.m_count, out.m_count_mem, cur, chains.Count());
    }
    return chains.Count();
}

template void OffsetSegsLegacy<double>(Container<BaseSegment<double>>&, const Container<BaseSegment<double>>&,
                                       const NOffsetParam<double>&, bool, const CSys<double>*, double);
template void OffsetNSegToOSegCS<double>(Container<Container<OffsetSegCS<double>>>&,
                                         const Container<BaseSegment<double>>&,
                                         const Container<NOffsetParam<double>>&, bool, const CSys<double>*, double);
