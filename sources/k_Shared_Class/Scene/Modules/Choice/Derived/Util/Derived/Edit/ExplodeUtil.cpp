#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/ExplodeUtil.h"

#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/C4DNumPanel_ExplodeUtil.h"
#include "Scene/Modules/Opt/Opt.h"

ExplodeUtil::ExplodeUtil()
{
    AllocTags();
    ec_TVecMode mode;
    mode = 1;
    VecTM().AssignMode(mode);
    IniPanel();
}

void ExplodeUtil::Draw(Viewport& vp, Scene& scene)
{
    Util::Draw(vp, scene);
    VecTM().DrawVec(vp, false);
}

void ExplodeUtil::IniPanel()
{
    IniToolPanel(VecTM(), PanelTemplate());
}

const C4DNumPanel_ExplodeUtil& ExplodeUtil::PanelTemplate()
{
    static const C4DNumPanel_ExplodeUtil s_template(CellSKeyStat());
    return s_template;
}
