#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/RotateUtil.h"

#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/C4DNumPanel_RotateUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ModifyUtilSteps.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/Buttons.h"
#include "Scene/Modules/Opt/Modules/ModifyOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Geometry/CSysWorldToObj.h"

RotateUtil::RotateUtil()
{
    AllocTags();
    AngleTool& tool = AngTM();
    tool.AssignMode(ec_TAngleMode(0));
    tool.CloneM().EnabledDirt().m_value = 1;
    IniPanel();
    Tag& mode = g_opt.ObjM().UtilModeTagM();
    ButGroup& group = tool.m_buttons.m_cur.ObjM();
    group.AddBut(new ChoiceBut("Node", 1, 1, 0, 0, &mode));
    group.AddBut(new ChoiceBut("Mesh", 2, 1, 0, 1, &mode));
    m_buts.Add(tool);
}

void RotateUtil::Refresh()
{
    if (!IsDirt())
        return;
    Util::Refresh();
    m_buts.Refresh(AngT());
}

void RotateUtil::Draw(Viewport& vp, Scene& scene)
{
    Util::Draw(vp, scene);
    AngTM().DrawAngle(vp, false, g_opt.Obj().Modify().RotShowAng().m_value != 0);
}

void RotateUtil::IniPanel()
{
    IniToolPanel(AngTM(), C4DNumPanel_RotateUtil::Instance());
}

void RotateUtil::RotateCSys(const CSys<double>& t, CSys<double>& cs, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    cs.m_i = Polys::RotateVec(t, c, s, cs.m_i);
    cs.m_j = Polys::RotateVec(t, c, s, cs.m_j);
    cs.m_k = Polys::RotateVec(t, c, s, cs.m_k);
    cs.m_o = t.m_o + Polys::RotateVec(t, c, s, cs.m_o - t.m_o);
}

bool RotateUtil::HasAction() const
{
    return AngT().AngleHnd().IsObj() || AngT().Angle().m_value != 0;
}

void RotateUtil::ModifyWrap(SSlave<Wrap>& wrap_sl, int index, Scene&)
{
    Wrap& wrap = wrap_sl.ObjM();
    const CSys<double>* snap = wrap.Buff().SnapCSysP();
    if (snap == nullptr)
        return;
    const AngleTool& tool = AngT();
    CSys<double> t;
    if (!tool.ToolCs(t))
        return;
    const CSys<double> snapshot = *snap;
    const double angle = tool.Angle().m_value;
    const bool has_list = index >= 0 && index < CloneListCount();
    const bool cloning = tool.Clone().Cloned().m_value != 0 && has_list;
    const int count = tool.Clone().Count().m_value;
    const int copies = CappedCloneCount(count);
    double step = angle;
    if (cloning && g_opt.Obj().ModifySegFull().m_value == 1 && count > 0)
        step = angle / count;
    const bool mesh_mode = UtilMode().m_value == 1;

    // Only "Mesh" mode opens the mesh: a bracket that writes nothing would at
    // best give the mesh back as it was.
    const bool editable = wrap.Type().IsEditable();
    if (mesh_mode && editable) {
        WrapBuff& buff = wrap.BuffM();
        GObj& copy = buff.BeginEditByUtil(20).ObjM();
        CSys<double> local;
        if (ToolCsInObj(snapshot, t, local)) {
            Polys& mesh = copy.m_polys;
            if (!cloning) {
                // The turned mesh replaces the old one, unless it is not finite.
                mesh.RotatePnts(local, mesh.m_pols.Count(), mesh.m_pnts.Count(), step);
                if (IsMeshFinite(mesh)) {
                    DropMeshOutput(copy);
                    ResetMeshIds(copy);
                    WriteMeshOutput(copy);
                }
            }
            // The old mesh stays; each copy is one step further than the last.
            for (int k = 0; cloning && k < copies; k++) {
                ResetMeshIds(copy);
                mesh.RotatePnts(local, mesh.m_pols.Count(), mesh.m_pnts.Count(), step);
                if (!IsMeshFinite(mesh))
                    break;
                WriteMeshOutput(copy);
            }
        }
        buff.EndEditByUtil();
    } else if (mesh_mode) {
        ShowNotEditable();
    }

    if (!cloning) {
        if (has_list)
            SetWrapCloneCount(wrap, index, 0);
        CSys<double> k = snapshot;
        if (!mesh_mode)
            RotateCSys(t, k, angle);
        wrap.SetPlatfObjCSys(IsCSysFinite(k) ? k : snapshot, true);
        return;
    }
    wrap.SetPlatfObjCSys(snapshot, true);
    SetWrapCloneCount(wrap, index, mesh_mode ? 0 : count);
    const Container<SSlave<Wrap> >& clones = CloneList(index);
    for (int i = 0; i < clones.Count(); i++) {
        if (clones.IsEmpty(i) || clones.Get(i).IsEmpty())
            continue;
        CSys<double> k = snapshot;
        RotateCSys(t, k, (i + 1) * step);
        SSlave<Wrap> clone = clones.Get(i);
        clone.ObjM().SetPlatfObjCSys(IsCSysFinite(k) ? k : snapshot, true);
    }
}
