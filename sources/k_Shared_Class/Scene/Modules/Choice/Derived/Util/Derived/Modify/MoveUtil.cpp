#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/MoveUtil.h"

#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/C4DNumPanel_MoveUtil.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"
#include "_KTL_/Geometry/CSysWorldToObj.h"

namespace {

// Whether every point of the mesh stays finite when moved by up to far.
bool MoveStaysFinite(const GObj& obj, const Vec3<double>& far)
{
    const DynamicArray<Pnt<double> >& pnts = obj.m_polys.m_pnts.PntsArray();
    for (int i = 0; i < pnts.Count(); i++) {
        const Vec3<double>& p = pnts.Get(i).m_pos;
        const Vec3<double> reach(std::fabs(p.x) + std::fabs(far.x), std::fabs(p.y) + std::fabs(far.y),
                                 std::fabs(p.z) + std::fabs(far.z));
        if (!reach.IsFinite())
            return false;
    }
    return true;
}

} // namespace

MoveUtil::MoveUtil()
{
    AllocTags();
    ec_TVecMode mode;
    mode = 1;
    VecTM().AssignMode(mode);
    VecTM().CloneM().EnabledM().m_value = 1;
    IniPanel();

    VectorTool& tool = VecTM();
    Tag& util_mode = g_opt->UtilModeTagM();
    tool.AddTagBut(1, 1, 0, 3, 0, "Node", &util_mode);
    tool.AddTagBut(1, 2, 0, 3, 1, "Mesh", &util_mode);
    m_buts.Add(tool);
}

MoveUtil::~MoveUtil() = default;

void MoveUtil::Refresh()
{
    if (!IsDirt())
        return;
    Util::Refresh();
    m_buts.Refresh(VecT());
}

void MoveUtil::Draw(Viewport& vp, Scene& scene)
{
    Util::Draw(vp, scene);
    VecTM().DrawVec(vp, g_opt->Modify().MoveShowDist().m_value != 0);
}

void MoveUtil::IniPanel()
{
    IniToolPanel(VecTM(), PanelTemplate());
}

const C4DNumPanel_MoveUtil& MoveUtil::PanelTemplate()
{
    static const C4DNumPanel_MoveUtil s_template(CellSKeyStat());
    return s_template;
}

bool MoveUtil::HasAction() const
{
    return VecT().EndHnd().IsObj();
}

void MoveUtil::ModifyWrap(SSlave<Wrap>& wrap_sl, int index, Scene&)
{
    Wrap& wrap = wrap_sl.ObjM();
    const CSys<double>* snap_p = wrap.Buff().SnapCSysP();
    if (snap_p == nullptr || index < 0 || index >= m_clone_wraps.Count())
        return;
    const CSys<double> snap = *snap_p;
    const VectorTool& tool = VecT();
    const bool cloned = tool.Clone().Cloned().m_value != 0;
    const int copies = CappedCloneCount(tool.Clone().Count().m_value);
    const bool mesh_mode = UtilMode().m_value == 1;

    // The vector in world (v) and in the object's frame (m).
    Vec3<double> v;
    Vec3<double> m;
    if (tool.StartHnd().IsObj() && tool.EndHnd().IsObj() && tool.Dist().m_value > 0) {
        v = tool.Vec();
        if (cloned && g_opt->ModifySegFull().Get() == 1 && copies > 0)
            v = v * (1.0 / tool.Clone().Count().m_value);
        // Whatever would leave the finite numbers leaves the object at its
        // snapshot and its mesh as it was.
        const double reach = cloned ? copies : 1;
        if (!CalcVecWorldToObj(snap, v, m) || !(snap.m_o + v * reach).IsFinite() || !(m * reach).IsFinite()) {
            v = Vec3<double>();
            m = Vec3<double>();
        }
    }
    const e_Wrap type = wrap.Type();
    if (type.IsEditable()) {
        SSlave<GObj> edit = wrap.BuffM().BeginEditByUtil(20);
        if (mesh_mode && edit.IsObj()) {
            GObj& e = edit.ObjM();
            const int steps = cloned ? copies : 1;
            if (!MoveStaysFinite(e, m * steps))
                m = Vec3<double>();
            if (!cloned) {
                DropMeshOutput(e);
                e.m_polys.Move(m);
                WriteMeshOutput(e);
            } else {
                for (int k = 0; k < copies; k++) {
                    MarkMeshNew(e);
                    e.m_polys.Move(m);
                    WriteMeshOutput(e);
                }
            }
        }
        wrap.BuffM().EndEditByUtil();
    } else if (mesh_mode) {
        ShowNotEditable();
    }
    if (!cloned) {
        SetWrapCloneCount(wrap, index, 0);
        CSys<double> cs = snap;
        if (!mesh_mode)
            cs.m_o += v;
        wrap.SetPlatfObjCSys(cs, true);
        return;
    }
    wrap.SetPlatfObjCSys(snap, true);
    if (mesh_mode) {
        SetWrapCloneCount(wrap, index, 0);
        return;
    }
    SetWrapCloneCount(wrap, index, copies);
    const Container<SSlave<Wrap> >& clones = m_clone_wraps.Get(index);
    for (int k = 0; k < clones.Count(); k++) {
        if (clones.IsEmpty(k) || clones.Get(k).IsEmpty())
            continue;
        CSys<double> cs = snap;
        cs.m_o += v * (k + 1);
        m_clone_wraps.GetM(index).GetM(k).ObjM().SetPlatfObjCSys(cs, true);
    }
}
