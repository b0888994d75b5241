#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FenceObj.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "testing/HostModule.h"
#include "testing/PolysTesting.h"
#include "testing/LibShapeObjTesting.h"
#include "testing/PreviewLibTesting.h"
#include "testing/Shape3DTesting.h"

namespace FenceObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;
using P = Vec4<double>;

// The fixture library's post and picket bay as loaded shapes.
struct Shapes {
    Shapes()
    {
        BuildPost(*post);
        BuildPicket(*picket);
    }
    TestShape post{6};
    TestShape picket{5};
};

struct Box {
    V lo{1e300, 1e300, 1e300};
    V hi{-1e300, -1e300, -1e300};
};

Box BoxOf(const Polys& mesh, int first_pol = 0, int count = -1)
{
    Box b;
    const int end = count < 0 ? mesh.m_pols.Count() : first_pol + count;
    for (int p = first_pol; p < end; p++) {
        const Pol& pol = mesh.m_pols.Get(p);
        for (int k = 0; k < pol.m_polpnt.Count(); k++) {
            const V q = mesh.m_pnts.PntsArray().Get(pol.m_polpnt.Get(k)).m_pos;
            b.lo = V(std::fmin(b.lo.x, q.x), std::fmin(b.lo.y, q.y), std::fmin(b.lo.z, q.z));
            b.hi = V(std::fmax(b.hi.x, q.x), std::fmax(b.hi.y, q.y), std::fmax(b.hi.z, q.z));
        }
    }
    return b;
}

bool AllFinite(const Polys& mesh)
{
    for (int i = 0; i < mesh.m_pnts.Count(); i++) {
        const V q = mesh.m_pnts.PntsArray().Get(i).m_pos;
        if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z))
            return false;
    }
    return true;
}

// The placement on a fence of its own, whose step tags it writes.
struct Placement {
    explicit Placement(std::vector<P> chain) : pnts(std::move(chain)) {}
    void Run(Shape3D* col, Shape3D* fen, double hcol = 1.2, double hfen = 1.0, bool start = true, bool end = true,
             bool last_seg = false, const std::vector<V>* dirs = nullptr)
    {
        FenceObjOpt& data = fence.DataM();
        FenceObj::PlaceFenceShapes(fence, data.FenceStepDistTagM(), data.FenceStepOffsetTagM(), pnts, dirs, col,
                                   hcol, hfen, fen, start, end, last_seg, 0);
    }
    int Boxes() const { return fence.m_polys.m_pols.Count() / 6; }
    double StepDist() { return fence.DataM().FenceStepDist().m_value; }
    double StepOffset() { return fence.DataM().FenceStepOffset().m_value; }
    // The x range and height of box i in placement order.
    Box BoxAt(int i) const { return BoxOf(fence.m_polys, 6 * i, 6); }

    bool started = (Module(), true);
    FenceObj fence;
    std::vector<P> pnts;
};

constexpr double kScale = 15.0 / 14.0;

} // namespace

TEST(FenceObj, ANewFenceHoldsItsSevenTags)
{
    Module();
    FenceObj fence;
    const char* names[] = {"SetSuggest", "UV", "NetT", "Data", "LastSeg", "Terrain", "Pan"};
    ASSERT_EQ(fence.Tags().Count(), 7);
    for (int i = 0; i < 7; i++)
        EXPECT_STREQ(static_cast<const Tag&>(fence.Tags().Get(i)).Name().String(), names[i]) << i;
    EXPECT_EQ(FenceObj::CellSKeyStat(), 0x3d8f45c36a4d401bu);
    EXPECT_FALSE(fence.LastSeg().m_value);
    EXPECT_FALSE(fence.Terrain().m_value);
    const BTag* first = &fence.Tags().Get(2);
    fence.AllocTags();
    EXPECT_EQ(&fence.Tags().Get(2), first);
    EXPECT_EQ(fence.Tags().Count(), 7);
}

// Two points 3 apart: the columns centred on them, 0.2 wide and 1.2 high,
// and between them a 2.8 bay of six pickets at scale 1; the steps that
// would give it: 0.2 + 0.4 fixed, 0.6 a repetition.
TEST(FenceObj, ColumnsStandOnThePointsAndThePanelFillsBetweenThem)
{
    Shapes s;
    Placement f({P(0, 0, 0, 1), P(3, 0, 0, 1)});
    f.Run(&*s.post.shape, &*s.picket.shape);
    ASSERT_EQ(f.Boxes(), 8);
    EXPECT_NEAR(SignedVolume(f.fence.m_polys), 0.126, 1e-9);
    const Box first = f.BoxAt(0);
    EXPECT_NEAR(first.lo.x, -0.1, 1e-9);
    EXPECT_NEAR(first.hi.x, 0.1, 1e-9);
    EXPECT_NEAR(first.hi.z, 1.2, 1e-9);
    const Box last = f.BoxAt(7);
    EXPECT_NEAR(last.lo.x, 2.9, 1e-9);
    EXPECT_NEAR(last.hi.x, 3.1, 1e-9);
    // The pickets 0.1 wide, 1 high; the first 0.05 past the column's face.
    const Box picket = f.BoxAt(1);
    EXPECT_NEAR(picket.lo.x, 0.15, 1e-9);
    EXPECT_NEAR(picket.hi.x - picket.lo.x, 0.1, 1e-9);
    EXPECT_NEAR(picket.hi.z, 1.0, 1e-9);
    EXPECT_NEAR(f.StepOffset(), 0.6, 1e-12);
    EXPECT_NEAR(f.StepDist(), 0.6, 1e-12);
}

TEST(FenceObj, TheSwitchesDecideWhichShapesStand)
{
    Shapes s;
    const struct {
        const char* name;
        bool col, fen, start, end;
        int boxes;
        double volume, lo_x, hi_x, offset, dist;
    } cases[] = {
        {"no start", true, true, false, true, 7, 0.078, 0.15, 3.1, 0.6, 0.6},
        {"no end", true, true, true, false, 7, 0.078, -0.1, 2.85, 0.6, 0.6},
        // Without columns the bay spans the whole 3 m, stretched by 15/14.
        {"panels only", false, true, true, true, 6, 0.03 * kScale, 0.05 * kScale, 3 - 0.05 * kScale, 0.4, 0.6},
        {"columns only", true, false, true, true, 2, 0.096, -0.1, 3.1, 0.2, 0},
        {"nothing", false, false, true, true, 0, 0, 1e300, -1e300, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Placement f({P(0, 0, 0, 1), P(3, 0, 0, 1)});
        f.fence.DataM().FenceStepDistM().m_value = 9;
        f.fence.DataM().FenceStepOffsetM().m_value = 9;
        f.fence.DataM().FenceStepDistRefr();
        f.Run(c.col ? &*s.post.shape : nullptr, c.fen ? &*s.picket.shape : nullptr, 1.2, 1.0, c.start, c.end);
        EXPECT_EQ(f.Boxes(), c.boxes);
        EXPECT_NEAR(SignedVolume(f.fence.m_polys), c.volume, 1e-9);
        const Box b = BoxOf(f.fence.m_polys);
        EXPECT_NEAR(b.lo.x, c.lo_x, 1e-9);
        EXPECT_NEAR(b.hi.x, c.hi_x, 1e-9);
        EXPECT_NEAR(f.StepOffset(), c.offset, 1e-12);
        EXPECT_NEAR(f.StepDist(), c.dist, 1e-12);
        EXPECT_FALSE(f.fence.DataM().FenceStepDistTag().IsDirt());
    }
}

// A closed chain (the driver repeats the first point) has no end column; with
// "LastSeg" only the last segment is built, its start column always.
TEST(FenceObj, AClosedChainAndTheLastSegment)
{
    Shapes s;
    Placement closed({P(0, 0, 0, 1), P(3, 0, 0, 1), P(3, 3, 0, 1), P(0, 0, 0, 1)});
    closed.Run(&*s.post.shape, &*s.picket.shape);
    int columns = 0;
    for (int i = 0; i < closed.Boxes(); i++)
        columns += std::fabs(closed.BoxAt(i).hi.z - 1.2) < 1e-9 ? 1 : 0;
    EXPECT_EQ(columns, 3);

    Placement last({P(0, 0, 0, 1), P(1, 0, 0, 1), P(2, 0, 0, 1), P(3, 0, 0, 1), P(6, 0, 0, 1)});
    last.Run(&*s.post.shape, &*s.picket.shape, 1.2, 1.0, true, true, true);
    ASSERT_EQ(last.Boxes(), 8);
    EXPECT_NEAR(last.BoxAt(0).lo.x, 2.9, 1e-9);
    EXPECT_NEAR(last.BoxAt(7).hi.x, 6.1, 1e-9);

    // A segment of no length builds nothing, not even its column.
    Placement zero({P(0, 0, 0, 1), P(0, 0, 0, 1), P(3, 0, 0, 1)});
    zero.Run(&*s.post.shape, &*s.picket.shape);
    EXPECT_EQ(zero.Boxes(), 8);
}

// Heights of 0 keep the shapes' own; given end directions turn the end
// columns a quarter clockwise seen from above.
TEST(FenceObj, ZeroHeightsKeepTheShapesAndEndDirectionsTurnTheEndColumns)
{
    Shapes s;
    Placement f({P(0, 0, 0, 1), P(3, 0, 0, 1)});
    f.Run(&*s.post.shape, &*s.picket.shape, 0, 0);
    EXPECT_NEAR(f.BoxAt(0).hi.z, 1.0, 1e-9);
    EXPECT_NEAR(BoxOf(f.fence.m_polys).hi.z, 1.0, 1e-9);

    const std::vector<V> dirs = {V(0, 1, 0), V(0, 1, 0)};
    Placement turned({P(0, 0, 0, 1), P(3, 0, 0, 1)});
    turned.Run(&*s.post.shape, nullptr, 1.2, 1.0, true, true, false, &dirs);
    // x along (1, 0, 0) again for (0, 1): the columns as before; for (1, 0)
    // they turn to run along -y.
    EXPECT_NEAR(turned.BoxAt(0).lo.x, -0.1, 1e-9);
    const std::vector<V> across = {V(1, 0, 0), V(1, 0, 0)};
    Placement side({P(0, 0, 0, 1), P(3, 0, 0, 1)});
    side.Run(&*s.post.shape, nullptr, 1.2, 1.0, true, true, false, &across);
    const Box b = side.BoxAt(0);
    EXPECT_NEAR(b.lo.y, -0.1, 1e-9);
    EXPECT_NEAR(b.hi.y, 0.1, 1e-9);
    EXPECT_NEAR(b.hi.x - b.lo.x, 0.2, 1e-9);
    EXPECT_NEAR(SignedVolume(side.fence.m_polys), 0.096, 1e-9);
}

// Whatever heights reach the builder (a document's, a typed value), the
// mesh holds finite coordinates only and nothing stops.
TEST(FenceObj, TypedHeightsNeverGiveAnInfiniteCoordinate)
{
    Shapes s;
    const double big = std::numeric_limits<double>::max();
    for (const double h : {0.0, 1e-300, -1.0, big, -big}) {
        SCOPED_TRACE(h);
        Placement f({P(0, 0, 0, 1), P(3, 0, 0, 1)});
        f.Run(&*s.post.shape, &*s.picket.shape, h, h);
        EXPECT_TRUE(AllFinite(f.fence.m_polys));
    }
}

TEST(FenceObj, TheNameIsTheFileWithoutItsExtension)
{
    const struct {
        const char* file;
        const char* name;
    } cases[] = {{"picket.s3d", "picket"}, {"a.b.s3d", "a.b"}, {"a.b/c", "a.b/c"}, {"plain", "plain"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(FenceObj::NameWithoutExt(DynamicString<char>(c.file)).String(), c.name) << c.file;
}

TEST(FenceObj, OldPanelAndInstanceRecordsAreFoundUpTo5_5103)
{
    Module();
    FenceObj fence;
    const double big = std::numeric_limits<double>::max();
    EXPECT_EQ(fence.FindLegacyTag("Pan", 5.5103, 1e-9), 1);
    EXPECT_EQ(fence.FindLegacyTag("ShapeInstances", 5.5103, big), 2);
    EXPECT_EQ(fence.FindLegacyTag("Pan", 5.6, big), -1);
    EXPECT_EQ(fence.FindLegacyTag("ParentName", 5.5103, big), -1);
    EXPECT_EQ(fence.FindLegacyTag("ParentName", 5.5, big), 0);
    EXPECT_EQ(fence.FindLegacyTagKey("Pan", 0xfbd489079604352eu, 5.5, big), 1);
    EXPECT_EQ(fence.FindLegacyTagKey("Pan", 0xc45e9e80be14e8bcu, 5.5, big), -1);
    EXPECT_EQ(fence.FindLegacyTagKey("ShapeInstances", 0xc45e9e80be14e8bcu, 5.5, big), 2);
    SObject<LegacyTag> tag;
    fence.AllocLegacyTag(2, tag);
    ASSERT_TRUE(tag.IsObj());
    EXPECT_EQ(tag.Obj().Get().CellSKey(), 0xc45e9e80be14e8bcu);
    EXPECT_EQ(static_cast<const ec_PolInst&>(tag.Obj().Get()).m_value, -1);
}

// The chain's start and end columns follow a change of "EnabledCol" and
// are left as the user set them otherwise.
TEST(FenceObj, StartAndEndFollowAChangedEnabledCol)
{
    Module();
    FenceObj fence;
    fence.ConnectOpt();
    NetTool& tool = fence.NetTM();
    fence.DataM().EnabledColDirt().m_value = false;
    fence.Refresh();
    EXPECT_EQ(tool.Start().m_value, 0);
    EXPECT_EQ(tool.End().m_value, 0);
    tool.StartDirt().m_value = 1;
    fence.Refresh();
    EXPECT_EQ(tool.Start().m_value, 1);
    EXPECT_EQ(tool.End().m_value, 0);
    fence.DataM().EnabledColDirt().m_value = true;
    fence.Refresh();
    EXPECT_EQ(tool.End().m_value, 1);
    // The step offset is linked once, to the fence's own tag.
    ASSERT_TRUE(tool.IsStepOffset());
    EXPECT_EQ(&tool.StepOffsetTagM().TagM(), &fence.DataM().FenceStepOffsetTagM());
    EXPECT_TRUE(fence.Processing(fence).IsEmpty());
}

namespace {

// A fence drawing chain with the fixture library's post and picket bay
// chosen.
struct Drawn : LibShapeObjWorld<FenceObj> {
    explicit Drawn(const std::vector<V>& chain, bool locked = false) : LibShapeObjWorld<FenceObj>("Fence"), fence(obj)
    {
        lib.MakeDir(5, "Default");
        lib.MakeDir(6, "Default");
        EXPECT_TRUE(WriteShape(lib.Folder(5, "Default") + "/picket.s3d", 5, 0, AsFile<BuildPicket>));
        EXPECT_TRUE(WriteShape(lib.Folder(6, "Default") + "/post.s3d", 6, 0, AsFile<BuildPost>));
        Choose(fence.DataM().FenViewM(), 5, "picket.s3d");
        Choose(fence.DataM().ColViewM(), 6, "post.s3d");
        NetTool& tool = fence.NetTM();
        tool.PhaseM().m_value = 1;
        for (const V& p : chain)
            tool.AddPnt(p);
        tool.LockedM().m_value = locked ? 1 : 0;
        tool.Refresh();
    }
    int Boxes() const { return fence.m_polys.m_pols.Count() / 6; }

    FenceObj& fence;
};

} // namespace

// The driver: the node named after the bay, a locked chain closed back to
// its first point with no end column, and with both parts off nothing built,
// the steps 0 and the name kept.
TEST(FenceObj, TheBuildNamesTheNodeClosesALockedChainAndBuildsNothingWithBothPartsOff)
{
    Drawn open({V(0, 0, 0), V(3, 0, 0)});
    open.Build();
    EXPECT_EQ(open.Boxes(), 8);
    EXPECT_EQ(open.NodeName(), "picket");
    EXPECT_NEAR(open.fence.Data().FenceStepDist().m_value, 0.6, 1e-12);

    Drawn locked({V(0, 0, 0), V(3, 0, 0), V(3, 3, 0)}, true);
    locked.Build();
    int columns = 0;
    const Polys& mesh = locked.fence.m_polys;
    for (int i = 0; i < locked.Boxes(); i++)
        columns += std::fabs(BoxOf(mesh, 6 * i, 6).hi.z - 1.2) < 1e-9 ? 1 : 0;
    EXPECT_EQ(columns, 3);
    EXPECT_GT(locked.Boxes(), 3 + 3 * 4);

    open.fence.DataM().EnabledFenM().m_value = false;
    open.fence.DataM().EnabledColM().m_value = false;
    open.NodeName() = "kept";
    open.Build();
    EXPECT_EQ(open.Boxes(), 0);
    EXPECT_EQ(open.NodeName(), "kept");
    EXPECT_EQ(open.fence.Data().FenceStepDist().m_value, 0);
    EXPECT_EQ(open.fence.Data().FenceStepOffset().m_value, 0);
}

} // namespace FenceObj_test
