// The steps the Bezier and the NURBS segment share on their control-point
// array (plain or weighted references) and knot vector: allocating and
// copying the references, reversing, moving
// the start of a closed segment, replacing the knots, finding the kink runs,
// the store-index tests, and the record entries of a curve stream.
//
// A closed segment's last p points repeat its first p (n = N + p); these
// routines keep that structure.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SizedBlocks.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Lang/MemBlock.h"

namespace seg_pnt_fnc {

// Blocks of 32 to 256 bytes for the reference and knot arrays: those of a
// cubic or quadratic segment and its knots, in either precision.
using ArrayBlocks = SizedBlocks<8, 4, 32, 4096>;

// The blocks of a segment's arrays go back to the lists as it goes; the
// arrays are left empty.
template <class P, class T>
void GiveArrays(ObjectArray<P>& pnts, BKnot<T>& U) noexcept
{
    if (pnts.m_count_mem > 0)
        ArrayBlocks::Give(pnts.m_array, ArrayBytes<P>(pnts.m_count_mem));
    pnts.m_array = nullptr;
    pnts.m_count = 0;
    pnts.m_count_mem = 0;
    if (U.m_count_mem > 0)
        ArrayBlocks::Give(U.m_array, ArrayBytes<T>(U.m_count_mem));
    U.m_array = nullptr;
    U.m_count = 0;
    U.m_count_mem = 0;
}

// n fresh references.
template <class P>
void AllocPnts(ObjectArray<P>& pnts, int n)
{
    ::AllocObjArray(pnts.m_array, pnts.m_count, pnts.m_count_mem, n);
}

// The n references of from starting at startI, appended to to.
template <class P>
void AppendPnts(ObjectArray<P>& to, const ObjectArray<P>& from, int startI, int n)
{
    ::ReAllocObjArray(to.m_array, to.m_count + n, to.m_count, to.m_count_mem);
    for (int i = 0; i < n; i++)
        to.m_array[to.m_count - n + i] = from.Get(startI + i);
}

template <class T>
void CopyKnotVector(BKnot<T>& to, const BKnot<T>& from)
{
    to.Reset();
    to.m_p = from.Degree();
    to.AddArrayToArray(from.m_array, from.Count(), from.Count());
}

// As many references as the knots weigh, periodic or not (C - p - 1), all on
// store point pntI, and the knots copied; answers the point's position.
template <class P, class T>
const Vec3<T>& AllocPntsFromKnot(ObjectArray<P>& pnts, BKnot<T>& U, const Points<T>& store, int pntI,
                                 const BKnot<T>& knot)
{
    const int n = knot.Count() - knot.Degree() - 1;
    const Vec3<T>& pos = store.PntsArray().Get(pntI).m_pos;
    AllocPnts(pnts, n);
    for (int i = 0; i < n; i++)
        pnts.GetM(i).Alloc(pos, pntI);
    CopyKnotVector(U, knot);
    return pos;
}

// The first index of every run of p + 1 exactly equal knots, scanning left
// to right; a run that reaches p + 1 knots ends there, and the next knot
// starts a new one, equal or not.
template <class T>
void CalcKinkStartI(DynamicArray<int>& out, const BKnot<T>& U)
{
    const int p = U.Degree();
    const int C = U.Count();
    int run_startI = 0;
    for (int i = 1; i <= C; i++) {
        if (i < C && U.Get(i) == U.Get(run_startI) && i - run_startI < p + 1)
            continue;
        if (i - run_startI == p + 1)
            out.AddItemToArray(run_startI, 4);
        run_startI = i;
    }
}

// Point i and n - 1 - i exchanged; knot i becomes (a + b) - old knot C - 1 - i.
template <class P, class T>
void Reverse(ObjectArray<P>& pnts, BKnot<T>& U)
{
    const int n = pnts.Count();
    for (int i = 0; i < n / 2; i++) {
        P saved = pnts.m_array[i];
        pnts.m_array[i] = pnts.m_array[n - 1 - i];
        pnts.m_array[n - 1 - i] = saved;
    }
    const int C = U.Count();
    if (C < 2)
        return;
    const int p = U.Degree();
    const T ab = U.Get(p) + U.Get(C - 1 - p);
    T* u = U.m_array;
    for (int i = 0; i < C / 2; i++) {
        const T lo = u[i];
        u[i] = ab - u[C - 1 - i];
        u[C - 1 - i] = ab - lo;
    }
    if (C % 2 == 1)
        u[C / 2] = ab - u[C / 2];
}

// New point i = old point (i + spans) mod N of the N distinct ones, then the repeats again.
template <class P, class T>
void ShiftClosed(ObjectArray<P>& pnts, BKnot<T>& U, int spans)
{
    U.ShiftClosed(spans);
    const int p = U.Degree();
    const int N = pnts.Count() - p;
    if (N >= 2) {
        int s = spans % N;
        if (s < 0)
            s += N;
        if (s != 0) {
            std::rotate(pnts.m_array, pnts.m_array + s, pnts.m_array + N);
        }
    }
    for (int i = 0; i < p; i++)
        pnts.GetM(N + i) = pnts.Get(i);
}

// The same number of distinct control points: C - kp for k = 1 open, 2 closed.
template <class T>
bool ChangeKnot(BKnot<T>& U, const BKnot<T>& knot, bool closed)
{
    const int k = closed ? 2 : 1;
    if (knot.Count() - k * knot.Degree() != U.Count() - k * U.Degree())
        return false;
    CopyKnotVector(U, knot);
    return true;
}

// The box of the curve itself, tighter than the control points': the curve
// points at 8 even steps of every span of the valid range, zero-length spans
// included, and at its end. Seg is the kind, whose CalcPnt is called without
// the virtual dispatch.
template <class Seg, class T>
void SampleBoxFit(BBox<T>& box, const Seg& seg, const BKnot<T>& U)
{
    U.AsrtSpanSamples();
    const int p = U.Degree();
    const int C = U.Count();
    box.SetEmpty();
    for (int i = p; i <= C - p - 2; i++) {
        const T a = U.Get(i);
        const T h = (U.Get(i + 1) - a) * T(0.125);
        for (int k = 0; k < 8; k++)
            box.AddPnt(seg.Seg::CalcPnt(a + T(k) * h));
    }
    box.AddPnt(seg.Seg::CalcPnt(U.Get(C - p - 1)));
}

template <class P>
bool IsSingularPnt(const ObjectArray<P>& pnts)
{
    if (pnts.Count() < 2)
        return true;
    const int first = pnts.Get(0).Pnt();
    for (int i = 1; i < pnts.Count(); i++)
        if (pnts.Get(i).Pnt() != first)
            return false;
    return true;
}

template <class P>
bool IsSingularPnt(const ObjectArray<P>& pnts, int pntI)
{
    for (int i = 0; i < pnts.Count(); i++)
        if (pnts.Get(i).Pnt() != pntI)
            return false;
    return true;
}

// A free first point names no point of the store, so no other reference
// can be the same point: a segment of free points is not closed by them.
template <class P>
bool IsClosedPnt(const ObjectArray<P>& pnts)
{
    ASRT(pnts.Count()>=1);
    if (!pnts.Get(0).IsPnt())
        return false;
    const P& a = pnts.Get(0);
    const P& b = pnts.Get(pnts.Count() - 1);
    return a.m_pnt == b.m_pnt && a.m_remap == b.m_remap;
}

// A record's references: int32 count, then per point the int32 index, the
// kind's weight (Weighted: a T) and the int32 uv start and count, then the
// knot list. Read in place into the empty arrays of a new segment, each sized
// once from counts checked against the bytes left, and checked once; a
// refused record gives both arrays back, so the segment is as it was.
template <class P, class T, bool Weighted>
bool ImportRecord(MemBlockReader& reader, ObjectArray<P>& pnts, BKnot<T>& U)
{
    ASRT(pnts.m_count==0 && pnts.m_count_mem==0 && U.m_count==0);
    std::int32_t n = 0;
    if (!reader.ReadNext(n) || n < 2)
        return false;
    constexpr int entry = Weighted ? 12 + sizeof(T) : 12;
    if (reader.RemainingSize() / entry < static_cast<std::uint64_t>(n))
        return false;
    const bool U_mem = U.m_count_mem > 0;
    const auto refuse = [&]() {
        pnts.m_count = 0;
        ::ResetMemArray(pnts.m_array, pnts.m_count, pnts.m_count_mem);
        U.m_count = 0;
        if (!U_mem)
            U.ResetMemArray();
        return false;
    };
    // As AllocObjArray, on a block from the lists.
    P* block = static_cast<P*>(ArrayBlocks::Take(ArrayBytes<P>(n)));
    for (int i = 0; i < n; i++)
        new (block + i) P();
    pnts.m_array = block;
    pnts.m_count = n;
    pnts.m_count_mem = n;
    // The entries come in pieces of a stack buffer: one read per piece.
    constexpr int piece = 64;
    unsigned char buf[piece * entry];
    for (int i0 = 0; i0 < n; i0 += piece) {
        const int m = n - i0 < piece ? n - i0 : piece;
        if (!reader.ReadNextRaw(buf, std::uint64_t(m) * entry))
            return refuse();
        const unsigned char* at = buf;
        for (int i = 0; i < m; i++, at += entry) {
            std::int32_t pnt;
            Interval1D uv;
            std::memcpy(&pnt, at, 4);
            T w = T(1);
            if constexpr (Weighted) {
                std::memcpy(&w, at + 4, sizeof(T));
                // Weights the rational sums handle in either precision:
                // positive, and within ten decades of 1 either way.
                if (!(static_cast<double>(w) >= 1e-10) || !(static_cast<double>(w) <= 1e10))
                    return refuse();
            }
            std::memcpy(&uv.m_startI, at + entry - 8, 4);
            std::memcpy(&uv.m_count, at + entry - 4, 4);
            if (!BaseSegment<T>::IsRecordRef(pnt, uv))
                return refuse();
            P& r = pnts.m_array[i0 + i];
            r.m_pnt = pnt;
            r.m_duv = uv;
            r.m_remap = -1;
            if constexpr (Weighted)
                r.m_posw = Vec4<T>(T(0), T(0), T(0), w);
        }
    }
    // The knot list: a degree of 1 to 3 and n + p + 1 values, known before
    // they are read.
    std::int32_t list[2];
    if (!reader.ReadNextRaw(list, sizeof(list)))
        return refuse();
    const std::int32_t p = list[0];
    const std::int32_t C = list[1];
    if (p < 1 || p > 3 || C != n + p + 1 || reader.RemainingSize() / sizeof(T) < static_cast<std::uint64_t>(C))
        return refuse();
    if (U_mem) {
        U.ReAllocArray(C);
    } else {
        U.m_array = static_cast<T*>(ArrayBlocks::Take(ArrayBytes<T>(C)));
        U.m_count = C;
        U.m_count_mem = C;
    }
    if (!reader.ReadNextRaw(U.m_array, std::uint64_t(C) * sizeof(T)))
        return refuse();
    U.m_p = p;
    if (!BaseSegment<T>::IsRecordKnot(U, n) || !BaseSegment<T>::IsRecordClosed(U, pnts)) {
        U.m_p = 0;
        return refuse();
    }
    return true;
}

// The record in one write per piece of a stack buffer; the bytes are those
// of the values one by one.
template <class P, class T, bool Weighted>
bool ExportRecord(MemBlockWriter& writer, const ObjectArray<P>& pnts, const BKnot<T>& U)
{
    constexpr int entry = Weighted ? 12 + sizeof(T) : 12;
    constexpr int piece = 64;
    unsigned char buf[piece * entry];
    const std::int32_t n = pnts.Count();
    writer.WriteNextRaw(&n, sizeof(n));
    for (int i0 = 0; i0 < n; i0 += piece) {
        const int m = n - i0 < piece ? n - i0 : piece;
        unsigned char* at = buf;
        for (int i = 0; i < m; i++, at += entry) {
            const P& r = pnts.m_array[i0 + i];
            const std::int32_t pnt = r.Pnt();
            std::memcpy(at, &pnt, 4);
            if constexpr (Weighted) {
                std::memcpy(at + 4, &r.m_posw.w, sizeof(T));
            }
            const Interval1D& uv = r.Uv();
            std::memcpy(at + entry - 8, &uv.m_startI, 4);
            std::memcpy(at + entry - 4, &uv.m_count, 4);
        }
        writer.WriteNextRaw(buf, std::uint64_t(m) * entry);
    }
    return U.Export(writer);
}

} // namespace seg_pnt_fnc
