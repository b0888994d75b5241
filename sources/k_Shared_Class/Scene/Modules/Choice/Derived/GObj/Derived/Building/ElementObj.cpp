#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/ElementObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/C4DNumPanel_ElementObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/LibShapeObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Opt/Opt.h"

namespace {

const ObjLegacyRecord kElementLegacy[] = {
    {1, "Pan", ObjPanel::CellSKeyStat()},
};

// p in the frame's coordinates.
Vec3<double> PosInToolFrame(const CSys<double>& cs, const Vec3<double>& p)
{
    const Vec3<double> d = p - cs.m_o;
    return Vec3<double>(d.Dot(cs.m_i), d.Dot(cs.m_j), d.Dot(cs.m_k));
}

} // namespace

void ElementObj::Refresh()
{
    if (!IsDirt())
        return;
    GObj::Refresh();
    FreeMesh();
    BuildMesh();
}

SSlave<Cell> ElementObj::Processing(const Cell&)
{
    return SSlave<Cell>();
}

void ElementObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    LibShapeObj::AllocLegacyTag(kElementLegacy, *this, index, holder);
}

int ElementObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return LibShapeObj::FindLegacyTag(kElementLegacy, *this, name, version, bound);
}

int ElementObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return LibShapeObj::FindLegacyTagKey(kElementLegacy, *this, name, value_key, version, bound);
}

void ElementObj::Draw(Viewport& vp, Scene& scene)
{
    GObj::Draw(vp, scene);
    VecTM().DrawVec(vp, false);
}

void ElementObj::ConnectOpt()
{
    if (IsConnected())
        return;
    GObj::ConnectOpt();
    if (g_opt.IsObj())
        LibM().LOptTagM().ConnectOptRecur(g_opt.ObjM().ElementLOptTagM());
    ec_TVecMode mode;
    mode = 4;
    VecTM().AssignMode(mode);
    LibShapeObj::AddPanelRoots(PanM(), *this, VecTM());
    PanM().IniPanel(PanelTemplate());
}

const C4DNumPanel_ElementObj& ElementObj::PanelTemplate()
{
    static const C4DNumPanel_ElementObj s_template(CellSKeyStat());
    return s_template;
}

void ElementObj::OutElements()
{
    LibShapeObj::WritePolys(*this);
    ElemM().WriteSurfs(m_polys.m_surfs, m_polys.m_pnts);
    GObj::OutElements();
}

void ElementObj::BuildMesh()
{
    // The build names the node through the wrap: an element that no node
    // shows is not built.
    if (m_wrap.IsEmpty())
        return;
    VectorTool& tool = VecTM();
    Shape3D* shape = LibM().ShapeDeferMP();
    CSys<double> cs;
    const bool has_cs = tool.ToolCs(cs);
    if (shape == nullptr || !has_cs || !shape->HasData() || !tool.IsPhase())
        return;
    const bool has_start = tool.StartHnd().IsObj();
    const bool has_end = tool.EndHnd().IsObj();
    const Vec3<double> b = has_start ? PosInToolFrame(cs, tool.StartHnd().Obj().Pos()) : Vec3<double>(0, 0, 0);
    const Vec3<double> e = has_end ? PosInToolFrame(cs, tool.EndHnd().Obj().Pos()) : Vec3<double>(0, 0, 0);
    CSys<double> frame;
    frame.SetIdentity();
    m_wrap.ObjM().SetName(Lib().LOpt().File().m_value);

    const int mode = ShapeInstances().m_value == 1 ? 3 : 0;
    const int first = m_polys.m_pols.Count();
    const int pivots = shape->m_pivots.Count();
    if (pivots < 2) {
        tool.SetMode(0);
        if (!tool.HasBaseHnd())
            return;
        shape->AddShapeAtCSysToPolys(m_polys, b, frame, mode);
    } else if (pivots == 2) {
        if (tool.SetMode(4))
            tool.Reset();
        if (!tool.StartHnd().IsObj() || !tool.EndHnd().IsObj() || !(tool.Dist().m_value > 0))
            return;
        shape->AddShapeAlongPathToPolys(m_polys, b, e, frame, mode);
    } else {
        return;
    }
    LibShapeObj::AddShapeMaterials(m_polys, Interval(first, m_polys.m_pols.Count() - first), *shape);
    // A document's stored size may be anything: a NaN or infinite one
    // places nothing.
    RefuseNonFiniteMesh();
}
