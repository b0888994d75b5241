#include "Scene/Modules/Choice/Derived/Util/Derived/UV/QuadUVUtil.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/C4DNumPanel_QuadUVUtil.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Opt/Opt.h"

QuadUVUtil::QuadUVUtil()
{
    AllocTags();
    SetSize(g_opt->UtilUVM().UvSizeTagM());
    QuadUVOpt& opt = g_opt->QuadUVM();
    QuadTool& tool = QuadTM();
    tool.OrientHVTagM().ConnectOptRecur(opt.OrientHVTagM());
    m_but_flip_u = tool.AddTagBut(1, 2, 0, 0, 0, "Flip U", &opt.FlipUTagM());
    m_but_flip_v = tool.AddTagBut(1, 3, 0, 0, 0, "Flip V", &opt.FlipVTagM());
    IniPanel();
}

QuadUVUtil::~QuadUVUtil()
{
    m_but_flip_v.Release();
    m_but_flip_u.Release();
}

void QuadUVUtil::Refresh()
{
    if (!IsDirt())
        return;
    UVUtil::Refresh();
}

void QuadUVUtil::Draw(Viewport& vp, Scene& scene)
{
    UVUtil::Draw(vp, scene);
    QuadT().DrawPolPick(vp);
}

void QuadUVUtil::IniPanel()
{
    IniToolPanel(QuadTM(), C4DNumPanel_QuadUVUtil::Instance());
}

SSlave<Wrap> QuadUVUtil::UcsWrap()
{
    if (!IsWorkUcsOnPolPick())
        return SSlave<Wrap>();
    return QuadT().WorkUcsC().PickP()->WrapSL();
}

bool QuadUVUtil::MapWrapUV(SSlave<GObj>& copy, Wrap& wrap, const char* name)
{
    const QuadTool& tool = QuadT();
    const WrapPick* pick = tool.WorkUcsC().PickP();
    if (pick == nullptr || !pick->IsValidPolPick() || pick->WrapSL().IsEmpty())
        return false;
    if (!wrap.IsSameNode(pick->WrapSL().Obj()) || tool.m_grid.CountU() < 1 || tool.m_grid.CountV() < 1)
        return false;
    GObj& edit = copy.ObjM();
    int matI = -1;
    if (Apply().m_value && ApplyMat().Name()[0] != 0)
        matI = edit.ElemM().AddMaterial(ApplyMat());
    const QuadUVOpt& opt = g_opt->QuadUV();
    const bool stretch_u = opt.StretchU().m_value != 0;
    const bool stretch_v = opt.StretchV().m_value != 0;
    UVParams params;
    params.active = 1;
    params.real_world = 1;
    params.size_u = Size().X().m_value;
    params.size_v = Size().Y().m_value;
    params.stretch_mode = stretch_u && stretch_v ? 5 : (stretch_u ? 3 : (stretch_v ? 4 : 0));
    MapCellsUV(edit.m_polys, edit.ElemM(), tool.m_grid, name, params, tool.OrientHV().Get() != 0,
               opt.FlipU().m_value != 0, opt.FlipV().m_value != 0, matI);
    return true;
}

void QuadUVUtil::SetSize(Tag& tag)
{
    ASRT("EX_TAG is initalized with incompatible type!" && tag.IsData() && tag.Get().IsInherited<PopupUvSize>());
    if (SizeTag().IsData())
        ReleaseSize();
    SizeTagM().SetTag(tag);
}

void QuadUVUtil::ReleaseSize()
{
    SizeTagM().ReleaseTag();
}

const PopupUvSize& QuadUVUtil::Size() const
{
    ASRT(SizeTag().IsData());
    return static_cast<const PopupUvSize&>(SizeTag().Get());
}
