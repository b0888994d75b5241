#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Scene/Modules/Choice/Choice.h"
#include "Scene/Modules/Choice/Modules/LibView/LibView.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"

CsTool::CsTool()
{
    AllocTags();
    Reset();
    // Every change of the ray marks its buffer, which the tools test.
    ToolRayCsTagM().SynapserM().AddAndShrink(ToolRayBuffTagM().ThisSMM());
    // A tool made without an option tree (a reader, a test) follows none.
    if (g_opt.IsEmpty())
        return;
    SnapOpt& snap = g_opt.ObjM().SnapDataM();
    snap.ModeTagM().SynapserM().AddAndShrink(ThisSMM());
    WorkUcsM().CornerTagM().ConnectOptRecur(snap.CornerTagM());
}

void CsTool::Refresh()
{
    if (IsDirt() && IsPhase()) {
        if (WorkUcsTag().IsDirt()) {
            WorkUcsM().UpdateCorner(*this);
            WorkUcsTagM().Refresh();
        }
        if (ToolRayCsTag().IsDirt())
            RefreshToolCsys();
        if (IsWorkUcsValid())
            RefreshHndBox();
        if (m_origin_hnd.IsEmpty()) {
            m_origin_hnd.MoveObj(new OriginHnd(WorkUcs().CSysC().m_o, *this));
            m_hnd.AddNew(4) = &m_origin_hnd.ObjM();
        }
        if (DepthType().m_value != -1)
            RefreshDepth();
        if (m_but_def.IsObj())
            m_but_def->m_visible = IsLibEx() && LibExM().ShapeDeferMP() != nullptr;
    }
    BTool::Refresh();
}

void CsTool::RefreshHndBox()
{
    // Without a construction handle the box stays inactive: its readers
    // take that as no box.
    m_hnd_box.active = false;
    const CSys<double>& ucs = WorkUcs().CSysC();
    for (int i = 0; i < m_hnd.Count(); i++) {
        const SSlave<Hnd>* link = m_hnd.GetP(i);
        if (link == nullptr || !link->IsObj() || !link->Obj().IsCsHnd())
            continue;
        const Vec3<double> d = link->Obj().Pos() - ucs.m_o;
        const Vec2<double> p(d.Dot(ucs.m_i), d.Dot(ucs.m_j));
        if (m_hnd_box.active) {
            m_hnd_box.AddPnt(p);
        } else {
            m_hnd_box.min = m_hnd_box.max = p;
            m_hnd_box.active = true;
        }
    }
}

void CsTool::Reset()
{
    PhaseM().m_value = 0;
    m_tool_csys.ResetObj();
    m_origin_hnd.ResetObj();
    m_depth_hnd.ResetObj();
    BTool::Reset();
}

// ----------------------------------------------------------------- binders

void CsTool::ConnectFix(Tag& opt_tag)
{
    FixTagM().ConnectOptRecur(opt_tag);
    m_but_fix = AddTagBut(0, 0, 0, 0, 0, "Fix", &FixTagM());
}

void CsTool::AddDefBut()
{
    m_but_def = AddTagBut(0, 1, 0, 0, 0, "Def", &DefTagM());
}

void CsTool::AddStepBut(Tag& step, Tag& step_dist, int col, int row)
{
    SetStep(step);
    SetStepDist(step_dist);
    AddTagBut(row, col, 0, 0, 0, "step", &StepTagM().TagM()).ObjM().m_visible = true;
}

void CsTool::ConnectDepth(Tag& depth_type, Tag& depth)
{
    DepthTypeTagM().ConnectOptRecur(depth_type);
    DepthTagM().ConnectOptRecur(depth);
}

void CsTool::ShowHnd(bool on)
{
    if (m_origin_hnd.IsObj() && m_origin_hnd->IsActive() != on)
        m_origin_hnd->SetActive(on);
}

namespace {

// The binding rule of the four links: the value of the class, a bound link
// released first.
template <class T>
void BindLink(ExTag& link, Tag& tag)
{
    ASRT("EX_TAG is initalized with incompatible type!" && tag.IsData() && tag.Get().IsInherited<T>());
    if (link.IsData())
        link.ReleaseTag();
    link.SetTag(tag);
}

} // namespace

void CsTool::SetLibEx(Tag& tag)
{
    BindLink<LibView>(LibExTagM(), tag);
}

void CsTool::SetStep(Tag& tag)
{
    BindLink<IntCell>(StepTagM(), tag);
}

void CsTool::SetStepDist(Tag& tag)
{
    BindLink<DblCell>(StepDistTagM(), tag);
}

void CsTool::SetStepOffset(Tag& tag)
{
    BindLink<DistCell>(StepOffsetTagM(), tag);
}

CsTool::~CsTool() = default;

void CsTool::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    if (index != 0)
        return;
    LegacyTag* tag = new LegacyTag("But2d", this, new IntCell(), kBut2dLastVersion, kBut2dTargetVersion);
    TagPath& path = tag->TagPathM();
    path.AddItem(CellSKeyStat(), TAGS_BLOCK_INDEX_1015, 0, "DepthType", 1);
    path.SetLastName("DepthType");
    path.SetText("CsTool", CellSKeyStat(), "DepthType", 0);
    path.SetByName(true);
    holder.MoveObj(tag);
}

int CsTool::FindLegacyTag(const char* name, double version, double bound) const
{
    const double d = kBut2dLastVersion - version;
    return std::strcmp(name, "But2d") == 0 && d >= 0 && d < bound ? 0 : -1;
}

int CsTool::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return value_key == IntCell::CellSKeyStat() ? CsTool::FindLegacyTag(name, version, bound) : -1;
}

int CsTool::TagIndexByName(const char* name)
{
    const int index = TagIndexByNameInBlock(name);
    return index <= TAGS_BLOCK_INDEX_1021 ? index : -1;
}

const CsTool& CsTool::OfModule(const HCell& module)
{
    const Cell& parent = module.Parent();
    ASRT(Cell::IsInherited(parent.CellSKey(), Tag::CellSKeyStat()));
    const HCell* owner = static_cast<const Tag&>(parent).Owner();
    ASRT(owner != nullptr && Cell::IsInherited(owner->CellSKey(), CsTool::CellSKeyStat()));
    return static_cast<const CsTool&>(*owner);
}

bool CsTool::RefreshToolCsys()
{
    if (!IsWorkUcsValid())
        return false;
    if (m_tool_csys.IsObj() && !ToolRayCsTag().IsDirt())
        return true;
    if (m_tool_csys.IsEmpty())
        m_tool_csys.MoveObj(new CSys<double>());
    ToolRayCsRefr();
    BRay<double>& ray = ToolRayCsM().m_value;
    Vec3<double>& d = ray.m_norm;
    // A stored ray comes with the document: a direction off the plane or of
    // another length is brought back as the setters keep it.
    if (d.z != 0 || std::fabs(d.Length() - 1) > 1e-10) {
        d.z = 0;
        d.Normalize();
    }
    const double len = d.Length();
    if (!std::isfinite(len) || (len + 1e-10 > 0 && len - 1e-10 < 0))
        d = Vec3<double>(1, 0, 0);
    const CSys<double>& ucs = WorkUcs().CSysC();
    CSys<double>& cs = m_tool_csys.ObjM();
    cs.m_o = ucs.CalcPntCsToWorld3(ray.m_pnt);
    cs.m_i = ucs.m_i * ray.m_norm.x + ucs.m_j * ray.m_norm.y + ucs.m_k * ray.m_norm.z;
    cs.m_k = ucs.m_k;
    cs.m_j = cs.m_i.Cross(cs.m_k);
    // A work frame read from a document need not be orthonormal: such a
    // frame gives no tool frame, rather than stopping the checks below.
    for (const Vec3<double>* axis : {&cs.m_i, &cs.m_j, &cs.m_k})
        if (!(std::fabs(axis->Length() - 1.0) <= 0.0000000001)) {
            m_tool_csys.ResetObj();
            return false;
        }
    {
        // The checks read the rebuilt ray and axes through views spelled as
        // the reports name them; the setters keep all of them of length 1.
        struct Unit {
            Vec3<double> v;
            bool IsDist(double d, double tol) const { return std::fabs(v.Length() - d) <= tol; }
        };
        struct RayView {
            Vec3<double> norm;
            Unit Norm() const { return {norm}; }
        };
        struct RayCellView {
            RayView ray;
            const RayView& Get() const { return ray; }
        };
        struct AxesView {
            Unit i, j, k;
        };
        const RayCellView cell{{ray.m_norm}};
        const auto ToolRayCs = [&cell]() -> const RayCellView& { return cell; };
        const AxesView axes{{cs.m_i}, {cs.m_j}, {cs.m_k}};
        const AxesView* m_tool_csys = &axes;
        ASRT(ToolRayCs().Get().Norm().IsDist(1.0, 0.0000000001));
        ASRT(m_tool_csys->i.IsDist(1.0, 0.0000000001));
        ASRT(m_tool_csys->j.IsDist(1.0, 0.0000000001));
        ASRT(m_tool_csys->k.IsDist(1.0, 0.0000000001));
    }
    return true;
}

bool CsTool::ToolCs(CSys<double>& cs) const
{
    const_cast<CsTool*>(this)->RefreshToolCsys();
    if (m_tool_csys.IsEmpty()) {
        cs.SetIdentity();
        return false;
    }
    cs = m_tool_csys.Obj();
    return true;
}

void CsTool::SetToolCs()
{
    ToolRayCsTagM().SetDirt();
    AreaM().SetDirt();
    if (DepthType().m_value != -1)
        (void)DepthDirtSynap();
}

Vec2<double> CsTool::OffsetToolCs(double dx, double dy)
{
    Vec3<double>& o = ToolRayCsM().m_value.m_pnt;
    o.x -= dx;
    o.y -= dy;
    return Vec2<double>(o.x, o.y);
}

namespace {

// v in the work UCS's axes, flattened onto its plane and made of length 1
// (zero stays zero).
Vec3<double> PlaneDir(const CSys<double>& ucs, const Vec3<double>& v)
{
    Vec3<double> d = ucs.CalcVecWorldToCs3(v);
    d.z = 0;
    d.Normalize();
    return d;
}

} // namespace

void CsTool::SetToolCsOrigin(const Vec3<double>& p)
{
    if (!IsWorkUcsValid() || !RefreshToolCsys())
        return;
    m_tool_csys.ObjM().m_o = p;
    ToolRayCsDirt().m_value.m_pnt = WorkUcs().CSysC().CalcPntWorldToCs3(p);
    SetToolCs();
}

void CsTool::SetToolCsDir(const Vec3<double>& v)
{
    if (!IsWorkUcsValid() || !RefreshToolCsys())
        return;
    m_tool_csys.ObjM().m_i = v;
    ToolRayCsDirt().m_value.m_norm = PlaneDir(WorkUcs().CSysC(), v);
    SetToolCs();
}

void CsTool::SetToolCsByPnts(const Vec3<double>& p0, const Vec3<double>& p1)
{
    if (!IsWorkUcsValid() || !RefreshToolCsys())
        return;
    const CSys<double>& ucs = WorkUcs().CSysC();
    BRay<double>& ray = ToolRayCsDirt().m_value;
    ray.m_pnt = ucs.CalcPntWorldToCs3(p0);
    ray.m_norm = PlaneDir(ucs, p1 - p0);
    SetToolCs();
}

BBox<double> CsTool::HndsBox() const
{
    BBox<double> box;
    box.SetEmpty();
    for (int i = 0; i < m_hnd.Count(); i++) {
        const SSlave<Hnd>* link = m_hnd.GetP(i);
        ASRT(link != nullptr && link->IsObj());
        // The work plane's origin is no part of what the tool draws: an
        // object's build tolerance, taken from this box, would otherwise
        // grow with the object's distance from it.
        if (!link->Obj().IsOriginHnd())
            box.AddPnt(link->Obj().Pos());
    }
    return box;
}

const LibView& CsTool::LibEx() const
{
    return LibExTag().CellT<LibView>();
}

LibView& CsTool::LibExM()
{
    return LibExTagM().CellTM<LibView>();
}

SSlave<LibView> CsTool::LibExSL()
{
    if (!LibExTag().IsData())
        return SSlave<LibView>();
    return SSlave<LibView>(&LibExM());
}

bool IsToolDepthTypeZero(const Choice& obj)
{
    if (!obj.IsTool())
        return false;
    const BTool& tool = obj.Tool();
    if (!Cell::IsInherited(tool.CellSKey(), CsTool::CellSKeyStat()))
        return false;
    return static_cast<const CsTool&>(tool).DepthType().m_value == 0;
}
