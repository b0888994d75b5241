#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtil.h"

#include <algorithm>
#include <climits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/_PrimObj/CutByCurs.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/_PrimObj/_PrimObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapBuff.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtilOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/Buttons.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/CSysWorldToObj.h"

namespace {

void Show(SSlave<But>& but, bool shown)
{
    if (but.IsObj())
        but.ObjM().m_visible = shown;
}

void FillCutMode(TagPath& path)
{
    path = CutUtil::CutRowPath("CutMode", CellKey::ec_CutMode);
}

// The first root of the panel of class key, or null: the panel of a cut
// whose tool has no work UCS has no Ucs root.
const HCell* FindRoot(NumPanel& panel, std::uint64_t key)
{
    const Container<s_RootPathHCell>& roots = panel.Roots();
    for (int i = 0; i < roots.Count(); i++) {
        if (roots.IsEmpty(i) || roots.Get(i).m_cell.IsEmpty())
            continue;
        const HCell& cell = roots.Get(i).m_cell.Obj();
        if (cell.IsInherited(key))
            return &cell;
    }
    return nullptr;
}

// "Slice Mode": a slice, with the work UCS on a picked polygon.
class EnableIfSliceOnPol : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfSliceOnPol(); }
    bool IsTrue(NumPanel& panel) const override
    {
        if (PrimRowValue(panel.TagPathToCell(FillCutMode)) != 0)
            return false;
        const HCell* ucs = FindRoot(panel, CellKey::Ucs);
        return ucs != nullptr && static_cast<const Ucs*>(ucs)->IsOnPolPick();
    }
};

// "Curve Division": a cutter that can be curved.
class EnableIfCurved : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfCurved(); }
    bool IsTrue(NumPanel& panel) const override
    {
        const HCell* util = FindRoot(panel, CellKey::CutUtil);
        return util != nullptr && !static_cast<const CutUtil*>(util)->IsCutStraight();
    }
};

} // namespace

CutUtil::CutUtil() = default;

CutUtil::~CutUtil()
{
    m_but_slc.Release();
    m_but_sub.Release();
    m_but_int.Release();
    m_but_2d.Release();
    m_but_3d.Release();
}

const Ucs* CutUtil::WorkUcsP() const
{
    if (!IsTool() || !Tool().IsInherited<CsTool>())
        return nullptr;
    return &static_cast<const CsTool&>(Tool()).WorkUcsC();
}

bool CutUtil::IsUcsOnPolPick() const
{
    const Ucs* ucs = WorkUcsP();
    return ucs != nullptr && ucs->IsOnPolPick();
}

ec_UtilMode CutUtil::UtilMode() const
{
    return ec_UtilMode(1);
}

void CutUtil::Refresh()
{
    if (!IsDirt())
        return;
    CutUtilOpt& opt = g_opt->CutM();
    const bool plane = UsesWorkUcs();
    const bool enclosing = IsCutClosed() && plane;
    if (!enclosing && opt.CutMode().Get() != 0)
        opt.CutModeDirt() = 0;
    Show(m_but_sub, enclosing);
    Show(m_but_int, enclosing);
    if (IsUcsOnPolPick() && plane) {
        const bool slice = opt.CutMode().Get() == 0;
        Show(m_but_2d, slice);
        Show(m_but_3d, slice);
    } else {
        Show(m_but_2d, false);
        Show(m_but_3d, false);
        if (plane && opt.SlcType().Get() == 0)
            opt.SlcTypeDirt() = 1;
        else if (!plane && opt.SlcType().Get() == 1)
            opt.SlcTypeDirt() = 0;
    }
    Util::Refresh();
}

void CutUtil::Draw(Viewport& vp, Scene& scene)
{
    Util::Draw(vp, scene);
    const CutUtilOpt& opt = g_opt->Cut();
    if (!UsesWorkUcs() || opt.CutMode().Get() != 0 || opt.SlcType().Get() != 0 || !IsUcsOnPolPick())
        return;
    const Ucs& ucs = *WorkUcsP();
    const WrapPick& pick = *ucs.PickP();
    if (pick.CSysP() == nullptr || pick.SnapObjP() == nullptr)
        return;
    const DynamicArray<Pnt<double> >& store = pick.SnapObjP()->m_polys.m_pnts.PntsArray();
    DynamicArray<Vec3<double> > pnts;
    pnts.ReAllocArray(store.Count());
    for (int i = 0; i < store.Count(); i++)
        pnts.GetM(i) = store.Get(i).m_pos;
    vp.DrawPolyline(pnts, ucs.PickPol().m_polpnt, *pick.CSysP(), 2);
}

void CutUtil::CreateButtons()
{
    ButGroup& group = ToolM().m_buttons.m_cur.ObjM();
    CutUtilOpt& opt = g_opt->CutM();
    const struct {
        const char* text;
        int column;
        int row;
        int choice;
        Tag* tag;
        SSlave<But>* member;
    } buts[] = {
        {"2D", 2, 0, 0, &opt.SlcTypeTagM(), &m_but_2d},
        {"3D", 3, 0, 1, &opt.SlcTypeTagM(), &m_but_3d},
        {"Slc", 1, 2, 0, &opt.CutModeTagM(), &m_but_slc},
        {"Sub", 2, 2, 1, &opt.CutModeTagM(), &m_but_sub},
        {"Int", 3, 2, 2, &opt.CutModeTagM(), &m_but_int},
    };
    for (const auto& b : buts)
        *b.member = group.AddBut(new ChoiceBut(b.text, b.column, b.row, 0, b.choice, b.tag)).ThisSMM();
}

void CutUtil::ModifyWrap(SSlave<Wrap>& wrap, int, Scene&)
{
    CutWrap(wrap.ObjM());
}

void CutUtil::CutWrap(Wrap& wrap)
{
    if (!wrap.Type().IsEditable()) {
        if (UtilMode().m_value == 1)
            ShowNotEditable("Cut tools works only with Editable Mesh or ORBAK Objects!");
        return;
    }
    WrapBuff& buff = wrap.BuffM();
    SSlave<GObj> edit = buff.BeginCutByUtil(24);
    if (edit.IsObj())
        CutEdit(edit.ObjM(), wrap.GetPlatfObjCSys());
    buff.EndEditByUtil();
}

bool CutUtil::CalcCutTol(const GObj& edit, double& tol)
{
    // Without volumes the box stays empty and its diagonal would make the
    // tolerance infinite; there is nothing to cut then.
    const Container<BBtree<Pol> >& trees = edit.m_volumes.objBB;
    if (trees.Count() == 0)
        return false;
    BBox<double> box;
    box.SetEmpty();
    for (int i = 0; i < trees.Count(); i++)
        box.AddBox(trees.Get(i).m_box);
    tol = std::max(1e-10, (box.m_max - box.m_min).Length() / 10000);
    return true;
}

bool CutUtil::CursWorldToObj(Curs& curs, const CSys<double>& cs)
{
    DynamicArray<Pnt<double> >& pnts = curs.PntsM().PntsArrayM();
    if (pnts.Count() == 0)
        return true;
    for (int i = 0; i < pnts.Count(); i++) {
        Vec3<double> local;
        if (!CalcPntWorldToObj(cs, pnts.Get(i).m_pos, local))
            return false;
        pnts.GetM(i).m_pos = local;
    }
    curs.RefreshCurs();
    return true;
}

void CutUtil::CutEdit(GObj& edit, const CSys<double>& obj_cs)
{
    double tol = 0;
    if (!CalcCutTol(edit, tol))
        return;
    Curs curs;
    // A cutter without a curve cuts nothing: "Int" would keep nothing of
    // the mesh.
    if (!MakeCutCurs(curs) || curs.Count() == 0)
        return;
    CutUtilOpt& opt = g_opt->CutM();
    curs.SegsToLines(CappedCurDiv(opt.CurDiv().m_value));
    // Through the inverse of the object's matrix (points) and of its 3 x 3
    // part (axes), so that a scaled object is cut where the cutter was drawn.
    if (!CursWorldToObj(curs, obj_cs))
        return;
    CSys<double> ucs_local;
    ucs_local.SetIdentity();
    if (const Ucs* ucs = WorkUcsP()) {
        const CSys<double>& u = ucs->CSysC();
        if (!CalcVecWorldToObj(obj_cs, u.m_i, ucs_local.m_i) || !CalcVecWorldToObj(obj_cs, u.m_j, ucs_local.m_j) ||
            !CalcVecWorldToObj(obj_cs, u.m_k, ucs_local.m_k) || !CalcPntWorldToObj(obj_cs, u.m_o, ucs_local.m_o))
            return;
        // The sweep reaches the mesh's depth from the UCS's plane; a tool that
        // drew on a surface off that plane (a face in an orthogonal view) needs
        // the plane slid along its normal to the cutter.
        const Vec3<double>& k = ucs_local.m_k;
        const double kk = k.Dot(k);
        if (kk > 0 && curs.Pnts().PntsArray().Count() > 0)
            ucs_local.m_o += k * ((curs.Pnts().PntsArray().Get(0).m_pos - ucs_local.m_o).Dot(k) / kk);
    }

    if (opt.CutMode().Get() == 0 && opt.SlcType().Get() == 0) {
        GObj::BoolMergePolys(edit, curs, 1, 1.0, tol);
        return;
    }
    if (!IsCutClosed() && opt.CutMode().Get() != 0)
        opt.CutModeDirt() = 0;
    const int code = CutCode(opt.CutMode().Get());
    if (code == -1)
        return;
    _PrimObj holder(edit.ElemP());
    holder.m_flat = true;
    holder.m_curs.AddCursFrom(curs);
    CutByCurs(holder, true, code, false, edit, ucs_local, g_opt->FreezeErr().m_value, tol, false,
              nullptr);
}

TagPath CutUtil::CutRowPath(const char* tag, std::uint64_t value_key)
{
    return PrimRowPath("Opt", CellKey::Opt, {"Cut", Opt::TagIndexByName, CellKey::CutUtilOpt},
                       {tag, CutUtilOpt::TagIndexByName, value_key});
}

void CutUtil::AddCutPanel(NumPanel& panel, s_PanGenHelper& helper)
{
    panel.AddGroupControl(helper, TagPath(), 0, "Cutting", 1);
    const PanStrItems modes(3, "Slice", "Sub", "Int");
    panel.AddEnumControl(helper, CutRowPath("CutMode", CellKey::ec_CutMode), 0, modes, "Cut Mode", nullptr);
    const PanStrItems types(2, "2D", "3D");
    const EnableIfSliceOnPol on_pol;
    panel.AddEnumControl(helper, CutRowPath("SlcType", CellKey::ec_2D3D), 0, types, "Slice Mode", &on_pol);
    const ParamCell<int> div(0, 1, INT_MAX);
    const EnableIfCurved curved;
    panel.AddIntControl(helper, CutRowPath("CurDiv", CellKey::IntCell), div, "Curve Division", &curved);
}
