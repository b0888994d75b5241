#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/EditTool.h"

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/HndChoice.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ValType.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Geometry/Nurbs/Derived/SnapNurbs/Derived/BBSnapNurbs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"

namespace {

// The first zone that answers 0 for the pick, or -1.
int FindUsingZone(const Container<Zone>& zones, const GeomPick<double>& pick)
{
    for (int z = 0; z < zones.Count(); z++)
        if (zones.IsObj(z) && zones.Get(z).CalcPickUsed(pick) == Zone::kUsed)
            return z;
    return -1;
}

} // namespace

EditTool::EditTool()
{
    AllocTags();
    Reset();
}

EditTool::~EditTool()
{
    m_event = nullptr;
    DeleteZones();
}

void EditTool::DeleteZones()
{
    m_zones.DeleteItems();
    m_sel_box.Reset();
}

void EditTool::Refresh()
{
    if (IsDirt())
        for (int z = 0; z < m_zones.Count(); z++)
            m_zones.GetM(z).Refresh();
    BTool::Refresh();
}

void EditTool::Reset()
{
    DeleteZones();
    BTool::Reset();
}

bool EditTool::ToolCs(CSys<double>& cs) const
{
    if (!ex_scene_obj.IsObj()) {
        cs.SetIdentity();
        return false;
    }
    return ex_scene_obj->CalcObjCSys(cs);
}

const GObj& EditTool::Obj() const
{
    ASRT(ex_scene_obj.IsObj());
    return ex_scene_obj.Obj();
}

GObj& EditTool::ObjM()
{
    ASRT(ex_scene_obj.IsObj());
    return ex_scene_obj.ObjM();
}

void EditTool::BindObj(GObj* obj)
{
    ex_scene_obj = obj;
}

void EditTool::BindSnapNurbs(Nurbs<double>* nurbs)
{
    ex_snap_nurbs = nurbs;
    m_sel_box.Reset();
}

const BBox<double>& EditTool::CalcSelBox() const
{
    if (m_sel_box.IsActive())
        return m_sel_box;
    if (m_zones.IsCount()) {
        DynamicArray<Vec3<double>> pnts;
        for (int z = 0; z < m_zones.Count(); z++)
            m_zones.Get(z).CalcPnts(pnts);
        m_sel_box.SetEmpty();
        m_sel_box.m_active = true;
        if (pnts.Count())
            m_sel_box.AddPntArray(pnts);
    } else if (ex_snap_nurbs.IsObj()) {
        const Nurbs<double>& nurbs = ex_snap_nurbs.Obj();
        m_sel_box.SetEmpty();
        m_sel_box.m_active = true;
        for (int e = 0; e < nurbs.ElemCount(); e++)
            m_sel_box.AddBox(nurbs.Elem(e).Box());
    }
    return m_sel_box;
}

bool EditTool::CalcViewBox(BBox2D<double>& box, const Viewport& vp) const
{
    const e_PAxis& proj = vp.Proj();
    ASRT(proj.e!=e_PAxis::err);
    if (!proj.IsOrtho())
        return false;
    const BBox<double>& sel = CalcSelBox();
    if (!sel.IsActive())
        return false;
    const CSys<double>& cs = vp.ViewCs();
    const Vec3<double> a = cs.CalcPntWorldToCs3(sel.m_min);
    const Vec3<double> b = cs.CalcPntWorldToCs3(sel.m_max);
    box.min = Vec2<double>(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y);
    box.max = Vec2<double>(a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y);
    box.active = true;
    return true;
}

void EditTool::Draw(Viewport& vp, bool draw_handles, bool draw_values)
{
    std::int32_t flags = 0;
    ZoneDrawFlags(flags);
    for (int z = 0; z < m_zones.Count(); z++) {
        const Zone& zone = m_zones.Get(z);
        zone.Draw(vp, flags, z);
        if (!draw_handles || !draw_values)
            continue;
        const Container<SSlave<Hnd>>& hnds = zone.Hnds();
        bool any = false;
        for (int h = 0; h < hnds.Count() && !any; h++)
            any = hnds.Get(h).IsObj() && hnds.Get(h)->TagDbl() != 0;
        if (any)
            for (int h = 0; h < hnds.Count(); h++)
                if (hnds.Get(h).IsObj())
                    hnds.Get(h)->DrawValue(vp);
    }
    if (m_event.IsObj()) {
        const BEvent& event = m_event.Obj();
        if (active_hnd.IsObj()) {
            vp.DrawPnt(active_hnd->Pos(), 3, 1);
        } else if (event.IsShift()) {
            ForEachZoneHnd([&vp](Hnd& h) { vp.DrawPnt(h.Pos(), 3, 1); });
        } else if (m_pick_mode != -1 && m_pick_mode != 3 && event.PAxis().e == vp.Proj().e) {
            static const char* const plain[] = {" ?", " +", " -"};
            static const char* const ctrl[] = {" ??", " ++", " --"};
            Vec3<double> p;
            event.ScenePoint(p);
            vp.DrawTextAbove(p, 8, (event.IsCtrl() ? ctrl : plain)[m_pick_mode], 1);
        }
    }
    BTool::Draw(vp, draw_handles);
}

int EditTool::ProcessHover(BEvent& event)
{
    return m_buttons.ProcessHover(event);
}

int EditTool::ProcessDown(BEvent& event, Scene&)
{
    const int e = m_buttons.ProcessDown(event);
    if (e != 0) {
        ASRT(e != err);
        return e;
    }
    m_event = &event;
    m_pick_mode = 0;
    active_hnd = nullptr;
    if (!event.IsShift() && !event.IsCtrl()) {
        CalcSnapToGrip(active_hnd, m_hnd, event, 2);
        if (active_hnd.IsObj())
            return 7;
    }
    if (!event.IsShift()) {
        ProcessingMouseToZones(*this, event);
        return 7;
    }
    ForEachZoneHnd([](Hnd& h) { h.StartDrag(); });
    return 7;
}

int EditTool::ProcessDrag(BEvent& event, Scene&)
{
    const int e = m_buttons.ProcessDrag();
    if (e != 0)
        return e;
    m_event = &event;
    if (active_hnd.IsObj() && active_hnd->IsTypeTag()) {
        const int adjust = active_hnd->ValAdjust().Get();
        if (adjust == 0 || (adjust == 1 && event.IsShift())) {
            active_hnd.ObjM().DragValue(event);
            return 9;
        }
    }
    if (!event.IsShift()) {
        ProcessingMouseToZones(*this, event);
        return 9;
    }
    ForEachZoneHnd([&event](Hnd& h) { h.DragValue(event); });
    return 9;
}

int EditTool::ProcessUp(BEvent&, Scene&)
{
    m_buttons.ProcessUp();
    m_pick_mode = -1;
    m_event = nullptr;
    return 10;
}

bool EditTool::AddPicks(DynamicArray<int>& zoneI, const Container<GeomPick<double>>& picks)
{
    bool changed = false;
    for (int i = 0; i < picks.Count(); i++) {
        if (zoneI.Get(i) != -1)
            continue;
        const GeomPick<double>& pick = picks.Get(i);
        if (FindUsingZone(m_zones, pick) != -1)
            continue;
        const int z = AddPickToZones(pick, picks.Count());
        if (z != -1) {
            zoneI.GetM(i) = z;
            changed = true;
        }
    }
    if (changed) {
        SetDirt();
        m_sel_box.Reset();
    }
    return changed;
}

bool EditTool::RemoveUsedPicks(DynamicArray<int>& zoneI, const Container<GeomPick<double>>& picks)
{
    bool changed = false;
    for (int i = 0; i < picks.Count(); i++) {
        if (zoneI.Get(i) == -1)
            continue;
        for (int z = 0; z < m_zones.Count(); z++) {
            if (!m_zones.IsObj(z))
                continue;
            const int r = m_zones.GetM(z).RemPick(picks.Get(i));
            if (r < 0)
                continue;
            changed = true;
            if (r == 0) {
                delete m_zones.m_array[z];
                m_zones.m_array[z] = nullptr;
            }
        }
    }
    if (changed) {
        SetDirt();
        CompactZonesAndHnds();
        m_sel_box.Reset();
    }
    return changed;
}

bool EditTool::ProcessZonePicks(DynamicArray<int>& zoneI, const Container<GeomPick<double>>& picks)
{
    bool changed = false;
    for (int i = 0; i < picks.Count() && m_event.IsObj(); i++)
        if (zoneI.Get(i) != -1)
            changed = ProcessZonePick(picks.Get(i), zoneI.Get(i), m_event->Kind()) || changed;
    if (changed) {
        SetDirt();
        m_sel_box.Reset();
    }
    return changed;
}

bool EditTool::ProcessZonePick(const GeomPick<double>&, int, int)
{
    return false;
}

int EditTool::AddPickToZones(const GeomPick<double>&, int)
{
    return -1;
}

void EditTool::CompactZonesAndHnds()
{
    CompactCont(m_zones.m_array, m_zones.m_count);
    DropDeadHnds();
}

int CalcPicksZoneI(DynamicArray<int>& zoneI, const Container<GeomPick<double>>& picks, const Container<Zone>& zones)
{
    int used_count = 0;
    for (int i = 0; i < picks.Count(); i++) {
        for (int z = 0; z < zones.Count(); z++) {
            const std::int32_t e = zones.Get(z).CalcPickUsed(picks.Get(i));
            ASRT(e!=err);
            ASRT("flag.IsNotUsed()" && e >= -1 && e <= 2);
            if (e == Zone::kNotUsed)
                continue;
            if (e == Zone::kUsed) {
                zoneI.GetM(i) = z;
                used_count++;
            }
            break;
        }
    }
    return used_count;
}

void ProcessingPicksToZones(EditTool& tool, const Container<GeomPick<double>>& mouse_picks)
{
    if (mouse_picks.IsEmpty())
        return;
    DynamicArray<int> zoneI;
    for (int i = 0; i < mouse_picks.Count(); i++)
        zoneI.AddItemToArray(-1, mouse_picks.Count());
    const int used_count = CalcPicksZoneI(zoneI, mouse_picks, tool.Zones());
    ASRT(used_count <= mouse_picks.Count());
    bool changed = false;
    if (tool.IsZonePickMode()) {
        tool.m_pick_mode = 3;
        changed = tool.ProcessZonePicks(zoneI, mouse_picks);
    } else {
        switch (tool.m_pick_mode) {
        case 0:
            if (used_count < mouse_picks.Count()) {
                tool.m_pick_mode = 1;
                changed = tool.AddPicks(zoneI, mouse_picks);
            } else {
                tool.m_pick_mode = 2;
                changed = tool.RemoveUsedPicks(zoneI, mouse_picks);
            }
            break;
        case 1:
            changed = tool.AddPicks(zoneI, mouse_picks);
            break;
        case 2:
            changed = tool.RemoveUsedPicks(zoneI, mouse_picks);
            break;
        case 3:
            changed = tool.ProcessZonePicks(zoneI, mouse_picks);
            break;
        default:
            break;
        }
    }
    if (changed)
        tool.SetDirt();
}

void CollectGeomPicks(Container<GeomPick<double>>& picks, const Container<GeomEventPick<double>>& event_picks)
{
    for (int i = 0; i < event_picks.Count(); i++)
        AppendToCont(picks, event_picks.Get(i).Pick().Clone(), event_picks.Count());
}

void CollectAllPicks(Container<GeomPick<double>>& picks, const Nurbs<double>& nurbs, std::int32_t flags)
{
    using T = double;
    for (int e = 0; e < nurbs.ElemCount(); e++) {
        const Element<T>& elem = nurbs.Elem(e);
        const int type = elem.Type().e;
        if (flags & EditTool::kPickElem) {
            GeomPick<T>* whole = elem.CalcSurfPick(e);
            if (whole != nullptr)
                AppendToCont(picks, whole, 64);
        }
        if ((flags & EditTool::kPickSeg) && elem.Type().IsCur()) {
            for (int s = 0; s < elem.EdgCount(0); s++)
                AppendToCont<GeomPick<T>>(picks, new CurPick<T>(e, s, -1, GeomPick<T>::NoT), 64);
        }
        if ((flags & EditTool::kPickSurfEdg) && type >= 5 && type <= 7) {
            EdgTopo etp(e, 0, 0);
            do {
                if (!elem.IsEdgSingular(etp))
                    AppendToCont<GeomPick<T>>(picks, new ESurPick<T>(e, etp.Ih, etp.EdgI, -1, GeomPick<T>::NoT), 64);
            } while (elem.IterEdg(etp));
        }
        if ((flags & EditTool::kPickPol) && type == 4) {
            for (int ih = 0; ih < elem.IhCount(); ih++)
                AppendToCont<GeomPick<T>>(picks, new PolPick<T>(e, ih, -1, -1, GeomPick<T>::NoT), 64);
        }
    }
}

void ProcessingMouseToZones(EditTool& tool, const BEvent& event)
{
    Container<GeomPick<double>> picks;
    if (tool.SnapNurbsSL().IsObj()) {
        std::int32_t flags = 0;
        tool.PickFlags(flags);
        ASRT(event.PAxis().e!=e_PAxis::err);
        // The search refreshes the elements' bounds, which the NURBS owns.
        Nurbs<double>& nurbs = const_cast<Nurbs<double>&>(tool.SnapNurbsSL().Obj());
        Container<GeomEventPick<double>> event_picks;
        BBSnapNurbs<double>::CalcEventPicks(event_picks, nurbs, flags, event, event.SelDist());
        CollectGeomPicks(picks, event_picks);
        // Whole-element kinds would spread a hit over connected elements;
        // no tool accepts them, so a hit stays as the click made it.
        if (event.IsCtrl() && picks.IsEmpty())
            CollectAllPicks(picks, nurbs, flags);
    } else {
        const bool ex_scene_obj = tool.IsObj();
        ASRT(ex_scene_obj);
    }
    ProcessingPicksToZones(tool, picks);
}

void DrawSegLines(Viewport& vp, const BaseSegment<double>& seg, int colour)
{
    DynamicArray<Vec3<double>> pnts;
    seg.CalcSpanDivPoints(pnts, vp.CurveSegCount(&seg), false);
    for (int i = 1; i < pnts.Count(); i++)
        vp.DrawLine(pnts.Get(i - 1), pnts.Get(i), colour);
}
