#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/SphObj/SphObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimLegacy.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"

void SphObj::Refresh()
{
    if (!IsDirt())
        return;
    BoolObj::Refresh();
    FreeMesh();
    BuildMesh();
}

int SphObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return FindLegacyIn(kPrimPanelLegacy, kPrimPanelLegacyCount, kLegacyVersion, name, nullptr, version, bound);
}

int SphObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return FindLegacyIn(kPrimPanelLegacy, kPrimPanelLegacyCount, kLegacyVersion, name, &value_key, version, bound);
}

void SphObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    AllocLegacyIn(kPrimPanelLegacy, kPrimPanelLegacyCount, kLegacyVersion, 0, index, holder);
}

void SphObj::Draw(Viewport& vp, Scene& scene)
{
    GObj::Draw(vp, scene);
    CirTM().DrawCirc(vp, true, ShowRad().m_value != 0);
}

void SphObj::ConnectOpt()
{
    if (IsConnected())
        return;
    BoolObj::ConnectOpt();
    CircTool& tool = CirTM();
    if (g_opt.IsObj()) {
        Opt& opt = g_opt.ObjM();
        SphObjOpt& sph = opt.SphM();
        SidesTagM().ConnectOptRecur(sph.SidesTagM());
        ShowRadTagM().ConnectOptRecur(sph.ShowRadTagM());
        HCell::ConnectOpt(UVM(), opt.PrimUVM());
        tool.ConnectMode(sph.ModeTagM(), true);
        tool.ConnectFix(opt.FixTagM());
    }
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.AddRootHCell(tool, 0);
    pan.AddRootHCell(tool.WorkUcsM(), 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(C4DNumPanel_SphObj::Instance());
}
