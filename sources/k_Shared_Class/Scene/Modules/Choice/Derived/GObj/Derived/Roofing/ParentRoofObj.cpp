#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ParentRoofObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

void ParentRoofObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    if (index <= 0)
        C4dGObj::AllocLegacyTag(index, holder);
    else
        LegacyTable().Alloc(*this, index, holder);
}

int ParentRoofObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return LegacyTable().Find(name, nullptr, version, bound);
}

int ParentRoofObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return LegacyTable().Find(name, &value_key, version, bound);
}

std::int32_t ParentRoofObj::AutoParentMode() const
{
    return PickAutoParentMode();
}

bool ParentRoofObj::IsValidParent(const SSlave<Wrap>& parent) const
{
    return IsPickAutoParent(parent);
}

void ParentRoofObj::Draw(Viewport& vp, Scene& scene)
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

void ParentRoofObj::ConnectRoofOpt(const NumPanel& tmpl, const std::function<void(Opt&)>& groups)
{
    GObj::ConnectOpt();
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    if (g_opt.IsObj()) {
        Opt& opt = g_opt.ObjM();
        groups(opt);
        pan.AddRootHCell(opt.PickAutoParentM(), 0);
        pan.AddRootHCell(opt, 1);
    }
    pan.IniPanel(tmpl);
}

bool ParentRoofObj::CalcObjCSys(CSys<double>& out) const
{
    CalcParentCSys(out);
    return true;
}

void ParentRoofObj::OutElements()
{
    OutRoofElements(*this);
    GObj::OutElements();
}
