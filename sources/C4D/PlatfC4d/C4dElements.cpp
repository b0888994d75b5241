#include "C4D/PlatfC4d/C4dElements.h"

#include "_KTL_/Lang/Asrt.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/BaseTag.h"
#include "platform/host/sdk/Modeling.h"

namespace {

// The side of the sink's face that each host side of its polygon runs along,
// -1 for none: the polygon was made with the face's corners reversed, so a
// triangle (a, b, c) is (c, b, a, a) and a quad (a, b, c, d) is (d, c, b, a).
constexpr int kTriSideOfHostSide[4] = {1, 0, -1, 2};
constexpr int kQuadSideOfHostSide[4] = {2, 1, 0, 3};

const int* SideOfHostSide(bool tri)
{
    return tri ? kTriSideOfHostSide : kQuadSideOfHostSide;
}

} // namespace

C4dElements::~C4dElements()
{
    PolygonObject::Free(m_mesh_out);
}

void C4dElements::ResetOut()
{
    PolygonObject::Free(m_mesh_out);
    QuadElem::ResetOut();
}

void C4dElements::CopyIn(const Elements& src, bool copy_mats)
{
    ASRT("Invalid input type!" && dynamic_cast<const C4dElements*>(&src));
    QuadElem::CopyIn(src, copy_mats);
}

void C4dElements::BeginBuild(Wrap& wrap)
{
    QuadElem::BeginBuild(wrap);
}

PolygonObject* C4dElements::MeshOutMP()
{
    ASRT(IsMeshOut());
    return m_mesh_out;
}

bool C4dElements::BuildEnd()
{
    if (!QuadElem::BuildEnd())
        return false;
    Modeling* kernel = Modeling::Alloc();
    if (kernel == nullptr)
        return false;
    PolygonObject* mesh = PolygonObject::Alloc(out_pntpos.Count(), out_quad.Count());
    PolygonObject::Free(m_mesh_out);
    m_mesh_out = mesh;
    if (m_mesh_out == nullptr) {
        Modeling::Free(kernel);
        return false;
    }
    kernel->InitObject(m_mesh_out, 0);
    for (int i = 0; i < out_pntpos.Count(); i++) {
        const Vec3<double>& p = out_pntpos.Get(i);
        kernel->SetPoint(m_mesh_out, i, Vector(p.x, p.y, -p.z), 0);
    }
    for (int j = 0; j < out_quad.Count(); j++) {
        const PlatfQuad& f = out_quad.Get(j);
        ASRT(f.IsCount());
        const int n = f.Count();
        Int32 ids[4];
        for (int k = 0; k < n; k++) {
            ids[k] = f[n - 1 - k];
            ASRT(ids[k]>=0 && ids[k]<out_pntpos.Count());
        }
        kernel->CreateNgon(m_mesh_out, ids, n, 0);
    }
    const bool committed = kernel->Commit(nullptr, 0, nullptr);
    if (committed)
        WriteHiddenEdges();
    Modeling::Free(kernel);
    return committed;
}

void C4dElements::WriteHiddenEdges()
{
    const Int32 pol_count = m_mesh_out->GetPolygonCount();
    ASRT(out_quad.Count() == pol_count);
    const CPolygon* polys = m_mesh_out->GetPolygonR();
    Neighbor nb;
    BaseSelect* hidden = BaseSelect::Alloc();
    if (!nb.Init(m_mesh_out->GetPointCount(), polys, pol_count, nullptr) || hidden == nullptr) {
        BaseSelect::Free(hidden);
        return;
    }
    for (int polI = 0; polI < pol_count; polI++) {
        const PlatfQuad& a_quad = out_quad.Get(polI);
        ASRT(polys[polI].IsTriangle() == a_quad.IsTri());
        const PolyInfo& info = *nb.GetPolyInfo(polI);
        const int* side = SideOfHostSide(a_quad.IsTri());
        for (int h = 0; h < 4; h++)
            if (side[h] >= 0 && info.mark[h] && a_quad.EdgVis(side[h]) == 0)
                hidden->Select(info.edge[h]);
    }
    m_mesh_out->SetSelectedEdges(nb, hidden, 1);
    BaseSelect::Free(hidden);
}

void C4dElements::AddMeshC4d(BaseDocument*, BaseObject*, PolygonObject* obj)
{
    if (obj == nullptr || obj->GetPointCount() == 0 || obj->GetPolygonCount() == 0)
        return;
    Neighbor nb;
    if (!nb.Init(obj->GetPointCount(), obj->GetPolygonR(), obj->GetPolygonCount(), nullptr))
        return;
    const int pnt_first = PntCount();
    const int quad_first = quad.Count();
    AddMeshC4d_AddPoints_Step1(*obj);
    AddMeshC4d_AddQuads_Step2(*obj, nb, pnt_first);
    AddMeshPlatf_GroupQuads_Step3(quad_first, obj->GetPolygonCount(), pnt_first, obj->GetPointCount());
}

void C4dElements::AddMeshC4d_AddPoints_Step1(PolygonObject& obj)
{
    const Vector* p = obj.GetPointR();
    const Int32 n = obj.GetPointCount();
    m_pntpos.ReAllocArrayMem(m_pntpos.Count() + n);
    for (Int32 i = 0; i < n; i++)
        m_pntpos.AddFastToArray(Vec3<double>(p[i].x, p[i].y, -p[i].z));
}

void C4dElements::AddMeshC4d_AddQuads_Step2(PolygonObject& obj, const Neighbor& nb, int pnt_first)
{
    DynamicArray<bool> hidden;
    hidden.ReAllocArrayMem(nb.GetEdgeCount());
    for (Int32 e = 0; e < nb.GetEdgeCount(); e++)
        hidden.AddFastToArray(false);
    BaseSelect* edges = obj.GetSelectedEdges(nb, 1);
    if (edges != nullptr) {
        for (Int32 e = 0; e < nb.GetEdgeCount(); e++)
            hidden.GetM(e) = edges->IsSelected(e);
        BaseSelect::Free(edges);
    }
    const CPolygon* polys = obj.GetPolygonR();
    const Int32 pol_count = obj.GetPolygonCount();
    quad.ReAllocArrayMem(quad.Count() + pol_count);
    for (Int32 j = 0; j < pol_count; j++) {
        const CPolygon& p = polys[j];
        PlatfQuad f;
        f.m_count = p.IsTriangle() ? 3 : 4;
        // Corners are offset past the points the sink already had.
        for (int k = 0; k < f.m_count; k++)
            f.m_pnt[k] = pnt_first + p[f.m_count - 1 - k];
        for (int k = f.m_count; k < 4; k++) {
            f.m_pnt[k] = -1;
            f.m_edgvis[k] = 0;
        }
        const PolyInfo& info = *nb.GetPolyInfo(j);
        const int* side = SideOfHostSide(p.IsTriangle());
        for (int h = 0; h < 4; h++)
            if (side[h] >= 0)
                f.m_edgvis[side[h]] = uint8_t(!hidden.Get(info.edge[h]));
        quad.AddFastToArray(f);
    }
}
