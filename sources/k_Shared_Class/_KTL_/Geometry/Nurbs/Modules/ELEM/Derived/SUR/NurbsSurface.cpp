#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Basis/SegBasis.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridNetFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridRecord.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasis.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasisGrid.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "_KTL_/Lang/MemBlock.h"

namespace {

// One streamed item: index, weight, UV start and UV count. The index and
// the UV entries must lie in the store, the weight finite and above 0.
template <class T>
bool ImportItem(MemBlockReader& reader, const Points<T>& store, PntPw<T>& item)
{
    std::int32_t pnt = 0;
    T w = T(0);
    std::int32_t uv[2] = {0, 0};
    if (!reader.ReadNext(pnt) || !reader.ReadNext(w) || !reader.ReadNextRaw(uv, sizeof(uv)))
        return false;
    if (!BaseSegment<T>::IsStoreRecordRef(store, pnt, Interval1D(uv[0], uv[1])))
        return false;
    if (!(std::isfinite(w) && w > T(0)))
        return false;
    item.m_remap = -1;
    item.m_pnt = pnt;
    item.m_duv = Interval1D(uv[0], uv[1]);
    item.m_posw = Vec4<T>(T(0), T(0), T(0), w);
    item.ChangePos(store.PntsArray().Get(pnt).m_pos);
    return true;
}

// The bases of one direction at one list of parameters. The key is the knot
// vector and the parameters bit for bit, so a hit gives exactly the bases
// CalcBasis would.
template <class T>
class DirBases {
public:
    bool Is(const BKnot<T>& K, const T* t, int n) const
    {
        return m_degree == K.Degree() && int(m_knots.size()) == K.Count() && int(m_params.size()) == n &&
               SameBits(m_knots, K.m_array) && SameBits(m_params, t);
    }
    void Set(const BKnot<T>& K, const T* t, int n)
    {
        m_degree = K.Degree();
        m_knots.assign(K.m_array, K.m_array + K.Count());
        m_params.assign(t, t + n);
        m_bases.resize(std::size_t(n));
        for (int i = 0; i < n; i++)
            SegBasis<T>::CalcBasis(m_bases[std::size_t(i)], K, t[i]);
    }
    const SegBasis<T>* Data() const { return m_bases.data(); }

private:
    static bool SameBits(const std::vector<T>& a, const T* b)
    {
        return a.empty() || std::memcmp(a.data(), b, a.size() * sizeof(T)) == 0;
    }

    int m_degree = -1;
    std::vector<T> m_knots;
    std::vector<T> m_params;
    std::vector<SegBasis<T>> m_bases;
};

// The last few parameter lists of one direction. A mesh's freeze samples
// thousands of patches over a handful of knot vectors at the same division
// parameters, and for its small grids the bases cost more than the sums.
template <class T>
class GridBases {
public:
    DirBases<T>& Find(const BKnot<T>& K, const T* t, int n)
    {
        for (DirBases<T>& s : m_slots)
            if (s.Is(K, t, n))
                return s;
        DirBases<T>& s = m_slots[m_next];
        m_next = (m_next + 1) % kSlots;
        s.Set(K, t, n);
        return s;
    }

private:
    static constexpr int kSlots = 4;
    DirBases<T> m_slots[kSlots];
    int m_next = 0;
};

} // namespace

template <class T>
NurbsSurface<T>::~NurbsSurface() = default;

namespace {

template <class T>
using SurfaceBlocks = BlockCache<sizeof(NurbsSurface<T>), 4096, alignof(NurbsSurface<T>)>;

} // namespace

template <class T>
void* NurbsSurface<T>::operator new(std::size_t size, std::align_val_t align)
{
    if (align == std::align_val_t(alignof(NurbsSurface)))
        return SurfaceBlocks<T>::Take(size);
    return ::operator new(size, align);
}

template <class T>
void NurbsSurface<T>::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept
{
    if (align == std::align_val_t(alignof(NurbsSurface)))
        SurfaceBlocks<T>::Give(p, size);
    else
        ::operator delete(p, align);
}

// Copies and the store

template <class T>
Element<T>* NurbsSurface<T>::Clone(Points<T>& pnts) const
{
    NurbsSurface* copy = new NurbsSurface(pnts);
    copy->Copy(*this);
    return copy;
}

template <class T>
void NurbsSurface<T>::Copy(const Element<T>& src)
{
    ASRT(src.Type().e==Type().e);
    GridSurface<T>::Copy(src);
    m_net.Set(static_cast<const NurbsSurface&>(src).m_net);
}

template <class T>
void NurbsSurface<T>::RefreshBox()
{
    this->m_box.SetEmpty();
    // Row by row from the net itself: every ruled side of a sweep boxes its
    // patch once it is made.
    const int nu = m_net.CountU();
    const int nv = m_net.CountV();
    for (int u = 0; u < nu; u++) {
        const PntPw<T>* row = m_net[u];
        for (int v = 0; v < nv; v++)
            this->m_box.AddPnt(row[v].Pos());
    }
    this->ResetBubble();
}

template <class T>
void NurbsSurface<T>::RemapPnts(::Remap<T>& remap)
{
    remap.NewPnts().RemapP(m_net, remap.m_oldnew_pntI, remap.OldPnts().PntsArray());
}

template <class T>
void NurbsSurface<T>::RefreshNewPnt(Points<T>& points)
{
    points.RefreshNewPnt(m_net, this->IsClosedU() ? this->m_U.Degree() : 0,
                         this->IsClosedV() ? this->m_V.Degree() : 0);
}

template <class T>
bool NurbsSurface<T>::IsEqual(const Element<T>& other) const
{
    if (!GridSurface<T>::IsEqual(other))
        return false;
    return IsEqualNet(m_net, static_cast<const NurbsSurface&>(other).m_net);
}

// The stream

template <class T>
bool NurbsSurface<T>::Import(MemBlockReader& reader, double)
{
    if (!reader.ReadNext(this->m_attr))
        return false;
    std::int32_t counts[2] = {0, 0};
    if (!reader.ReadNextRaw(counts, sizeof(counts)))
        return false;
    // Point index, weight, UV start and UV count per item.
    if (!GridRecord::IsNetInBlock(counts[0], counts[1], 12 + sizeof(T), reader.RemainingSize()))
        return false;
    m_net.Alloc(counts[0], counts[1]);
    const Points<T>& store = this->Pnts();
    for (int u = 0; u < counts[0]; u++)
        for (int v = 0; v < counts[1]; v++)
            if (!ImportItem(reader, store, m_net.GetM(u, v)))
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
bool NurbsSurface<T>::Export(MemBlockWriter& writer) const
{
    const std::int32_t head[3] = {this->m_attr, CountU(), CountV()};
    if (!writer.WriteNextRaw(head, sizeof(head)))
        return false;
    for (int u = 0; u < CountU(); u++)
        for (int v = 0; v < CountV(); v++) {
            const PntPw<T>& item = m_net.Get(u, v);
            ASRT(item.IsNotRemap());
            if (!BaseSegment<T>::IsRecordRef(item))
                return false;
            const Interval1D& uv = item.Uv();
            const std::int32_t pnt = item.Pnt();
            const std::int32_t rest[2] = {uv.m_startI, uv.m_count};
            if (!writer.WriteNextRaw(&pnt, sizeof(pnt)) || !writer.WriteNextRaw(&item.m_posw.w, sizeof(T)) ||
                !writer.WriteNextRaw(rest, sizeof(rest)))
                return false;
        }
    return this->m_U.Export(writer) && this->m_V.Export(writer);
}

// Grid operations

template <class T>
void NurbsSurface<T>::AllocIntrP(const GridSurface<T>& src, const Interval1D& intrU, const Interval1D& intrV)
{
    ASRT(src.Type().e==Type().e);
    m_net.AllocINTR(static_cast<const NurbsSurface&>(src).m_net, intrU, intrV);
}

template <class T>
GridSurface<T>* NurbsSurface<T>::New() const
{
    return new NurbsSurface(const_cast<Points<T>&>(this->Pnts()));
}

template <class T>
GridSurface<T>* NurbsSurface<T>::CloneInsertKnot(const DynamicArray<T>* knotsU, const DynamicArray<T>* knotsV) const
{
    return CloneInsertNetKnots(*this, knotsU, knotsV);
}

template <class T>
GridSurface<T>* NurbsSurface<T>::CloneRemoveKnot(const EdgTopo& etp, const DynamicArray<int>& removeI) const
{
    return CloneRemoveNetKnots(*this, etp, removeI);
}

template <class T>
T NurbsSurface<T>::DragSurfPnt(const SurFoot<T>& foot)
{
    SurfBasis<T> b;
    SurfBasis<T>::CalcBasis(b, this->m_U, this->m_V, foot.m_u, foot.m_v);
    ASRT(false);
    return T(0);
}

template <class T>
void NurbsSurface<T>::ShiftClosedU(int spans)
{
    ShiftClosedNetKindU(*this, spans);
}

template <class T>
void NurbsSurface<T>::ShiftClosedV(int spans)
{
    ShiftClosedNetKindV(*this, spans);
}

// Evaluation

template <class T>
void NurbsSurface<T>::CalcPnt(Vec3<T>& out, T u, T v) const
{
    CalcNetPnt(*this, out, u, v);
}

template <class T>
void NurbsSurface<T>::CalcPntGrid(Vec3<T>* out, const T* u, int nu, const T* v, int nv, const bool* want) const
{
    thread_local GridBases<T> basesU;
    thread_local GridBases<T> basesV;
    const DirBases<T>& bu = basesU.Find(this->m_U, u, nu);
    const DirBases<T>& bv = basesV.Find(this->m_V, v, nv);
    EvalPntGrid(out, m_net, bu.Data(), nu, bv.Data(), nv, want);
}

template <class T>
bool NurbsSurface<T>::CalcDer1(BRay<T>& rayU, BRay<T>& rayV, T u, T v) const
{
    CalcNetDer1(*this, rayU, rayV, u, v);
    return true;
}

template <class T>
bool NurbsSurface<T>::CalcDer2(BRay<T>& rayU, BRay<T>& rayV, T u, T v) const
{
    CalcNetDer2(*this, rayU, rayV, u, v);
    return true;
}

template <class T>
bool NurbsSurface<T>::CalcRayNorm(BRay<T>& out, T u, T v) const
{
    ASRT(CountU()>1 && CountV()>1);
    if (GridSurface<T>::CalcRayNorm(out, u, v))
        return true;
    SurfDerMatrix<T, 2> d;
    CalcNetDerMatrix1(*this, d, u, v);
    return SetNormalRay(out, d.Get(0, 0), d.Get(1, 0).Cross(d.Get(0, 1)));
}

template <class T>
void NurbsSurface<T>::Hash(std::uint32_t& hash) const
{
    for (int u = 0; u < CountU(); u++)
        for (int v = 0; v < CountV(); v++) {
            const Vec4<T>& p = m_net.Get(u, v).m_posw;
            BaseSegment<T>::HashAdd(hash, p.x);
            BaseSegment<T>::HashAdd(hash, p.y);
            BaseSegment<T>::HashAdd(hash, p.z);
            BaseSegment<T>::HashAdd(hash, p.w);
        }
}

template <class T>
void NurbsSurface<T>::NetPnt(Vec3<T>& out, const Pair<int, int>& uv) const
{
    out = this->Pnts().PntsArray().Get(m_net.Get(uv.m_first, uv.m_second).Pnt()).m_pos;
}

template <class T>
void NurbsSurface<T>::RefreshNetPnts()
{
    const auto& store = this->Pnts().PntsArray();
    for (int u = 0; u < CountU(); u++)
        for (int v = 0; v < CountV(); v++) {
            PntPw<T>& item = m_net.GetM(u, v);
            ASRT(item.IsNotRemap());
            item.ChangePos(store.Get(item.Pnt()).m_pos);
        }
}

template class NurbsSurface<double>;
template class NurbsSurface<float>;
