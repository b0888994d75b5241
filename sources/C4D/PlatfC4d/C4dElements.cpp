#include "C4D/PlatfC4d/C4dElements.h"

#include <cstdio>
#include <vector>

#include "C4D/PlatfC4d/C4dMaterial.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "_KTL_/Lang/Asrt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseMaterial.h"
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

// The corner of the sink's face at each host corner, likewise.
constexpr int kTriCornerOfHostCorner[4] = {2, 1, 0, -1};
constexpr int kQuadCornerOfHostCorner[4] = {3, 2, 1, 0};

const int* CornerOfHostCorner(bool tri)
{
    return tri ? kTriCornerOfHostCorner : kQuadCornerOfHostCorner;
}

Vector HostUv(const Vec2<double>& uv)
{
    return Vector(uv.x, 1 - uv.y, 0);
}

Vec2<double> CoreUv(const Vector& uvw)
{
    return Vec2<double>(uvw.x, 1 - uvw.y);
}

// A host text as 8-bit text of at most max - 1 bytes.
DynamicString<char> ToText(const String& text, Int32 max)
{
    DynamicString<char> out;
    std::vector<char> buf(static_cast<std::size_t>(max));
    text.GetCString(buf.data(), max, STRINGENCODING_UTF8);
    out.SetString(buf.data());
    return out;
}

// The tags of op of type, in tag order.
std::vector<BaseTag*> TagsOf(const BaseObject* op, Int32 type)
{
    std::vector<BaseTag*> tags;
    for (BaseTag* tag = op != nullptr ? op->GetFirstTag() : nullptr; tag != nullptr; tag = tag->GetNext())
        if (tag->GetType() == type)
            tags.push_back(tag);
    return tags;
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
    if (committed) {
        WriteHiddenEdges();
        WriteUvwTags();
    }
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

void C4dElements::WriteUvwTags()
{
    for (int m = 0; m < out_quad_map.Count(); m++) {
        const QuadMap<double>& map = out_quad_map.Get(m);
        ASRT(map.QuadCount() == out_quad.Count());
        auto* tag = static_cast<UVWTag*>(m_mesh_out->MakeTag(Tuvw, out_quad.Count(), nullptr));
        if (tag == nullptr)
            continue;
        tag->SetName(String(map.m_name.String()));
        for (int j = 0; j < out_quad.Count(); j++) {
            const PlatfQuad& f = out_quad.Get(j);
            const int* corner = CornerOfHostCorner(f.IsTri());
            Vector host[4];
            for (int h = 0; h < 4; h++)
                if (corner[h] >= 0)
                    host[h] = HostUv(map.m_quads.Get(j).m_uv[corner[h]]);
            tag->SetSlow(j, UVWStruct{host[0], host[1], host[2], host[3]});
        }
    }
}

void C4dElements::WriteMat(Wrap& wrap)
{
    if (m_mat.Count() == 0)
        return;
    ASRT("Output mesh is not allocated!" && IsMeshOut());
    // Only a host node's wrap has a document whose materials the tags link.
    auto* host = dynamic_cast<C4dWrap*>(&wrap);
    BaseDocument* doc = host != nullptr ? host->DocC4() : nullptr;
    // A closed document has no materials to link.
    if (doc == nullptr)
        return;
    DynamicArray<int> mat_pos;
    DynamicArray<int> used;
    const bool unmatched = CollectUsedMats(mat_pos, used);
    const bool restricted = used.Count() > 1 || unmatched;
    BaseTag* pred = m_mesh_out->GetTag(Tuvw, 0);
    for (int i = 0; i < used.Count(); i++) {
        const int matI = used.Get(i);
        ASRT(matI>=0 && matI<m_mat.Count() && m_mat.IsObj(matI));
        TextureTag* texture = TextureTag::Alloc();
        if (texture == nullptr)
            return;
        texture->SetMaterial(static_cast<C4dMaterial&>(m_mat.GetM(matI)).FindOrCreatePlatfMat(doc));
        if (out_quad_map.Count() > 0)
            texture->SetParameter(DescID(TEXTURETAG_PROJECTION), GeData(TEXTURETAG_PROJECTION_UVW), 0);
        if (restricted) {
            SelectionTag* selection = SelectionTag::Alloc(Tpolygonselection);
            if (selection == nullptr) {
                BaseTag* t = texture;
                BaseTag::Free(t);
                return;
            }
            BaseSelect* polys = selection->GetBaseSelect();
            for (int j = 0; j < out_quad.Count(); j++)
                if (out_quad.Get(j).MatI() == matI)
                    polys->Select(j);
            char name[33];
            std::snprintf(name, sizeof(name), "Polygon Selection %i", i + 1);
            texture->SetParameter(DescID(TEXTURETAG_RESTRICTION), GeData(String(name)), 0);
            selection->SetName(String(name));
            m_mesh_out->InsertTag(selection, pred);
            m_mesh_out->InsertTag(texture, selection);
        } else {
            m_mesh_out->InsertTag(texture, pred);
        }
        pred = texture;
    }
}

void C4dElements::AddMeshC4d(BaseDocument* doc, BaseObject* node, PolygonObject* obj)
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
    AddMeshC4d_AddMats(doc, node, *obj, quad_first);
    AddMeshPlatf_GroupQuads_Step3(quad_first, obj->GetPolygonCount(), pnt_first, obj->GetPointCount());
    AddMeshC4d_AddUV_Step4(*obj, quad_first);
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

int C4dElements::FindOrAddPlatfMat(BaseDocument* doc, BaseMaterial* mat)
{
    for (int i = 0; i < m_mat.Count(); i++)
        if (m_mat.IsObj(i) && static_cast<const C4dMaterial&>(m_mat.Get(i)).LinkedMatMP(doc) == mat)
            return i;
    m_mat.m_array = MoveItemToCont(m_mat.m_array, m_mat.m_count, m_mat.m_count_mem, new C4dMaterial(mat), 4);
    return m_mat.Count() - 1;
}

void C4dElements::AddMeshC4d_AddMats(BaseDocument* doc, BaseObject* node, PolygonObject& obj, int quad_first)
{
    const Int32 pol_count = obj.GetPolygonCount();
    BaseObject* holder = obj.GetTag(Ttexture, 0) != nullptr ? &obj : node;
    const std::vector<BaseTag*> selections = TagsOf(holder, Tpolygonselection);
    for (BaseTag* tag : TagsOf(holder, Ttexture)) {
        BaseMaterial* mat = static_cast<TextureTag*>(tag)->GetMaterial();
        if (mat == nullptr)
            continue;
        const int matI = FindOrAddPlatfMat(doc, mat);
        GeData restriction;
        tag->GetParameter(DescID(TEXTURETAG_RESTRICTION), restriction, 0);
        const String& name = restriction.GetString();
        if (name.IsEmpty()) {
            for (Int32 j = 0; j < pol_count; j++)
                quad.GetM(quad_first + j).SetMatI(matI);
            continue;
        }
        SelectionTag* selection = nullptr;
        for (BaseTag* s : selections)
            if (s->GetName().Compare(name) == 0) {
                selection = static_cast<SelectionTag*>(s);
                break;
            }
        if (selection == nullptr)
            continue;
        const BaseSelect* polys = selection->GetBaseSelect();
        for (Int32 seg = 0; seg < polys->GetSegments(); seg++) {
            Int32 a = 0;
            Int32 b = -1;
            if (!polys->GetRange(seg, pol_count, &a, &b))
                continue;
            // Only polygons of this mesh, whatever the host answers.
            for (Int32 j = a < 0 ? 0 : a; j <= b && j < pol_count; j++)
                quad.GetM(quad_first + j).SetMatI(matI);
        }
    }
}

void C4dElements::AddMeshC4d_AddUV_Step4(PolygonObject& obj, int quad_first)
{
    const Int32 pol_count = obj.GetPolygonCount();
    const CPolygon* polys = obj.GetPolygonR();
    for (BaseTag* tag : TagsOf(&obj, Tuvw)) {
        auto* uvw = static_cast<UVWTag*>(tag);
        if (uvw->GetDataCount() != pol_count)
            continue;
        const DynamicString<char> name = ToText(tag->GetName(), 33);
        int mapI = -1;
        for (int m = 0; m < quad_map.Count() && mapI == -1; m++)
            if (quad_map.Get(m).m_name.Cmp(name) == 0)
                mapI = m;
        if (mapI == -1)
            mapI = AddUVMapName(quad_map, name);
        DynamicArray<UvQuad<double>>& entries = quad_map.GetM(mapI).m_quads;
        // Faces the sink had before this mesh keep their place in the map.
        while (entries.Count() < quad_first)
            entries.AddItemToArray(UvQuad<double>(), quad_first + pol_count);
        for (Int32 j = 0; j < pol_count; j++) {
            const UVWStruct host = uvw->GetSlow(j);
            const Vector corners[4] = {host.a, host.b, host.c, host.d};
            const int* corner = CornerOfHostCorner(polys[j].IsTriangle());
            UvQuad<double> entry;
            for (int h = 0; h < 4; h++)
                if (corner[h] >= 0)
                    entry.m_uv[corner[h]] = CoreUv(corners[h]);
            entries.AddItemToArray(entry, quad_first + pol_count);
        }
    }
    // A map this mesh has no tag for gives its new faces zeros: a build map
    // holds an entry per face or none.
    for (int m = 0; m < quad_map.Count(); m++) {
        DynamicArray<UvQuad<double>>& entries = quad_map.GetM(m).m_quads;
        while (entries.Count() > 0 && entries.Count() < quad.Count())
            entries.AddItemToArray(UvQuad<double>(), quad.Count());
    }
}
