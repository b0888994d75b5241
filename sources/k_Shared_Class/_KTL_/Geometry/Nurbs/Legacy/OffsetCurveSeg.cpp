#include "_KTL_/Geometry/Nurbs/Legacy/OffsetCurveSeg.h"

#include <cmath>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/CUTSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// The queue of parameter lists starts with room for this many.
constexpr int kQueueRoom = 64;

template <class T>
bool IsNearEachCoord(const Vec3<T>& a, const Vec3<T>& b, T tol)
{
    return std::abs(a.x - b.x) < tol && std::abs(a.y - b.y) < tol && std::abs(a.z - b.z) < tol;
}

template <class T>
void CopyParams(DynamicArray<T>& to, const DynamicArray<T>& from)
{
    to.Reset();
    to.ReAllocArrayMem(from.Count());
    for (int i = 0; i < from.Count(); i++)
        to.AddFastToArray(from.Get(i));
}

} // namespace

template <class T>
void AddUniformParams(DynamicArray<T>& target, const DynamicArray<T>& list, int k)
{
    const int m = list.Count() + k;
    const T first = list.Get(0);
    const T last = list.Get(list.LastI());
    target.ReAllocArrayMem(target.Count() + m);
    for (int i = 0; i < m; i++)
        target.AddFastToArray(first + T(i) * (last - first) / T(m - 1));
    target.GetM(target.LastI()) = last;
}

template <class T>
void OffsetSegCS<T>::AllocOffsetSegIsoCS(const DynamicArray<T>* uk_in, const CSys<T>* cs, T tol)
{
    m_kind = KindPiece;
    if (uk_in == nullptr) {
        this->AllocOffsetIsoSegCS(m_param.m_side, *m_src, cs, m_param.m_dist);
        return;
    }
    ASRT(!NurbsSegment<T>::Count() && uk_in->Count()>=2);
    CopyParams(m_uk, *uk_in);
    CutSegment<T> cut(*m_src);
    // The cut at the list's first value may be inserted before the other;
    // the positions are kept, not the indices.
    const Vec3<T> first = cut.m_cut.Get(cut.AddCutT(uk_in->Get(0), tol)).Pos();
    const Vec3<T> last = cut.m_cut.Get(cut.AddCutT(uk_in->Get(uk_in->LastI()), tol)).Pos();
    Container<BaseSegment<T>> pieces;
    m_src->Divide(pieces, cut.m_cut, 0);
    for (int i = 0; i < pieces.Count(); i++) {
        const BaseSegment<T>& piece = pieces.Get(i);
        if (IsNearEachCoord(piece.StartCP(), first, tol) && IsNearEachCoord(piece.EndCP(), last, tol)) {
            this->AllocOffsetIsoSegCS(m_param.m_side, piece, cs, m_param.m_dist);
            return;
        }
    }
}

template <class T>
bool OffsetSegCS<T>::AllocOffsetSegAproxCS(DynamicArray<T>& refined, const DynamicArray<T>& uk_in, const CSys<T>* cs)
{
    m_kind = KindPiece;
    ASRT(!NurbsSegment<T>::Count() && uk_in.Count()>=2);
    CopyParams(m_uk, uk_in);
    const int n = uk_in.Count();
    DynamicArray<Vec3<T>> pnts;
    pnts.ReAllocArrayMem(3 * (n - 1) + 1);
    pnts.AddFastToArray(CalcOffsetPntCS(*m_src, m_param, cs, uk_in.Get(0)));
    for (int i = 1; i < n; i++) {
        const T u0 = uk_in.Get(i - 1);
        const T u1 = uk_in.Get(i);
        // 0.33 and 0.66 rather than thirds: the fits this offset has always made.
        pnts.AddFastToArray(CalcOffsetPntCS(*m_src, m_param, cs, u0 + T(0.33) * (u1 - u0)));
        pnts.AddFastToArray(CalcOffsetPntCS(*m_src, m_param, cs, u0 + T(0.66) * (u1 - u0)));
        pnts.AddFastToArray(CalcOffsetPntCS(*m_src, m_param, cs, u1));
    }
    DynamicArray<double> params;
    this->AllocAprox(params, pnts, m_src->Degree(), n);
    if (IsFarFromPnts(pnts)) {
        AddUniformParams(refined, uk_in, n / 2);
        return false;
    }
    return true;
}

template <class T>
bool OffsetSegCS<T>::IsFarFromPnts(const DynamicArray<Vec3<T>>& pnts) const
{
    const T bound = m_param.m_aprox_tol;
    for (int i = 1; i < pnts.Count() - 1; i++) {
        SegCut<T> near;
        if (!this->CalcNearPnt(near, pnts.Get(i), bound, T(1e-10)) || near.m_dist > bound)
            return true;
    }
    return false;
}

template <class T>
void OffsetCurveSegCS(Container<OffsetSegCS<T>>& out, const BaseSegment<T>& seg, const NOffsetParam<T>& param,
                      const CSys<T>* cs, T tol)
{
    // A Bezier segment is the NURBS segment of weights 1 over its points and
    // knots: its validity is that one's. The pieces keep seg as their source.
    NurbsSegment<T> as_nurbs;
    if (seg.IsBSEG())
        as_nurbs.Copy(seg, false);
    const BaseSegment<T>& valid = seg.IsBSEG() ? as_nurbs : seg;
    Container<DynamicArray<T>> queue;
    queue.Reserve(kQueueRoom);
    DynamicArray<T>* first = new DynamicArray<T>();
    seg.Knot().CalcCpDivT(*first, 1, seg.m_closed, false);
    queue.m_array = MoveItemToCont(queue.m_array, queue.m_count, queue.m_count_mem, first, kQueueRoom);
    const bool aprox = param.m_aprox_tol != T(0);
    // Lists appended behind are worked through in the same pass.
    for (int i = 0; i < queue.Count(); i++) {
        const DynamicArray<T>& L = queue.Get(i);
        DynamicArray<bool> flags;
        if (!valid.IsOffsetSubSegValid(flags, L, param.m_side, cs, param.m_dist)) {
            valid.CalculateValidOffsetSubIntervals(queue, L, flags, param.m_side, cs, param.m_dist);
            continue;
        }
        OffsetSegCS<T>* o = new OffsetSegCS<T>(seg, param, OffsetSegCS<T>::KindBuild);
        if (aprox) {
            DynamicArray<T> refined;
            if (o->AllocOffsetSegAproxCS(refined, L, cs)) {
                AddOffsetSeg(out, o);
                continue;
            }
            delete o;
            if (refined.Count() <= MaxAproxParams) {
                queue.m_array = MoveItemToCont(queue.m_array, queue.m_count, queue.m_count_mem,
                                               new DynamicArray<T>(refined), kQueueRoom);
                continue;
            }
            o = new OffsetSegCS<T>(seg, param, OffsetSegCS<T>::KindBuild);
            o->AllocOffsetSegIsoCS(&L, cs, tol);
        } else {
            // A closed segment valid as a whole is offset at once, uncut.
            const bool whole = seg.m_closed && queue.Count() == 1;
            o->AllocOffsetSegIsoCS(whole ? nullptr : &L, cs, tol);
        }
        // No piece of the source matched the range: a gap, as for a rejected piece.
        if (o->Count() == 0) {
            delete o;
            continue;
        }
        AddOffsetSeg(out, o);
    }
}

template void OffsetSegCS<double>::AllocOffsetSegIsoCS(const DynamicArray<double>*, const CSys<double>*, double);
template bool OffsetSegCS<double>::AllocOffsetSegAproxCS(DynamicArray<double>&, const DynamicArray<double>&,
                                                         const CSys<double>*);
template bool OffsetSegCS<double>::IsFarFromPnts(const DynamicArray<Vec3<double>>&) const;
template void OffsetCurveSegCS<double>(Container<OffsetSegCS<double>>&, const BaseSegment<double>&,
                                       const NOffsetParam<double>&, const CSys<double>*, double);
template void AddUniformParams<double>(DynamicArray<double>&, const DynamicArray<double>&, int);
