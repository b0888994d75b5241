#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WinDoorObj.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/C4DNumPanel_WinDoorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/LibShapeObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallChainPlace.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/WinDoor.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Opt/Opt.h"

namespace {

const ObjLegacyRecord kWinDoorLegacy[] = {
    {1, "Pan", ObjPanel::CellSKeyStat()},
    {2, "ShapeInstances", ec_PolInst::CellSKeyStat()},
};

// The file name without the extension after its last "/", whole when the
// only dot lies in a folder.
std::string NodeName(const char* file)
{
    const std::string name = file != nullptr ? file : "";
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return name;
    return name.substr(0, dot);
}

// A layer's switch, view, offset and turns.
struct Layer {
    bool enabled;
    WinDoorView* view;
    double offset;
    std::int32_t rot;
};

Layer LayerOf(WinDoorObjOpt& d, int i)
{
    switch (i) {
    case 0:
        return {d.Enabled0().m_value, &d.View0M(), d.Offset0().m_value, d.Rot0().m_value};
    case 1:
        return {d.Enabled1().m_value, &d.View1M(), d.Offset1().m_value, d.Rot1().m_value};
    default:
        return {d.Enabled2().m_value, &d.View2M(), d.Offset2().m_value, d.Rot2().m_value};
    }
}

} // namespace

void WinDoorObj::Refresh()
{
    if (!IsDirt())
        return;
    // The build names the node: an object that no node shows waits, changed.
    if (m_wrap.IsEmpty())
        return;
    const bool drills = Data().DrillMode().Get() != 0;
    if (!drills || !StandsUnderParent(*this))
        RefreshSuggest(drills);
    const bool stands = FollowWallChain(*this, WallM().m_value);
    // A size typed from a fixed corner moves the tool's frame: the node, in
    // whose frame the body and the drill are built, goes with it.
    CSys<double> before;
    const bool had_frame = OwnToolFrame(before);
    GObj::Refresh();
    if (had_frame)
        FollowToolFrame(before);
    FreeMesh();
    if (stands) {
        Build();
        SettleOnWallChain(*this, WallM().m_value);
        return;
    }
    m_drill.ResetObj();
    m_build_note.SetString(Wall().m_value.no_room
                               ? "Refused: the wall's segment the window-door was placed on is now shorter than it."
                               : "Refused: the wall's segment the window-door was placed on is gone.");
    SettleOnWallChain(*this, WallM().m_value);
}

SSlave<Cell> WinDoorObj::Processing(const Cell& msg)
{
    if (msg.CellSKey() == WinDoorObj_Rot90::CellSKeyStat()) {
        Rotate90(static_cast<const WinDoorObj_Rot90&>(msg));
        return SSlave<Cell>();
    }
    return Choice::Processing(msg);
}

void WinDoorObj::Rotate90(const WinDoorObj_Rot90& msg)
{
    if (msg.m_index.IsErr() || !msg.m_index.Is())
        return;
    WinDoorObjOpt& d = DataM();
    switch (msg.m_index.Int()) {
    case 0:
        d.Rot0Dirt().m_value = (d.Rot0().m_value + 1) % 4;
        break;
    case 1:
        d.Rot1Dirt().m_value = (d.Rot1().m_value + 1) % 4;
        break;
    case 2:
        d.Rot2Dirt().m_value = (d.Rot2().m_value + 1) % 4;
        break;
    default:
        break;
    }
}

void WinDoorObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    LibShapeObj::AllocLegacyTag(kWinDoorLegacy, *this, index, holder);
}

int WinDoorObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return LibShapeObj::FindLegacyTag(kWinDoorLegacy, *this, name, version, bound);
}

int WinDoorObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return LibShapeObj::FindLegacyTagKey(kWinDoorLegacy, *this, name, value_key, version, bound);
}

std::int32_t WinDoorObj::AutoParentMode() const
{
    return g_opt.IsObj() ? g_opt.Obj().WindowAutoParent().Mode().Get() : 0;
}

bool WinDoorObj::IsValidParent(const SSlave<Wrap>& parent) const
{
    return IsOwnGeomParent(parent);
}

void WinDoorObj::Draw(Viewport& vp, Scene& scene)
{
    GObj::Draw(vp, scene);
    CSys<double> cs;
    if (Data().DrillMode().Get() != 0 && m_drill.IsObj() && CalcObjCSys(cs)) {
        const Polys& body = m_drill.Obj();
        DynamicArray<Vec3<double>> pnts;
        for (int i = 0; i < body.m_pnts.Count(); i++)
            pnts.AddItemToArray(body.m_pnts.PntsArray().Get(i).m_pos, body.m_pnts.Count());
        for (int p = 0; p < body.m_pols.Count(); p++)
            if (const Pol* pol = body.PolP(p))
                vp.DrawPolyline(pnts, pol->m_polpnt, cs, 6);
    }
    RecTM().DrawRect(vp, true, Data().ShowDim().m_value != 0);
}

void WinDoorObj::ConnectOpt()
{
    if (IsConnected())
        return;
    GObj::ConnectOpt();
    RectTool& tool = RecTM();
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.AddRootHCell(tool, 0);
    pan.AddRootHCell(tool.WorkUcsM(), 0);
    if (g_opt.IsObj()) {
        Opt& opt = g_opt.ObjM();
        WinDoorObjOpt& d = DataM();
        WinDoorObjOpt& o = opt.WinDoorM();
        Tag* const own[] = {&d.DrillModeTagM(), &d.DrillDepthTagM(), &d.Enabled0TagM(), &d.View0TagM(),
                            &d.Offset0TagM(),   &d.Rot0TagM(),       &d.Enabled1TagM(), &d.View1TagM(),
                            &d.Offset1TagM(),   &d.Rot1TagM(),       &d.Enabled2TagM(), &d.View2TagM(),
                            &d.Offset2TagM(),   &d.Rot2TagM()};
        Tag* const shared[] = {&o.DrillModeTagM(), &o.DrillDepthTagM(), &o.Enabled0TagM(), &o.View0TagM(),
                               &o.Offset0TagM(),   &o.Rot0TagM(),       &o.Enabled1TagM(), &o.View1TagM(),
                               &o.Offset1TagM(),   &o.Rot1TagM(),       &o.Enabled2TagM(), &o.View2TagM(),
                               &o.Offset2TagM(),   &o.Rot2TagM()};
        for (std::size_t i = 0; i < sizeof(own) / sizeof(own[0]); i++)
            own[i]->ConnectOptRecur(*shared[i]);
        HCell::ConnectOpt(UVM(), opt.WallUVM());
        tool.SetSize(d.SizeTagM());
        tool.OrientHVTagM().ConnectOptRecur(o.OrientHVTagM());
        tool.SetLibEx(d.View0TagM());
        tool.AddDefBut();
        tool.ConnectFix(opt.FixTagM());
        tool.EnableCorn();
        pan.AddRootHCell(opt.WindowAutoParentM(), 0);
        pan.AddRootHCell(opt, 1);
    } else {
        tool.SetSize(DataM().SizeTagM());
        tool.EnableCorn();
    }
    pan.IniPanel(PanelTemplate());
}

const C4DNumPanel_WinDoorObj& WinDoorObj::PanelTemplate()
{
    static const C4DNumPanel_WinDoorObj s_template(CellSKeyStat());
    return s_template;
}

void WinDoorObj::OutElements()
{
    LibShapeObj::WritePolys(*this);
    ElemM().WriteSurfs(m_polys.m_surfs, m_polys.m_pnts);
    GObj::OutElements();
}

bool WinDoorObj::BuildTol(double& tol) const
{
    // A tool without handles has no box to measure.
    const BBox<double> box = RecT().HndsBox();
    if (!(box.m_min.x <= box.m_max.x))
        return false;
    // The rectangle's size as typed: handles that did not follow a size too
    // large to place would measure the old one.
    const RectToolSize& size = RecT().Size();
    tol = std::max((box.m_max - box.m_min).Length(), std::hypot(size.X().m_value, size.Y().m_value)) / 10000;
    if (!(tol >= 1e-10))
        tol = 1e-10;
    return true;
}

bool WinDoorObj::IsSizeValid(double tol) const
{
    const RectToolSize& size = RecT().Size();
    return size.X().m_value > tol && size.Y().m_value > tol;
}

bool WinDoorObj::Build()
{
    double tol = 1e-10;
    if (!BuildTol(tol)) {
        m_drill.ResetObj();
        return false;
    }
    if (!IsSizeValid(tol) || !RecT().IsPhase())
        return false;
    WinDoorObjOpt& d = DataM();
    if (d.Enabled0().m_value && !m_wrap.IsEmpty()) {
        const std::string name = NodeName(d.View0().Pointer().File().m_value.String());
        if (!name.empty()) {
            DynamicString<char> text;
            text.SetString(name.c_str());
            m_wrap.ObjM().SetName(text);
        }
    }
    double offsets[WinDoorObjOpt::kLayers];
    std::int32_t rots[WinDoorObjOpt::kLayers];
    DynamicArray<Shape3D*> shapes;
    for (int i = 0; i < WinDoorObjOpt::kLayers; i++) {
        const Layer layer = LayerOf(d, i);
        offsets[i] = layer.offset;
        rots[i] = layer.rot;
        shapes.AddItemToArray(layer.enabled ? layer.view->ShapeDeferMP() : nullptr, WinDoorObjOpt::kLayers);
    }
    // The parent's host mesh in this object's frame; none without a parent.
    std::unique_ptr<GObj> wall(GObjComplete(ElemP()));
    if (!m_wrap.IsEmpty())
        (void)Wrap::LoadParentMesh(m_wrap.ObjM(), *wall, 2, 2);

    WinDoor builder(ElemP());
    builder.m_drillMode = d.DrillMode().Get();
    builder.m_drillDepth = d.DrillDepth().m_value;
    builder.m_wall = wall.get();
    builder.m_corn = &RecTM().CornM();
    builder.m_shapes = &shapes;
    builder.m_offsets = offsets;
    builder.m_rots = rots;
    // The tool's third axis points out of the face it was drawn on, and so
    // does the opening's.
    CSys<double> frame;
    RecT().CalcSizeBox(frame);
    frame.m_k = Vec3<double>(0, 0, 1);
    // The wall's chain in the frame it drills in, its node's.
    CSys<double> wall_node;
    builder.m_chain = m_wrap.IsEmpty() ? nullptr : WallChainUnder(*this, wall_node, tol, builder.m_cutTol);
    if (builder.m_chain)
        builder.m_chainNode = m_wrap.Obj().GetPlatfObjCSys().CalcCSysWorldToCs(wall_node);
    ClearPolygonSet(m_polys);
    m_drill.ResetObj();
    if (builder.DrillWall(m_drill, frame, tol))
        m_polys.AddPolysNurbsUV(builder.m_polys, true, true, false);
    return true;
}

void WinDoorObj::AddDrill(Wrap& parent, double tol, Polys& drill)
{
    CSys<double> parent_cs;
    if (parent.Type().IsGObj() && parent.GObjM().CalcObjCSys(parent_cs) && IsSizeValid(tol) && m_drill.IsObj() &&
        (m_drill.Obj().m_pnts.Count() > 0 || m_drill.Obj().m_pols.Count() > 0) && !m_wrap.IsEmpty()) {
        Polys mesh(drill.ex_elems);
        mesh.AddPolysNurbsUV(m_drill.Obj(), true, true, false);
        // Both meshes lie in their nodes' frames as they stand now: a utility
        // moves the nodes, not the tools, and holds the snapshot of its start.
        const CSys<double> own_cs = m_wrap.Obj().GetPlatfObjCSys();
        parent_cs = parent.GetPlatfObjCSys();
        mesh.CsToCs(&own_cs, &parent_cs);
        drill.AddPolysNurbsUV(mesh, true, true, false);
    }
}
