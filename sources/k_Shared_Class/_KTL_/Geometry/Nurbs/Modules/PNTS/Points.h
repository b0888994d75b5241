// Points<T>: the store of control points of one NURBS object (and of a mesh).
// Elements refer to its points by index through point references.
//
// Three value arrays, in this order: the point records, the point-topology
// table (where each point is used, empty until built) and the UV table, whose
// entries points and references address by intervals. The destructor frees
// them in reverse order. Stores compare by identity, never by content.
//
// Point states: 0 old mesh point, 1 host point kept, 2 new (made by the kernel
// or read from a stream), 3 old or host point moved, 4 new point already
// written to the output mesh.
#pragma once

#include <cstddef>
#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/PntTopo.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/P.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/MemBlock.h"

template <class T>
struct Pnt {
    Vec3<T> m_pos;
    std::int32_t m_state;
    std::int32_t m_platf_pnt;  // index in the host object's point list, -1 for none
    Interval1D m_cpt;          // this point's records in the topology table
    Interval1D m_cuv;          // this point's entries in the UV table
    std::int32_t m_elempnt;    // index in the output mesh, -1 until written

    bool IsOld() const { return m_state == 0; }
    bool IsPlatf() const { return m_state == 1; }
    bool IsNew() const { return m_state == 2; }
    bool IsOldModif() const { return m_state == 3; }
    bool IsNewWritten() const { return m_state == 4; }

    bool IsPlatfPnt() const { return m_platf_pnt >= 0; }
    int PlatfPnt() const
    {
        ASRT(IsPlatfPnt());
        return m_platf_pnt;
    }

    // A new point: state 2, no host point, empty intervals, not written.
    void AllocNew(const Vec3<T>& p)
    {
        m_pos = p;
        m_state = 2;
        m_platf_pnt = -1;
        m_cpt = Interval1D();
        m_cuv = Interval1D();
        m_elempnt = -1;
    }

    void MoveOld(const Vec3<T>& p)
    {
        ASRT(IsOld());
        m_pos = p;
        m_state = 3;
    }
    void MoveNew(const Vec3<T>& p)
    {
        ASRT(IsNew());
        m_pos = p;
    }
    void SetNewWritten(int outI)
    {
        ASRT(IsNew());
        m_state = 4;
        m_elempnt = outI;
    }
    void AllocElemPnt(int outI)
    {
        m_elempnt = outI;
        ASRT(m_elempnt>=0);
    }
    void AllocUv(const Interval1D& intr)
    {
        ASRT(m_cuv.IsEmpty());
        m_cuv = intr;
    }
};

static_assert(sizeof(Pnt<double>) == 56 && sizeof(Pnt<float>) == 40);
static_assert(offsetof(Pnt<double>, m_state) == 24 && offsetof(Pnt<double>, m_elempnt) == 48);

// One UV entry: in memory the set index precedes the pair, in the stream it follows.
template <class T>
struct PntUv {
    std::int32_t m_uvset;
    T m_u;
    T m_v;
};

static_assert(sizeof(PntUv<double>) == 24 && sizeof(PntUv<float>) == 12);

template <class T>
class DynamicGrid;
template <class T>
class PntPw;

template <class T>
class Points {
public:
    Points() = default;
    Points(const Points&) = delete;
    Points& operator=(const Points&) = delete;
    // The members go in reverse order: the UV table, the topology, the points.
    virtual ~Points() = default;

    const DynamicArray<Pnt<T>>& PntsArray() const { return m_pnts; }
    DynamicArray<Pnt<T>>& PntsArrayM() { return m_pnts; }
    const DynamicArray<PntTopo>& Pt() const { return m_pt; }
    DynamicArray<PntTopo>& PtM() { return m_pt; }
    const DynamicArray<PntUv<T>>& Uv() const { return m_uv; }
    DynamicArray<PntUv<T>>& UvM() { return m_uv; }

    // The point records: their count, capacity and last index.
    int Count() const { return m_pnts.Count(); }
    int CountMem() const { return m_pnts.CountMem(); }
    int LastI() const { return m_pnts.LastI(); }

    // Every point's position is finite (what the host may be given).
    bool AllFinite() const
    {
        for (int i = 0; i < m_pnts.Count(); i++)
            if (!m_pnts.Get(i).m_pos.IsFinite())
                return false;
        return true;
    }

    bool IsTopo() const { return !m_pt.IsEmpty(); }
    bool IsThisPoints(const Points& p) const { return &p == this; }
    bool IsOtherPoints(const Points& p) const { return &p != this; }

    // Per point x, y, z and its UV interval; then per UV entry u, v and the set.
    bool Export(MemBlockWriter& writer) const;
    // Appends the points of a stream in state 2. Document bytes are untrusted:
    // counts and UV intervals the stream cannot back are refused, and any
    // failure leaves the store as it was. The UV table must be empty and
    // unallocated on entry.
    bool Import(MemBlockReader& reader);

    // The unit normal of the plane of the first corner and its two neighbours,
    // (P[second] - P[first]) x (P[last] - P[first]); false for degenerate
    // corners (normal as it was) and for fewer than 3 indices (normal zero).
    bool CalcIndexedPolygonNormal(const DynamicArray<int>& indices, Vec3<double>& normal) const;
    // The positions of the corners in corner order; false for fewer than 3
    // indices, pnts then as it was.
    bool IndexedPolygonToPnts(const DynamicArray<int>& indices, DynamicArray<Vec3<double>>& pnts) const;
    // The middle of the polygon's edge from its corner i to corner i + 1,
    // the last edge closing to the first corner.
    void CalcEdgeMidPnt(const DynamicArray<int>& indices, int i, Vec3<double>& out) const;
    // The unit direction of that edge; the zero vector for an edge of length 0.
    void CalcEdgeVec(const DynamicArray<int>& indices, Vec3<double>& out, int i) const;
    // The point at the fraction x along that edge, not clamped: 0 its start,
    // 1 its end, beyond them on its line.
    void CalcEdgePnt(const DynamicArray<int>& indices, Vec3<double>& out, int i, double x) const;
    // Every point to be written as new: state 2 and no sink point; the host
    // point index stays.
    void MarkAllNew()
    {
        for (int i = 0; i < m_pnts.Count(); i++) {
            m_pnts.m_array[i].m_state = 2;
            m_pnts.m_array[i].m_elempnt = -1;
        }
    }
    // The area vector of the closed polygon over the points at(0) ..
    // at(n - 1), summed as fans from its first point: twice its area along
    // the normal that the loop runs anticlockwise about, whatever corner it
    // starts at; zero for fewer than 3 points.
    template <class At>
    Vec3<T> CalcAreaVector(int n, At at) const
    {
        Vec3<T> sum(0, 0, 0);
        if (n < 3)
            return sum;
        const Vec3<T> o = m_pnts.Get(at(0)).m_pos;
        Vec3<T> prev = m_pnts.Get(at(1)).m_pos - o;
        for (int i = 2; i < n; i++) {
            const Vec3<T> cur = m_pnts.Get(at(i)).m_pos - o;
            sum += prev.Cross(cur);
            prev = cur;
        }
        return sum;
    }
    Vec3<T> CalcIndexedAreaVector(const DynamicArray<int>& indices) const
    {
        return CalcAreaVector(indices.Count(), [&indices](int i) { return indices.Get(i); });
    }
    // Per entry of an index grid the distance travelled from the first row
    // (x) and from the first column (y); lengths, not normalised. out must be
    // empty.
    void CalcQuadGridLengths(DynamicGrid<Vec2<double>>& out, const DynamicGrid<int>& indices) const;

    void AddOldPoints(const DynamicArray<Vec3<T>>& pntpos, const DynamicArray<int>& elempnt);
    // Reflects every point across the plane through p0 that holds p1 - p0 and
    // the third axis of csys; every point must be old and becomes moved.
    void MirrorPnts(const CSys<T>& csys, const Vec3<T>& p0, const Vec3<T>& p1);
    // The unit normal of that plane: the unit of p1 - p0 crossed with the
    // third axis, made unit; the zero vector when either has no length.
    static Vec3<T> MirrorNormal(const CSys<T>& csys, const Vec3<T>& p0, const Vec3<T>& p1)
    {
        Vec3<T> d = p1 - p0;
        d.Normalize();
        Vec3<T> n = d.Cross(csys.m_k);
        n.Normalize();
        return n;
    }
    // p reflected across the plane through p0 of normal n; p itself for the
    // zero normal.
    static Vec3<T> MirrorPnt(const Vec3<T>& p, const Vec3<T>& p0, const Vec3<T>& n)
    {
        const T nn = n.Dot(n);
        return nn != T(0) ? p - n * (T(2) * ((p - p0).Dot(n) / nn)) : p;
    }

    // A new point at position p; its index. The array grows by one when full.
    // A full store doubles, up to a million points a step: points are added
    // one at a time by the thousand.
    int AddPnt(const Vec3<T>& p)
    {
        const int n = m_pnts.Count();
        Pnt<T>& rec = m_pnts.AddEmptyItemToArray(n > 0 ? (n < (1 << 20) ? n : 1 << 20) : 1);
        rec.AllocNew(p);
        return m_pnts.Count() - 1;
    }

    // Gives every free reference among the first Count() - r a new point of its
    // own; the last r references repeat the first ones (a closed segment) and
    // take their indices. A full array grows by the reference count.
    template <class A>
    void RefreshNewPnt(A& refs, int r)
    {
        const int n = refs.Count();
        const int m = n - r;
        auto* p = refs.m_array;
        for (int i = 0; i < m; i++) {
            ASRT(p[i].IsNotRemap());
            if (p[i].m_pnt < 0) {
                Pnt<T>& rec = m_pnts.AddEmptyItemToArray(n);
                rec.AllocNew(p[i].Pos());
                p[i].m_pnt = m_pnts.Count() - 1;
            }
        }
        for (int i = m; i < n; i++)
            if (p[i].m_pnt < 0)
                p[i].m_pnt = refs.Get(i % m).Pnt();
    }

    // The net form: every distinct item (row below CountU - a, column below
    // CountV - b) without a store point gets a new one at its Cartesian
    // position, the store growing by the net's size; then the last b columns
    // and the last a rows, a closed direction's repeats, become copies of the
    // ones they repeat.
    template <class P>
    void RefreshNewPnt(DynamicGrid<P>& p, int a, int b)
    {
        // A closed direction has more rows (columns) than repeats.
        ASRT(a>=0 && b>=0 && (a==0 || p.CountU()>a) && (b==0 || p.CountV()>b));
        const int nu = p.CountU() - a;
        const int nv = p.CountV() - b;
        const int grow = p.CountU() * p.CountV();
        if (nu > 0 && nv > 0) {
            for (int u = 0; u < nu; u++)
                for (int v = 0; v < nv; v++) {
                    ASRT(p[u][v].IsNotRemap());
                    if (p[u][v].m_pnt < 0) {
                        Pnt<T>& rec = m_pnts.AddEmptyItemToArray(grow);
                        rec.AllocNew(p[u][v].Pos());
                        p[u][v].m_pnt = m_pnts.Count() - 1;
                    }
                }
        }
        for (int v = nv; v < p.CountV(); v++)
            for (int u = 0; u < nu; u++)
                p[u][v] = p[u][v % nv];
        for (int u = nu; u < p.CountU(); u++)
            for (int v = 0; v < p.CountV(); v++)
                p[u][v] = p[u % nu][v];
    }

    // Moves one reference in state 0 to this store: the first reference to an
    // old point copies its whole record over and decides its new index. A free
    // reference is left alone.
    void RemapP(PRef<T>& r, DynamicArray<int>& pnt_old_new, const DynamicArray<Pnt<T>>& old_pnts, int countplus)
    {
        ASRT(old_pnts.Count()==pnt_old_new.Count());
        if (r.m_pnt < 0)
            return;
        const int i = r.OldPnt();
        int& newI = pnt_old_new.GetM(i);
        if (newI == -1)
            newI = m_pnts.AddItemToArray(old_pnts.Get(i), countplus);
        r.RemapOldPnt(newI);
    }

    // Every item of a net, u outer and v inner, through RemapP, the store
    // growing by the net's size.
    template <class P>
    void RemapP(DynamicGrid<P>& net, DynamicArray<int>& pnt_old_new, const DynamicArray<Pnt<T>>& old_pnts)
    {
        ASRT(old_pnts.Count()==pnt_old_new.Count());
        const int grow = net.CountU() * net.CountV();
        for (int u = 0; u < net.CountU(); u++)
            for (int v = 0; v < net.CountV(); v++)
                RemapP(net[u][v], pnt_old_new, old_pnts, grow);
    }

    // The index in Pt of point pntI's record at the position pt, -1 for none.
    int FindPntPtTopoI(int pntI, const PntTopo& pt) const;

    // Merging a weighted reference: b is re-pointed onto store point a (or
    // a's point) when the two stored points differ by less than r in each of
    // x, y and z separately; it keeps its weight and loses its uv interval.
    // False, b unchanged, when they do not coincide or b names a already.
    bool IsEqualPnt(const PRef<T>& a, PntPw<T>& b, T r) const;
    bool IsEqualPnt(int a, PntPw<T>& b, T r) const;

private:
    // A point's stream record, and the records one read or write takes.
    static constexpr int kPntBytes = 3 * sizeof(T) + 8;
    static constexpr int kPiece = 64;

    // The positions of the start and the end of the polygon's edge i.
    void EdgeEnds(const DynamicArray<int>& indices, int i, Vec3<double>& a, Vec3<double>& b) const;

    DynamicArray<Pnt<T>> m_pnts;
    DynamicArray<PntTopo> m_pt;
    DynamicArray<PntUv<T>> m_uv;
};

extern template class Points<double>;
extern template class Points<float>;
