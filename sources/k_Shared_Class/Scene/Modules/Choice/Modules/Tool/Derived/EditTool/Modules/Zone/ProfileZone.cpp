#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/ProfileZone.h"

#include <algorithm>
#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/StairSegFnc.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Derived/ProfileTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ValType.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"

namespace {

// The point pick of store point pntI of an edge picked as pick.
GeomPick<double>* NewPntPick(const GeomPick<double>& pick, int pntI)
{
    if (pick.IsCurPick())
        return new PntCurPick<double>(pntI);
    return new PntSurPick<double>(pntI);
}

ProfileHPick& Rec(PosHPick& p)
{
    return static_cast<ProfileHPick&>(p);
}

void SetHndActive(PosHPick* p, bool active)
{
    if (p == nullptr)
        return;
    Hnd* h = Rec(*p).HndP();
    if (h != nullptr)
        h->SetActive(active);
}

// Reverses the order of the chain and the direction of every edge.
void ReverseChain(Container<ChainHPick>& edges)
{
    std::reverse(edges.m_array, edges.m_array + edges.m_count);
    for (int i = 0; i < edges.Count(); i++)
        edges.GetM(i).SwapEnds();
}

} // namespace

ProfileHPick::ProfileHPick(ProfileZone* zone, const GeomPick<double>& pick, const Vec3<double>& pos, Tag* type_tag)
    : PosHPick(pick, pos), ex_zone(zone), ex_type_tag(type_tag)
{
    AllocTags();
    const int type = ex_type_tag->CellT<ValType>().Type().Get();
    Tag* value = type == 1 ? &RadiusTagM() : type == 2 ? &AngleTagM() : nullptr;
    if (value == nullptr)
        return;
    Hnd* h = new Hnd(value, ex_type_tag);
    h->SetPos(zone->Obj().PickPntPos(pick));
    h->StartDrag();
    m_hnd_val.MoveObj(h);
    zone->LinkHnd(h, 16);
}

ProfileHPick::~ProfileHPick() = default;

void ProfileHPick::Refresh()
{
    if (m_hnd_val.IsObj()) {
        const int type = m_hnd_val->ValKind().Get();
        if (type == 2 && !m_hnd_val->IsValTag(&AngleTag()))
            m_hnd_val->SetValTag(&AngleTagM());
        else if (type == 1 && !m_hnd_val->IsValTag(&RadiusTag()))
            m_hnd_val->SetValTag(&RadiusTagM());
    }
    if (IsDirt())
        HCell::Refresh();
}

PosHPick* ProfileHPick::NewPick(const GeomPick<double>& pick, const Vec3<double>& pos) const
{
    return new ProfileHPick(ex_zone, pick, pos, ex_type_tag);
}

void ProfileHPick::CopyValues(const PosHPick& other)
{
    const ProfileHPick& o = static_cast<const ProfileHPick&>(other);
    RadiusM().m_value = o.Radius().m_value;
    AngleM().m_value = o.Angle().m_value;
}

bool IsChainClosed(const Container<ChainHPick>& edges)
{
    if (edges.IsEmpty())
        return false;
    const SSlave<PosHPick>& start = edges.Get(0).Start();
    const SSlave<PosHPick>& end = edges.Get(edges.LastI()).End();
    if (start.IsEmpty() || end.IsEmpty())
        return false;
    return start->IsSamePnt(end.Obj());
}

int AddChainPick(Container<ChainHPick>& edges, Container<PosHPick>& pnts, const PosHPick& proto,
                 const BaseSegment<double>& seg, const GeomPick<double>& pick)
{
    ChainHPick* edge = new ChainHPick(pick, &seg, nullptr, nullptr);
    if (edges.IsCount() && (IsChainClosed(edges) || seg.IsClosedXXX())) {
        delete edge;
        return -1;
    }
    SObject<GeomPick<double>> p0, p1;
    p0.MoveObj(NewPntPick(pick, seg.FirstPnt()));
    p1.MoveObj(NewPntPick(pick, seg.LastPnt()));
    if (edges.IsEmpty()) {
        if (seg.IsClosedXXX()) {
            PosHPick* one = proto.NewPick(*p0, seg.CalcPnt(seg.StartT()));
            AppendToCont(pnts, one, 16);
            edge->StartM() = one;
            edge->EndM() = one;
        } else {
            PosHPick* s = proto.NewPick(*p0, seg.StartCP());
            PosHPick* e = proto.NewPick(*p1, seg.EndCP());
            AppendToCont(pnts, s, 16);
            AppendToCont(pnts, e, 16);
            edge->StartM() = s;
            edge->EndM() = e;
        }
        AppendToCont(edges, edge, 16);
        return 0;
    }
    PosHPick* S = proto.NewPick(*p0, seg.StartCP());
    PosHPick* E = proto.NewPick(*p1, seg.EndCP());
    const PosHPick& chain_start = edges.Get(0).Start().Obj();
    const PosHPick& chain_end = edges.Get(edges.LastI()).End().Obj();
    PosHPick* near = nullptr;
    PosHPick* far = nullptr;
    bool reverse = false;
    if (S->IsSamePnt(chain_start)) {
        reverse = true;
        near = S;
        far = E;
    } else if (S->IsSamePnt(chain_end)) {
        near = S;
        far = E;
    } else if (E->IsSamePnt(chain_start)) {
        reverse = true;
        near = E;
        far = S;
    } else if (E->IsSamePnt(chain_end)) {
        near = E;
        far = S;
    } else {
        delete S;
        delete E;
        delete edge;
        return -1;
    }
    if (reverse)
        ReverseChain(edges);
    PosHPick& start = edges.GetM(0).StartM().ObjM();
    PosHPick& end = edges.GetM(edges.LastI()).EndM().ObjM();
    far->CopyValues(end);
    if (end.Pick().IsPntSurPick()) {
        edge->StartM() = &end;
        delete near;
    } else {
        AppendToCont(pnts, near, 16);
        edge->StartM() = near;
    }
    if (far->IsSamePnt(start) && start.Pick().IsPntSurPick()) {
        edge->EndM() = &start;
        delete far;
    } else {
        AppendToCont(pnts, far, 16);
        edge->EndM() = far;
    }
    AppendToCont(edges, edge, 16);
    return edges.LastI();
}

ProfileZone::ProfileZone(EditTool* tool, const GeomPick<double>& pick, Tag* type_tag)
    : Zone(tool), ex_type_tag(type_tag)
{
    AllocTags();
    AddPick(pick);
}

ProfileZone::~ProfileZone()
{
    m_pnt.DeleteItems();
    m_edg.DeleteItems();
}

void ProfileZone::Refresh()
{
    for (int i = 0; i < m_pnt.Count(); i++)
        m_pnt.GetM(i).Refresh();
    Zone::Refresh();
}

bool ProfileZone::IsUsablePick(const GeomPick<double>& pick)
{
    return pick.IsCurSegI() || pick.IsSurfEdgI();
}

int ProfileZone::AddPick(const GeomPick<double>& pick)
{
    ASRT(ProfileZone::IsUsablePick(pick));
    const ProfileHPick proto(this, ex_type_tag);
    const int r = AddChainPick(m_edg, m_pnt, proto, Obj().PickSeg(pick), pick);
    RefreshPlacement();
    return r;
}

int ProfileZone::RemPick(const GeomPick<double>& pick)
{
    const std::int32_t e = CalcPickUsed(pick);
    ASRT(e!=-1);
    return e == kUsed ? 0 : -1;
}

std::int32_t ProfileZone::CalcPickUsed(const GeomPick<double>& pick) const
{
    for (int i = 0; i < m_edg.Count(); i++)
        if (Obj().IsSamePickSeg(pick, m_edg.Get(i).Pick()))
            return kUsed;
    return kNotUsed;
}

bool ProfileZone::ExportPicks(Container<GeomPick<double>>& picks) const
{
    for (int i = 0; i < m_edg.Count(); i++)
        AppendToCont(picks, m_edg.Get(i).Pick().Clone(), 64);
    return true;
}

bool ProfileZone::CalcChainSegs(Container<BaseSegment<double>>& segs) const
{
    bool made = false;
    for (int i = 0; i < m_edg.Count(); i++) {
        const ChainHPick& edge = m_edg.Get(i);
        const BaseSegment<double>& seg = *edge.SegP();
        BaseSegment<double>* copy = nullptr;
        if (seg.IsClosedXXX()) {
            copy = seg.CloneNoPnt();
        } else {
            SObject<GeomPick<double>> first;
            first.MoveObj(NewPntPick(edge.Pick(), seg.FirstPnt()));
            const PosHPick at_first(*first, seg.StartCP());
            if (edge.Start().IsObj() && at_first.IsSamePnt(edge.Start().Obj())) {
                copy = seg.CloneNoPnt();
            } else if (edge.End().IsObj() && at_first.IsSamePnt(edge.End().Obj())) {
                copy = seg.CloneNoPnt();
                copy->Reverse();
            }
        }
        if (copy != nullptr) {
            AppendToCont(segs, copy, m_edg.Count());
            made = true;
        }
    }
    return made;
}

void ProfileZone::RefreshPlacement()
{
    if (m_edg.IsEmpty())
        return;
    const int placement = static_cast<const ProfileTool&>(Tool()).Placement().m_value;
    Container<BaseSegment<double>> rail_seg;
    CalcChainSegs(rail_seg);
    ASRT(rail_seg.Count()==m_edg.Count());
    const bool closed = IsChainClosed(m_edg);
    if (placement == 0) {
        for (int i = 0; i < m_pnt.Count(); i++)
            SetHndActive(m_pnt.GetMP(i), true);
    } else if (placement == 1) {
        constexpr double kOneDegree = 0.017453292519943295;
        for (int i = 0; i + 1 < rail_seg.Count(); i++) {
            const BaseSegment<double>& s0 = rail_seg.Get(i);
            const BaseSegment<double>& s1 = rail_seg.Get(i + 1);
            const double angle = CalcZoneAngle(s0.CalcTan(s0.EndT()), s1.CalcTan(s1.StartT()));
            SetHndActive(m_edg.GetM(i).EndM().ObjMP(), angle >= kOneDegree);
        }
    } else if (placement == 2) {
        for (int i = 0; i < m_pnt.Count(); i++)
            SetHndActive(m_pnt.GetMP(i), false);
        SetHndActive(m_edg.GetM(0).StartM().ObjMP(), true);
        if (!closed)
            SetHndActive(m_edg.GetM(m_edg.LastI()).EndM().ObjMP(), true);
    }
}

bool ProfileZone::CalcPnts(DynamicArray<Vec3<double>>& pnts) const
{
    Container<BaseSegment<double>> segs;
    CalcChainSegs(segs);
    for (int i = 0; i < segs.Count(); i++)
        AddSegPntsToArray(segs.Get(i), pnts, false);
    return pnts.Count() > 0;
}

void ProfileZone::Draw(Viewport& vp, std::int32_t, int) const
{
    for (int i = 0; i < m_edg.Count(); i++)
        vp.DrawPickEdge(Obj(), m_edg.Get(i).Pick(), 1);
}
