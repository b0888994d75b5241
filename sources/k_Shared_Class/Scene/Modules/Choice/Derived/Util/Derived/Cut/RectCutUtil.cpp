#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/RectCutUtil.h"

#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/C4DNumPanel_RectCutUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutCurs.h"
#include "Scene/Modules/Opt/Opt.h"

RectCutUtil::RectCutUtil()
{
    AllocTags();
    Opt& opt = g_opt.ObjM();
    SizeTagM().ConnectOptRecur(opt.RectSizeTagM());
    RectTool& tool = RectTM();
    tool.ConnectMode(opt.CutM().RectModeTagM(), true);
    tool.SetSize(SizeTagM());
    tool.ConnectFix(opt.FixTagM());
    IniPanel();
}

void RectCutUtil::IniPanel()
{
    IniToolPanel(RectTM(), PanelTemplate());
}

const C4DNumPanel_RectCutUtil& RectCutUtil::PanelTemplate()
{
    static const C4DNumPanel_RectCutUtil s_template(CellSKeyStat());
    return s_template;
}

bool RectCutUtil::MakeCutCurs(Curs& curs)
{
    return CutCurs::AddRectCur(curs, RectT());
}

void RectCutUtil::Draw(Viewport& vp, Scene& scene)
{
    CutUtil::Draw(vp, scene);
    RectTM().DrawRect(vp, true, g_opt->Cut().RectShowDim().m_value);
}
