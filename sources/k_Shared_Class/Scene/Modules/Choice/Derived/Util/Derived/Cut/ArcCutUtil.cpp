#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/ArcCutUtil.h"

#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/C4DNumPanel_ArcCutUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutCurs.h"
#include "Scene/Modules/Opt/Opt.h"

ArcCutUtil::ArcCutUtil()
{
    AllocTags();
    Opt& opt = g_opt.ObjM();
    ArcTool& tool = ArcTM();
    tool.ConnectMode(opt.CutM().ArcModeTagM(), true);
    tool.ConnectFix(opt.FixTagM());
    IniPanel();
}

void ArcCutUtil::IniPanel()
{
    IniToolPanel(ArcTM(), PanelTemplate());
}

const C4DNumPanel_ArcCutUtil& ArcCutUtil::PanelTemplate()
{
    static const C4DNumPanel_ArcCutUtil s_template(CellSKeyStat());
    return s_template;
}

bool ArcCutUtil::MakeCutCurs(Curs& curs)
{
    return CutCurs::AddArcCur(curs, ArcT());
}

void ArcCutUtil::Draw(Viewport& vp, Scene& scene)
{
    CutUtil::Draw(vp, scene);
    const CutUtilOpt& opt = g_opt->Cut();
    ArcTM().DrawArc(vp, true, opt.ArcShowDim().m_value, opt.ArcShowAng().m_value);
}
