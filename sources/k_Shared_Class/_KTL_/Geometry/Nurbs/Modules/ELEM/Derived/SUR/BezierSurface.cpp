#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/BezierSurface.h"

#include <cmath>

#include "_KTL_/Data_Structures/Arrays/Modules/RepositionFunc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridRecord.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasis.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasisGrid.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Knot/SurfKnotFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "_KTL_/Lang/MemBlock.h"

namespace {

// One column (fixed v, rows u) or one row (fixed u, columns v) of a net,
// read as an array for the rotation.
template <class P>
struct NetLine {
    DynamicGrid<P>& net;
    int fixed;
    bool column;

    P& GetM(int i) { return column ? net.GetM(i, fixed) : net.GetM(fixed, i); }
};

} // namespace

template <class T>
BezierSurface<T>::~BezierSurface() = default;

// Copies and the store

template <class T>
Element<T>* BezierSurface<T>::Clone(Points<T>& pnts) const
{
    BezierSurface* copy = new BezierSurface(pnts);
    copy->Copy(*this);
    return copy;
}

template <class T>
void BezierSurface<T>::Copy(const Element<T>& src)
{
    ASRT(src.Type().e==Type().e);
    GridSurface<T>::Copy(src);
    m_net.Set(static_cast<const BezierSurface&>(src).m_net);
}

template <class T>
void BezierSurface<T>::RefreshBox()
{
    this->m_box.SetEmpty();
    for (int u = 0; u < CountU(); u++)
        for (int v = 0; v < CountV(); v++)
            this->m_box.AddPnt(m_net.Get(u, v).m_pos);
    this->ResetBubble();
}

template <class T>
void BezierSurface<T>::RemapPnts(::Remap<T>& remap)
{
    remap.NewPnts().RemapP(m_net, remap.m_oldnew_pntI, remap.OldPnts().PntsArray());
}

template <class T>
void BezierSurface<T>::RefreshNewPnt(Points<T>& points)
{
    points.RefreshNewPnt(m_net, this->IsClosedU() ? this->m_U.Degree() : 0, this->IsClosedV() ? this->m_V.Degree() : 0);
}

template <class T>
bool BezierSurface<T>::IsEqual(const Element<T>& other) const
{
    if (!GridSurface<T>::IsEqual(other))
        return false;
    const DynamicGrid<PntP<T>>& b = static_cast<const BezierSurface&>(other).m_net;
    if (CountU() != b.CountU() || CountV() != b.CountV())
        return false;
    for (int u = 0; u < CountU(); u++)
        for (int v = 0; v < CountV(); v++)
            if (!m_net.Get(u, v).IsEqual(b.Get(u, v)))
                return false;
    return true;
}

// The stream

template <class T>
bool BezierSurface<T>::Import(MemBlockReader& reader, double)
{
    if (!reader.ReadNext(this->m_attr))
        return false;
    std::int32_t counts[2] = {0, 0};
    if (!reader.ReadNextRaw(counts, sizeof(counts)))
        return false;
    // Point index, UV start and UV count per item.
    if (!GridRecord::IsNetInBlock(counts[0], counts[1], 12, reader.RemainingSize()))
        return false;
    m_net.Alloc(counts[0], counts[1]);
    const Points<T>& store = this->Pnts();
    for (int u = 0; u < counts[0]; u++)
        for (int v = 0; v < counts[1]; v++)
            if (!this->ImportRef(reader, store, m_net.GetM(u, v)))
                return false;
    if (!this->KnotUM().Import(reader) || !this->KnotVM().Import(reader))
        return false;
    if (!GridRecord::IsNetKnots(counts[0], counts[1], this->m_U, this->m_V))
        return false;
    RefreshBox();
    this->RefreshClosed();
    return true;
}

template <class T>
bool BezierSurface<T>::Export(MemBlockWriter& writer) const
{
    const std::int32_t head[3] = {this->m_attr, CountU(), CountV()};
    if (!writer.WriteNextRaw(head, sizeof(head)))
        return false;
    for (int u = 0; u < CountU(); u++)
        for (int v = 0; v < CountV(); v++)
            if (!this->ExportRef(writer, m_net.Get(u, v)))
                return false;
    return this->m_U.Export(writer) && this->m_V.Export(writer);
}

// Grid operations

template <class T>
void BezierSurface<T>::AllocIntrP(const GridSurface<T>& src, const Interval1D& intrU, const Interval1D& intrV)
{
    ASRT(src.Type().e==Type().e);
    m_net.AllocINTR(static_cast<const BezierSurface&>(src).m_net, intrU, intrV);
}

template <class T>
GridSurface<T>* BezierSurface<T>::New() const
{
    return new BezierSurface(const_cast<Points<T>&>(this->Pnts()));
}

template <class T>
GridSurface<T>* BezierSurface<T>::CloneInsertKnot(const DynamicArray<T>* knotsU, const DynamicArray<T>* knotsV) const
{
    BezierSurface* c = static_cast<BezierSurface*>(Clone(const_cast<Points<T>&>(this->Pnts())));
    if (knotsU != nullptr)
        for (int i = 0; i < knotsU->Count(); i++)
            InsertKnotU(c->m_net, c->KnotUM(), knotsU->Get(i), knotsU->Count());
    if (knotsV != nullptr)
        for (int i = 0; i < knotsV->Count(); i++)
            InsertKnotV(c->m_net, c->KnotVM(), knotsV->Get(i), knotsV->Count());
    return c;
}

template <class T>
GridSurface<T>* BezierSurface<T>::CloneRemoveKnot(const EdgTopo& etp, const DynamicArray<int>& removeI) const
{
    ASRT(removeI.IsSorted());
    BezierSurface* c = static_cast<BezierSurface*>(Clone(const_cast<Points<T>&>(this->Pnts())));
    const int axis = etp.EdgI % 2;
    BKnot<T>& knot = axis ? c->KnotVM() : c->KnotUM();
    // -1 names a knot the refine step found gone after its insertion.
    for (int i = removeI.Count() - 1; i >= 0 && removeI.Get(i) >= 0; i--)
        RemoveSurKnotFnc(c->m_net, knot, axis, removeI.Get(i));
    return c;
}

template <class T>
T BezierSurface<T>::DragSurfPnt(const SurFoot<T>& foot)
{
    SurfBasis<T> b;
    SurfBasis<T>::CalcBasis(b, this->m_U, this->m_V, foot.m_u, foot.m_v);
    return DragNetPnts(b, m_net, foot.m_pnt);
}

template <class T>
void BezierSurface<T>::ShiftClosedU(int spans)
{
    this->KnotUM().ShiftClosed(spans);
    const int m = this->CountUniqueU();
    const int p = this->m_U.Degree();
    for (int v = 0; v < CountV(); v++) {
        NetLine<PntP<T>> column{m_net, v, true};
        ShiftArrayFnc(column, m, -spans);
        for (int j = 0; j < p; j++)
            m_net.GetM(m + j, v) = m_net.Get(j, v);
    }
}

template <class T>
void BezierSurface<T>::ShiftClosedV(int spans)
{
    this->KnotVM().ShiftClosed(spans);
    const int m = this->CountUniqueV();
    const int q = this->m_V.Degree();
    for (int u = 0; u < CountU(); u++) {
        NetLine<PntP<T>> row{m_net, u, false};
        ShiftArrayFnc(row, m, -spans);
        for (int j = 0; j < q; j++)
            m_net.GetM(u, m + j) = m_net.Get(u, j);
    }
}

// Evaluation

template <class T>
void BezierSurface<T>::CalcPnt(Vec3<T>& out, T u, T v) const
{
    SurfBasis<T> b;
    SurfBasis<T>::CalcBasis(b, this->m_U, this->m_V, u, v);
    EvalPnt(b, out, m_net);
}

template <class T>
void BezierSurface<T>::CalcPntGrid(Vec3<T>* out, const T* u, int nu, const T* v, int nv, const bool* want) const
{
    EvalPntGrid(out, this->m_U, this->m_V, m_net, u, nu, v, nv, want);
}

template <class T>
bool BezierSurface<T>::CalcDer1(BRay<T>& rayU, BRay<T>& rayV, T u, T v) const
{
    SurfBasisDer1<T> b;
    SurfBasisDer1<T>::CalcBasis(b, this->m_U, this->m_V, u, v);
    SurfDerMatrix<T, 2> d;
    CalcDerMatrix1(b, d, m_net);
    rayU = BRay<T>(d.Get(0, 0), d.Get(1, 0));
    rayV = BRay<T>(d.Get(0, 0), d.Get(0, 1));
    return true;
}

template <class T>
bool BezierSurface<T>::CalcDer2(BRay<T>& rayU, BRay<T>& rayV, T u, T v) const
{
    SurfBasisDer2<T> b;
    SurfBasisDer2<T>::CalcBasis(b, this->m_U, this->m_V, u, v);
    SurfDerMatrix<T, 3> d;
    CalcDerMatrix2(b, d, m_net);
    rayU = BRay<T>(d.Get(0, 0), d.Get(2, 0));
    rayV = BRay<T>(d.Get(0, 0), d.Get(0, 2));
    return true;
}

template <class T>
bool BezierSurface<T>::CalcRayNorm(BRay<T>& out, T u, T v) const
{
    ASRT(CountU() > 1 && CountV() > 1);
    if (GridSurface<T>::CalcRayNorm(out, u, v))
        return true;
    BRay<T> ru;
    BRay<T> rv;
    CalcDer1(ru, rv, u, v);
    Vec3<T> su = ru.m_norm;
    Vec3<T> sv = rv.m_norm;
    su.Normalize();
    sv.Normalize();
    Vec3<T> n = su.Cross(sv);
    const double len = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
    if (!(len > 1e-10)) {
        out = BRay<T>(ru.m_pnt, n);
        return false;
    }
    n /= T(len);
    out = BRay<T>(ru.m_pnt, n);
    return true;
}

template <class T>
void BezierSurface<T>::Hash(std::uint32_t& hash) const
{
    for (int u = 0; u < CountU(); u++)
        for (int v = 0; v < CountV(); v++) {
            const Vec3<T>& p = m_net.Get(u, v).m_pos;
            BaseSegment<T>::HashAdd(hash, p.x);
            BaseSegment<T>::HashAdd(hash, p.y);
            BaseSegment<T>::HashAdd(hash, p.z);
        }
}

template <class T>
void BezierSurface<T>::NetPw(PntPw<T>& out, const Pair<int, int>& uv) const
{
    const PntP<T>& p = m_net.Get(uv.m_first, uv.m_second);
    out.Alloc(p.m_pos, p.Pnt());
}

template class BezierSurface<double>;
template class BezierSurface<float>;
