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
    IniToolPanel(VecTM(), C4DNumPanel_JoinUtil::Instance());
}

void JoinUtil::ModifyWrap(SSlave<Wrap>&, int, Scene&) {}
