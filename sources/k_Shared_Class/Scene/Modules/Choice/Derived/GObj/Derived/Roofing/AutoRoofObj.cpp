#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoofObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_AutoRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofLegacy.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"

namespace {

const CsToolParts::LegacyRow kAutoRows[] = {
    {"ParentName", CellKey::StringCell, 5.5},
    {"Pan", CellKey::ObjPanel, RoofLegacyTable::kLastVersion},
    {"ObjPortAxis", CellKey::PortAxisOpt, RoofLegacyTable::kLastVersion},
    {"SideSlope", CellKey::DblCell, RoofLegacyTable::kLastVersion},
    {"MaxIter", CellKey::IntCell, RoofLegacyTable::kLastVersion},
};
const char* const kAutoGroups[] = {nullptr, nullptr, "Data", "Roof", "Data"};
const RoofLegacyTable kAutoLegacy = {kAutoRows, kAutoGroups, 5, "AutoRoofObj", CellKey::AutoRoofObj};

} // namespace

void AutoRoofObj::Refresh()
{
    if (!IsDirt())
        return;
    GObj::Refresh();
    if (m_wrap.IsEmpty())
        return;
    RefreshSuggest(true);
    FreeMesh();
    if (!FollowHostParent())
        return;
    SObject<GObj> parent;
    double tol = 1e-10;
    Wrap::AllocParentMeshObj(m_wrap.ObjM(), parent, tol);
    if (parent.IsEmpty()) {
        RoofNote("automatic roof: the parent has no mesh; nothing built");
        return;
    }
    const CSys<double> frame = FloorObj::LocalFrame(m_wrap.Obj().GetPlatfObjCSys(), PortAxisCode());
    AllocAutoRoof(parent.ObjM(), Data().MaxIter().m_value, frame, Roof().SideSlope().m_value, 0, tol);
}

int AutoRoofObj::PortAxisCode() const
{
    // Any stored int is a code (taken modulo 8); the two codes without a
    // direction, 6 and 7, take the first one.
    const int c = Data().ObjPortAxis().PortAxisCode().e;
    return c < 6 ? c : 0;
}

const RoofLegacyTable& AutoRoofObj::LegacyTable() const
{
    return kAutoLegacy;
}

void AutoRoofObj::ConnectOpt()
{
    if (IsConnected())
        return;
    ConnectRoofOpt(C4DNumPanel_AutoRoofObj::Instance(), [this](Opt& opt) {
        DataTagM().ConnectOptRecur(opt.AutoRoofTagM());
        RoofTagM().ConnectOptRecur(opt.RoofTagM());
    });
}
