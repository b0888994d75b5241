#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CylObj/CylObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimLegacy.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"

void CylObj::Refresh()
{
    if (!IsDirt())
        return;
    BoolObj::Refresh();
    FreeMesh();
    BuildMesh();
}

int CylObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return FindLegacyIn(kPrimPanelLegacy, kPrimPanelLegacyCount, kLegacyVersion, name, nullptr, version, bound);
}

int CylObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return FindLegacyIn(kPrimPanelLegacy, kPrimPanelLegacyCount, kLegacyVersion, name, &value_key, version, bound);
}

void CylObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    AllocLegacyIn(kPrimPanelLegacy, kPrimPanelLegacyCount, kLegacyVersion, 0, index, holder);
}

void CylObj::Draw(Viewport& vp, Scene& scene)
{
    GObj::Draw(vp, scene);
    CirTM().DrawCirc(vp, true, ShowDim().m_value != 0);
}

void CylObj::ConnectOpt()
{
    if (IsConnected())
        return;
    BoolObj::ConnectOpt();
    CircTool& tool = CirTM();
    if (g_opt.IsObj()) {
        Opt& opt = g_opt.ObjM();
        CylObjOpt& cyl = opt.CylM();
        PrimTagM().ConnectOptRecur(cyl.PrimTagM());
        SidesTagM().ConnectOptRecur(cyl.SidesTagM());
        OffsetTagM().ConnectOptRecur(cyl.OffsetTagM());
        HCell::ConnectOpt(UVM(), opt.PrimUVM());
        tool.ConnectMode(cyl.ModeTagM(), true);
        tool.ConnectDepth(opt.PrimM().DepthTypeTagM(), opt.PrimM().DepthTagM());
        tool.ConnectFix(opt.FixTagM());
    }
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.AddRootHCell(tool, 0);
    pan.AddRootHCell(tool.WorkUcsM(), 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(C4DNumPanel_CylObj::Instance());
}
