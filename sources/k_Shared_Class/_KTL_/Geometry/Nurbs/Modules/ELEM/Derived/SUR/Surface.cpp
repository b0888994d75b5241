#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Surface.h"

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Lang/MemBlock.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

namespace {

// An edge reference read through accessors, as the checks of the incident
// edge search name its fields.
struct IncidEdgRef {
    const EdgTopo& etp;

    int ElemI() const { return etp.ElemI; }
    int Ih() const { return etp.Ih; }
    int EdgI() const { return etp.EdgI; }
};

} // namespace

template <class T>
void Surface<T>::FlipNorm()
{
    ASRT(false);
}

template <class T>
void Surface<T>::ShiftEdg(int)
{
    ASRT(false);
}

template <class T>
void Surface<T>::IterEdgAcw(EdgTopo&) const
{
    ASRT(false);
}

template <class T>
EdgTopo Surface<T>::CalcEdg(const Container<Element<T>>&, int, int, int) const
{
    ASRT(false);
    return EdgTopo();
}

template <class T>
bool Surface<T>::CalcIncidEdg(EdgTopo& out, const Container<Element<T>>& elem, const EdgTopo& etp) const
{
    const IncidEdgRef edg{etp};
    ASRT(edg.ElemI() != -1);
    ASRT(elem.GetP(edg.ElemI()) == this);
    ASRT(edg.Ih() <= this->IhCount());
    ASRT(edg.EdgI() >= 0 && edg.EdgI() < this->EdgCount(edg.Ih()));

    const int edg_pntcnt = this->EdgPntCount(etp);
    const bool rev = etp.Orient() != e_Orient::err && etp.Orient().e != this->Orient().e;
    const e_Order order(rev ? 1 : 0);
    PntTopo start;
    this->CalcPT(start, etp.ElemI, etp.Ih, etp.EdgI, rev ? edg_pntcnt - 1 : 0);
    const int p = this->Pnt(start);

    const Points<T>& pnts = this->Pnts();
    const Interval1D& cpt = pnts.PntsArray().Get(p).m_cpt;
    for (int c = 0; c < cpt.m_count; c++) {
        const PntTopo& entry = pnts.Pt().Get(cpt.ItemI(c));
        if (entry.ElemI == etp.ElemI)
            continue;
        const Element<T>& other = elem.Get(entry.ElemI);
        if (!other.Type().IsSur())
            continue;
        if (other.EdgPntCount(EdgTopo(entry.ElemI, entry.Ih, entry.EdgI)) != edg_pntcnt)
            continue;
        int i_rev;
        if (entry.EdgPntI == 0)
            i_rev = 0;
        else if (entry.EdgPntI == edg_pntcnt - 1)
            i_rev = 1;
        else
            continue;
        const e_Order i_order(i_rev);

        PntTopo a = start;
        PntTopo b = entry;
        for (int j = 0; j < edg_pntcnt; j++) {
            const bool res = this->IterEdgPntOrder(a, order);
            const bool i_res = other.IterEdgPntOrder(b, i_order);
            ASRT(res == i_res);
            if (!res) {
                ASRT(j==(edg_pntcnt-1));
                out = EdgTopo(entry.ElemI, entry.Ih, entry.EdgI);
                // A neighbour without an orientation (a triangle) gives none.
                const e_Orient orient = other.Orient();
                out.m_orient = (i_rev == 1 && orient != e_Orient::err) ? CalcReverse(orient) : orient;
                return true;
            }
            if (this->Pnt(a) != other.Pnt(b))
                break;
        }
    }
    out = EdgTopo();
    return false;
}

template <class T>
bool Surface<T>::CalcOpposEdg(EdgTopo& out, const EdgTopo& etp) const
{
    if (this->IhCount() != 1 || this->EdgCount(0) != 4)
        return false;
    out = etp;
    this->IterEdg(out);
    this->IterEdg(out);
    if (out.m_orient != e_Orient::err)
        out.m_orient = CalcReverse(out.m_orient);
    return true;
}

template <class T>
std::pair<int, int> Surface<T>::EdgGridCount(const EdgTopo&) const
{
    return {0, 0};
}

template <class T>
PntTopo Surface<T>::CalcGridPT(const EdgTopo&, int, int) const
{
    return PntTopo();
}

template <class T>
bool Surface<T>::CalcCenter(Vec3<T>&) const
{
    ASRT(false);
    return false;
}

template <class T>
bool Surface<T>::CalcNormPT(Vec3<T>& out, const PntTopo&) const
{
    return CalcNorm(out);
}

template <class T>
bool Surface<T>::CalcSurfRayI(BRay<T>&) const
{
    ASRT(false);
    return false;
}

template <class T>
bool Surface<T>::CalcPntDist(SurFoot<T>&, const Vec3<T>&, T, T) const
{
    return false;
}

template <class T>
bool Surface<T>::CalcRayDist(SurFoot<T>&, const BRay<T>&, T) const
{
    return false;
}

template <class T>
void Surface<T>::Reset()
{
    this->m_box.Reset();
    this->ResetBubble();
}

template <class T>
void Surface<T>::CalcEdgPnt(Vec3<T>&, const EdgTopo&, T) const
{
}

template <class T>
void Surface<T>::CalcEdgTan(BRay<T>&, const EdgTopo&, T) const
{
}

template <class T>
bool Surface<T>::IsOverlapPT(const PntTopo&) const
{
    return false;
}

template <class T>
bool Surface<T>::IsEdgClosed(const EdgTopo&) const
{
    return false;
}

template <class T>
bool Surface<T>::HasCurvedEdg() const
{
    return false;
}

template <class T>
bool Surface<T>::IsEdgCurved(const EdgTopo&) const
{
    return false;
}

template <class T>
void Surface<T>::DrawEdgCP(Viewport&, const EdgTopo&, int, int) const
{
}

template <class T>
bool Surface<T>::CalcRayViewCSys(CSys<T>& out, const BRay<T>& ray) const
{
    BRay<T> edge;
    if (!CalcSurfRayI(edge))
        return false;
    const Vec3<T>& O = ray.m_pnt;
    const Vec3<T>& D = ray.m_norm;
    const T dd = D.Dot(D);
    const Vec3<T> C = this->m_bubble.Center();
    const Vec3<T> origin = dd != 0 ? O + D * ((C - O).Dot(D) / dd) : O;
    Vec3<T> y = edge.m_norm.Cross(D);
    if (y.Dot(y) == 0)
        return false;
    y.Normalize();
    const Vec3<T> z = -D;
    Vec3<T> x = y.Cross(z);
    x.Normalize();
    out = CSys<T>(x, y, z, origin);
    return true;
}

template <class T>
void Surface<T>::DrawEdgLine(Viewport& vp, const Vec3<T>& a, const Vec3<T>& b, const char* text, int colour)
{
    vp.DrawLine(ToViewPnt(a), ToViewPnt(b), colour);
    if (text == nullptr)
        return;
    Vec3<T> d = b - a;
    d.Normalize();
    Vec3<T> at;
    CalcScreenOffsetPnt(vp, at, BRay<T>((a + b) * T(0.5), d), 20);
    vp.DrawText(ToViewPnt(at), text, colour);
}

template <class T>
bool Surface<T>::ImportRef(MemBlockReader& reader, const Points<T>& store, PRef<T>& ref)
{
    std::int32_t rec[3];
    if (!reader.ReadNextRaw(rec, sizeof(rec)))
        return false;
    const std::int32_t pnt = rec[0];
    const Interval1D uv(rec[1], rec[2]);
    if (!BaseSegment<T>::IsStoreRecordRef(store, pnt, uv))
        return false;
    ref.m_remap = -1;
    ref.m_pnt = pnt;
    ref.m_duv = uv;
    ref.ChangePos(store.PntsArray().Get(pnt).m_pos);
    return true;
}

template <class T>
bool Surface<T>::ExportRef(MemBlockWriter& writer, const PRef<T>& ref)
{
    if (!BaseSegment<T>::IsRecordRef(ref))
        return false;
    const Interval1D& uv = ref.Uv();
    const std::int32_t rec[3] = {ref.Pnt(), uv.m_startI, uv.m_count};
    return writer.WriteNextRaw(rec, sizeof(rec));
}

template class Surface<double>;
template class Surface<float>;
