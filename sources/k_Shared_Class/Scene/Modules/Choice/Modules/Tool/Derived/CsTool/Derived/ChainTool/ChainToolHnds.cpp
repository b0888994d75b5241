// The chain tool's width handle and its four tangent handles.
#include <cmath>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/CsHnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/UcsConstr.h"
#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"

namespace {

// The first segment's direction and its side normal across the work plane.
struct FirstSeg {
    Vec3<double> t, n, m;
};

FirstSeg CalcFirstSeg(const NetTool& tool)
{
    const Vec3<double>& h0 = tool.H(0);
    const Vec3<double>& h1 = tool.H(1);
    FirstSeg seg;
    seg.t = h1 - h0;
    seg.t.Normalize();
    seg.n = seg.t.Cross(tool.WorkUcs().CSysC().m_k);
    seg.n.Normalize();
    seg.m = (h0 + h1) * 0.5;
    return seg;
}

// 0.3 v turned by +90 degrees about the work UCS's Z axis.
Vec3<double> TangentOffset(const CSys<double>& ucs, const Vec3<double>& v)
{
    const double c = 6.123233995736766e-17;
    const Vec3<double> w = ucs.CalcVecWorldToCs3(v * 0.3);
    return ucs.m_i * (w.x * c - w.y) + ucs.m_j * (w.x + w.y * c) + ucs.m_k * w.z;
}

void SetPntHndsActive(NetTool& tool, bool active)
{
    for (int i = 0; i < tool.PointsCount(); i++)
        if (tool.Points().m_pnts.IsObj(i) && tool.Pnt(i).m_hnd.IsObj()) {
            Hnd& hnd = tool.PntM(i).m_hnd.ObjM();
            if (active)
                hnd.Activate();
            else
                hnd.Deactivate();
        }
}

} // namespace

void NetTool::PlaceHndsOnFrame()
{
    for (int i = 0; i < PointsCount(); i++)
        if (Points().m_pnts.IsObj(i) && Pnt(i).m_hnd.IsObj())
            PntM(i).m_hnd.ObjM().SetPosAndStart(Pnt(i).CalcScenePos());
    // A chain read back has its handles only from its first refresh on.
    if (m_width_hnd.IsObj() && IsEveryPntHnd())
        RefreshWidthHnd();
}

void NetTool::RefreshWidthHnd()
{
    if (!IsSide() || !IsWidth())
        return;
    if (m_width_hnd.IsEmpty()) {
        CsHnd* hnd = new CsHnd(Vec3<double>(0, 0, 0), *this, kHndFlags, 0);
        m_width_hnd.MoveObj(hnd);
        m_hnd.AddNew(16) = hnd;
    }
    Hnd& hnd = m_width_hnd.ObjM();
    const int n = PointsCount();
    if (n > 1)
        hnd.Activate();
    else
        hnd.Deactivate();
    if (n < 2 || !hnd.IsActive())
        return;
    const FirstSeg seg = CalcFirstSeg(*this);
    const double w = Width().m_value;
    switch (Side().m_value) {
    case 0:
        hnd.SetPosAndStart(seg.m + seg.n * w);
        break;
    case 1:
        hnd.SetPosAndStart(seg.m - seg.n * w);
        break;
    case 2:
        hnd.SetPosAndStart(seg.m + seg.n * (w / 2));
        break;
    default:
        break;
    }
}

void NetTool::DragWidthHnd(const Vec3<double>& p)
{
    const FirstSeg seg = CalcFirstSeg(*this);
    // Coinciding first points give no direction to measure the width from.
    if (seg.t.Dot(seg.t) == 0)
        return;
    const Vec3<double>& h0 = H(0);
    const double d = (h0 - p).Cross(seg.t).Length() / seg.t.Length();
    DistCell& width = WidthDirt();
    width.m_value = d;
    if (Side().m_value == 2) {
        width.m_value *= 2;
        return;
    }
    const double nn = seg.n.Dot(seg.n);
    SideDirt().m_value = nn != 0 && (p - h0).Dot(seg.n) / nn < 0 ? 1 : 0;
}

void NetTool::RefreshTangentHnds()
{
    if (TangentTag().IsDirt()) {
        TangentRefr();
        const int n = PointsCount();
        if (Tangent().m_value != 0 && n >= 2 && Locked().m_value == 0 && IsEveryPntHnd()) {
            if (m_tan_hnds.IsEmpty()) {
                const CSys<double>& ucs = WorkUcs().CSysC();
                const Vec3<double> r0 = TangentOffset(ucs, H(0) - H(1));
                const Vec3<double> r1 = TangentOffset(ucs, H(n - 1) - H(n - 2));
                const Vec3<double> at[4] = {H(0) + r0, H(0) - r0, H(n - 1) + r1, H(n - 1) - r1};
                for (int k = 0; k < 4; k++) {
                    CsHnd* hnd = new CsHnd(at[k], *this, 0, 0);
                    hnd->SetPosAndStart(at[k]);
                    hnd->MoveConstr(new PivConstr(PntM(k < 2 ? 0 : n - 1).m_hnd.ObjM()));
                    m_tan_hnds.m_array =
                        MoveItemToCont(m_tan_hnds.m_array, m_tan_hnds.m_count, m_tan_hnds.m_count_mem, hnd, 4);
                    m_hnd.AddNew(16) = hnd;
                }
            } else {
                for (int k = 0; k < m_tan_hnds.Count(); k++)
                    m_tan_hnds.GetM(k).Activate();
            }
            SetPntHndsActive(*this, false);
        } else {
            TangentM().m_value = 0;
            m_tan_hnds.DeleteItems();
            DropDeadHnds();
            SetPntHndsActive(*this, true);
        }
    }
    if (m_but_tan.IsObj())
        m_but_tan.ObjM().m_visible = !IsChainClosed() && Locked().m_value == 0;
}

void NetTool::DragTangentHnd()
{
    const int n = PointsCount();
    if (m_tan_hnds.Count() != 4 || active_hnd.IsEmpty() || n < 1)
        return;
    for (int k = 0; k < 4; k++) {
        if (&m_tan_hnds.Get(k) != &active_hnd.Obj())
            continue;
        const Vec3<double>& e = H(k < 2 ? 0 : n - 1);
        m_tan_hnds.GetM(k ^ 1).SetPosAndStart(e * 2 - active_hnd.Obj().Pos());
        return;
    }
}

bool NetTool::IsTangentComplete() const
{
    if (m_tan_hnds.Count() != 4)
        return false;
    for (int k = 0; k < 4; k++)
        if (!m_tan_hnds.Get(k).IsActive())
            return false;
    return true;
}

bool NetTool::IsEveryPntHnd() const
{
    const Container<NetPnt>& list = Points().m_pnts;
    for (int i = 0; i < list.Count(); i++)
        if (list.m_array[i] == nullptr || list.m_array[i]->m_hnd.IsEmpty())
            return false;
    return true;
}
