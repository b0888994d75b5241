#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/JoinUtil.h"

#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/C4DNumPanel_JoinUtil.h"
#include "Scene/Modules/Opt/Opt.h"

JoinUtil::JoinUtil()
{
    AllocTags();
    VecTM().AssignMode(ec_TVecMode(1));
    IniPanel();
}

void JoinUtil::Draw(Viewport& vp, Scene& scene)
{
    Util::Draw(vp, scene);
    VecTM().DrawVec(vp, false);
}

void JoinUtil::IniPanel()
{
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.AddRootHCell(VecTM(), 0);
    pan.AddRootHCell(VecTM().WorkUcsM(), 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(C4DNumPanel_JoinUtil::Instance());
}

void JoinUtil::ModifyWrap(SSlave<Wrap>&, int, Scene&) {}
