// The legacy offset of segment chains: every source segment gets offset
// segments at a fixed distance beside it, measured in the XY plane of a
// coordinate system (the world's without one), which are later joined into
// chains.
//
// OffsetSegCS<T> is a NURBS segment that remembers its source segment (not
// owned; the source must outlive it), the offset parameters that made it, its
// kind and the source parameters it covers. Its points are free points (no
// store index, not remapped, weight 1 unless an arc's middle weight), so it
// never touches a point store. With a coordinate system every point is kept
// in its local coordinates until the chain offset moves the results back.
//
// This unit holds the record and the exact offsets: a straight segment, a
// circular arc and the plain copy for distance 0. Instances: double only.
#pragma once

#include <cstddef>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"

// A shared cut record an offset segment may link to. Nothing sets the links
// yet, so the record carries no data; a master would own it.
template <class T>
class UniCut {
public:
    bool IsThisSM() const { return false; }
};

// The parameters of one segment's offset, copied by value.
template <class T>
struct NOffsetParam {
    // Signed; 0 makes a plain copy of the source.
    T m_dist = T(0);
    // 0: curved segments offset through iso points; otherwise the
    // least-squares fit with this tolerance, also the tolerance of the arc test.
    T m_aprox_tol = T(0);
    // 0 right of the direction of travel, 1 left, -1 none.
    int m_side = -1;
    // Always 0; nothing reads it.
    T m_reserved = T(0);
};

// Final, so that the join's calls through its segments need no virtual
// dispatch.
template <class T>
class OffsetSegCS final : public NurbsSegment<T> {
public:
    // The kinds of offset segment.
    static constexpr int KindBuild = -1;  // a curved offset being built
    static constexpr int KindPiece = 0;   // the offset of (a range of) the source
    static constexpr int KindCopy = 1;    // the source unchanged (distance 0)
    static constexpr int KindStart = 2;   // a straight lead into the next offset's start
    static constexpr int KindEnd = 3;     // a straight continuation of the previous offset's end
    static constexpr int KindBridge = 4;  // a straight segment between parallel offset ends

    // Empty, its links empty and no source parameters.
    OffsetSegCS(const BaseSegment<T>& src, const NOffsetParam<T>& param, int kind)
        : m_src(&src), m_param(param), m_kind(kind)
    {
    }
    ~OffsetSegCS() override;

    // A chain offset makes and drops thousands of these (every corner's
    // connectors, most folded away again), so freed blocks wait for reuse
    // in a list per thread (up to 4096 of them).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // A straight segment of kind from a to b, as new and AllocLinePos make
    // it; a line Retire kept (on this thread) is taken when there is one,
    // so that its storage is not made again.
    static OffsetSegCS* NewLine(const BaseSegment<T>& src, const NOffsetParam<T>& param, int kind, const Vec3<T>& a,
                                const Vec3<T>& b);
    // A point of a line NewLine makes, at p.
    static PntPw<T> LinePnt(const Vec3<T>& p)
    {
        // A PntPw itself: its Alloc without the virtual call.
        PntPw<T> q;
        q.PntPw<T>::Alloc(p, -1);
        return q;
    }
    // Deletes s, or keeps it for NewLine when it is still the plain line
    // NewLine makes (up to 4096 of them per thread).
    static void Retire(OffsetSegCS* s);

    const BaseSegment<T>& Src() const { return *m_src; }
    // The effective side: CalcOrient of the parameters.
    int CalcOrient() const;

    // The curved offset (OffsetCurveSeg.cpp). The empty segment becomes the
    // iso-point offset of its source: the whole source without a list, else
    // of the piece between the list's first and last value, cut with tol; no
    // matching piece leaves it empty.
    void AllocOffsetSegIsoCS(const DynamicArray<T>* uk_in, const CSys<T>* cs, T tol);
    // The empty segment becomes the least-squares fit of the offset points
    // sampled over the list; false when a sample lies farther than the
    // approximation tolerance, refined then holding the values to try next.
    bool AllocOffsetSegAproxCS(DynamicArray<T>& refined, const DynamicArray<T>& uk_in, const CSys<T>* cs);
    // Some interior point of pnts (the first and last left out) lies farther
    // from this segment than the approximation tolerance, or has no nearest point.
    bool IsFarFromPnts(const DynamicArray<Vec3<T>>& pnts) const;

    const BaseSegment<T>* m_src;
    NOffsetParam<T> m_param;
    int m_kind;
    // The source parameters the offset covers, ascending: start and end for
    // exact offsets and copies, none for connectors and bridges.
    DynamicArray<T> m_uk;
    SSlave<UniCut<T>> m_cut0;
    SSlave<UniCut<T>> m_cut1;
};

// The effective side of an offset: -1 for distance 0 or side -1; the side for
// a positive distance, the other of 0 and 1 for a negative one. Another side
// with a negative distance, or a distance that is not a number, asserts.
template <class T>
int CalcOrient(T dist, int side);
// The side two effective sides share: a when equal, the defined one when the
// other is -1, -1 when both are defined and differ.
int CombineOrient(int a, int b);

// The offset point of seg at t: P + distance N, P and the side normal N of
// BaseSegment::CalcPntTanCS with the parameters' side (N zero for side -1).
template <class T>
Vec3<T> CalcOffsetPntCS(const BaseSegment<T>& seg, const NOffsetParam<T>& param, const CSys<T>* cs, T t);

// Appends at most one offset segment of the straight (two-point) seg to out;
// nothing when the offset's chord turns by pi/4 or more against seg's.
template <class T>
void OffsetLineSegCS(Container<OffsetSegCS<T>>& out, const BaseSegment<T>& seg, const NOffsetParam<T>& param,
                     const CSys<T>* cs);
// The same for a circular arc of three weighted points: the source's control
// polygon scaled about its start by the ratio of the chords, its middle weight
// kept; nothing when the chord turns so, or has no length in cs.
template <class T>
void OffsetArcSegCS(Container<OffsetSegCS<T>>& out, const BaseSegment<T>& seg, const NOffsetParam<T>& param,
                    const CSys<T>* cs);
// Appends a copy of seg (kind KindCopy) with free points, moved into cs when
// one is given.
template <class T>
void OffsetCopySegCS(Container<OffsetSegCS<T>>& out, const BaseSegment<T>& seg, const NOffsetParam<T>& param,
                     const CSys<T>* cs);
// Appends seg to the offset list, growing it by doubling.
template <class T>
void AddOffsetSeg(Container<OffsetSegCS<T>>& out, OffsetSegCS<T>* seg);

extern template class OffsetSegCS<double>;
extern template int CalcOrient<double>(double, int);
extern template Vec3<double> CalcOffsetPntCS<double>(const BaseSegment<double>&, const NOffsetParam<double>&,
                                                     const CSys<double>*, double);
extern template void OffsetLineSegCS<double>(Container<OffsetSegCS<double>>&, const BaseSegment<double>&,
                                             const NOffsetParam<double>&, const CSys<double>*);
extern template void OffsetArcSegCS<double>(Container<OffsetSegCS<double>>&, const BaseSegment<double>&,
                                            const NOffsetParam<double>&, const CSys<double>*);
extern template void OffsetCopySegCS<double>(Container<OffsetSegCS<double>>&, const BaseSegment<double>&,
                                             const NOffsetParam<double>&, const CSys<double>*);
extern template void AddOffsetSeg<double>(Container<OffsetSegCS<double>>&, OffsetSegCS<double>*);
