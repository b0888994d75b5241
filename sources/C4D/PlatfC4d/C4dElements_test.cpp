#include "C4D/PlatfC4d/C4dElements.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dMaterial.h"
#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseMaterial.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/BaseTag.h"
#include "testing/AsrtDeath.h"
#include "testing/HostModule.h"
#include "testing/QuadElemTesting.h"

namespace C4dElements_test {

namespace {

using orbak_host::Document;
using orbak_host::In;
using orbak_host::Node;
using orbak_host::Out;
using orbak_testing::CallsSince;
using orbak_testing::H;
using orbak_testing::Module;

PlatfQuad Face(std::vector<int> corners, std::vector<int> vis = {})
{
    PlatfQuad f;
    f.m_count = static_cast<int>(corners.size());
    for (int k = 0; k < 4; k++) {
        f.m_pnt[k] = k < f.m_count ? corners[k] : -1;
        f.m_edgvis[k] = k < f.m_count ? uint8_t(vis.empty() ? 1 : vis[k]) : 0;
    }
    return f;
}

// A null object of a document of its own, its wrap, and the sink.
struct Fixture {
    // The started module comes first: the scene needs the core's tables.
    orbak_testing::StartedModule& module = Module();
    Document* doc = H().NewDocument("Sink");
    BaseDocument* d = Out<BaseDocument>(doc);
    C4dScene& scene = C4dScene::FindOrCreate(d);
    BaseObject* node = Inserted(d, BaseObject::Alloc(Onull));
    C4dWrap wrap{scene, d, node};
    C4dElements sink;

    static BaseObject* Inserted(BaseDocument* d, BaseObject* op)
    {
        d->InsertObject(op, nullptr, nullptr);
        return op;
    }

    // The build side holds exactly these points and faces, which a build
    // keeps as they are.
    void SetIn(const std::vector<Vec3<double>>& pnts, const std::vector<PlatfQuad>& faces)
    {
        sink.ResetIn();
        for (const Vec3<double>& p : pnts)
            sink.m_pntpos.AddItemToArray(p, 8);
        for (const PlatfQuad& f : faces)
            sink.quad.AddItemToArray(f, 8);
    }
    // A build map with one entry per build face.
    void AddMap(const char* name, const std::vector<UvQuad<double>>& entries)
    {
        DynamicString<char> text;
        text.SetString(name);
        QuadMap<double>& map = sink.quad_map.GetM(QuadElem::AddUVMapName(sink.quad_map, text));
        for (const UvQuad<double>& e : entries)
            map.m_quads.AddItemToArray(e, 4);
    }
    int AddMat(const char* name, const Vec3<double>& color = {1, 1, 1})
    {
        DynamicString<char> text;
        text.SetString(name);
        return sink.AddMaterialByName(text, color);
    }
    bool Build()
    {
        sink.BeginBuild(wrap);
        return sink.BuildEnd();
    }
    Node& MeshNode() { return *In(sink.MeshOutMP()); }
    // The hidden host sides, as polygon * 4 + side.
    std::vector<Int32> Hidden() { return MeshNode().edges[1].Indices(); }
};

UvQuad<double> Uv4(Vec2<double> a, Vec2<double> b, Vec2<double> c, Vec2<double> d = {0, 0})
{
    UvQuad<double> e;
    e.m_uv[0] = a;
    e.m_uv[1] = b;
    e.m_uv[2] = c;
    e.m_uv[3] = d;
    return e;
}

std::vector<Vec3<double>> Square(double z)
{
    return {{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}};
}

std::vector<int> Corners(const PlatfQuad& f)
{
    return std::vector<int>(f.m_pnt, f.m_pnt + f.Count());
}

std::vector<int> Vis(const PlatfQuad& f)
{
    return std::vector<int>(f.m_edgvis, f.m_edgvis + f.Count());
}

TEST(C4dElements, BuildEndWritesTheQuadReversedAndMirrored)
{
    Fixture f;
    f.SetIn(Square(1), {Face({0, 1, 2, 3})});
    const std::size_t mark = H().Calls().size();
    ASSERT_TRUE(f.Build());
    ASSERT_TRUE(f.sink.IsMeshOut());
    PolygonObject* out = f.sink.MeshOutMP();
    ASSERT_EQ(out->GetPointCount(), 4);
    ASSERT_EQ(out->GetPolygonCount(), 1);
    EXPECT_EQ(out->GetPolygonR()[0], CPolygon(3, 2, 1, 0));
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(out->GetPointR()[i].z, -1.0);
        EXPECT_EQ(out->GetPointR()[i].x, Square(1)[i].x);
    }
    EXPECT_TRUE(f.Hidden().empty());
    const std::vector<std::string> calls = CallsSince(mark);
    const std::vector<std::string> want = {"Modeling::Alloc()=kernel", "PolygonObject::Alloc(4, 1)=object",
                                           "Modeling::InitObject(\"Polygon\", 0)", "Modeling::Commit(null, 0)=true",
                                           "PolygonObject::SetSelectedEdges(\"Polygon\", 1)"};
    EXPECT_EQ(calls, want);
}

// Each hidden side of a face is one host side of its reversed polygon.
TEST(C4dElements, HiddenSidesMapOntoTheReversedPolygon)
{
    const struct {
        int count;
        int side;
        Int32 host_side;
    } cases[] = {{4, 0, 2}, {4, 1, 1}, {4, 2, 0}, {4, 3, 3}, {3, 0, 1}, {3, 1, 0}, {3, 2, 3}};
    for (const auto& c : cases) {
        Fixture f;
        std::vector<int> vis(static_cast<std::size_t>(c.count), 1);
        vis[static_cast<std::size_t>(c.side)] = 0;
        f.SetIn(Square(0), {Face(c.count == 4 ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{0, 1, 2}, vis)});
        ASSERT_TRUE(f.Build());
        EXPECT_EQ(f.Hidden(), std::vector<Int32>{c.host_side}) << c.count << " " << c.side;
    }
}

// The diagonal two triangles share is hidden on both; its one host edge is
// selected by the polygon that meets it first.
TEST(C4dElements, ASharedHiddenSideIsOneEdge)
{
    Fixture f;
    f.SetIn(Square(0), {Face({0, 1, 2}, {1, 1, 0}), Face({0, 2, 3}, {0, 1, 1})});
    ASSERT_TRUE(f.Build());
    EXPECT_EQ(f.MeshNode().edges[1].Count(), 2);
    EXPECT_EQ(f.Hidden(), (std::vector<Int32>{3, 4 + 1}));
}

TEST(C4dElements, HostRefusalsLeaveTheOutputAsThePartsSay)
{
    const struct {
        const char* fault;
        bool mesh_out;
        bool same_object;
    } cases[] = {{"Modeling::Alloc", true, true}, {"PolygonObject::Alloc", false, false}, {"Modeling::Commit", true, false}};
    for (const auto& c : cases) {
        Fixture f;
        std::vector<int> vis = {0, 1, 1, 1};
        f.SetIn(Square(0), {Face({0, 1, 2, 3}, vis)});
        f.AddMap("UVs", {Uv4({0, 0}, {1, 0}, {1, 1}, {0, 1})});
        ASSERT_TRUE(f.Build());
        PolygonObject* first = f.sink.MeshOutMP();
        const std::uint64_t serial = In(first)->serial;
        H().SetFault(c.fault, 1, false);
        EXPECT_FALSE(f.Build()) << c.fault;
        ASSERT_EQ(f.sink.IsMeshOut(), c.mesh_out) << c.fault;
        EXPECT_EQ(!H().WasFreed(serial), c.same_object) << c.fault;
        if (c.same_object) {
            EXPECT_EQ(f.sink.MeshOutMP(), first);
            EXPECT_EQ(f.Hidden(), std::vector<Int32>{2});
        } else if (c.mesh_out) {
            EXPECT_TRUE(f.Hidden().empty()) << c.fault;
            EXPECT_EQ(f.sink.MeshOutMP()->GetTag(Tuvw, 0), nullptr) << c.fault;
        }
    }
}

// A written point the sink does not know fails the quad sink's output; the
// last host mesh stays.
TEST(C4dElements, AFailedQuadOutputKeepsTheLastMesh)
{
    Fixture f;
    f.SetIn(Square(0), {Face({0, 1, 2, 3})});
    ASSERT_TRUE(f.Build());
    PolygonObject* first = f.sink.MeshOutMP();
    Polys mesh(&f.sink);
    DynamicArray<int> idx;
    for (int k = 0; k < 3; k++) {
        const int n = mesh.m_pnts.AddPnt(f.sink.m_pntpos.Get(k));
        Pnt<double>& rec = mesh.m_pnts.PntsArrayM().GetM(n);
        rec.m_state = 0;
        rec.m_elempnt = k == 2 ? 99 : k;
        idx.AddItemToArray(n, 4);
    }
    mesh.AddPolFromIndexes(idx, 4);
    f.sink.BeginBuild(f.wrap);
    f.sink.WritePolys(mesh.m_pols, mesh.m_uvmaps, nullptr);
    const std::size_t mark = H().Calls().size();
    EXPECT_FALSE(f.sink.BuildEnd());
    EXPECT_EQ(f.sink.MeshOutMP(), first);
    EXPECT_EQ(first->GetPolygonCount(), 1);
    EXPECT_EQ(CallsSince(mark), std::vector<std::string>{});
}

TEST(C4dElements, ResetOutAndCopyInLeaveNoSharedMesh)
{
    Fixture f;
    f.SetIn(Square(0), {Face({0, 1, 2, 3})});
    ASSERT_TRUE(f.Build());
    const std::uint64_t serial = In(f.sink.MeshOutMP())->serial;

    C4dElements copy;
    copy.CopyIn(f.sink, false);
    EXPECT_FALSE(copy.IsMeshOut());
    EXPECT_EQ(copy.PntCount(), 4);
    EXPECT_EQ(copy.quad.Count(), 1);
    EXPECT_ASRT(copy.MeshOutMP(), "MeshOutMP", "IsMeshOut()");

    f.sink.ResetOut();
    EXPECT_FALSE(f.sink.IsMeshOut());
    EXPECT_TRUE(H().WasFreed(serial));
    EXPECT_EQ(f.sink.out_quad.Count(), 0);
    EXPECT_FALSE(f.sink.HasOutBox());
}

TEST(C4dElementsDeathTest, CopyInTakesOnlyAHostSink)
{
    Module();
    C4dElements sink;
    orbak_testing::TestQuadElem other;
    EXPECT_ASRT(sink.CopyIn(other, false), "CopyIn", "\"Invalid input type!\" && dynamic_cast<const C4dElements*>(&src)");
}

// A host mesh of one quad and one triangle, (0, 1, 2, 3) and (1, 4, 2, 2),
// with the host's side 0 of the quad and side 1 of the triangle hidden (no
// side they share).
PolygonObject* HostMesh()
{
    PolygonObject* op = PolygonObject::Alloc(5, 2);
    Vector* p = op->GetPointW();
    const Vector pos[5] = {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {2, 0, 1}};
    for (int i = 0; i < 5; i++)
        p[i] = pos[i];
    op->GetPolygonW()[0] = CPolygon(0, 1, 2, 3);
    op->GetPolygonW()[1] = CPolygon(1, 4, 2);
    In(op)->edges[1].Set(0 * 4 + 0, true);
    In(op)->edges[1].Set(1 * 4 + 1, true);
    return op;
}

TEST(C4dElements, AddMeshC4dReadsFacesReversedWithTheirHiddenSides)
{
    Fixture f;
    PolygonObject* op = HostMesh();
    f.sink.AddMeshC4d(nullptr, op, op);
    ASSERT_EQ(f.sink.PntCount(), 5);
    EXPECT_EQ(f.sink.m_pntpos.Get(4).x, 2.0);
    EXPECT_EQ(f.sink.m_pntpos.Get(4).z, -1.0);
    ASSERT_EQ(f.sink.quad.Count(), 2);
    const PlatfQuad& q = f.sink.quad.Get(0);
    const PlatfQuad& t = f.sink.quad.Get(1);
    EXPECT_EQ(Corners(q), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(Vis(q), (std::vector<int>{1, 1, 0, 1}));
    EXPECT_EQ(Corners(t), (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(Vis(t), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(q.MatI(), -1);
    // Every face is an element of its own: no side is hidden between them.
    EXPECT_EQ(f.sink.ElemCount(), 2);
    EXPECT_EQ(q.Elem(), 0);
    EXPECT_EQ(t.Elem(), 1);
    PolygonObject::Free(op);
}

// A second mesh goes after the points the sink has: its corners name its own
// points, not the first mesh's.
TEST(C4dElements, AddMeshC4dAppendsAfterThePointsItHas)
{
    Fixture f;
    PolygonObject* op = HostMesh();
    f.sink.AddMeshC4d(nullptr, op, op);
    f.sink.AddMeshC4d(nullptr, op, op);
    ASSERT_EQ(f.sink.PntCount(), 10);
    ASSERT_EQ(f.sink.quad.Count(), 4);
    EXPECT_EQ(Corners(f.sink.quad.Get(2)), (std::vector<int>{8, 7, 6, 5}));
    EXPECT_EQ(Corners(f.sink.quad.Get(3)), (std::vector<int>{7, 9, 6}));
    EXPECT_EQ(f.sink.ElemCount(), 4);
    EXPECT_EQ(f.sink.m_pnt_elem.Count(), 10);
    PolygonObject::Free(op);
}

TEST(C4dElements, AddMeshC4dIgnoresMeshesWithoutFacesOrWithStrayCorners)
{
    Fixture f;
    PolygonObject* empty = PolygonObject::Alloc(3, 0);
    PolygonObject* stray = PolygonObject::Alloc(3, 1);
    stray->GetPolygonW()[0] = CPolygon(0, 1, 7);
    for (PolygonObject* op : {static_cast<PolygonObject*>(nullptr), empty, stray}) {
        f.sink.AddMeshC4d(nullptr, op, op);
        EXPECT_EQ(f.sink.PntCount(), 0);
        EXPECT_EQ(f.sink.quad.Count(), 0);
    }
    PolygonObject::Free(empty);
    PolygonObject::Free(stray);
}

// A mesh built through the sink and read back has the same faces and the
// same hidden sides: a pentagon split into triangles and a quad beside it.
TEST(C4dElements, BuildAndReadBackKeepFacesAndVisibility)
{
    Fixture f;
    std::vector<Vec3<double>> pnts;
    for (int i = 0; i < 5; i++)
        pnts.emplace_back(std::cos(i * 2 * M_PI / 5), std::sin(i * 2 * M_PI / 5), 0.5);
    pnts.push_back({3, 0, 0.5});
    pnts.push_back({3, 1, 0.5});
    Polys mesh(&f.sink);
    DynamicArray<int> pent, quad;
    for (int i = 0; i < 5; i++)
        pent.AddItemToArray(mesh.m_pnts.AddPnt(pnts[static_cast<std::size_t>(i)]), 8);
    const int p5 = mesh.m_pnts.AddPnt(pnts[5]);
    const int p6 = mesh.m_pnts.AddPnt(pnts[6]);
    for (int i : {0, p5, p6, 1})
        quad.AddItemToArray(i, 4);
    mesh.AddPolFromIndexes(pent, 4);
    mesh.AddPolFromIndexes(quad, 4);
    f.sink.BeginBuild(f.wrap);
    f.sink.WritePolys(mesh.m_pols, mesh.m_uvmaps, nullptr);
    ASSERT_TRUE(f.sink.BuildEnd());
    ASSERT_EQ(f.sink.out_quad.Count(), 4);

    C4dElements back;
    back.AddMeshC4d(nullptr, f.sink.MeshOutMP(), f.sink.MeshOutMP());
    ASSERT_EQ(back.quad.Count(), f.sink.out_quad.Count());
    ASSERT_EQ(back.PntCount(), f.sink.out_pntpos.Count());
    for (int i = 0; i < back.PntCount(); i++) {
        EXPECT_EQ(back.m_pntpos.Get(i).x, f.sink.out_pntpos.Get(i).x);
        EXPECT_EQ(back.m_pntpos.Get(i).z, f.sink.out_pntpos.Get(i).z);
    }
    for (int j = 0; j < back.quad.Count(); j++) {
        EXPECT_EQ(Corners(back.quad.Get(j)), Corners(f.sink.out_quad.Get(j))) << j;
        EXPECT_EQ(Vis(back.quad.Get(j)), Vis(f.sink.out_quad.Get(j))) << j;
    }
    // The pentagon's triangles regroup into one element beside the quad.
    EXPECT_EQ(back.ElemCount(), 2);
}

// n unit squares side by side on points of their own, face i with material
// mats[i].
void SetRow(Fixture& f, const std::vector<int>& mats)
{
    std::vector<Vec3<double>> pnts;
    std::vector<PlatfQuad> faces;
    for (std::size_t i = 0; i < mats.size(); i++) {
        const int b = static_cast<int>(pnts.size());
        for (const Vec3<double>& p : Square(0))
            pnts.push_back({p.x + 2.0 * double(i), p.y, p.z});
        faces.push_back(Face({b, b + 1, b + 2, b + 3}));
        faces.back().SetMatI(mats[i]);
    }
    f.SetIn(pnts, faces);
}

std::string Text(const String& s)
{
    return s.Text();
}

// The mesh output's tags after its point and polygon tags are left out:
// "uvw NAME", "sel NAME INDICES", "tex MATERIAL RESTRICTION PROJECTION".
std::vector<std::string> TagList(PolygonObject* op)
{
    std::vector<std::string> out;
    for (BaseTag* tag = op->GetFirstTag(); tag != nullptr; tag = tag->GetNext()) {
        const Int32 type = tag->GetType();
        if (type == Tuvw) {
            out.push_back("uvw " + Text(tag->GetName()));
        } else if (type == Tpolygonselection) {
            std::string line = "sel " + Text(tag->GetName());
            for (Int32 i : In(tag)->select.Indices())
                line += " " + std::to_string(i);
            out.push_back(line);
        } else if (type == Ttexture) {
            BaseMaterial* mat = static_cast<TextureTag*>(tag)->GetMaterial();
            GeData restriction, projection;
            tag->GetParameter(DescID(TEXTURETAG_RESTRICTION), restriction, 0);
            const bool projected = tag->GetParameter(DescID(TEXTURETAG_PROJECTION), projection, 0);
            out.push_back("tex " + (mat != nullptr ? Text(mat->GetName()) : std::string("none")) + " [" +
                          Text(restriction.GetString()) + "] " + (projected ? std::to_string(projection.GetInt32()) : "-"));
        }
    }
    return out;
}

TEST(C4dElements, WriteMatRestrictsTexturesOnlyWhenItMust)
{
    const struct {
        const char* what;
        std::vector<const char*> mats;
        std::vector<int> faces;
        bool map;
        std::vector<std::string> tags;
    } cases[] = {
        {"two materials, one map", {"Red", "Green"}, {0, 1}, true,
         {"uvw UVs", "sel Polygon Selection 1 0", "tex Red [Polygon Selection 1] 6", "sel Polygon Selection 2 1",
          "tex Green [Polygon Selection 2] 6"}},
        {"materials 0 and 2", {"Red", "Green", "Blue"}, {0, 2, 0}, false,
         {"sel Polygon Selection 1 0 2", "tex Red [Polygon Selection 1] -", "sel Polygon Selection 2 1",
          "tex Blue [Polygon Selection 2] -"}},
        {"one material everywhere", {"Red"}, {0, 0}, true, {"uvw UVs", "tex Red [] 6"}},
        {"some faces without", {"Red"}, {0, -1}, false, {"sel Polygon Selection 1 0", "tex Red [Polygon Selection 1] -"}},
        {"no materials", {}, {-1}, false, {}},
    };
    for (const auto& c : cases) {
        Fixture f;
        SetRow(f, c.faces);
        for (const char* m : c.mats)
            f.AddMat(m, {0.5, 0.25, 1});
        if (c.map)
            f.AddMap("UVs", std::vector<UvQuad<double>>(c.faces.size(), Uv4({0, 0}, {1, 0}, {1, 1}, {0, 1})));
        ASSERT_TRUE(f.Build()) << c.what;
        f.sink.WriteMat(f.wrap);
        EXPECT_EQ(TagList(f.sink.MeshOutMP()), c.tags) << c.what;
    }
    // The used materials were made in the document, last, with their colours.
    Fixture f;
    SetRow(f, {0, 1});
    f.AddMat("Red", {0.5, 0.25, 1});
    f.AddMat("Green");
    ASSERT_TRUE(f.Build());
    f.sink.WriteMat(f.wrap);
    const std::vector<Node*> mats = H().Materials(f.doc);
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_EQ(mats[0]->name, "Red");
    EXPECT_EQ(mats[0]->data.GetVector(MATERIAL_COLOR_COLOR), Vector(0.5, 0.25, 1));
}

TEST(C4dElementsDeathTest, WriteMatNeedsTheMeshOutput)
{
    Fixture f;
    f.AddMat("Red");
    EXPECT_ASRT(f.sink.WriteMat(f.wrap), "WriteMat", "\"Output mesh is not allocated!\" && IsMeshOut()");
}

// Host corners run d, c, b, a (a triangle c, b, a and a fourth of zeros),
// each v turned to 1 - v.
TEST(C4dElements, UvwEntriesFollowTheReversedCorners)
{
    Fixture f;
    f.SetIn({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}}, {Face({0, 1, 2, 3}), Face({1, 4, 2})});
    f.AddMap("", {Uv4({0.1, 0.2}, {0.3, 0.4}, {0.5, 0.6}, {0.7, 0.8}), Uv4({0.25, 0.75}, {0.5, 0.5}, {1, 0})});
    ASSERT_TRUE(f.Build());
    auto* uvw = static_cast<UVWTag*>(f.sink.MeshOutMP()->GetTag(Tuvw, 0));
    ASSERT_NE(uvw, nullptr);
    EXPECT_EQ(Text(uvw->GetName()), "");
    ASSERT_EQ(uvw->GetDataCount(), 2);
    const UVWStruct q = uvw->GetSlow(0);
    EXPECT_EQ(q.a, Vector(0.7, 1 - 0.8, 0));
    EXPECT_EQ(q.b, Vector(0.5, 1 - 0.6, 0));
    EXPECT_EQ(q.c, Vector(0.3, 1 - 0.4, 0));
    EXPECT_EQ(q.d, Vector(0.1, 1 - 0.2, 0));
    const UVWStruct t = uvw->GetSlow(1);
    EXPECT_EQ(t.a, Vector(1, 1, 0));
    EXPECT_EQ(t.b, Vector(0.5, 0.5, 0));
    EXPECT_EQ(t.c, Vector(0.25, 0.25, 0));
    EXPECT_EQ(t.d, Vector(0, 0, 0));
}

// A texture tag on obj after pred, for mat, restricted to restriction.
void AddTexture(PolygonObject* op, BaseMaterial* mat, const char* restriction)
{
    TextureTag* tag = TextureTag::Alloc();
    tag->SetMaterial(mat);
    tag->SetParameter(DescID(TEXTURETAG_RESTRICTION), GeData(restriction), 0);
    BaseTag* last = op->GetFirstTag();
    while (last->GetNext() != nullptr)
        last = last->GetNext();
    op->InsertTag(tag, last);
}

void AddSelection(BaseObject* op, const char* name, const std::vector<Int32>& polys)
{
    SelectionTag* tag = SelectionTag::Alloc(Tpolygonselection);
    tag->SetName(String(name));
    for (Int32 i : polys)
        tag->GetBaseSelect()->Select(i);
    op->InsertTag(tag, nullptr);
}

BaseMaterial* DocMat(Document* doc, const char* name)
{
    Node* m = H().NewMaterial(Mmaterial);
    m->name = name;
    H().InsertMaterial(doc, m, doc->mat_last);
    return Out<BaseMaterial>(m);
}

std::vector<int> FaceMats(const C4dElements& sink)
{
    std::vector<int> mats;
    for (int j = 0; j < sink.quad.Count(); j++)
        mats.push_back(sink.quad.Get(j).MatI());
    return mats;
}

std::vector<std::string> MatNames(const C4dElements& sink)
{
    std::vector<std::string> names;
    for (int i = 0; i < sink.m_mat.Count(); i++)
        names.push_back(sink.m_mat.Get(i).Name());
    return names;
}

// Texture tags in order, a later one over an earlier one; a restriction that
// names no selection gives its material to no polygon; a selected index
// beyond the polygons is ignored.
TEST(C4dElements, AddMeshC4dReadsMaterialsFromTheTextureTags)
{
    Fixture f;
    PolygonObject* op = HostMesh();
    BaseMaterial* wood = DocMat(f.doc, "Wood");
    BaseMaterial* tile = DocMat(f.doc, "Tile");
    BaseMaterial* gold = DocMat(f.doc, "Gold");
    AddSelection(op, "Sel", {1, 2, 40});
    AddTexture(op, wood, "");
    AddTexture(op, tile, "Sel");
    AddTexture(op, gold, "Missing");
    f.sink.AddMeshC4d(f.d, op, op);
    EXPECT_EQ(FaceMats(f.sink), (std::vector<int>{0, 1}));
    EXPECT_EQ(MatNames(f.sink), (std::vector<std::string>{"Wood", "Tile", "Gold"}));
    EXPECT_EQ(static_cast<const C4dMaterial&>(f.sink.m_mat.Get(1)).LinkedMatMP(f.d), tile);
    // Read again: the linked materials serve, even renamed.
    In(wood)->name = "Oak";
    f.sink.AddMeshC4d(f.d, op, op);
    EXPECT_EQ(FaceMats(f.sink), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(f.sink.m_mat.Count(), 3);
    PolygonObject::Free(op);

    // Without texture tags of its own the mesh takes the source node's.
    Fixture g;
    PolygonObject* bare = HostMesh();
    BaseObject* source = BaseObject::Alloc(Onull);
    TextureTag* tag = TextureTag::Alloc();
    tag->SetMaterial(DocMat(g.doc, "Slate"));
    source->InsertTag(tag, nullptr);
    g.sink.AddMeshC4d(g.d, source, bare);
    EXPECT_EQ(FaceMats(g.sink), (std::vector<int>{0, 0}));
    EXPECT_EQ(MatNames(g.sink), std::vector<std::string>{"Slate"});
    PolygonObject::Free(bare);
    BaseObject::Free(source);
}

// A tag whose entries do not match the polygons is skipped; UVs come back
// with v turned back.
TEST(C4dElements, AddMeshC4dReadsUvwTagsOfThePolygonCount)
{
    Fixture f;
    PolygonObject* op = HostMesh();
    auto* uvw = static_cast<UVWTag*>(op->MakeTag(Tuvw, 2));
    uvw->SetName(String("UVs"));
    uvw->SetSlow(1, UVWStruct{Vector(0.25, 0.75, 0), Vector(0.5, 0, 0), Vector(1, 1, 0), Vector(1, 1, 0)});
    op->MakeTag(Tuvw, 3)->SetName(String("Odd"));
    f.sink.AddMeshC4d(f.d, op, op);
    ASSERT_EQ(f.sink.quad_map.Count(), 1);
    const QuadMap<double>& map = f.sink.quad_map.Get(0);
    EXPECT_STREQ(map.m_name.String(), "UVs");
    ASSERT_EQ(map.QuadCount(), 2);
    // Triangle host (a, b, c) = corners (c, b, a) of the face.
    const UvQuad<double>& t = map.m_quads.Get(1);
    EXPECT_EQ(t.m_uv[2].x, 0.25);
    EXPECT_EQ(t.m_uv[2].y, 0.25);
    EXPECT_EQ(t.m_uv[1].y, 1.0);
    EXPECT_EQ(t.m_uv[0].y, 0.0);
    // A second mesh's faces join the same map after the first one's.
    f.sink.AddMeshC4d(f.d, op, op);
    ASSERT_EQ(f.sink.quad_map.Count(), 1);
    EXPECT_EQ(f.sink.quad_map.Get(0).QuadCount(), 4);
    EXPECT_EQ(f.sink.quad_map.Get(0).m_quads.Get(3).m_uv[2].y, 0.25);
    PolygonObject::Free(op);
}

// Maps are found by name: where the host puts new UVW tags is its own rule.
const QuadMap<double>& MapNamed(const C4dElements& sink, const char* name)
{
    for (int m = 0; m < sink.quad_map.Count(); m++)
        if (std::string(sink.quad_map.Get(m).m_name.String()) == name)
            return sink.quad_map.Get(m);
    ADD_FAILURE() << "no map " << name;
    return sink.quad_map.Get(0);
}

// A mesh written by BuildEnd and WriteMat and read back has the same faces,
// visibility, materials and UVs.
TEST(C4dElements, WrittenAndReadBackMeshesAgree)
{
    Fixture f;
    SetRow(f, {0, 2, -1, 0});
    // Face 1 becomes a triangle with a hidden side.
    PlatfQuad tri = Face({4, 5, 6}, {1, 0, 1});
    tri.SetMatI(2);
    f.sink.quad.GetM(1) = tri;
    f.AddMat("Red");
    f.AddMat("Unused");
    f.AddMat("Blue");
    std::vector<UvQuad<double>> uvs;
    for (int i = 0; i < 4; i++)
        uvs.push_back(Uv4({0.125 * i, 0.25}, {0.5, 0.125 * i}, {0.75, 1}, {1, 0.5}));
    f.AddMap("Map A", uvs);
    f.AddMap("Map B", std::vector<UvQuad<double>>(4, Uv4({1, 1}, {0, 1}, {0, 0}, {1, 0})));
    ASSERT_TRUE(f.Build());
    f.sink.WriteMat(f.wrap);

    C4dElements back;
    back.AddMeshC4d(f.d, f.sink.MeshOutMP(), f.sink.MeshOutMP());
    ASSERT_EQ(back.quad.Count(), f.sink.out_quad.Count());
    ASSERT_EQ(back.quad_map.Count(), 2);
    for (int j = 0; j < back.quad.Count(); j++) {
        const PlatfQuad& a = f.sink.out_quad.Get(j);
        const PlatfQuad& b = back.quad.Get(j);
        EXPECT_EQ(Corners(b), Corners(a)) << j;
        EXPECT_EQ(Vis(b), Vis(a)) << j;
        const char* want = a.MatI() < 0 ? "" : f.sink.m_mat.Get(a.MatI()).Name();
        const char* got = b.MatI() < 0 ? "" : back.m_mat.Get(b.MatI()).Name();
        EXPECT_STREQ(got, want) << j;
        for (int m = 0; m < 2; m++) {
            const UvQuad<double>& want_uv = f.sink.out_quad_map.Get(m).m_quads.Get(j);
            const UvQuad<double>& got_uv = MapNamed(back, f.sink.out_quad_map.Get(m).m_name.String()).m_quads.Get(j);
            // A triangle carries three pairs.
            for (int k = 0; k < a.Count(); k++) {
                EXPECT_EQ(got_uv.m_uv[k].x, want_uv.m_uv[k].x) << j << " " << m << " " << k;
                EXPECT_EQ(got_uv.m_uv[k].y, want_uv.m_uv[k].y) << j << " " << m << " " << k;
            }
        }
    }
}

} // namespace

} // namespace C4dElements_test
