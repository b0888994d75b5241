#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ExtendRoofObj.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/PolysTesting.h"
#include "testing/RoofMeshTesting.h"
#include "testing/SceneTesting.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"
#include "testing/ToolStreamSeed.h"

namespace ExtendRoofObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

const double kS = std::sqrt(0.5);
const V kUp(0, 0, 1);

// The gabled roof's points and faces, as a host polygon object holds them.
std::vector<V> GablePnts()
{
    Polys mesh(nullptr);
    AddGabledRoof(mesh);
    std::vector<V> out;
    for (int i = 0; i < mesh.m_pnts.Count(); i++)
        out.push_back(MeshPnt(mesh, i));
    return out;
}
std::vector<std::vector<int>> GableFaces()
{
    Polys mesh(nullptr);
    AddGabledRoof(mesh);
    std::vector<std::vector<int>> out;
    for (int p = 0; p < mesh.m_pols.Count(); p++)
        out.push_back(MeshLoop(mesh, p));
    return out;
}
const std::vector<V> kGablePnts = GablePnts();
const std::vector<std::vector<int>> kGableFaces = GableFaces();
// Hipped over [-1, 1] x [-0.5, 0.5] at 45 degrees, faced as the gabled
// roof.
const std::vector<V> kHipPnts = {V(-1, -0.5, 0), V(1, -0.5, 0), V(1, 0.5, 0),
                                 V(-1, 0.5, 0),  V(-0.5, 0, 0.5), V(0.5, 0, 0.5)};
const std::vector<std::vector<int>> kHipFaces = {{0, 1, 5, 4}, {2, 3, 4, 5}, {1, 2, 5}, {3, 0, 4}, {0, 3, 2, 1}};
// The unit cube: a flat top and walls.
const std::vector<V> kCubePnts = {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(1, 1, 0),
                                  V(0, 0, 1), V(1, 0, 1), V(0, 1, 1), V(1, 1, 1)};
const std::vector<std::vector<int>> kCubeFaces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                  {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}};

void AddFaces(Polys& mesh, const std::vector<V>& pnts, const std::vector<std::vector<int>>& faces)
{
    const int first = mesh.m_pnts.Count();
    for (const V& p : pnts)
        mesh.m_pnts.AddPnt(p);
    for (const std::vector<int>& f : faces) {
        std::vector<int> idx;
        for (int i : f)
            idx.push_back(first + i);
        mesh.AddPolFromIndexArray(idx.data(), static_cast<int>(idx.size()), 6);
    }
}

double PolArea(const Polys& mesh, int p)
{
    const std::vector<int> loop = MeshLoop(mesh, p);
    V sum;
    for (std::size_t k = 1; k + 1 < loop.size(); k++)
        sum = sum + (MeshPnt(mesh, loop[k]) - MeshPnt(mesh, loop[0])).Cross(MeshPnt(mesh, loop[k + 1]) - MeshPnt(mesh, loop[0]));
    return sum.Length() / 2;
}

// A skin built over a parent mesh in the parent's frame.
struct Skin {
    Skin(const std::vector<V>& pnts, const std::vector<std::vector<int>>& faces) { AddFaces(parent.m_polys, pnts, faces); }
    void Build(bool reduce = true, double extend = 0.5, double thickness = 0.1, const V& up = kUp)
    {
        skin.FreeMesh();
        DynamicArray<int> taken;
        skin.AllocExtendRoof(taken, parent, reduce, up, extend, thickness);
        roofPols.assign(taken.m_array, taken.m_array + taken.Count());
    }
    const Polys& Mesh() const { return skin.m_polys; }
    int Pols() const { return Mesh().m_pols.Count(); }
    double Area() const
    {
        double sum = 0;
        for (int p = 0; p < Pols(); p++)
            sum += PolArea(Mesh(), p);
        return sum;
    }
    std::vector<double> Areas() const
    {
        std::vector<double> out;
        for (int p = 0; p < Pols(); p++)
            out.push_back(PolArea(Mesh(), p));
        std::sort(out.begin(), out.end());
        return out;
    }
    BBox<double> Box() const
    {
        BBox<double> box;
        box.SetEmpty();
        for (int p = 0; p < Pols(); p++)
            for (int i : MeshLoop(Mesh(), p))
                box.AddPnt(MeshPnt(Mesh(), i));
        return box;
    }
    // The edges run by one polygon only, walked into loops; -1 when they
    // are no set of simple loops.
    int OpenLoops() const
    {
        std::map<std::pair<int, int>, int> runs;
        for (int p = 0; p < Pols(); p++) {
            const std::vector<int> loop = MeshLoop(Mesh(), p);
            for (std::size_t k = 0; k < loop.size(); k++) {
                const int a = loop[k];
                const int b = loop[(k + 1) % loop.size()];
                runs[{std::min(a, b), std::max(a, b)}]++;
            }
        }
        std::map<int, std::vector<int>> next;
        for (const auto& [e, n] : runs)
            if (n == 1) {
                next[e.first].push_back(e.second);
                next[e.second].push_back(e.first);
            }
        std::set<int> seen;
        int loops = 0;
        for (const auto& [start, nb] : next) {
            if (nb.size() != 2)
                return -1;
            if (seen.count(start) != 0)
                continue;
            loops++;
            int prev = -1;
            int at = start;
            while (seen.insert(at).second) {
                const std::vector<int>& n = next[at];
                const int to = n[0] != prev ? n[0] : n[1];
                prev = at;
                at = to;
            }
        }
        return loops;
    }
    // Each loop as the system faces it (as it runs, along its area: the
    // normal of a reflex first corner points the other way), every directed
    // edge run once: the skin is faced one way throughout.
    bool FacedAlike() const
    {
        std::set<std::pair<int, int>> runs;
        for (int p = 0; p < Pols(); p++) {
            const std::vector<int> loop = MeshLoop(Mesh(), p);
            for (std::size_t k = 0; k < loop.size(); k++)
                if (!runs.insert({loop[k], loop[(k + 1) % loop.size()]}).second)
                    return false;
        }
        return true;
    }
    int Upright() const
    {
        int n = 0;
        for (int p = 0; p < Pols(); p++) {
            V normal;
            if (Mesh().CalcPolNormal(p, normal) && std::fabs(normal.Dot(kUp)) < 1e-9)
                n++;
        }
        return n;
    }

    bool started = (Module(), true);
    ExtendRoofObj skin;
    GObj parent{skin.ElemP()};
    std::vector<int> roofPols;
};

void ExpectBox(const BBox<double>& box, const V& lo, const V& hi)
{
    EXPECT_NEAR(box.m_min.x, lo.x, 1e-7);
    EXPECT_NEAR(box.m_min.y, lo.y, 1e-7);
    EXPECT_NEAR(box.m_min.z, lo.z, 1e-7);
    EXPECT_NEAR(box.m_max.x, hi.x, 1e-7);
    EXPECT_NEAR(box.m_max.y, hi.y, 1e-7);
    EXPECT_NEAR(box.m_max.z, hi.z, 1e-7);
}

// The skin over the gabled roof: per slope its top, its underside and its
// eave tip, and the two gable ends of both slopes.
double SkinArea(double t, double e)
{
    const double slope = (kS + t + e) * (1 + 2 * e) + e + 2 * e * (kS + e) + t * (1 + 2 * e);
    const double gable = t * (2 * kS + t) / 2 + t * e;
    return 2 * slope + 4 * gable;
}

// A fake document's host polygon object with the gabled roof's faces, and a
// skin under it (not connected: its panel would take the wrap for a host
// one).
struct HostParent {
    explicit HostParent(const CSys<double>* m = nullptr)
    {
        parent = doc.Add("Roof", 2);
        doc.Node(parent).pnts = kGablePnts;
        doc.Node(parent).faces = kGableFaces;
        if (m != nullptr)
            doc.Node(parent).matrix = *m;
        scene.SyncAll();
        wrap = std::make_unique<LooseWrap>(scene, skin);
        wrap->m_parent = scene.WrapOf(parent);
        wrap->m_cs = doc.Node(parent).matrix;
    }
    void Rebuild()
    {
        skin.SetDirt();
        skin.Refresh();
    }
    StartedModule& module = Module();
    FakeDoc doc;
    TestScene scene{doc};
    int parent = -1;
    ExtendRoofObj skin;
    std::unique_ptr<LooseWrap> wrap;
};

// A parent whose z (its up) is the world's +y, tilted by angle about x.
CSys<double> Tilted(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return CSys<double>(V(1, 0, 0), V(0, s, -c), V(0, c, s), V(0, 0, 0));
}

// A parent whose z is the world's +y, turned about it.
CSys<double> Turned(double angle, const V& o)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return CSys<double>(V(c, 0, -s), V(-s, 0, -c), V(0, 1, 0), o);
}

// What 5.5103 stored on the object itself: "Back", 0.25, 0.3, no merging,
// and an old panel.
Bytes OldRecords()
{
    const Bytes axis = StreamBuilder().Count(1).Record("PortAxis", CellKey::IntCell, ValueBytes(std::int32_t{2})).Get();
    return StreamBuilder()
        .Count(5)
        .Record("ObjPortAxis", CellKey::PortAxisOpt, axis)
        .Record("Extend", CellKey::DistCell, ValueBytes(0.25))
        .Record("Thickness", CellKey::DistCell, ValueBytes(0.3))
        .Record("Reduce", CellKey::IntCell, ValueBytes(std::int32_t{0}))
        .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get())
        .Get();
}

} // namespace

// The script's roof: eight faces with Reduce (two tops, two undersides, two
// eave tips, two gable ends), 36 quadrilaterals without, every slot filled,
// one open loop around the slopes; the areas and extents that the thickness
// and the extension give.
TEST(ExtendRoofObj, TheGabledSkin)
{
    const double gableEnd = 2 * (0.05 * (2 * kS + 0.1) + 0.05);
    const struct {
        const char* name;
        bool reduce;
        double thickness;
        int pols;
        double y;
        double z;
    } cases[] = {
        {"reduced", true, 0.1, 8, 0.9242641, 0.6414214},
        {"loose", false, 0.1, 36, 0.9242641, 0.6414214},
        {"thicker", true, 0.2, 8, 0.9949747, 0.7828427},
        {"thicker loose", false, 0.2, 36, 0.9949747, 0.7828427},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Skin s(kGablePnts, kGableFaces);
        s.Build(c.reduce, 0.5, c.thickness);
        EXPECT_EQ(s.roofPols, (std::vector<int>{0, 1}));
        ASSERT_EQ(s.Pols(), c.pols);
        for (int p = 0; p < s.Pols(); p++) {
            ASSERT_NE(s.Mesh().m_pols.GetP(p), nullptr) << p;
            if (!c.reduce) {
                EXPECT_EQ(s.Mesh().m_pols.Get(p).Count(), 4) << p;
            }
        }
        EXPECT_NEAR(s.Area(), SkinArea(c.thickness, 0.5), 1e-9);
        EXPECT_EQ(s.OpenLoops(), 1);
        EXPECT_TRUE(s.FacedAlike());
        ExpectBox(s.Box(), V(-1, -c.y, -0.3535534), V(1, c.y, c.z));
        EXPECT_TRUE(MeshPntsFinite(s.Mesh()));
    }
    Skin s(kGablePnts, kGableFaces);
    s.Build();
    std::vector<double> want = {0.2, 0.2, gableEnd, gableEnd, 1 + kS, 1 + kS, 2 * (kS + 0.6), 2 * (kS + 0.6)};
    std::sort(want.begin(), want.end());
    const std::vector<double> got = s.Areas();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); i++)
        EXPECT_NEAR(got[i], want[i], 1e-9) << i;
}

// Which roofs get which steps: a hip roof has no upright fascia, so only the
// eaves reach out and the band runs round the hips; a flat top and walls are
// no roof faces.
TEST(ExtendRoofObj, HipsFlatTopsAndWalls)
{
    Skin hip(kHipPnts, kHipFaces);
    hip.Build(false);
    EXPECT_EQ(hip.roofPols, (std::vector<int>{0, 1, 2, 3}));
    // Four tops and fascias, then each fascia's copy and its top and bottom
    // bands: its ends are shared round the hips.
    EXPECT_EQ(hip.Pols(), 16);
    EXPECT_EQ(hip.Upright(), 0);
    EXPECT_EQ(hip.OpenLoops(), 1);
    ExpectBox(hip.Box(), V(-1 - 0.1 * kS - 0.5 * kS, -0.5 - 0.1 * kS - 0.5 * kS, -0.5 * kS),
              V(1 + 0.1 * kS + 0.5 * kS, 0.5 + 0.1 * kS + 0.5 * kS, 0.5 + 0.1 * 2 * kS));

    Skin cube(kCubePnts, kCubeFaces);
    cube.Build();
    EXPECT_TRUE(cube.roofPols.empty());
    EXPECT_EQ(cube.Pols(), 0);
    EXPECT_EQ(cube.Mesh().m_pnts.Count(), 0);
}

// With no extension the eave and gable steps still run and leave faces
// without an area (the eave band's ends, without a normal, are no gable
// faces then); Reduce merges them away and the area stays.
TEST(ExtendRoofObj, NoExtensionLeavesZeroWidthFacesThatReduceMerges)
{
    Skin loose(kGablePnts, kGableFaces);
    loose.Build(false, 0);
    EXPECT_EQ(loose.Pols(), 28);
    const std::vector<double> areas = loose.Areas();
    EXPECT_LT(areas.front(), 1e-12);
    Skin merged(kGablePnts, kGableFaces);
    merged.Build(true, 0);
    EXPECT_LT(merged.Pols(), 28);
    EXPECT_GT(merged.Areas().front(), 1e-3);
    EXPECT_NEAR(merged.Area(), loose.Area(), 1e-9);
    EXPECT_NEAR(merged.Area(), SkinArea(0.1, 0), 1e-9);
    ExpectBox(merged.Box(), V(-0.5, -0.5 - 0.1 * kS, 0), V(0.5, 0.5 + 0.1 * kS, 0.5 + 0.1 * 2 * kS));
}

// The up direction is the viewport's world direction in the parent's frame;
// a parent turned about it builds the same skin, one tilted off every axis
// nothing.
TEST(ExtendRoofObj, TheUpDirectionFollowsTheParentsFrame)
{
    CSys<double> id;
    id.SetIdentity();
    const struct {
        int code;
        V up;
    } codes[] = {{0, V(1, 0, 0)}, {1, V(0, 1, 0)},  {2, V(0, 0, 1)}, {3, V(-1, 0, 0)},
                 {4, V(0, -1, 0)}, {5, V(0, 0, -1)}, {6, V(1, 0, 0)}, {7, V(1, 0, 0)}, {-7, V(0, 1, 0)}};
    for (const auto& c : codes)
        EXPECT_EQ(ExtendRoofObj::CalcUpDir(id, c.code), c.up) << c.code;

    Skin plain(kGablePnts, kGableFaces);
    plain.Build();
    // "Top" over a parent whose z is the world's +y, turned about it.
    for (double turn : {0.0, 0.7, std::numbers::pi / 2}) {
        SCOPED_TRACE(turn);
        const V u = ExtendRoofObj::CalcUpDir(Turned(turn, V(3, 1, 2)), 1);
        EXPECT_NEAR((u - kUp).Length(), 0, 1e-12);
        Skin s(kGablePnts, kGableFaces);
        s.Build(true, 0.5, 0.1, u);
        EXPECT_EQ(s.Pols(), plain.Pols());
        EXPECT_NEAR(s.Area(), plain.Area(), 1e-9);
    }
    const V tilted = ExtendRoofObj::CalcUpDir(Tilted(std::numbers::pi / 6), 1);
    Skin none(kGablePnts, kGableFaces);
    none.Build(true, 0.5, 0.1, tilted);
    EXPECT_EQ(none.Pols(), 0);
    EXPECT_TRUE(none.roofPols.empty());
}

// What a user can type or a file can hold: no stop, no coordinate that is
// not finite; a skin, or none with the reason noted.
TEST(ExtendRoofObj, TypedAndStoredValuesNeverStopOrWriteInfinity)
{
    const struct {
        const char* name;
        double extend;
        double thickness;
        bool built;
    } cases[] = {
        {"both 0", 0, 0, true},
        {"extend 1e308", 1e308, 0.1, true},
        // Finite points whose normals overflow.
        {"thickness 1e308", 0.5, 1e308, false},
        {"both 1e308", 1e308, 1e308, false},
        // The ridge moves by the root of 2 times the thickness.
        {"thickness the largest double", 0.5, std::numeric_limits<double>::max(), false},
        {"extend the largest double", std::numeric_limits<double>::max(), 0.1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Skin s(kGablePnts, kGableFaces);
        ClearRoofNotes();
        s.Build(true, c.extend, c.thickness);
        EXPECT_TRUE(MeshPntsFinite(s.Mesh()));
        EXPECT_EQ(s.Pols() > 0, c.built);
        EXPECT_EQ(RoofNotes().empty(), c.built);
    }
    // Stored direction codes of any value are codes.
    for (int stored : {INT_MIN, INT_MAX, -8, 13}) {
        SCOPED_TRACE(stored);
        Skin s(kGablePnts, kGableFaces);
        s.skin.DataM().ObjPortAxisM().PortAxisM().m_value = stored;
        CSys<double> id;
        id.SetIdentity();
        s.Build(true, 0.5, 0.1, ExtendRoofObj::CalcUpDir(id, s.skin.Data().ObjPortAxis().PortAxisCode().e));
        EXPECT_TRUE(MeshPntsFinite(s.Mesh()));
    }
    // A parent without polygons.
    Skin empty({}, {});
    empty.Build();
    EXPECT_EQ(empty.Pols(), 0);
}

// Under a host polygon object with the roof's faces the rebuild gives the
// skin built from the faces themselves, turned with the parent; a parent
// without a mesh leaves the skin empty, and a skin without a parent keeps
// what it had.
TEST(ExtendRoofObj, RebuiltUnderAHostPolygonObject)
{
    Skin direct(kGablePnts, kGableFaces);
    direct.Build();
    for (double turn : {0.0, 0.9}) {
        SCOPED_TRACE(turn);
        const CSys<double> m = Turned(turn, V(2, 0, 1));
        HostParent h(&m);
        h.Rebuild();
        ASSERT_EQ(h.skin.m_polys.m_pols.Count(), direct.Pols());
        double area = 0;
        for (int p = 0; p < h.skin.m_polys.m_pols.Count(); p++) {
            area += PolArea(h.skin.m_polys, p);
            EXPECT_EQ(h.skin.m_polys.m_pols.Get(p).Attr1, -1);
        }
        EXPECT_NEAR(area, direct.Area(), 1e-9);
        for (int i = 0; i < h.skin.m_polys.m_pnts.Count(); i++)
            EXPECT_EQ(h.skin.m_polys.m_pnts.PntsArray().Get(i).m_elempnt, -1);
    }
    HostParent h;
    h.doc.Node(h.parent).box = BBox<double>();
    h.Rebuild();
    EXPECT_EQ(h.skin.m_polys.m_pols.Count(), 0);

    HostParent kept;
    kept.Rebuild();
    const int built = kept.skin.m_polys.m_pols.Count();
    ASSERT_GT(built, 0);
    kept.wrap->m_parent = SSlave<Wrap>();
    kept.Rebuild();
    EXPECT_EQ(kept.skin.m_polys.m_pols.Count(), built);
}

// With mode 0 every candidate parent is taken, with 1 and 2 a host-only node
// is not.
TEST(ExtendRoofObj, TheParentModeDecidesWhichNodesAreParents)
{
    HostParent h;
    const int plain = h.doc.Add("Null", 0);
    h.scene.SyncAll();
    AutoParentOpt& pick = g_opt.ObjM().PickAutoParentM();
    const int before = pick.Mode().Get();
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        pick.ModeM() = mode;
        EXPECT_EQ(h.skin.AutoParentMode(), mode);
        EXPECT_EQ(h.skin.IsValidParent(h.scene.WrapOf(plain)), mode == 0);
        EXPECT_TRUE(h.skin.IsValidParent(h.scene.WrapOf(h.parent)));
    }
    pick.ModeM() = before;
}

// A press that finishes the creation with no parent suggested tells the
// user the parent is missing.
TEST(ExtendRoofObj, CreatingWithoutAParentShowsTheMessage)
{
    (void)Module();
    FakeDoc doc;
    TestScene scene(doc);
    ExtendRoofObj skin;
    EXPECT_TRUE(skin.NeedsParent());
    scene.NewFocus(CellKey::ExtendRoofObj);
    ASSERT_TRUE(scene.SetFocusChoice(1, SSlave<Choice>(&skin)));
    skin.SetSuggestM() = 1;
    const std::size_t mark = H().Calls().size();
    scene.Event().SetKind(0);
    scene.Mouse();
    const std::vector<std::string> calls = CallsSince(mark);
    EXPECT_EQ(CountCalls(calls, "MessageDialog(\"Parent Object must be linked!"), 1u);
    scene.UndoM().UndoEnded(scene, "", "");
}

TEST(ExtendRoofObj, TagBlockNamesAndDefaults)
{
    (void)Module();
    ExtendRoofObj skin;
    EXPECT_EQ(ExtendRoofObj::CellSKeyStat(), 0x0642ae32b0008a5cu);
    EXPECT_EQ(skin.ParentSKey(), CellKey::GObj);
    EXPECT_STREQ(ExtendRoofObj::CellNameStat(), "ExtendRoofObj");
    ASSERT_EQ(skin.Tags().Count(), 4);
    const char* names[] = {"SetSuggest", "UV", "Data", "Pan"};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(ExtendRoofObj::TagIndexByName(names[i]), i);
    EXPECT_STREQ(skin.CursorCaption(), "Create Roof");
    EXPECT_EQ(skin.ObjCSysMode(), 1);
    EXPECT_TRUE(skin.IsParentDependent());
    EXPECT_TRUE(skin.HasOwnGeom());
    EXPECT_FALSE(skin.IsModifier());
    EXPECT_FALSE(skin.IsTool());

    ExtendRoofObjOpt opt;
    EXPECT_EQ(ExtendRoofObjOpt::CellSKeyStat(), 0x6ce824d4a40b89dau);
    ASSERT_EQ(opt.Tags().Count(), 4);
    const char* optNames[] = {"ObjPortAxis", "Extend", "Thickness", "Reduce"};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(ExtendRoofObjOpt::TagIndexByNameInBlock(optNames[i]), i);
    EXPECT_EQ(opt.Extend().CellSKey(), CellKey::DistCell);
    opt.ObjPortAxisM().PortAxisM().m_value = 4;
    opt.ExtendM().m_value = 2;
    opt.ThicknessM().m_value = 3;
    opt.ReduceM().m_value = 0;
    opt.SetDefault();
    EXPECT_EQ(opt.ObjPortAxis().PortAxis().m_value, 1);
    EXPECT_EQ(opt.Extend().m_value, 0.5);
    EXPECT_EQ(opt.Thickness().m_value, 0.1);
    EXPECT_EQ(opt.Reduce().m_value, 1);
}

// Records of 5.5103 and older on the object itself land in "Data", of 5.6
// not; a value of another class is not taken, an old panel is read and
// dropped.
TEST(ExtendRoofObj, OlderRecordsLandInData)
{
    (void)Module();
    const Bytes block = OldRecords();
    for (double version : {5.5103, 5.5, 5.6}) {
        SCOPED_TRACE(version);
        ExtendRoofObj skin;
        skin.ConnectOpt();
        const bool old = version <= 5.5103;
        ASSERT_TRUE(ImportFrom(skin, block, version));
        EXPECT_EQ(skin.Data().ObjPortAxis().PortAxis().m_value, old ? 2 : 1);
        EXPECT_EQ(skin.Data().Extend().m_value, old ? 0.25 : 0.5);
        EXPECT_EQ(skin.Data().Thickness().m_value, old ? 0.3 : 0.1);
        EXPECT_EQ(skin.Data().Reduce().m_value, old ? 0 : 1);
    }
    ExtendRoofObj skin;
    const double max = 1e308;
    EXPECT_EQ(skin.FindLegacyTagKey("Extend", CellKey::IntCell, 5.0, max), -1);
    EXPECT_EQ(skin.FindLegacyTagKey("Extend", CellKey::DistCell, 5.0, max), 3);
    EXPECT_EQ(skin.FindLegacyTagKey("ParentName", CellKey::StringCell, 5.5, max), 0);
    EXPECT_EQ(skin.FindLegacyTag("ParentName", 5.5103, max), -1);
    EXPECT_EQ(skin.FindLegacyTag("Reduce", 5.6, max), -1);
    EXPECT_EQ(skin.FindLegacyTag("Thickness", 5.5103, max), 4);
    EXPECT_EQ(skin.FindLegacyTag("Pan", 5.5103, max), 1);
    SObject<LegacyTag> holder;
    skin.AllocLegacyTag(5, holder);
    ASSERT_TRUE(holder.IsObj());
    EXPECT_EQ(holder->TargetVersion(), 2018.1);
    EXPECT_STREQ(holder->Name().String(), "Reduce");
}

// The panel's own rows in order with their titles and the table's ids; a
// new skin shows the defaults, and the distances take no negative value.
TEST(ExtendRoofObj, PanelRowsShowTheDefaults)
{
    (void)Module();
    ExtendRoofObj skin;
    skin.ConnectOpt();
    std::vector<C4dControl*> controls;
    ControlsOfPaths(skin.PanM(), {"ExtendRoofObj("}, controls);
    const struct {
        const char* text;
        const char* title;
        int id;
    } want[] = {
        {"ExtendRoofObj(642ae32b0008a5c)->Data(6ce824d4a40b89da)->ObjPortAxis(c3880130367866e8)->PortAxis(df95f7aa8d070204)",
         "Ground Viewport", 5649},
        {"ExtendRoofObj(642ae32b0008a5c)->Data(6ce824d4a40b89da)->Extend(c192119123276a27)", "Extend", 5650},
        {"ExtendRoofObj(642ae32b0008a5c)->Data(6ce824d4a40b89da)->Thickness(c192119123276a27)", "Thickness", 5651},
        {"ExtendRoofObj(642ae32b0008a5c)->Data(6ce824d4a40b89da)->Reduce(df95f7aa8d070204)", "Reduce", 5652},
    };
    ASSERT_EQ(controls.size(), std::size(want));
    for (std::size_t i = 0; i < controls.size(); i++) {
        SCOPED_TRACE(want[i].text);
        EXPECT_STREQ(controls[i]->m_path.Text().String(), want[i].text);
        EXPECT_EQ(controls[i]->m_name.Cmp(want[i].title), 0);
        EXPECT_EQ(controls[i]->m_id, want[i].id);
    }
    for (int i : {1, 2}) {
        const auto& dist = static_cast<const PanDblControl&>(*controls[i]);
        EXPECT_EQ(dist.m_min, 0);
        EXPECT_EQ(dist.m_max, std::numeric_limits<double>::max());
    }
    BaseContainer bc;
    static_cast<C4dNumPanel&>(skin.PanM()).ExportToContainer(bc);
    EXPECT_EQ(bc.GetInt32(5649), 1);
    EXPECT_EQ(bc.GetFloat(5650), 0.5);
    EXPECT_EQ(bc.GetFloat(5651), 0.1);
    EXPECT_TRUE(bc.GetBool(5652));
}

// The roof record target's seeds: a new skin, one with its values set, and
// records of 5.5103 on the object itself.
ORBAK_SEED_WRITER(ExtendRoofObjRecordSeeds)
{
    (void)Module();
    ExtendRoofObj plain;
    ExtendRoofObj set;
    set.DataM().ExtendM().m_value = 0.25;
    set.DataM().ThicknessM().m_value = 0.2;
    set.DataM().ReduceM().m_value = 0;
    set.DataM().ObjPortAxisM().PortAxisM().m_value = 2;
    const Bytes old = OldRecords();
    WriteSeeds(SeedFolder("RoofRecord").c_str(),
               {{"extend", ToolStreamSeed(4, kCellStreamVersion, Exported(plain))},
                {"extend-set", ToolStreamSeed(4, kCellStreamVersion, Exported(set))},
                {"extend-5.5103", ToolStreamSeed(4, 5.5103, old)}});
}

} // namespace ExtendRoofObj_test
