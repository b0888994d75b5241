#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ExtendRoofObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_ExtendRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"

namespace {

const CsToolParts::LegacyRow kExtendRows[] = {
    {"ParentName", CellKey::StringCell, 5.5},
    {"Pan", CellKey::ObjPanel, RoofLegacyTable::kLastVersion},
    {"ObjPortAxis", CellKey::PortAxisOpt, RoofLegacyTable::kLastVersion},
    {"Extend", CellKey::DistCell, RoofLegacyTable::kLastVersion},
    {"Thickness", CellKey::DistCell, RoofLegacyTable::kLastVersion},
    {"Reduce", CellKey::IntCell, RoofLegacyTable::kLastVersion},
};
const char* const kExtendGroups[] = {nullptr, nullptr, "Data", "Data", "Data", "Data"};
const RoofLegacyTable kExtendLegacy = {kExtendRows, kExtendGroups, 6, "ExtendRoofObj", CellKey::ExtendRoofObj};

} // namespace

void ExtendRoofObj::Refresh()
{
    if (!IsDirt())
        return;
    GObj::Refresh();
    if (m_wrap.IsEmpty())
        return;
    if (!FollowHostParent())
        return;
    const SSlave<Wrap> parentWrap = m_wrap.Obj().ParentSL();
    if (parentWrap.IsEmpty())
        return;
    RefreshSuggest(true);
    FreeMesh();
    SObject<GObj> parent;
    double tol = 1e-10;
    Wrap::AllocParentMeshObj(m_wrap.ObjM(), parent, tol);
    if (parent.IsEmpty())
        return;
    const ExtendRoofObjOpt& data = Data();
    const Vec3<double> up = CalcUpDir(parentWrap.Obj().GetPlatfObjCSys(), data.ObjPortAxis().PortAxisCode().e);
    DynamicArray<int> roof_polI;
    AllocExtendRoof(roof_polI, parent.Obj(), data.Reduce().m_value != 0, up, data.Extend().m_value,
                    data.Thickness().m_value);
    // Everything the build wrote is new to the sink.
    m_polys.m_pnts.MarkAllNew();
    for (int p = 0; p < m_polys.m_pols.Count(); p++)
        if (Pol* pol = m_polys.m_pols.GetMP(p))
            pol->Attr1 = -1;
    for (int s = 0; s < m_polys.m_surfs.Count(); s++)
        if (Surf* surf = m_polys.m_surfs.GetMP(s))
            surf->Attr1 = -1;
}

const RoofLegacyTable& ExtendRoofObj::LegacyTable() const
{
    return kExtendLegacy;
}

void ExtendRoofObj::ConnectOpt()
{
    if (IsConnected())
        return;
    ConnectRoofOpt(C4DNumPanel_ExtendRoofObj::Instance(), [this](Opt& opt) {
        DataTagM().ConnectOptRecur(opt.ExtendRoofTagM());
    });
}
