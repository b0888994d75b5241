// EditTool: the base of the tools that edit pieces of an existing object's
// geometry. A mouse event becomes a list of geometric picks on the bound
// snapping NURBS; each pick is matched against the zones (one per selected
// piece), and the first event of a press decides for the whole drag whether
// the tool adds (mode 1) or removes (mode 2). Every zone carries handles
// whose values the user drags.
//
// The owner binds the edited object and its NURBS form before the first
// press; without a NURBS a press picks nothing. The zones are not stored:
// only the tags travel in the cell stream, and a loaded tool has no zone.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Tool/BTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/Zone.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EventPick.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"

class GObj;
template <class T>
class BaseSegment;

class EditTool : public BTool {
    CELL_HEAD_CLASS_NO_CREATE(EditTool, BTool)

    // Pick kinds the tool hands to the elements.
    static constexpr std::int32_t kPickSeg = 0x10;
    static constexpr std::int32_t kPickSegPnt = 0x20;
    static constexpr std::int32_t kPickElem = 0x3180;
    static constexpr std::int32_t kPickSurfEdg = 0x400;
    static constexpr std::int32_t kPickPol = 0x4000;

    EditTool();
    ~EditTool() override;

    void Refresh() override;
    void Reset() override;
    bool CalcViewBox(BBox2D<double>& box, const Viewport& vp) const override;
    // The edited object's coordinate system; false without an object.
    bool ToolCs(CSys<double>& cs) const override;
    bool IsPhase() const override { return m_zones.IsCount(); }
    void Draw(Viewport& vp, bool draw_handles) override { Draw(vp, draw_handles, false); }
    // With both switches on, a zone with any non-zero handle value writes
    // all its values.
    virtual void Draw(Viewport& vp, bool draw_handles, bool draw_values);
    int ProcessHover(BEvent& event) override;
    int ProcessDown(BEvent& event, Scene& scene) override;
    int ProcessUp(BEvent& event, Scene& scene) override;
    int ProcessDrag(BEvent& event, Scene& scene) override;

    // zoneI holds the holder of each pick (-1 none); each answers whether
    // something changed.
    virtual bool ProcessZonePicks(DynamicArray<int>& zoneI, const Container<GeomPick<double>>& picks);
    virtual bool AddPicks(DynamicArray<int>& zoneI, const Container<GeomPick<double>>& picks);
    virtual bool RemoveUsedPicks(DynamicArray<int>& zoneI, const Container<GeomPick<double>>& picks);
    virtual bool ProcessZonePick(const GeomPick<double>& pick, int zoneI, int event_kind);
    // The index of the zone that took the pick, or -1; countplus is the
    // growth step of the zone list.
    virtual int AddPickToZones(const GeomPick<double>& pick, int countplus);
    virtual void PickFlags(std::int32_t& flags) const { flags = 0; }
    virtual void ZoneDrawFlags(std::int32_t& flags) const { flags = 0; }
    virtual bool IsZonePickMode() const { return false; }

    // The selection box, rebuilt while inactive: from the zones' points,
    // else from the NURBS elements' boxes; left as it is with neither.
    const BBox<double>& CalcSelBox() const;

    const GObj& Obj() const;
    GObj& ObjM();
    bool IsObj() const { return ex_scene_obj.IsObj(); }
    void BindObj(GObj* obj);
    void BindSnapNurbs(Nurbs<double>* nurbs);
    const SSlave<Nurbs<double>>& SnapNurbsSL() const { return ex_snap_nurbs; }
    const Container<Zone>& Zones() const { return m_zones; }
    Container<Zone>& ZonesM() { return m_zones; }
    std::int32_t PickMode() const { return m_pick_mode; }
    const SSlave<BEvent>& LastEvent() const { return m_event; }
    bool IsSelBoxActive() const { return m_sel_box.IsActive(); }

    // Drops the empty places of the zone list and the dead links of the
    // handle list, keeping the order of both.
    void CompactZonesAndHnds();
    // fn on every live handle of every zone, zones in list order.
    template <class F>
    void ForEachZoneHnd(F fn)
    {
        for (int z = 0; z < m_zones.Count(); z++) {
            Container<SSlave<Hnd>>& hnds = m_zones.GetM(z).HndsM();
            for (int h = 0; h < hnds.Count(); h++)
                if (hnds.Get(h).IsObj())
                    fn(hnds.GetM(h).ObjM());
        }
    }

protected:
    void DeleteZones();
    friend void ProcessingPicksToZones(EditTool& tool, const Container<GeomPick<double>>& picks);

    SSlave<GObj> ex_scene_obj;
    SSlave<Nurbs<double>> ex_snap_nurbs;
    Container<Zone> m_zones;
    std::int32_t m_pick_mode = -1;
    SSlave<BEvent> m_event;
    mutable BBox<double> m_sel_box;
};

// The picks of the event on the tool's NURBS, then ProcessingPicksToZones.
void ProcessingMouseToZones(EditTool& tool, const BEvent& event);
void ProcessingPicksToZones(EditTool& tool, const Container<GeomPick<double>>& picks);
// zoneI (one -1 per pick on entry) gets the holder of each pick; the number
// of picks with a holder.
int CalcPicksZoneI(DynamicArray<int>& zoneI, const Container<GeomPick<double>>& picks, const Container<Zone>& zones);
void CollectGeomPicks(Container<GeomPick<double>>& picks, const Container<GeomEventPick<double>>& event_picks);
// Every piece of the NURBS of the kinds flags accepts, in element order.
void CollectAllPicks(Container<GeomPick<double>>& picks, const Nurbs<double>& nurbs, std::int32_t flags);
// The segment as a polyline of the viewport's division.
void DrawSegLines(Viewport& vp, const BaseSegment<double>& seg, int colour);
