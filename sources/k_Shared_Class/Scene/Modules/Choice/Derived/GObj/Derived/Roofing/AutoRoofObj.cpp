#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoofObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_AutoRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofLegacy.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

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
    // A roof the host placed under one of its own nodes finds that node's
    // wrap only once the scene has followed the document.
    if (m_wrap.Obj().HasParent() && m_wrap.Obj().ParentSL().IsEmpty())
        m_wrap.ObjM().SceneM().SyncAll();
    if (m_wrap.IsEmpty())
        return;
    SObject<GObj> parent;
    double tol = 1e-10;
    Wrap::AllocParentMeshObj(m_wrap.ObjM(), parent, tol);
    if (parent.IsEmpty())
        return;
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

void AutoRoofObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    if (index <= 0)
        C4dGObj::AllocLegacyTag(index, holder);
    else
        kAutoLegacy.Alloc(*this, index, holder);
}

int AutoRoofObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return kAutoLegacy.Find(name, nullptr, version, bound);
}

int AutoRoofObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return kAutoLegacy.Find(name, &value_key, version, bound);
}

std::int32_t AutoRoofObj::AutoParentMode() const
{
    return g_opt.IsObj() ? g_opt.Obj().PickAutoParent().Mode().Get() : 0;
}

bool AutoRoofObj::IsValidParent(const SSlave<Wrap>& parent) const
{
    if (AutoParentMode() == 0)
        return true;
    return !parent.IsEmpty() && parent.Obj().Type().e != 0;
}

void AutoRoofObj::Draw(Viewport& vp, Scene& scene)
{
    GObj::Draw(vp, scene);
    CSys<double> cs;
    if (!CalcObjCSys(cs))
        return;
    for (int i = 0; i < m_curs.m_curs.Count(); i++) {
        const Cur* cur = m_curs.m_curs.GetP(i);
        if (cur != nullptr)
            SEG::DrawSegs(vp, cur->Segs(), cs, 1);
    }
}

void AutoRoofObj::ConnectOpt()
{
    if (IsConnected())
        return;
    GObj::ConnectOpt();
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    if (g_opt.IsObj()) {
        Opt& opt = g_opt.ObjM();
            DataTagM().ConnectOptRecur(opt.AutoRoofTagM());
            RoofTagM().ConnectOptRecur(opt.RoofTagM());
        pan.AddRootHCell(opt.PickAutoParentM(), 0);
        pan.AddRootHCell(opt, 1);
    }
    pan.IniPanel(C4DNumPanel_AutoRoofObj::Instance());
}

bool AutoRoofObj::CalcObjCSys(CSys<double>& out) const
{
    CalcParentCSys(out);
    return true;
}

void AutoRoofObj::OutElements()
{
    OutRoofElements(*this);
    GObj::OutElements();
}
