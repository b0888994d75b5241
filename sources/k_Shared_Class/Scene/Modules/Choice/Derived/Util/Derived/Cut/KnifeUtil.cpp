#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/KnifeUtil.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/C4DNumPanel_KnifeUtil.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "Scene/Modules/Opt/Opt.h"

KnifeUtil::KnifeUtil()
{
    AllocTags();
    ec_TVecMode mode;
    mode = 4;
    VecTM().AssignMode(mode);
    IniPanel();
}

void KnifeUtil::IniPanel()
{
    IniToolPanel(VecTM(), PanelTemplate());
}

const C4DNumPanel_KnifeUtil& KnifeUtil::PanelTemplate()
{
    static const C4DNumPanel_KnifeUtil s_template(CellSKeyStat());
    return s_template;
}

int KnifeUtil::SideBladeCount()
{
    const CutUtilOpt& opt = g_opt->Cut();
    if (opt.KnifeBlades().m_value == 0)
        return 0;
    const int n = opt.KnifeBladeCount().m_value;
    return n < 0 ? 0 : (n > kMaxBlades ? kMaxBlades : n);
}

bool KnifeUtil::Blade(Vec3<double>& a, Vec3<double>& b, Vec3<double>& across) const
{
    const VectorTool& tool = VecT();
    if (!tool.StartHnd().IsObj() || !tool.EndHnd().IsObj())
        return false;
    a = tool.BaseHnd().Pos();
    b = tool.EndHnd()->Pos();
    const double len = (a - b).Length();
    const Vec3<double> d = len > 0 ? (a - b) * (1.0 / len) : Vec3<double>();
    across = d.Cross(tool.WorkUcsC().CSysC().m_k);
    const double s = across.Length();
    across = s > 0 ? across * (1.0 / s) : Vec3<double>();
    return true;
}

bool KnifeUtil::MakeCutCurs(Curs& curs)
{
    Vec3<double> a, b, s;
    if (!Blade(a, b, s))
        return false;
    curs.AddLine(a, b, -1, 1);
    const double dist = g_opt->Cut().KnifeBladeDist().m_value;
    const int n = SideBladeCount();
    for (int j = 1; j <= n; j++) {
        const Vec3<double> o = s * (j * dist);
        // Blades beyond the finite numbers are left out.
        if (!(a + o).IsFinite() || !(b + o).IsFinite() || !(a - o).IsFinite() || !(b - o).IsFinite())
            break;
        curs.AddLine(a + o, b + o, -1, 1);
        curs.AddLine(a - o, b - o, -1, 1);
    }
    return true;
}

void KnifeUtil::Draw(Viewport& vp, Scene& scene)
{
    CutUtil::Draw(vp, scene);
    VecTM().DrawVec(vp, false);
    Vec3<double> a, b, s;
    if (!Blade(a, b, s))
        return;
    // The count is read on every pass, so that a change shows at once.
    for (int i = 1; i <= SideBladeCount(); i++) {
        const Vec3<double> o = s * (i * g_opt->Cut().KnifeBladeDist().m_value);
        if (!(a + o).IsFinite() || !(b + o).IsFinite() || !(a - o).IsFinite() || !(b - o).IsFinite())
            break;
        vp.DrawLine2D(vp.WorldToPix(a + o), vp.WorldToPix(b + o), 6);
        vp.DrawLine2D(vp.WorldToPix(a - o), vp.WorldToPix(b - o), 6);
    }
}
