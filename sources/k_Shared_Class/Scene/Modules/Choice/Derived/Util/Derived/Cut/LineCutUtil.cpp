#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/LineCutUtil.h"

#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/C4DNumPanel_LineCutUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutCurs.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"

LineCutUtil::LineCutUtil()
{
    AllocTags();
    NetTool& tool = NetTM();
    ec_NetMode mode;
    mode = 0;
    tool.ConnectLocked(mode);
    Tag& type = g_opt.ObjM().CutM().LineModeTagM();
    tool.AddTagBut(1, 1, 0, 3, 0, "Line", &type);
    tool.AddTagBut(1, 2, 0, 3, 1, "Cur", &type);
    tool.AddTagBut(1, 3, 0, 3, 2, "Spl", &type);
    IniPanel();
}

void LineCutUtil::IniPanel()
{
    IniToolPanel(NetTM(), PanelTemplate());
}

const C4DNumPanel_LineCutUtil& LineCutUtil::PanelTemplate()
{
    static const C4DNumPanel_LineCutUtil s_template(CellSKeyStat());
    return s_template;
}

void LineCutUtil::Refresh()
{
    if (!IsDirt())
        return;
    CutUtilOpt& opt = g_opt->CutM();
    if (opt.LineModeTag().IsDirt()) {
        opt.LineModeRefr();
        NetTM().FollowLineType(opt.LineMode().m_value);
    }
    CutUtil::Refresh();
}

bool LineCutUtil::IsCutStraight() const
{
    return g_opt->Cut().LineMode().m_value == 0;
}

bool LineCutUtil::UsesWorkUcs() const
{
    const int mode = g_opt->SnapData().Mode().m_value;
    return mode == 1 || mode == 2;
}

bool LineCutUtil::MakeCutCurs(Curs& curs)
{
    const Opt& opt = *g_opt;
    return CutCurs::AddChainCur(curs, NetT(), opt.Cut().LineMode().m_value, IsCutClosed(), opt.SketchColor().m_value);
}

void LineCutUtil::Draw(Viewport& vp, Scene& scene)
{
    CutUtil::Draw(vp, scene);
    const CutUtilOpt& opt = g_opt->Cut();
    const bool shift = scene.m_event.IsObj() && scene.EventC().IsShift();
    const bool weights = opt.LineShowWght().m_value && opt.LineMode().m_value == 1;
    NetT().DrawChain(vp, shift, opt.LineShowDist().m_value, opt.LineShowAng().m_value, weights, false, true);
}
