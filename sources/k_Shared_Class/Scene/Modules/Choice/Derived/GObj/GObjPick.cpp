#include "Scene/Modules/Choice/Derived/GObj/GObj.h"

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

namespace {

bool IsSurfEdgPick(const GeomPick<double>& pick)
{
    return pick.IsESurfPick() && pick.IsSurfEdgI();
}

const Vec3<double>& StorePos(const Points<double>& pnts, int pntI)
{
    return pnts.PntsArray().Get(pntI).m_pos;
}

} // namespace

const BaseSegment<double>& GObj::PickSeg(const GeomPick<double>& pick) const
{
    if (pick.IsCurPick() && pick.IsSegI())
        return m_curs.m_curs.Get(pick.CurI()).Segs().Get(pick.EdgI());
    if (!pick.IsESurfPick())
        AsrtInvalidRef();
    const SIEP& m_siep = static_cast<const ESurPick<double>&>(pick).Siep();
    ASRT(m_siep.SurfI()!=-1);
    return m_polys.m_surfs.Get(m_siep.m_surfI).Edgs(m_siep.m_surfIh).Get(m_siep.m_surfEdg);
}

bool GObj::IsSamePickSeg(const GeomPick<double>& pick, const GeomPick<double>& other) const
{
    if (pick.IsCurPick())
        return other.IsCurPick() && pick.CurI() == other.CurI() && pick.EdgI() == other.EdgI();
    if (!IsSurfEdgPick(pick) || !IsSurfEdgPick(other))
        return false;
    const BaseSegment<double>& a = PickSeg(pick);
    const BaseSegment<double>& b = PickSeg(other);
    return SEG::IsEqualPntI(a, b) || SEG::IsEqualPntIRev(a, b);
}

Vec3<double> GObj::PickPntPos(const GeomPick<double>& pick) const
{
    if (pick.IsCurSegPntI())
        return StorePos(m_curs.Pnts(), m_curs.PickPnt(pick));
    if (pick.IsSurfCP())
        return StorePos(m_polys.m_pnts, m_polys.PickPnt(pick));
    if (pick.IsPntCurPick())
        return StorePos(m_curs.Pnts(), pick.ElemI());
    if (pick.IsPntSurPick())
        return StorePos(m_polys.m_pnts, pick.ElemI());
    AsrtInvalidRef();
}

void GObj::FlipEndSegPntI(GeomPick<double>& pick) const
{
    if (pick.IsCurSegPntI()) {
        const BaseSegment<double>& seg = PickSeg(pick);
        pick.SetEdgPntI(pick.EdgPntI() != 0 ? 0 : seg.LastI());
        return;
    }
    ASRT(pick.IsSurfCP());
    m_polys.FlipEndSegPntI(pick);
}

void GObj::AlignToEndSegPntI(GeomPick<double>& pick) const
{
    if (pick.IsCurPick() && pick.IsSegI()) {
        const BaseSegment<double>& seg = PickSeg(pick);
        if (!pick.IsSegT())
            pick.SetEdgPntI(0);
        else
            pick.SetEdgPntI(seg.MidT() > pick.EdgT() ? 0 : seg.LastI());
        return;
    }
    ASRT(IsSurfEdgPick(pick));
    m_polys.AlignToEndSegPntI(pick);
}

void GObj::CollectSnaps(BEvent&, const SSlave<Hnd>&, const SSlave<Wrap>&, std::uint32_t) const {}
