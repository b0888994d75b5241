#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/BezierSurface.h"

#include <cmath>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridNetFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridRecord.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasis.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasisGrid.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "_KTL_/Lang/MemBlock.h"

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
    return IsEqualNet(m_net, static_cast<const BezierSurface&>(other).m_net);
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
    return CloneInsertNetKnots(*this, knotsU, knotsV);
}

template <class T>
GridSurface<T>* BezierSurface<T>::CloneRemoveKnot(const EdgTopo& etp, const DynamicArray<int>& removeI) const
{
    return CloneRemoveNetKnots(*this, etp, removeI);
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
    ShiftClosedNetKindU(*this, spans);
}

template <class T>
void BezierSurface<T>::ShiftClosedV(int spans)
{
    ShiftClosedNetKindV(*this, spans);
}

// Evaluation

template <class T>
void BezierSurface<T>::CalcPnt(Vec3<T>& out, T u, T v) const
{
    CalcNetPnt(*this, out, u, v);
}

template <class T>
void BezierSurface<T>::CalcPntGrid(Vec3<T>* out, const T* u, int nu, const T* v, int nv, const bool* want) const
{
    EvalPntGrid(out, this->m_U, this->m_V, m_net, u, nu, v, nv, want);
}

template <class T>
bool BezierSurface<T>::CalcDer1(BRay<T>& rayU, BRay<T>& rayV, T u, T v) const
{
    CalcNetDer1(*this, rayU, rayV, u, v);
    return true;
}

template <class T>
bool BezierSurface<T>::CalcDer2(BRay<T>& rayU, BRay<T>& rayV, T u, T v) const
{
    CalcNetDer2(*this, rayU, rayV, u, v);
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
    return SetNormalRay(out, ru.m_pnt, su.Cross(sv));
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
