#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ScaleUtil.h"

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/C4DNumPanel_ScaleUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ModifyUtilSteps.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/Modules/Opt/Modules/ModifyOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Geometry/CSysWorldToObj.h"

ScaleUtil::ScaleUtil()
{
    AllocTags();
    VecTM().AssignMode(ec_TVecMode(3));
    IniPanel();
    Opt& opt = g_opt.ObjM();
    Tag& mode = opt.UtilModeTagM();
    Tag& type = opt.ModifyM().ScaleTypeTagM();
    ButGroup& group = VecTM().m_buttons.m_cur.ObjM();
    group.AddBut(new ChoiceBut("Node", 1, 1, 0, 0, &mode));
    group.AddBut(new ChoiceBut("Mesh", 2, 1, 0, 1, &mode));
    group.AddBut(new ChoiceBut("1D", 1, 2, 0, 0, &type));
    group.AddBut(new ChoiceBut("2D", 2, 2, 0, 1, &type));
    group.AddBut(new ChoiceBut("3D", 3, 2, 0, 2, &type));
}

void ScaleUtil::Draw(Viewport& vp, Scene& scene)
{
    Util::Draw(vp, scene);
    VecTM().DrawVec(vp, g_opt.Obj().Modify().ScaleShowDist().m_value != 0);
}

void ScaleUtil::IniPanel()
{
    IniToolPanel(VecTM(), C4DNumPanel_ScaleUtil::Instance());
}

bool ScaleUtil::HasAction() const
{
    return VecT().EndHnd().IsObj();
}

void ScaleUtil::ModifyWrap(SSlave<Wrap>& wrap_sl, int, Scene&)
{
    const VectorTool& tool = VecT();
    Wrap& wrap = wrap_sl.ObjM();
    const CSys<double>* snap = wrap.Buff().SnapCSysP();
    if (tool.EndHnd().IsEmpty() || snap == nullptr)
        return;
    CSys<double> t;
    if (!tool.ToolCs(t))
        return;
    t.m_o = tool.BaseHnd().Pos();
    const double s = tool.Scale().m_value;
    const int type = g_opt.Obj().Modify().ScaleType().m_value;
    const bool mesh_mode = UtilMode().m_value == 1;
    const CSys<double> snapshot = *snap;

    // Only "Mesh" mode opens the mesh: a bracket that writes nothing would at
    // best give the mesh back as it was.
    const bool editable = wrap.Type().IsEditable();
    if (mesh_mode && editable) {
        WrapBuff& buff = wrap.BuffM();
        GObj& copy = buff.BeginEditByUtil(20).ObjM();
        CSys<double> local;
        if (ToolCsInObj(snapshot, t, local)) {
            Polys& mesh = copy.m_polys;
            mesh.ScalePnts(local, type, mesh.m_pols.Count(), mesh.m_pnts.Count(), s);
            if (IsMeshFinite(mesh)) {
                DropMeshOutput(copy);
                MarkMeshNew(copy);
                WriteMeshOutput(copy);
            }
        }
        buff.EndEditByUtil();
    } else if (mesh_mode) {
        ShowNotEditable();
    }

    // The object moves; its axes, and so its size, stay.
    CSys<double> k = snapshot;
    if (!mesh_mode)
        k.m_o = Polys::ScalePnt(t, type, s, k.m_o);
    wrap.SetPlatfObjCSys(IsCSysFinite(k) ? k : snapshot, true);
}
