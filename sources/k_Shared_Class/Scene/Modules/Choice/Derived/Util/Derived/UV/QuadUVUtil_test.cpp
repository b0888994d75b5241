#include "Scene/Modules/Choice/Derived/Util/Derived/UV/QuadUVUtil.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/ParamMapGenerator/ParamMapGenerator.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/AsrtDeath.h"
#include "testing/CutSinkTesting.h"
#include "testing/HostModule.h"
#include "testing/PanelRowTesting.h"
#include "testing/SceneTesting.h"

namespace QuadUVUtil_test {

namespace {

using orbak_testing::CutSink;
using V2 = Vec2<double>;
using V3 = Vec3<double>;

// A sink that also keeps, per written polygon, the coordinates of map "1"
// at its corners.
class UvSink : public CutSink {
public:
    void WritePolys(Container<Pol>& polys, const Container<UVMap<Polys, Pol, double>>& maps,
                    const DynamicArray<int>* polI_ext) override
    {
        CutSink::WritePolys(polys, maps, polI_ext);
        for (int k = 0; k < polI_ext->Count(); k++) {
            const int polI = polI_ext->Get(k);
            m_written_pols.push_back(polI);
            std::vector<V2> uvs;
            for (int m = 0; m < maps.Count(); m++) {
                const MeshUVMap& map = maps.Get(m);
                if (std::string(map.Name().String()) != "1")
                    continue;
                const DynamicArray<int>& entry = map.m_pols.Get(polI);
                for (int c = 0; c < entry.Count(); c++)
                    uvs.push_back(entry.Get(c) == -1 ? V2(-9, -9) : map.m_uv.Get(entry.Get(c)));
            }
            m_uvs.push_back(uvs);
            m_attrs.push_back({polys.Get(polI).Attr1, polys.Get(polI).Attr3});
        }
    }
    std::vector<int> m_written_pols;
    std::vector<std::vector<V2>> m_uvs;
    std::vector<std::pair<int, int>> m_attrs;
};

// An object over the sink, its mesh polygon k made from element k, and the
// cells the mapping reads.
struct UvTarget {
    void Load(const std::vector<V3>& pts, const std::vector<std::vector<int>>& faces)
    {
        for (const V3& p : pts)
            mesh.m_pnts.AddPnt(p);
        for (const std::vector<int>& f : faces) {
            mesh.AddPolFromIndexArray(f.data(), static_cast<int>(f.size()), 8);
            mesh.PolMP(mesh.m_pols.Count() - 1)->Attr1 = mesh.m_pols.Count() - 1;
        }
    }
    // A cell over the polygon polI of the loop (mesh points) with its
    // corners at the given loop positions.
    static QuadPolygon<double>* Cell(int polI, const std::vector<int>& loop, const std::vector<int>& corners)
    {
        auto* q = new QuadPolygon<double>();
        q->m_polI = polI;
        for (std::size_t k = 0; k < loop.size(); k++) {
            q->m_pnt.AddItemToArray(loop[k], 4);
            q->m_polpntI.AddItemToArray(static_cast<int>(k), 4);
        }
        q->m_corner.Alloc(4);
        for (int k = 0; k < 4; k++)
            q->m_corner.GetM(k) = corners[k];
        return q;
    }
    void Map(int stretch_mode, double size_u = 1, double size_v = 1, int matI = -1)
    {
        UVParams params;
        params.active = 1;
        params.real_world = 1;
        params.stretch_mode = stretch_mode;
        params.size_u = size_u;
        params.size_v = size_v;
        QuadUVUtil::MapCellsUV(mesh, sink, cells, "1", params, false, false, false, matI);
    }

    UvSink sink;
    Polys mesh{&sink};
    QuadUVUtil::QuadCells cells;
};

// A grid of cu x cv quads whose node (i, j) lies at at(i, j), cell (i, j)
// polygon i * cv + j with its loop from corner 0; extra faces follow.
struct QuadGrid : UvTarget {
    QuadGrid(int cu, int cv, const std::function<V3(int, int)>& at,
             const std::vector<std::vector<int>>& extra = {})
    {
        std::vector<V3> pts;
        for (int i = 0; i <= cu; i++)
            for (int j = 0; j <= cv; j++)
                pts.push_back(at(i, j));
        const auto node = [cv](int i, int j) { return i * (cv + 1) + j; };
        std::vector<std::vector<int>> faces;
        for (int i = 0; i < cu; i++)
            for (int j = 0; j < cv; j++)
                faces.push_back({node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)});
        faces.insert(faces.end(), extra.begin(), extra.end());
        Load(pts, faces);
        cells.Alloc(cu, cv);
        for (int i = 0; i < cu; i++)
            for (int j = 0; j < cv; j++)
                cells.SetItemP(i, j, Cell(i * cv + j, faces[i * cv + j], {0, 1, 2, 3}));
    }
};

V3 Unit(int i, int j)
{
    return V3(i, j, 0);
}

bool Near(const V2& a, const V2& b)
{
    return std::abs(a.x - b.x) < 1e-12 && std::abs(a.y - b.y) < 1e-12;
}

TEST(QuadUVUtil, NodeGridsFollowTheCellCorners)
{
    // Column lines of 6 and 3 along U, rows of 1 along V.
    QuadGrid g(1, 2, [](int i, int j) { return V3(i * (6 - 1.5 * j), j, 0); });
    DynamicGrid<int> index;
    QuadUVUtil::AllocIndexGrid(index, g.cells);
    ASSERT_EQ(index.CountU(), 2);
    ASSERT_EQ(index.CountV(), 3);
    for (int i = 0; i <= 1; i++)
        for (int j = 0; j <= 2; j++)
            EXPECT_EQ(index.Get(i, j), i * 3 + j) << i << j;
    DynamicGrid<V2> dist;
    QuadUVUtil::CalcGridParams(dist, g.cells, g.mesh.m_pnts);
    EXPECT_EQ(dist.Get(1, 0), V2(6, 0));
    EXPECT_EQ(dist.Get(1, 1), V2(4.5, std::hypot(1.5, 1)));
    EXPECT_EQ(dist.Get(1, 2), V2(3, std::hypot(1.5, 1) * 2));
    EXPECT_EQ(dist.Get(0, 2), V2(0, 2));

    QuadUVUtil::QuadCells none;
    EXPECT_ASRT(QuadUVUtil::AllocIndexGrid(index, none), "AllocIndexGrid", "cu>0 && cv>0");
}

TEST(QuadUVUtil, GridCoordinatesByStretchAndSize)
{
    {
        QuadGrid one(1, 1, Unit);
        one.Map(5);
        ASSERT_EQ(one.sink.m_uvs.size(), 1u);
        EXPECT_EQ(one.sink.m_uvs[0], (std::vector<V2>{V2(0, 0), V2(1, 0), V2(1, 1), V2(0, 1)}));
    }
    {
        QuadGrid two(2, 2, Unit);
        two.Map(5);
        ASSERT_EQ(two.sink.m_uvs.size(), 4u);
        for (int c = 0; c < 4; c++) {
            const int i = c / 2;
            const int j = c % 2;
            EXPECT_EQ(two.sink.m_uvs[c][0], V2(i / 2.0, j / 2.0));
            EXPECT_EQ(two.sink.m_uvs[c][2], V2((i + 1) / 2.0, (j + 1) / 2.0));
        }
    }
    // Column lines of 6 and 3: without stretch the longest is at true
    // scale and the shorter ends where it does; a size not above 1e-5
    // stretches.
    const auto skew = [](int i, int j) { return V3(i * (6 - 3.0 * j), j, 0); };
    QuadGrid sized(1, 1, skew);
    sized.Map(0, 2, 1);
    EXPECT_EQ(sized.sink.m_uvs[0][1].x, 3);
    EXPECT_EQ(sized.sink.m_uvs[0][2].x, 3);
    QuadGrid zero(1, 1, skew);
    zero.Map(0, 0, 1);
    EXPECT_EQ(zero.sink.m_uvs[0][1].x, 1);
    EXPECT_EQ(zero.sink.m_uvs[0][2].x, 1);
}

TEST(QuadUVUtil, PointsBetweenCornersAreInterpolatedInTheCell)
{
    // One cell whose polygon has a point between corners 0 and 1.
    const struct {
        const char* what;
        std::vector<V3> pts;
        V2 between;
    } cases[] = {
        {"halfway", {V3(0, 0, 0), V3(0.5, 0, 0), V3(1, 0, 0), V3(1, 1, 0), V3(0, 1, 0)}, V2(0.5, 0)},
        // Every triangle of the cell without area: its first corner's.
        {"flat cell", {V3(0, 0, 0), V3(1.5, 0, 0), V3(2, 0, 0), V3(2, 0, 0), V3(0, 0, 0)}, V2(0, 0)},
    };
    for (const auto& c : cases) {
        UvTarget g;
        g.Load(c.pts, {{0, 1, 2, 3, 4}});
        g.cells.Alloc(1, 1);
        g.cells.SetItemP(0, 0, UvTarget::Cell(0, {0, 1, 2, 3, 4}, {0, 2, 3, 4}));
        g.Map(5);
        ASSERT_EQ(g.sink.m_uvs.size(), 1u) << c.what;
        EXPECT_TRUE(Near(g.sink.m_uvs[0][1], c.between)) << c.what;
        EXPECT_EQ(g.sink.m_uvs[0][2].x, 1) << c.what;
    }
}

TEST(QuadUVUtil, OnlyTheGridIsWrittenOverItsOldFaces)
{
    // A triangle off the grid, element 2.
    QuadGrid g(1, 2, Unit, {{0, 1, 3}});
    for (int matI : {-1, 7}) {
        g.sink.m_deleted.clear();
        g.sink.m_written_pols.clear();
        g.sink.m_attrs.clear();
        g.Map(5, 1, 1, matI);
        EXPECT_EQ(g.sink.m_written_pols, (std::vector<int>{0, 1}));
        EXPECT_EQ(g.sink.m_deleted, (std::vector<int>{0, 1}));
        const std::pair<int, int> first = matI == -1 ? std::pair<int, int>{0, -1} : std::pair<int, int>{-1, 7};
        EXPECT_EQ(g.sink.m_attrs[0], first);
    }
    // The edited mesh itself keeps what it had.
    EXPECT_EQ(g.mesh.m_uvmaps.Count(), 0);
}

TEST(QuadUVUtil, DegenerateGridsGiveFiniteCoordinates)
{
    const struct {
        const char* what;
        std::function<V3(int, int)> at;
    } cases[] = {
        {"every node on one spot", [](int, int) { return V3(1, 1, 0); }},
        {"rows of length 0", [](int i, int) { return V3(i, 0, 0); }},
    };
    for (const auto& c : cases) {
        QuadGrid g(2, 2, c.at);
        for (int mode : {0, 5}) {
            g.sink.m_uvs.clear();
            g.Map(mode);
            ASSERT_EQ(g.sink.m_uvs.size(), 4u) << c.what;
            for (const std::vector<V2>& uvs : g.sink.m_uvs)
                for (const V2& uv : uvs)
                    EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y)) << c.what;
            EXPECT_EQ(g.sink.m_uvs[0][0], V2(0, 0)) << c.what;
            EXPECT_EQ(g.sink.m_uvs[3][2].y, 0) << c.what;
        }
    }
}

// Cells whose polygon index tells where each came from, corners 0..3.
std::vector<std::vector<std::pair<int, std::vector<int>>>> Arranged(int cu, int cv, bool orient, bool flip_u,
                                                                    bool flip_v)
{
    QuadUVUtil::QuadCells cells;
    cells.Alloc(cu, cv);
    for (int i = 0; i < cu; i++)
        for (int j = 0; j < cv; j++)
            cells.SetItemP(i, j, UvTarget::Cell(i * 10 + j, {0, 1, 2, 3}, {0, 1, 2, 3}));
    QuadUVUtil::ArrangeGrid(cells, orient, flip_u, flip_v);
    std::vector<std::vector<std::pair<int, std::vector<int>>>> out(cells.CountU());
    for (int i = 0; i < cells.CountU(); i++)
        for (int j = 0; j < cells.CountV(); j++) {
            const QuadPolygon<double>& q = *cells.GetItemP(i, j);
            out[i].push_back({q.m_polI, {q.m_corner.Get(0), q.m_corner.Get(1), q.m_corner.Get(2), q.m_corner.Get(3)}});
        }
    return out;
}

TEST(QuadUVUtil, GridTurnsAndMirrors)
{
    using Row = std::vector<std::pair<int, std::vector<int>>>;
    const std::vector<int> same{0, 1, 2, 3};
    const std::vector<int> flipped_u{1, 0, 3, 2};
    const std::vector<int> flipped_v{3, 2, 1, 0};
    const std::vector<int> turned{1, 2, 3, 0};

    EXPECT_EQ(Arranged(3, 1, false, true, false),
              (std::vector<Row>{{{20, flipped_u}}, {{10, flipped_u}}, {{0, flipped_u}}}));
    EXPECT_EQ(Arranged(1, 3, false, false, true), (std::vector<Row>{{{2, flipped_v}, {1, flipped_v}, {0, flipped_v}}}));
    EXPECT_EQ(Arranged(2, 2, false, true, true),
              (std::vector<Row>{{{11, {2, 3, 0, 1}}, {10, {2, 3, 0, 1}}}, {{1, {2, 3, 0, 1}}, {0, {2, 3, 0, 1}}}}));
    // 2 rows of 3 become 3 rows of 2: the old (i, j) at (j, 1 - i).
    EXPECT_EQ(Arranged(2, 3, true, false, false),
              (std::vector<Row>{{{10, turned}, {0, turned}}, {{11, turned}, {1, turned}}, {{12, turned}, {2, turned}}}));
    EXPECT_EQ(Arranged(1, 1, false, false, false), (std::vector<Row>{{{0, same}}}));
}

// Typed past the panel's limits, the sizes keep every coordinate finite.
TEST(QuadUVUtil, ExtremeSizesKeepEveryCoordinateFinite)
{
    for (double size : {-1.0, 0.0, 1e308}) {
        QuadGrid g(2, 2, Unit);
        g.Map(0, size, size);
        for (const std::vector<V2>& uvs : g.sink.m_uvs)
            for (const V2& uv : uvs)
                EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y)) << size;
        EXPECT_EQ(g.sink.m_uvs[3][2], size > 1e-5 ? V2(2 / size, 2 / size) : V2(1, 1)) << size;
    }
}

// The record, the tags after the base's, the size link, the tool's
// orientation tied to the option and the flip buttons in the tool's group.
TEST(QuadUVUtilClass, TagsSizeLinkOrientationAndButtons)
{
    orbak_testing::Module();
    std::unique_ptr<Cell> made(Cell::Create(CellKey::QuadUVUtil));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ParentSKey(), CellKey::UVUtil);
    EXPECT_STREQ(made->CellName(), "QuadUVUtil");
    QuadUVUtil& util = static_cast<QuadUVUtil&>(*made);
    for (const auto& [name, index] : std::vector<std::pair<const char*, int>>{
             {"UvMapPointer", 1}, {"Materials", 7}, {"QuadT", 8}, {"Size", 9}, {"Pan", 10}, {"quadT", -1}})
        EXPECT_EQ(QuadUVUtil::TagIndexByName(name), index) << name;
    EXPECT_EQ(util.EditFlags(), 20);
    EXPECT_TRUE(util.IsTool());

    EXPECT_EQ(&util.Size(), &g_opt->UtilUV().UvSize());
    UVUtilOpt other;
    util.SetSize(other.UvSizeTagM());
    EXPECT_EQ(&util.Size(), &other.UvSize());
    EXPECT_FALSE(g_opt->UtilUVM().UvSizeTagM().SynapserM().IsConnected(util.SizeTag().ThisSM()));
    util.ReleaseSize();
    util.ReleaseSize();
    EXPECT_FALSE(util.SizeTag().IsData());
    EXPECT_ASRT(util.SetSize(util.ApplyTagM()), "SetSize",
                "\"EX_TAG is initalized with incompatible type!\" && tag.IsData() && tag.Get().IsInherited<PopupUvSize>()");
    util.SetSize(g_opt->UtilUVM().UvSizeTagM());

    const struct {
        const SSlave<But>& but;
        const char* text;
        int column;
        Tag& tag;
    } buts[] = {{util.m_but_flip_u, "Flip U", 2, g_opt->QuadUVM().FlipUTagM()},
                {util.m_but_flip_v, "Flip V", 3, g_opt->QuadUVM().FlipVTagM()}};
    for (const auto& b : buts) {
        ASSERT_TRUE(b.but.IsObj()) << b.text;
        EXPECT_STREQ(b.but.Obj().m_text.String(), b.text);
        EXPECT_EQ(b.but.Obj().m_cells.min.x, b.column);
        EXPECT_EQ(b.but.Obj().m_cells.min.y, 1);
        EXPECT_EQ(&static_cast<const BoolBut&>(b.but.Obj()).m_tag.Obj(), &b.tag);
    }
}

// From the group "Quad UV" on: the size presets, the sizes enabled while
// their stretch is off, the stretches, the grid's orientation on the tool
// and the flips.
TEST(QuadUVUtilClass, PanelRowsAndTheirConditions)
{
    using namespace orbak_testing;
    Module();
    QuadUVUtil util;
    NumPanel& pan = util.PanM();
    EXPECT_EQ(PanelRowIndex(pan, "Quad UV mapping"), 0);
    EXPECT_EQ(PanelRowIndex(pan, "Prefer"), -1);
    const int group = PanelRowIndex(pan, "Quad UV");
    ASSERT_GT(group, 0);
    const std::string size = "Opt(b6b7589b51233f08)->UtilUV(d3614514e036ba7)->UvSize(80d88ccb2ea38ba5)";
    const std::string quad = "Opt(b6b7589b51233f08)->QuadUV(54fd6d362d46dc51)->";
    ExpectPanelRows(pan, group,
                    {{CellKey::C4dGroupControl, "Quad UV", "", 0, 0, false},
                     {CellKey::C4dComboControl, "", size, 0, 0, false},
                     {CellKey::C4dDblControl, "Size U", size + "->X(c192119123276a27)", -DBL_MAX, DBL_MAX, true},
                     {CellKey::C4dDblControl, "Size V", size + "->Y(c192119123276a27)", -DBL_MAX, DBL_MAX, true},
                     {CellKey::C4dBoolControl, "Stretch U", quad + "StretchU(df95f7aa8d070204)", 0, 0, false},
                     {CellKey::C4dBoolControl, "Stretch V", quad + "StretchV(df95f7aa8d070204)", 0, 0, false},
                     {CellKey::C4dSeparatorControl, "", "", 0, 0, false},
                     {CellKey::C4dEnumControl, "Align UV", "CsTool(b7ac79c6e1e21463)->OrientHV(87c5e7ba895239c8)", 0, 0,
                      false},
                     {CellKey::C4dBoolControl, "Flip U", quad + "FlipU(df95f7aa8d070204)", 0, 0, false},
                     {CellKey::C4dBoolControl, "Flip V", quad + "FlipV(df95f7aa8d070204)", 0, 0, false}});
    const auto& size_u = static_cast<const NumPanelControl&>(pan.Child(group + 2));
    const auto& size_v = static_cast<const NumPanelControl&>(pan.Child(group + 3));
    IntCell& stretch_u = g_opt->QuadUVM().StretchUM();
    stretch_u.m_value = 1;
    EXPECT_FALSE(size_u.m_condition.Obj().IsTrue(pan));
    EXPECT_TRUE(size_v.m_condition.Obj().IsTrue(pan));
    stretch_u.m_value = 0;
    EXPECT_TRUE(size_u.m_condition.Obj().IsTrue(pan));
    // The sizes and the stretches hold the owner's ids of the table.
    for (const auto& [row, code] : std::vector<std::pair<int, int>>{{2, 5}, {3, 5}, {4, 1}, {5, 1}}) {
        const auto& control = static_cast<const NumPanelControl&>(pan.Child(group + row));
        const ParamMapItemRecord* record =
            ParamMapGenerator::FindRecordP(CellKey::QuadUVUtil, 1, ec_ParamMapItemType(code), 0, control.m_path);
        ASSERT_NE(record, nullptr) << row;
        EXPECT_GE(record->m_id, 6182u) << row;
        EXPECT_LE(record->m_id, 6185u) << row;
    }
}

// "Vertical" on the tool is the stored option's; with the work UCS on a
// polygon of one of two selected objects, that object alone is acted on,
// and its mapping stops before touching a mesh the UCS is not on.
TEST(QuadUVUtilClass, OrientationAndTheObjectUnderThePick)
{
    using namespace orbak_testing;
    Module();
    FakeDoc doc;
    TestScene scene{doc};
    QuadUVUtil util;
    // As the host tool starts it: the options follow the utility's tags.
    FocusChoiceOptTags(util);
    for (int value : {1, 0}) {
        *util.QuadTM().OrientHVTagM().IntValueM() = value;
        g_opt.ObjM().Refresh();
        EXPECT_EQ(util.QuadT().OrientHV().Get(), value);
        EXPECT_EQ(g_opt->QuadUV().OrientHV().Get(), value);
    }
    UnfocusChoiceOptTags(util);

    util.IniScene(SSlave<Scene>(&scene));
    const int a = doc.Add("A", 2);
    const int b = doc.Add("B", 2);
    for (int n : {a, b}) {
        doc.Node(n).pnts = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        doc.Node(n).faces = {{0, 1, 2, 3}};
    }
    doc.selection = {a, b};
    scene.SyncAll();
    EXPECT_TRUE(util.UcsWrap().IsEmpty());
    Ucs& ucs = util.QuadTM().WorkUcsM();
    ucs.Alloc(CSys<double>(V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), V3()));
    ucs.MovePick(new WrapPick(PolPick<double>(0, -1, -1, -1, PolPick<double>::NoT), scene.WrapOf(b)));
    ASSERT_TRUE(util.UcsWrap().IsObj());
    EXPECT_EQ(&util.UcsWrap().Obj(), &scene.WrapOf(b).Obj());
    // No grid yet, and another object: nothing is mapped.
    CutSink sink;
    std::unique_ptr<GObj> edit(GObj::GObjComplete(&sink));
    SSlave<GObj> copy(edit.get());
    EXPECT_FALSE(util.MapWrapUV(copy, scene.WrapOf(b).ObjM(), "1"));
    EXPECT_FALSE(util.MapWrapUV(copy, scene.WrapOf(a).ObjM(), "1"));
    EXPECT_TRUE(sink.m_written.empty());
}

// A drag of the quad tool over the first of two quads of a host mesh, with
// "Apply" on: the quad is written anew in place of its old face, so the
// host mesh keeps its two faces.
TEST(QuadUVUtilClass, ApplyWritesTheGridOverItsOldFaces)
{
    using namespace orbak_testing;
    Module();
    FakeDoc doc;
    TestScene scene{doc};
    QuadUVUtil util;
    util.IniScene(SSlave<Scene>(&scene));
    const int n = doc.Add("Mesh", 2);
    doc.Node(n).pnts = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}};
    doc.Node(n).faces = {{0, 1, 2, 3}, {1, 4, 5, 2}};
    scene.SyncAll();
    scene.NewFocus(CellKey::QuadUVUtil);
    ASSERT_TRUE(scene.SetFocusChoice(3, SSlave<Choice>(&util)));
    for (bool apply : {false, true}) {
        util.ApplyM().m_value = apply;
        util.ApplyMatM().m_value.SetString("Brick");
        util.QuadTM().Reset();
        Ucs& ucs = util.QuadTM().WorkUcsM();
        ucs.SetActive(false);
        ucs.Alloc(CSys<double>(V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), V3()));
        ucs.MovePick(new WrapPick(PolPick<double>(0, -1, -1, -1, PolPick<double>::NoT), scene.WrapOf(n)));
        util.QuadTM().StartGrid();
        ASSERT_EQ(util.QuadT().m_grid.CountU(), 1) << apply;
        const int imports = doc.Node(n).imports;
        scene.UndoM().UndoStarted(scene, "Quad UV", "test");
        util.Modify();
        scene.UndoM().UndoEnded(scene, "Quad UV", "test");
        EXPECT_EQ(doc.Node(n).imports, imports + 1) << apply;
        EXPECT_EQ(doc.Node(n).faces.size(), 2u) << apply;
        EXPECT_EQ(doc.Node(n).pnts.size(), 6u) << apply;
    }
}

} // namespace

} // namespace QuadUVUtil_test
