#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/MirrorUtil.h"

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/C4DNumPanel_MirrorUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ModifyUtilSteps.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/Buttons.h"
#include "Scene/Modules/Opt/Modules/ModifyOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Geometry/CSysWorldToObj.h"

MirrorUtil::MirrorUtil()
{
    AllocTags();
    VecTM().AssignMode(ec_TVecMode(4));
    IniPanel();
    Tag& mode = g_opt.ObjM().UtilModeTagM();
    ButGroup& group = VecTM().m_buttons.m_cur.ObjM();
    group.AddBut(new ChoiceBut("Node", 1, 1, 0, 0, &mode));
    group.AddBut(new ChoiceBut("Mesh", 2, 1, 0, 1, &mode));
}

void MirrorUtil::Draw(Viewport& vp, Scene& scene)
{
    Util::Draw(vp, scene);
    VecTM().DrawVec(vp, false);
}

void MirrorUtil::IniPanel()
{
    IniToolPanel(VecTM(), C4DNumPanel_MirrorUtil::Instance());
}

void MirrorUtil::MirrorCSys(const CSys<double>& t, CSys<double>& cs, const Vec3<double>& base, const Vec3<double>& end)
{
    const Vec3<double> n = Points<double>::MirrorNormal(t, base, end);
    const Vec3<double> o = Points<double>::MirrorPnt(cs.m_o, base, n);
    cs.m_i = Points<double>::MirrorPnt(cs.m_o + cs.m_i, base, n) - o;
    cs.m_j = Points<double>::MirrorPnt(cs.m_o + cs.m_j, base, n) - o;
    cs.m_k = Points<double>::MirrorPnt(cs.m_o + cs.m_k, base, n) - o;
    cs.m_o = o;
}

bool MirrorUtil::HasAction() const
{
    return VecT().EndHnd().IsObj();
}

void MirrorUtil::ModifyWrap(SSlave<Wrap>& wrap_sl, int index, Scene&)
{
    const VectorTool& tool = VecT();
    Wrap& wrap = wrap_sl.ObjM();
    const CSys<double>* snap = wrap.Buff().SnapCSysP();
    if (tool.EndHnd().IsEmpty() || snap == nullptr || index < 0 || index >= CloneListCount())
        return;
    CSys<double> t;
    if (!tool.ToolCs(t))
        return;
    const Vec3<double> base = tool.BaseHnd().Pos();
    const Vec3<double> end = tool.EndHnd()->Pos();
    const CSys<double> snapshot = *snap;
    CSys<double> mirrored = snapshot;
    MirrorCSys(t, mirrored, base, end);
    if (!IsCSysFinite(mirrored))
        mirrored = snapshot;
    const bool cloned = g_opt.Obj().Modify().MirrorClone().m_value != 0;
    const bool mesh_mode = UtilMode().m_value == 1;

    // Only "Mesh" mode opens the mesh: a bracket that writes nothing would at
    // best give the mesh back as it was.
    const bool editable = wrap.Type().IsEditable();
    if (mesh_mode && editable) {
        WrapBuff& buff = wrap.BuffM();
        GObj& copy = buff.BeginEditByUtil(20).ObjM();
        CSys<double> local;
        Vec3<double> local_base, local_end;
        if (ToolCsInObj(snapshot, t, local) && CalcPntWorldToObj(snapshot, base, local_base) &&
            CalcPntWorldToObj(snapshot, end, local_end)) {
            Polys& mesh = copy.m_polys;
            mesh.MirrorPnts(local, local_base, local_end);
            // With "Cloned" the old polygons stay beside the reflected copy.
            if (IsMeshFinite(mesh)) {
                if (!cloned)
                    DropMeshOutput(copy);
                MarkMeshNew(copy);
                WriteMeshOutput(copy);
            }
        }
        buff.EndEditByUtil();
    } else if (mesh_mode) {
        ShowNotEditable();
    }

    if (cloned) {
        wrap.SetPlatfObjCSys(snapshot, true);
        SetWrapCloneCount(wrap, index, mesh_mode ? 0 : 1);
        const Container<SSlave<Wrap> >& clones = CloneList(index);
        if (clones.Count() == 1 && !clones.IsEmpty(0) && clones.Get(0).IsObj()) {
            SSlave<Wrap> clone = clones.Get(0);
            clone.ObjM().SetPlatfObjCSys(mirrored, true);
        }
        return;
    }
    SetWrapCloneCount(wrap, index, 0);
    wrap.SetPlatfObjCSys(mesh_mode ? snapshot : mirrored, true);
}
