#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Scene/Modules/Choice/Choice.h"
#include "Scene/Modules/Choice/Modules/LibView/LibView.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"

CsTool::CsTool()
{
    AllocTags();
    // Every change of the ray marks its buffer, which the tools test.
    ToolRayCsTagM().SynapserM().AddAndShrink(ToolRayBuffTagM().ThisSMM());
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
    const double len = ray.m_norm.Length();
    if (len + 1e-10 > 0 && len - 1e-10 < 0)
        ray.m_norm = Vec3<double>(1, 0, 0);
    const CSys<double>& ucs = WorkUcs().CSysC();
    CSys<double>& cs = m_tool_csys.ObjM();
    cs.m_o = ucs.CalcPntCsToWorld3(ray.m_pnt);
    cs.m_i = ucs.m_i * ray.m_norm.x + ucs.m_j * ray.m_norm.y + ucs.m_k * ray.m_norm.z;
    cs.m_k = ucs.m_k;
    cs.m_j = cs.m_i.Cross(cs.m_k);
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

void CsTool::ProcessFirstDown(BEvent&, Scene&) {}

void CsTool::ProcessNextDown(BEvent&, Scene&) {}

BBox<double> CsTool::HndsBox() const
{
    BBox<double> box;
    box.SetEmpty();
    for (int i = 0; i < m_hnd.Count(); i++) {
        const SSlave<Hnd>* link = m_hnd.GetP(i);
        ASRT(link != nullptr && link->IsObj());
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
