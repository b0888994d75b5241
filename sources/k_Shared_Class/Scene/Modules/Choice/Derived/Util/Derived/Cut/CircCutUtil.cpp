#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CircCutUtil.h"

#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/C4DNumPanel_CircCutUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutCurs.h"
#include "Scene/Modules/Opt/Opt.h"

CircCutUtil::CircCutUtil()
{
    AllocTags();
    Opt& opt = g_opt.ObjM();
    CircTool& tool = CircTM();
    tool.ConnectMode(opt.CutM().CircModeTagM(), true);
    tool.ConnectFix(opt.FixTagM());
    IniPanel();
}

void CircCutUtil::IniPanel()
{
    IniToolPanel(CircTM(), PanelTemplate());
}

const C4DNumPanel_CircCutUtil& CircCutUtil::PanelTemplate()
{
    static const C4DNumPanel_CircCutUtil s_template(CellSKeyStat());
    return s_template;
}

bool CircCutUtil::MakeCutCurs(Curs& curs)
{
    return CutCurs::AddCircCur(curs, CircTM());
}

void CircCutUtil::Draw(Viewport& vp, Scene& scene)
{
    CutUtil::Draw(vp, scene);
    CircTM().DrawCirc(vp, true, g_opt->Cut().CircShowDim().m_value);
}
