// GridSurface<T>: the abstract tensor-product surface over a rectangular net
// of control points [u][v] with a knot vector per direction. The kinds hold
// the net and evaluate; this class answers everything that depends only on
// the net's shape and the two knot vectors.
//
// Invariants: m_closedU == m_U.IsClosed() and m_closedV == m_V.IsClosed()
// (checked on every read of a flag); a knot vector changes only while its
// iso cache is empty (KnotUM, KnotVM); the edge cache is built once and then
// holds the segments of edges 0 to 3 in order. A closed direction of degree
// p repeats its first p rows (columns) at its end: the distinct counts nU,
// nV leave them out.
//
// Edges (one loop): 0 along U at v = 0, 1 along V at u = last, 2 along U
// backwards at v = last, 3 along V backwards at u = 0; corner c starts edge
// c. An edge is inner, a seam rather than a boundary, when the direction
// across it is closed. Instances: double and float.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Data_Structures/DataTypes/Pair.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Surface.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"
#include "_KTL_/Lang/EnumFlag/Enum.h"

template <class T>
class GridSurface : public Surface<T> {
public:
    ~GridSurface() override = default;

    // The operations of the kinds, in their order.

    // The net becomes the sub-net of src over the two index intervals.
    virtual void AllocIntrP(const GridSurface& src, const Interval1D& intrU, const Interval1D& intrV);
    virtual GridSurface* New() const = 0;
    // A clone with every listed knot inserted once, U first; a list may be absent.
    virtual GridSurface* CloneInsertKnot(const DynamicArray<T>* knotsU, const DynamicArray<T>* knotsV) const = 0;
    virtual GridSurface* CloneRemoveKnot(const EdgTopo& etp, const DynamicArray<int>& knotI) const = 0;
    // Moves control points so that the surface point at (foot.u, foot.v)
    // reaches foot.pnt; the distance moved.
    virtual T DragSurfPnt(const SurFoot<T>& foot) = 0;
    virtual void ShiftClosedU(int spans);
    virtual void ShiftClosedV(int spans);
    virtual void CalcPnt(Vec3<T>& out, T u, T v) const = 0;
    // CalcPnt over the tensor grid u[0 .. nu) x v[0 .. nv): out[j * nu + i] at
    // (u[i], v[j]), only the entries want marks (all when want is null). The
    // searches sample through it; a kind may share work between the points
    // but must give CalcPnt's values bit for bit.
    virtual void CalcPntGrid(Vec3<T>* out, const T* u, int nu, const T* v, int nv, const bool* want) const
    {
        for (int j = 0; j < nv; j++)
            for (int i = 0; i < nu; i++)
                if (want == nullptr || want[j * nu + i])
                    CalcPnt(out[j * nu + i], u[i], v[j]);
    }
    // The point as both rays' origin, the partial derivatives as their directions.
    virtual bool CalcDer1(BRay<T>& rayU, BRay<T>& rayV, T u, T v) const = 0;
    virtual bool CalcDer2(BRay<T>& rayU, BRay<T>& rayV, T u, T v) const = 0;
    // Point and unit normal; here only at a collapsed boundary, from the net.
    virtual bool CalcRayNorm(BRay<T>& out, T u, T v) const;
    virtual void Hash(std::uint32_t& hash) const = 0;
    virtual int CountU() const = 0;
    virtual int CountV() const = 0;
    virtual int NetPntI(const Pair<int, int>& uv) const { return NetPntI(uv.m_first, uv.m_second); }
    virtual int NetPntI(int u, int v) const = 0;
    virtual const PRef<T>& NetRefC(int u, int v) const = 0;
    virtual void NetPnt(Vec3<T>& out, const Pair<int, int>& uv) const = 0;
    virtual void NetPw(PntPw<T>& out, const Pair<int, int>& uv) const = 0;
    virtual T Weight(int u, int v) const = 0;

    // Element operations.

    void AllocIso(int div) override;
    void AllocEdg() override;
    void Copy(const Element<T>& src) override;
    void RefreshClosed() override;
    void NormalizeKnot(const EdgTopo& etp) override;
    void CalcPT(PntTopo& pt, int elemI, int ih, int edg, int edgpnt) const override;
    void CalcOverlapPT(PntTopo& out, const PntTopo& pt) const override;
    bool IterPnt(PntTopo& pt) const override;
    bool IterUniquePnt(PntTopo& pt) const override;
    bool IterTpEdgPntNext(PntTopo& pt) const override;
    bool IterTpEdgPntPrev(PntTopo& pt) const override;
    bool IterEdgPntNext(PntTopo& pt) const override;
    bool IterEdgPntPrev(PntTopo& pt) const override;
    bool IterEdgPnt(PntTopo& pt) const override;
    bool IterEdgUniquePnt(PntTopo& pt) const override;
    bool IterSurfPnt(PntTopo& pt) const override { return IterPnt(pt); }
    bool IterEdg(EdgTopo& etp) const override;
    int PntCount() const override { return CountU() * CountV(); }
    void CalcPntPos(Vec3<T>& out, const PntTopo& pt) const override { CalcIsoPnt(out, pt); }
    // Built anew; orientation 0 reversed.
    BaseSegment<T>* CalcEdgSeg(const EdgTopo& etp) const override;
    BaseSegment<T>* CalcEdgSeg(const GeomPick<T>& pick) const override;
    Vec2<T> CalcNewPntUv(const Vec3<T>& pos, int uvset) const override;
    void CalcEventPicks(Container<GeomEventPick<T>>& picks, const BEvent& event, int flags, int elemI,
                        T dist) const override;
    GeomPick<T>* CalcSurfPick(int elemI) const override;
    bool IsOverlapPT(const PntTopo& pt) const override { return pt.U >= CountUniqueU() || pt.V >= CountUniqueV(); }
    e_Orient Orient() const override { return e_Orient(1); }
    bool IsEdgClosed(const EdgTopo& etp) const override { return etp.EdgI % 2 ? IsClosedV() : IsClosedU(); }
    bool HasCurvedEdg() const override { return true; }
    bool IsEdgCurved(const EdgTopo&) const override { return true; }
    bool IsEdgSingular(const EdgTopo& etp) const override;
    // The grid part: attribute, closed flags, knots and degrees.
    bool IsEqual(const Element<T>& other) const override;
    void Draw(Viewport& vp, int colour) const override;
    void DrawEdg(Viewport& vp, const EdgTopo& etp, const char* text, int colour) const override;
    void DrawEdgCP(Viewport& vp, const EdgTopo& etp, int size, int colour) const override;
    // A tick across the edge in the tangent plane and the normal at each knot.
    void DrawEdgKnots(Viewport& vp, const EdgTopo& etp, int size, int colour) const override;
    // |knot| beside each knot; a closed edge's last knot is its first.
    void DrawEdgKnotsVal(Viewport& vp, const EdgTopo& etp, int offset, int colour) const override;
    // The normals at the iso parameters of the distinct control points.
    void DrawNorm(Viewport& vp, int length, int colour) const override;
    int EdgCount() const override { return CountU() * CountV(); }
    int EdgCount(int) const override { return 4; }
    int EdgPntCount(const EdgTopo& etp) const override { return etp.EdgI % 2 ? CountV() : CountU(); }
    int EdgPntTpCount(const EdgTopo& etp) const override
    {
        return etp.EdgI % 2 ? CountUniqueV() : CountUniqueU();
    }
    const BaseSegment<T>& PTSeg(const PntTopo& pt) const override { return CachedEdgSeg(pt.EdgI); }
    const BaseSegment<T>& EdgSeg(const EdgTopo& etp) const override { return CachedEdgSeg(etp.EdgI); }

    // Surface operations.

    void IterEdgAcw(EdgTopo& etp) const override { etp.EdgI = (etp.EdgI + 1) % 4; }
    EdgTopo CalcEdg(const Container<Element<T>>& elem, int surfI, int a, int b) const override;
    std::pair<int, int> EdgGridCount(const EdgTopo& etp) const override;
    PntTopo CalcGridPT(const EdgTopo& etp, int a, int b) const override;
    bool CalcCenter(Vec3<T>& out) const override;
    bool CalcNormPT(Vec3<T>& out, const PntTopo& pt) const override;
    bool CalcNorm(Vec3<T>& out) const override;
    bool CalcSurfRayI(BRay<T>& out) const override;
    bool CalcPntDist(SurFoot<T>& out, const Vec3<T>& pnt, T low, T high) const override;
    bool CalcRayDist(SurFoot<T>& out, const BRay<T>& ray, T tol) const override;

    // Own operations.

    bool IsClosedU() const
    {
        ASRT(m_U.IsClosed()==m_closedU);
        return m_closedU;
    }
    bool IsClosedV() const
    {
        ASRT(m_V.IsClosed()==m_closedV);
        return m_closedV;
    }
    const BKnot<T>& KnotU() const { return m_U; }
    const BKnot<T>& KnotV() const { return m_V; }
    BKnot<T>& KnotUM()
    {
        ASRT(m_isoU.IsEmpty());
        return m_U;
    }
    BKnot<T>& KnotVM()
    {
        ASRT(m_isoV.IsEmpty());
        return m_V;
    }
    const DynamicArray<T>& IsoU() const { return m_isoU; }
    const DynamicArray<T>& IsoV() const { return m_isoV; }
    bool IsIso() const { return m_isoU.IsCount() && m_isoV.IsCount(); }
    // The distinct rows and columns, without a closed direction's overlap.
    int CountUniqueU() const { return CountU() - (IsClosedU() ? m_U.Degree() : 0); }
    int CountUniqueV() const { return CountV() - (IsClosedV() ? m_V.Degree() : 0); }
    // The valid ranges [U0, U1] and [V0, V1].
    T U0() const { return m_U.Get(m_U.Degree()); }
    T U1() const { return m_U.Get(m_U.Count() - m_U.Degree() - 1); }
    T V0() const { return m_V.Get(m_V.Degree()); }
    T V1() const { return m_V.Get(m_V.Count() - m_V.Degree() - 1); }

    // Edges 0 and 2 are inner when V is closed, 1 and 3 when U is.
    bool IsEdgInner(int edgI) const;
    // The surface parameters of edge parameter t.
    void CalcEdgTtUV(T& u, T& v, int edgI, T t) const;
    void CalcIsoPnt(Vec3<T>& out, const PntTopo& pt) const;
    // Every hit of ray within tol over the span cells, in cell order.
    bool CalcRayHits(DynamicArray<SurFoot<T>>& out, const BRay<T>& ray, T tol) const;
    void DrawIsoU(Viewport& vp, int isoI, const char* text, int colour) const;
    void DrawIsoV(Viewport& vp, int isoI, const char* text, int colour) const;

    // The corner (0 to 3, tested in that order) whose net item names b's
    // store point; -1 for none.
    static int CornerI(const DynamicGrid<PntPw<T>>& net, const PRef<T>& b)
    {
        const int pnt = b.Pnt();
        const int lastU = net.CountU() - 1;
        const int lastV = net.CountV() - 1;
        const int corner[4][2] = {{0, 0}, {lastU, 0}, {lastU, lastV}, {0, lastV}};
        for (int c = 0; c < 4; c++)
            if (net.Get(corner[c][0], corner[c][1]).Pnt() == pnt)
                return c;
        return -1;
    }

    // The four edge segments, built from the net.
    BaseSegment<T>* AllocEdgSeg0() const { return NewEdgSeg(0); }
    BaseSegment<T>* AllocEdgSeg1() const { return NewEdgSeg(1); }
    BaseSegment<T>* AllocEdgSeg2() const { return NewEdgSeg(2); }
    BaseSegment<T>* AllocEdgSeg3() const { return NewEdgSeg(3); }

    bool m_closedU = false;
    bool m_closedV = false;
    BKnot<T> m_U;
    BKnot<T> m_V;
    DynamicArray<T> m_isoU;
    DynamicArray<T> m_isoV;
    Container<BaseSegment<T>> m_edgseg;

protected:
    explicit GridSurface(Points<T>& pnts) : Surface<T>(pnts) {}

    const BaseSegment<T>& CachedEdgSeg(int edgI) const
    {
        ASRT(edgI<m_edgseg.Count());
        return m_edgseg.Get(edgI);
    }
    BaseSegment<T>* NewEdgSeg(int edgI) const;
    void DrawKnotMarks(Viewport& vp, const EdgTopo& edg, int size, int colour, bool values) const;
    // Writes EdgI, EdgPntI from (U, V) when the item lies on an open boundary edge.
    void GridUVToEdgPnt(PntTopo& pt) const;

public:
    // Construction and editing.

    // The closed flags and default knot vectors of an index grid (rows along
    // U, at least 2 x 2): a direction is closed when its first line repeats
    // as its last; k lines give degree 1, 2 or 3 for k = 2, 3 or more.
    void SetGridFlags(const DynamicGrid<int>& indices);
    // A boundary edge: 1 and 3 when U is open, 0 and 2 when V is open; false
    // for another number.
    bool IsOpenEdg(int edgI) const;
    // The knot vector an edge runs along: U for even edges, V for odd.
    const BKnot<T>& KnotEdg4(e_Edg4 edg) const { return edg % 2 ? m_V : m_U; }
    // The surface on the control-point division parameters (n per span; 1
    // along a direction of fewer than 3 points), V outer and U inner, with the
    // unit normals when norms is given; where no normal can be formed the
    // zero vector. Both arrays must be empty. Answers the U and V counts.
    std::pair<int, int> CalcCpDivPoints(DynamicArray<Vec3<T>>& pnts, DynamicArray<Vec3<T>>* norms, int n,
                                        bool without_last) const;
};

// The net item (u, v) of point k of edge edgI on a net of countU x countV.
void GridEdgPntToUV(int& u, int& v, int gridU, int gridV, int edgI, int edgpntI);

// A Bezier segment (two points, or every weight exactly 1) or a NURBS
// segment over the weighted points, with the knots and the number.
template <class T>
BaseSegment<T>* CreateBNSegFnc(const ObjectArray<PntPw<T>>& pw, const BKnot<T>& knot, int number);

// Every item along edge e at exactly the position of the edge's first.
struct GridFunction {
    template <class T>
    static bool IsPGridEdgSingularFnc(const GridSurface<T>& grid, int e);
};

// The iso interval i that holds t: iso[i] <= t < iso[i + 1], or across a
// wrapping pair t >= iso[i] or t < iso[i + 1].
template <class T>
int CalcIsoSpan(const BKnot<T>& knot, const DynamicArray<T>& iso, T t);

// The zoom search of one parameter cell [lo, hi]: up to 64 passes over
// 5 x 5 samples, each moving to the better end of the chord between
// neighbouring samples that passes nearest the target (u pairs before v
// pairs, the first of equal chords; the second of equal ends) and shrinking
// the cell around it. False when the cell cannot hold a foot within the
// distance band [low, high] (a point) or within limit of the ray's line; the
// foot, the centre sample, is written either way.
template <class T>
bool CalcPntFootInCell(SurFoot<T>& out, const Vec3<T>& pnt, const GridSurface<T>& surface, const Vec2<T>& lo,
                       const Vec2<T>& hi, T low, T high);
template <class T>
bool CalcRayFootInCell(SurFoot<T>& out, const BRay<T>& ray, const GridSurface<T>& surface, const Vec2<T>& lo,
                       const Vec2<T>& hi, T limit);

// Same counts and, item by item, the same store index, uv and exact
// position (the homogeneous point of a weighted item); only current items
// compare. Items: PntP and PntPw of double and float.
template <class Item>
bool IsEqualNet(const DynamicGrid<Item>& a, const DynamicGrid<Item>& b);

// Appends "[index:<x,y,z>]" for every item of column col, row by row, or
// "[index:<x·w,y·w,z·w,w>]" for a weighted net; nothing for a column outside
// the net.
template <class Item>
void PrintNetColumn(DynamicString<char>& text, const DynamicGrid<Item>& net, int col);

extern template class GridSurface<double>;
extern template class GridSurface<float>;
