#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObj.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/PolysTesting.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"
#include "testing/ToolStreamSeed.h"

namespace LineRoofObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

constexpr double kPi = 3.141592653589793;
constexpr double k45 = kPi / 4;

struct Shape {
    std::int32_t type = 0;
    double slope = k45;
    std::int32_t cust = 0;
    double front = k45;
    double back = k45;
};

// A line roof of the shape's options, built over a polyline given directly
// (the tool's frame) or from its chain tool.
struct Roof {
    explicit Roof(const Shape& s = Shape())
    {
        RoofOpt& opt = roof.RoofM();
        opt.TypeM() = s.type;
        opt.SideSlopeM().m_value = s.slope;
        opt.CustFrontBackM().m_value = s.cust;
        opt.FrontSlopeM().m_value = s.front;
        opt.BackSlopeM().m_value = s.back;
    }
    void Build(const std::vector<V>& pnts, int side, double width, bool uv = false)
    {
        DynamicArray<V> list;
        for (const V& p : pnts)
            list.AddItemToArray(p, 8);
        UVParams params;
        params.active = uv ? 1 : 0;
        roof.FreeMesh();
        roof.AllocLineRoof(list, ec_LRC(side), -1, nullptr, params, width);
    }
    // The chain clicked at pnts (tool frame) in a tool with its work UCS at
    // the world's; the tool frame's y runs along the world's -y.
    bool BuildChain(const std::vector<V>& pnts, bool locked)
    {
        roof.ConnectOpt();
        NetTool& tool = roof.NetTM();
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0)));
        tool.PhaseM().m_value = 1;
        for (const V& p : pnts)
            tool.AddPnt(V(p.x, -p.y, p.z));
        tool.LockedM().m_value = locked ? 1 : 0;
        tool.Refresh();
        roof.FreeMesh();
        return roof.BuildFromTool();
    }
    const Polys& Mesh() const { return roof.m_polys; }
    V P(int i) const { return Mesh().m_pnts.PntsArray().Get(i).m_pos; }
    BBox<double> Box() const
    {
        BBox<double> box;
        box.SetEmpty();
        for (int i = 0; i < Mesh().m_pnts.Count(); i++) {
            const V p = P(i);
            box.m_min = V(std::fmin(box.m_min.x, p.x), std::fmin(box.m_min.y, p.y), std::fmin(box.m_min.z, p.z));
            box.m_max = V(std::fmax(box.m_max.x, p.x), std::fmax(box.m_max.y, p.y), std::fmax(box.m_max.z, p.z));
        }
        return box;
    }
    bool AllFinite() const
    {
        for (int i = 0; i < Mesh().m_pnts.Count(); i++) {
            const V p = P(i);
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                return false;
        }
        return true;
    }
    bool started = (Module(), true);
    LineRoofObj roof;
};

void ExpectNear(const V& a, const V& b, double tol = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

const std::vector<V> kSquare = {V(0, 0, 0), V(4, 0, 0), V(4, 4, 0), V(0, 4, 0), V(0, 0, 0)};

} // namespace

// Counts, box and volume of closed solids facing outward.
TEST(LineRoofObj, BuildsTheRoofOfThePolyline)
{
    const struct {
        const char* name;
        Shape shape;
        std::vector<V> pnts;
        int side;
        double width;
        int pnt_count, pol_count;
        V min, max;
        double volume;
    } cases[] = {
        // Section w x tan(45) w / 2, along 3.
        {"gabled centred", {}, {V(0, 0, 0), V(3, 0, 0)}, 2, 2, 6, 5, V(0, -1, 0), V(3, 1, 1), 3},
        {"collinear point", {}, {V(0, 0, 0), V(1, 0, 0), V(3, 0, 0)}, 2, 2, 9, 7, V(0, -1, 0), V(3, 1, 1), 3},
        // The strip on the left (+y) of the line, its high edge over it.
        {"side left", {2}, {V(0, 0, 0), V(3, 0, 0)}, 0, 2, 6, 5, V(0, 0, 0), V(3, 2, 2), 6},
        {"side centred", {2}, {V(0, 0, 0), V(3, 0, 0)}, 2, 2, 6, 5, V(0, -1, 0), V(3, 1, 2), 6},
        {"gabled right", {}, {V(0, 0, 0), V(3, 0, 0)}, 1, 2, 6, 5, V(0, -2, 0), V(3, 0, 1), 3},
        // Section 0.25 along the centre line of 16; no ends, so a hipped
        // ring is the gabled one.
        {"ring", {}, kSquare, 2, 1, 12, 9, V(-0.5, -0.5, 0), V(4.5, 4.5, 0.5), 4},
        {"hipped ring", {1}, kSquare, 2, 1, 12, 9, V(-0.5, -0.5, 0), V(4.5, 4.5, 0.5), 4},
        // A prism of ridge 1 and two pyramids of 1 x 0.5 x 0.5.
        {"hipped", {1}, {V(0, 0, 0), V(2, 0, 0)}, 2, 1, 6, 5, V(0, -0.5, 0), V(2, 0.5, 0.5), 5.0 / 12},
        {"width 0", {}, {V(0, 0, 0), V(3, 0, 0)}, 2, 0, 6, 5, V(0, 0, 0), V(3, 0, 0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Roof r(c.shape);
        r.Build(c.pnts, c.side, c.width);
        EXPECT_EQ(r.Mesh().m_pnts.Count(), c.pnt_count);
        EXPECT_EQ(r.Mesh().m_pols.Count(), c.pol_count);
        const BBox<double> box = r.Box();
        ExpectNear(box.m_min, c.min);
        ExpectNear(box.m_max, c.max);
        EXPECT_NEAR(SignedVolume(r.Mesh()), c.volume, 1e-9);
        EXPECT_EQ(r.Mesh().m_uvmaps.Count(), 0);
        for (int p = 0; p < r.Mesh().m_pols.Count(); p++)
            EXPECT_EQ(r.Mesh().m_pols.Get(p).Attr2, -1);
    }
}

// The gabled strip's points: right eave, left eave, ridge; the first face
// over the right eave, facing out (its normal away from the ridge's foot).
TEST(LineRoofObj, GabledStripPointsAndFaces)
{
    Roof r;
    r.Build({V(0, 0, 0), V(3, 0, 0)}, 2, 2);
    const V expected[] = {V(0, -1, 0), V(3, -1, 0), V(0, 1, 0), V(3, 1, 0), V(0, 0, 1), V(3, 0, 1)};
    for (int i = 0; i < 6; i++)
        ExpectNear(r.P(i), expected[i]);
    const Pol& right = r.Mesh().m_pols.Get(0);
    ASSERT_EQ(right.Count(), 4);
    const V n = (right.PntPos(1) - right.PntPos(0)).Cross(right.PntPos(2) - right.PntPos(1));
    EXPECT_LT(n.y, 0);
    EXPECT_GT(n.z, 0);
    // The two gables are the triangles, then the base.
    EXPECT_EQ(r.Mesh().m_pols.Get(2).Count(), 3);
    EXPECT_EQ(r.Mesh().m_pols.Get(3).Count(), 3);
    EXPECT_EQ(r.Mesh().m_pols.Get(4).Count(), 4);
}

// Hipped, l 1.5, w 2: the front end moves in to 1, then the back end towards
// it to 0.5, past each other.
TEST(LineRoofObj, HippedRidgeEndsMoveInByTheirInsets)
{
    Roof r(Shape{1});
    r.Build({V(0, 0, 0), V(1.5, 0, 0)}, 2, 2);
    ExpectNear(r.P(4), V(1, 0, 1));
    ExpectNear(r.P(5), V(0.5, 0, 1));
}

// A right-angled corner, centred: the eave corners on the bisector at
// w / sqrt 2, each eave at w / 2 from its segments.
TEST(LineRoofObj, RightAngledCornerIsMitred)
{
    Roof r;
    r.Build({V(0, 0, 0), V(4, 0, 0), V(4, 4, 0)}, 2, 1);
    ExpectNear(r.P(1), V(4.5, -0.5, 0));
    ExpectNear(r.P(4), V(3.5, 0.5, 0));
    EXPECT_NEAR((r.P(1) - V(4, 0, 0)).Length(), 1 / std::sqrt(2.0), 1e-12);
    EXPECT_GT(SignedVolume(r.Mesh()), 0);
}

// The ring's base runs around the inner ring first: the left line of a
// counter-clockwise polyline, the right line of a clockwise one.
TEST(LineRoofObj, RingBaseStartsWithTheInnerRing)
{
    const struct {
        const char* name;
        std::vector<V> pnts;
        int inner_first;
    } cases[] = {
        {"ccw", kSquare, 4},
        {"cw", {V(0, 0, 0), V(0, 4, 0), V(4, 4, 0), V(4, 0, 0), V(0, 0, 0)}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Roof r;
        r.Build(c.pnts, 2, 1);
        const Pol& base = r.Mesh().m_pols.Get(8);
        ASSERT_EQ(base.Count(), 10);
        for (int i = 0; i < 5; i++) {
            EXPECT_GE(base.m_polpnt.Get(i), c.inner_first);
            EXPECT_LT(base.m_polpnt.Get(i), c.inner_first + 4);
        }
        EXPECT_NEAR(SignedVolume(r.Mesh()), 4, 1e-9);
    }
}

// UV: none while "Active" is off; on, the map "1" with the slopes mapped and
// a gabled roof's ends and every base left without.
TEST(LineRoofObj, SlopesAndHipEndsAreMapped)
{
    for (const std::int32_t type : {0, 1}) {
        SCOPED_TRACE(type);
        Roof r(Shape{type});
        r.Build({V(0, 0, 0), V(3, 0, 0)}, 2, 2, true);
        ASSERT_EQ(r.Mesh().m_uvmaps.Count(), 1);
        const MeshUVMap& map = r.Mesh().m_uvmaps.Get(0);
        EXPECT_STREQ(map.Name().String(), "1");
        ASSERT_EQ(map.m_pols.Count(), 5);
        for (int p = 0; p < 5; p++) {
            const DynamicArray<int>& entry = map.m_pols.Get(p);
            const bool mapped = p < 2 || (type != 0 && p < 4);
            for (int i = 0; i < entry.Count(); i++)
                EXPECT_EQ(entry.Get(i) >= 0, mapped) << p;
        }
        // The right face: u along the eave over its length, v from the
        // eave (y -1, z 0) up to the ridge (y 0, z 1).
        const DynamicArray<int>& face = map.m_pols.Get(0);
        const Pol& pol = r.Mesh().m_pols.Get(0);
        for (int i = 0; i < pol.Count(); i++) {
            const V p = pol.PntPos(i);
            const Vec2<double> uv = map.m_uv.Get(face.Get(i));
            EXPECT_NEAR(uv.x, p.x / 3, 1e-9);
            EXPECT_NEAR(uv.y, (p.y + 1 + p.z) / 2, 1e-9);
        }
    }
}

// With "CustFrontBack" off the end slopes follow the side slope, once
// changed; with it on they stay and drive the insets.
TEST(LineRoofObj, EndSlopesFollowTheSideSlopeUnlessCustom)
{
    Roof off(Shape{1, k45, 0, 0.3, 0.2});
    off.Build({V(0, 0, 0), V(3, 0, 0)}, 2, 2);
    EXPECT_EQ(off.roof.Roof().FrontSlope().m_value, k45);
    EXPECT_EQ(off.roof.Roof().BackSlope().m_value, k45);
    ExpectNear(off.P(4), V(1, 0, 1));

    Roof on(Shape{2, k45, 1, kPi / 3, k45});
    on.Build({V(0, 0, 0), V(3, 0, 0)}, 0, 1);
    EXPECT_EQ(on.roof.Roof().FrontSlope().m_value, kPi / 3);
    // Height 1, front inset 1 / tan 60.
    ExpectNear(on.P(4), V(1 / std::sqrt(3.0), 0, 1));
    ExpectNear(on.P(5), V(2, 0, 1));
}

// A side slope typed on a built roof is built by the next refresh, which
// leaves the roof unmarked: the end slopes that follow it are settled first,
// so the host takes the new mesh at once.
TEST(LineRoofObj, ANewSideSlopeIsBuiltByOneRefresh)
{
    Roof r;
    ASSERT_TRUE(r.BuildChain({V(0, 0, 0), V(2, 0, 0)}, false));
    r.roof.Refresh();
    ASSERT_FALSE(r.roof.IsDirt());
    r.roof.RoofM().SideSlopeDirt().m_value = kPi / 3;
    r.roof.Refresh();
    EXPECT_FALSE(r.roof.IsDirt());
    EXPECT_EQ(r.roof.Roof().FrontSlope().m_value, kPi / 3);
    EXPECT_NEAR(r.Box().m_max.z, std::tan(kPi / 3) * r.roof.Data().Width().m_value / 2, 1e-12);
}

// An end slope of 0 has no finite inset: the end stops at the ridge's
// middle; 0 / 0 with a flat side slope too.
TEST(LineRoofObj, FlatEndSlopeStopsTheRidgeAtItsMiddle)
{
    Roof steep(Shape{1, k45, 1, 0, k45});
    steep.Build({V(0, 0, 0), V(3, 0, 0)}, 2, 2);
    ExpectNear(steep.P(4), V(1.5, 0, 1));
    ExpectNear(steep.P(5), V(2, 0, 1));
    Roof flat(Shape{2, 0, 1, 0, 0});
    flat.Build({V(0, 0, 0), V(3, 0, 0)}, 2, 2);
    ASSERT_EQ(flat.Mesh().m_pnts.Count(), 6);
    EXPECT_TRUE(flat.AllFinite());
    ExpectNear(flat.P(4), V(1.5, 1, 0));
}

// The chain from the tool: two points at least; a locked chain closes, a
// last click on the first point closes too, and a locked chain already on
// its first point gets no closing segment of no length.
TEST(LineRoofObj, BuildsFromTheChainTool)
{
    const struct {
        const char* name;
        std::vector<V> chain;
        bool locked;
        bool built;
        int pnt_count, pol_count;
    } cases[] = {
        {"one point", {V(0, 0, 0)}, false, false, 0, 0},
        {"open", {V(0, 0, 0), V(2, 0, 0)}, false, true, 6, 5},
        {"locked", {V(0, 0, 0), V(4, 0, 0), V(4, 4, 0), V(0, 4, 0)}, true, true, 12, 9},
        {"last on first", {V(0, 0, 0), V(4, 0, 0), V(4, 4, 0), V(0, 4, 0), V(0, 0, 0)}, false, true, 12, 9},
        {"locked on first", {V(0, 0, 0), V(4, 0, 0), V(4, 4, 0), V(0, 4, 0), V(0, 0, 0)}, true, true, 12, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Roof r;
        EXPECT_EQ(r.BuildChain(c.chain, c.locked), c.built);
        EXPECT_EQ(r.Mesh().m_pnts.Count(), c.pnt_count);
        EXPECT_EQ(r.Mesh().m_pols.Count(), c.pol_count);
        if (c.built) {
            EXPECT_GT(SignedVolume(r.Mesh()), 0);
            EXPECT_TRUE(r.AllFinite());
        }
    }
}

// Whatever a user can type (each slope 0 or 90 degrees, widths 0 to the
// largest double, every type and side): no stop and no coordinate that is
// not finite; a mesh, or none with the reason noted.
TEST(LineRoofObj, TypedValuesBuildFiniteOrNothingWithANote)
{
    const double max = std::numeric_limits<double>::max();
    for (const std::int32_t type : {0, 1, 2})
        for (const double slope : {0.0, kPi / 2})
            for (const double end : {0.0, kPi / 2})
                for (const double width : {0.0, 1.0, 1e308, max})
                    for (const int side : {0, 1, 2})
                        for (const std::int32_t cust : {0, 1}) {
                            SCOPED_TRACE(std::to_string(type) + " " + std::to_string(slope) + " " +
                                         std::to_string(end) + " " + std::to_string(width) + " " +
                                         std::to_string(side) + " " + std::to_string(cust));
                            ClearRoofNotes();
                            Roof r(Shape{type, slope, cust, end, end});
                            r.Build({V(0, 0, 0), V(3, 0, 0), V(3, 2, 0)}, side, width);
                            EXPECT_TRUE(r.AllFinite());
                            if (r.Mesh().m_pnts.Count() == 0)
                                EXPECT_EQ(RoofNotes().size(), 1u);
                            else
                                EXPECT_TRUE(RoofNotes().empty());
                        }
}

// The old records of the roof options by name, value class and version;
// the panel's is read and dropped.
TEST(LineRoofObj, LegacyRecordsByNameKeyAndVersion)
{
    Roof r;
    const double max = std::numeric_limits<double>::max();
    const struct {
        const char* name;
        std::uint64_t key;
        int index;
    } cases[] = {
        {"Pan", CellKey::ObjPanel, 1},        {"Type", CellKey::ec_RoofType, 2},
        {"SideSlope", CellKey::DblCell, 3},   {"CustFrontBack", CellKey::IntCell, 4},
        {"FrontSlope", CellKey::DblCell, 5},  {"BackSlope", CellKey::DblCell, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.roof.FindLegacyTagKey(c.name, c.key, 5.5103, max), c.index);
        EXPECT_EQ(r.roof.FindLegacyTagKey(c.name, c.key, 5.6, max), -1);
        EXPECT_EQ(r.roof.FindLegacyTagKey(c.name, CellKey::StringCell, 5.5, max), -1);
        EXPECT_EQ(r.roof.FindLegacyTag(c.name, 5.5, max), c.index);
    }
    EXPECT_EQ(r.roof.FindLegacyTagKey("ParentName", CellKey::StringCell, 5.5, max), 0);
    SObject<LegacyTag> holder;
    r.roof.AllocLegacyTag(3, holder);
    ASSERT_TRUE(holder.IsObj());
    EXPECT_STREQ(holder.Obj().Name().String(), "SideSlope");
}

// Stored on the object by 5.5103, "Type" and "SideSlope" land in "Roof";
// stored so by 5.6, they do not.
TEST(LineRoofObj, OldRoofOptionsLandInRoof)
{
    const struct {
        const char* version;
        double number;
        std::int32_t type;
        double slope;
    } cases[] = {{"5.5103", 5.5103, 1, 0.5}, {"5.6", 5.6, 0, k45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Roof r;
        r.roof.SetDefault();
        const Bytes stream = StreamBuilder()
                                 .Count(2)
                                 .Record("Type", CellKey::ec_RoofType, ValueBytes(std::int32_t{1}), c.version)
                                 .Record("SideSlope", CellKey::DblCell, ValueBytes(0.5), c.version)
                                 .Get();
        ImportFrom(r.roof, stream, c.number);
        EXPECT_EQ(r.roof.Roof().Type().Get(), c.type);
        EXPECT_EQ(r.roof.Roof().SideSlope().m_value, c.slope);
    }
}

// The roof record target's seeds (row 2): a new roof, a hipped one with
// its square chain locked, and records of 5.5103 on the roof itself.
ORBAK_SEED_WRITER(LineRoofObjRecordSeeds)
{
    Roof plain;
    Roof set(Shape{1, 0.5, 1, 0.25, 0.75});
    set.BuildChain({V(0, 0, 0), V(4, 0, 0), V(4, 4, 0), V(0, 4, 0)}, true);
    set.roof.UVM().ActiveM().m_value = 1;
    const Bytes old = StreamBuilder()
                          .Count(3)
                          .Record("Type", CellKey::ec_RoofType, ValueBytes(std::int32_t{2}))
                          .Record("SideSlope", CellKey::DblCell, ValueBytes(0.5))
                          .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get())
                          .Get();
    WriteSeeds(SeedFolder("RoofRecord").c_str(),
               {{"line", ToolStreamSeed(2, kCellStreamVersion, Exported(plain.roof))},
                {"line-set", ToolStreamSeed(2, kCellStreamVersion, Exported(set.roof))},
                {"line-5.5103", ToolStreamSeed(2, 5.5103, old)}});
}

} // namespace LineRoofObj_test
