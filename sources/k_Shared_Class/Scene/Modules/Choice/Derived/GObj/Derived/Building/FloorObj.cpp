#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/C4DNumPanel_FloorObj.h"

#include <cstring>

#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"

void FloorObj::Refresh()
{
    if (!IsDirt())
        return;
    GObj::Refresh();
    if (m_wrap.IsEmpty())
        return;
    RefreshSuggest(true);
    FreeMesh();
    SObject<GObj> parent;
    double tol = 1e-10;
    Wrap::AllocParentMeshObj(m_wrap.ObjM(), parent, tol);
    if (parent.IsEmpty())
        return;
    UVParams uv;
    UVOpt::GetUVParams(UV(), uv);
    BuildFloor(parent.ObjM(), LocalFrame(m_wrap.Obj().GetPlatfObjCSys(), PortAxisCode()), tol, uv);
}

int FloorObj::PortAxisCode() const
{
    // The panel writes 0 to 5; a stored value below the enumeration's range
    // would stop the process, so it takes the default.
    if (ObjPortAxis().PortAxis().m_value < -e_PAxis::count)
        return 1;
    return ObjPortAxis().PortAxisCode().e;
}

CSys<double> FloorObj::AxisFrame(int code)
{
    using V = Vec3<double>;
    static const V axes[6][3] = {
        {V(0, 0, 1), V(0, 1, 0), V(1, 0, 0)},  {V(1, 0, 0), V(0, 0, 1), V(0, 1, 0)},
        {V(-1, 0, 0), V(0, 1, 0), V(0, 0, 1)}, {V(0, 0, -1), V(0, 1, 0), V(-1, 0, 0)},
        {V(1, 0, 0), V(0, 0, -1), V(0, -1, 0)}, {V(1, 0, 0), V(0, 1, 0), V(0, 0, -1)},
    };
    const int c = code >= 0 && code < 6 ? code : 0;
    return CSys<double>(axes[c][0], axes[c][1], axes[c][2], V());
}

CSys<double> FloorObj::LocalFrame(const CSys<double>& m, int code)
{
    const CSys<double> r = AxisFrame(code);
    return CSys<double>(m.CalcVecWorldToCs3(r.m_i), m.CalcVecWorldToCs3(r.m_j), m.CalcVecWorldToCs3(r.m_k),
                        m.CalcPntWorldToCs3(Vec3<double>()));
}

void FloorObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    if (index == 0) {
        Choice::AllocLegacyTag(index, holder);
        return;
    }
    if (index != 1)
        return;
    // Target version 0: the old panel is read and dropped.
    holder.MoveObj(new LegacyTag("Pan", this, new ObjPanel(), kLegacyVersion, 0));
}

int FloorObj::FindLegacyTag(const char* name, double version, double bound) const
{
    if (std::strcmp(name, "Pan") == 0) {
        const double d = kLegacyVersion - version;
        return d >= 0 && bound > d ? 1 : -1;
    }
    return Choice::FindLegacyTag(name, version, bound);
}

int FloorObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    if (std::strcmp(name, "Pan") == 0)
        return value_key == ObjPanel::CellSKeyStat() ? FindLegacyTag(name, version, bound) : -1;
    return Choice::FindLegacyTagKey(name, value_key, version, bound);
}

std::int32_t FloorObj::AutoParentMode() const
{
    return PickAutoParentMode();
}

bool FloorObj::IsValidParent(const SSlave<Wrap>& parent) const
{
    return IsPickAutoParent(parent);
}

void FloorObj::ConnectOpt()
{
    if (IsConnected())
        return;
    GObj::ConnectOpt();
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    if (g_opt.IsObj()) {
        Opt& opt = g_opt.ObjM();
        ObjPortAxisTagM().ConnectOptRecur(opt.GlobalM().PickPortAxisTagM());
        HCell::ConnectOpt(FloorM(), opt.FloorM());
        FreezeErrTagM().ConnectOptRecur(opt.FreezeErrTagM());
        HCell::ConnectOpt(UVM(), opt.FloorUVM());
        pan.AddRootHCell(opt.PickAutoParentM(), 0);
        pan.AddRootHCell(opt, 1);
    }
    pan.IniPanel(PanelTemplate());
}

const C4DNumPanel_FloorObj& FloorObj::PanelTemplate()
{
    static const C4DNumPanel_FloorObj s_template(CellSKeyStat());
    return s_template;
}

bool FloorObj::CalcObjCSys(CSys<double>& out) const
{
    CalcParentCSys(out);
    return true;
}

void FloorObj::OutElements()
{
    ElemM().WritePolys(m_polys.m_pols, m_polys.m_uvmaps, nullptr);
    ElemM().WriteSurfs(m_polys.m_surfs, m_polys.m_pnts);
    m_polys.m_pnts.MarkAllNew();
    GObj::OutElements();
}
