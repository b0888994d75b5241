#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/PointCutUtil.h"

#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/C4DNumPanel_PointCutUtil.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "Scene/Modules/Opt/Opt.h"

PointCutUtil::PointCutUtil()
{
    AllocTags();
    IniPanel();
}

void PointCutUtil::Draw(Viewport& vp, Scene& scene)
{
    CutUtil::Draw(vp, scene);
    const BTool& tool = PointT();
    if (tool.active_hnd.IsObj())
        vp.DrawCross(tool.active_hnd.Obj().Pos(), 6, 1);
}

void PointCutUtil::IniPanel()
{
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(PanelTemplate());
}

const C4DNumPanel_PointCutUtil& PointCutUtil::PanelTemplate()
{
    static const C4DNumPanel_PointCutUtil s_template(CellSKeyStat());
    return s_template;
}
