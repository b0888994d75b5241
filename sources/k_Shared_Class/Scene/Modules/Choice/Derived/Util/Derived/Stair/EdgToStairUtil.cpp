#include "Scene/Modules/Choice/Derived/Util/Derived/Stair/EdgToStairUtil.h"

#include "Scene/Modules/Choice/Derived/Util/Derived/Stair/C4DNumPanel_EdgToStairUtil.h"
#include "Scene/Modules/Opt/Opt.h"

EdgToStairUtil::EdgToStairUtil()
{
    AllocTags();
    if (g_opt.IsObj())
        HCell::ConnectOpt(StepsM(), g_opt.ObjM().StepsM());
    IniPanel();
}

int EdgToStairUtil::Mouse(Scene& scene)
{
    if (!EdgT().IsObj())
        return 0;
    return Util::Mouse(scene);
}

void EdgToStairUtil::Draw(Viewport& vp, Scene& scene)
{
    Util::Draw(vp, scene);
    EdgTM().Draw(vp, true);
}

void EdgToStairUtil::IniPanel()
{
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.AddRootHCell(EdgTM(), 0);
    pan.AddRootHCell(StepsM(), 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(C4DNumPanel_EdgToStairUtil::Instance());
}

void EdgToStairUtil::ModifyWrap(SSlave<Wrap>&, int, Scene&) {}

SSlave<Wrap> EdgToStairUtil::UcsWrap()
{
    return SSlave<Wrap>();
}
