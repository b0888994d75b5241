#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/StairRailingObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/C4DNumPanel_StairRailingObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/StairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Opt/Opt.h"

const C4DNumPanel_StairRailingObj& StairRailingObj::PanelTemplate()
{
    static const C4DNumPanel_StairRailingObj s_template(CellSKeyStat());
    return s_template;
}

void StairRailingObj::ConnectOpt()
{
    if (IsConnected())
        return;
    RailingObj::ConnectOpt();
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    if (g_opt.IsObj()) {
        Opt& opt = g_opt.ObjM();
        DataTagM().ConnectOptRecur(opt.StairRailingTagM());
        pan.AddRootHCell(opt.PickAutoParentM(), 0);
        pan.AddRootHCell(opt, 1);
    }
    pan.IniPanel(PanelTemplate());
}

bool StairRailingObj::CalcObjCSys(CSys<double>& out) const
{
    CalcParentCSys(out);
    return true;
}

void StairRailingObj::Refresh()
{
    if (!IsDirt())
        return;
    RailingObj::Refresh();
    if (m_wrap.IsEmpty())
        return;
    RefreshSuggest(true);
    FreeMesh();
    if (!FollowHostParent())
        return;
    SSlave<Wrap> parent = m_wrap.Obj().ParentSL();
    if (parent.IsEmpty() || !BuildAlongParent(parent.ObjM()))
        return;
    // A stair hands its railing lines to its children; marked only when it
    // does not yet, so that its rebuild is asked for once.
    const GObj& obj = parent.Obj().GObjC();
    if (Cell::IsInherited(obj.CellSKey(), StairObj::CellSKeyStat())) {
        const StairObj& stair = static_cast<const StairObj&>(obj);
        if (stair.Steps().Rail().m_value != StepsOpt::kRailChildren)
            static_cast<StairObj&>(parent.ObjM().GObjM()).StepsM().RailDirt() = StepsOpt::kRailChildren;
    }
}

bool StairRailingObj::BuildAlongParent(Wrap& parent)
{
    // A plain host node, a host polygon object or a plug-in object that is
    // gone carries no object: the railing stays empty.
    if (!parent.HasGObj())
        return false;
    const GObj* obj = parent.GObjP();
    Container<Container<BaseSegment<double>>> paths;
    const Container<Cur>& curs = obj->m_curs.m_curs;
    for (int i = 0; i < curs.Count(); i++) {
        Container<BaseSegment<double>>& path = paths.AddNew(1);
        const Container<BaseSegment<double>>& segs = curs.Get(i).Segs();
        for (int s = 0; s < segs.Count(); s++)
            path.m_array = MoveItemToCont(path.m_array, path.m_count, path.m_count_mem, segs.Get(s).Clone(), 4);
    }
    const CSys<double> frame(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                             Vec3<double>(0, 0, 0));
    BuildAlong(paths, frame, PathTol(parent.CalcPlatfBox(nullptr)));
    return true;
}
