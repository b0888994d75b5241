#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoofObj.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanIntControl.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/PolysTesting.h"
#include "testing/RoofMeshTesting.h"
#include "testing/RoofTesting.h"
#include "testing/SeedWriters.h"
#include "testing/SolidsTesting.h"
#include "testing/StreamBuilder.h"
#include "testing/ToolStreamSeed.h"

namespace AutoRoofObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;
using V2 = Vec2<double>;
using Outline = std::vector<V2>;

constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-6;
// The frame code whose up axis is +z, so that the prisms' outlines lie in
// the footprint.
constexpr int kUpZ = 2;

const Outline kSquare = {V2(0, 0), V2(1, 0), V2(1, 1), V2(0, 1)};
const Outline kRect = {V2(0, 0), V2(4, 0), V2(4, 10), V2(0, 10)};
const Outline kL = {V2(0, 0), V2(6, 0), V2(6, 2), V2(2, 2), V2(2, 6), V2(0, 6)};

// An automatic roof over a parent copy of prisms from z 0 to 1.
struct Roof {
    explicit Roof(const Outline& outline) { Add(outline); }
    Roof() = default;
    void Add(const Outline& outline)
    {
        AddSolid(OutlinePrism(outline, 0, 1), parent.m_polys);
        parent.m_polys.FreeCache();
    }
    void Build(double slope = kPi / 4, int maxIter = 10000, int code = kUpZ, const CSys<double>* m = nullptr)
    {
        CSys<double> id;
        id.SetIdentity();
        roof.FreeMesh();
        roof.AllocAutoRoof(parent, maxIter, FloorObj::LocalFrame(m != nullptr ? *m : id, code), slope, 0, tol);
    }
    const Polys& Mesh() const { return roof.m_polys; }
    // The points the polygons use.
    std::set<int> UsedPnts() const
    {
        std::set<int> out;
        for (int p = 0; p < Mesh().m_pols.Count(); p++)
            for (int i : MeshLoop(Mesh(), p))
                out.insert(i);
        return out;
    }
    bool HasPnt(const V& q) const
    {
        for (int i : UsedPnts())
            if ((MeshPnt(Mesh(), i) - q).Length() < 1e-9)
                return true;
        return false;
    }
    // Every edge run once each way: a closed, consistently wound surface.
    bool IsClosed() const
    {
        std::map<std::pair<int, int>, int> runs;
        for (int p = 0; p < Mesh().m_pols.Count(); p++) {
            const std::vector<int> loop = MeshLoop(Mesh(), p);
            for (std::size_t k = 0; k < loop.size(); k++)
                runs[{loop[k], loop[(k + 1) % loop.size()]}]++;
        }
        for (const auto& [edge, n] : runs)
            if (n != 1 || runs.count({edge.second, edge.first}) == 0)
                return false;
        return !runs.empty();
    }
    int Euler() const
    {
        std::set<std::pair<int, int>> edges;
        for (int p = 0; p < Mesh().m_pols.Count(); p++) {
            const std::vector<int> loop = MeshLoop(Mesh(), p);
            for (std::size_t k = 0; k < loop.size(); k++) {
                const int a = loop[k];
                const int b = loop[(k + 1) % loop.size()];
                edges.insert({std::min(a, b), std::max(a, b)});
            }
        }
        return static_cast<int>(UsedPnts().size()) - static_cast<int>(edges.size()) + Mesh().m_pols.Count();
    }
    // The z part of the polygons' area vectors, their holes taken off.
    double AreaZ() const
    {
        double sum = 0;
        for (int p = 0; p < Mesh().m_pols.Count(); p++) {
            const std::vector<int> loop = MeshLoop(Mesh(), p);
            for (std::size_t k = 0; k < loop.size(); k++) {
                const V a = MeshPnt(Mesh(), loop[k]);
                const V b = MeshPnt(Mesh(), loop[(k + 1) % loop.size()]);
                sum += (a.x * b.y - b.x * a.y) / 2;
            }
        }
        return sum;
    }
    double tol = kTol;
    bool started = (Module(), true);
    AutoRoofObj roof;
    GObj parent{roof.ElemP()};
};

} // namespace

// Hipped roofs over the top of a prism: closed solids faced outward (roof up,
// base down), with the solver's points where the straight skeleton has them.
TEST(AutoRoofObj, RoofsOverThePrismTops)
{
    const double h30 = 0.5 * std::tan(kPi / 6);
    const struct {
        const char* name;
        Outline outline;
        double slope;
        int vertices;
        double volume;
        std::vector<V> points;
    } cases[] = {
        {"square", kSquare, kPi / 4, 5, 1.0 / 6, {V(0.5, 0.5, 1.5)}},
        {"square at 30 degrees", kSquare, kPi / 6, 5, h30 / 3, {V(0.5, 0.5, 1 + h30)}},
        {"rectangle", kRect, kPi / 4, 6, 24 + 32.0 / 3, {V(2, 2, 3), V(2, 8, 3)}},
        {"L", kL, kPi / 4, 9, 28.0 / 3, {V(1, 1, 2), V(5, 1, 2), V(1, 5, 2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Roof r(c.outline);
        ClearRoofNotes();
        r.Build(c.slope);
        EXPECT_TRUE(RoofNotes().empty());
        EXPECT_TRUE(r.IsClosed());
        EXPECT_EQ(r.Euler(), 2);
        EXPECT_EQ(static_cast<int>(r.UsedPnts().size()), c.vertices);
        EXPECT_NEAR(SignedVolume(r.Mesh()), c.volume, 1e-9);
        for (const V& q : c.points)
            EXPECT_TRUE(r.HasPnt(q)) << q.x << " " << q.y << " " << q.z;
    }
}

// Outlines whose roof faces, or whose base, start at reflex corners: the
// octagon's face over (8, 6)-(4, 5), the U's over (10, 0)-(0, 0), the L
// started at its inner corner. The roof is closed, every roof polygon faces
// up and the base down; the octagon's volume is its interior straight
// skeleton's lifted (CGAL: 40.5774 at 35 degrees).
TEST(AutoRoofObj, FacesStartingAtReflexCornersFaceUp)
{
    const struct {
        const char* name;
        Outline outline;
        double slope;
        double volume;
    } cases[] = {
        {"octagon", {V2(0, 0), V2(6, -1), V2(7, 2), V2(10, 3), V2(8, 6), V2(4, 5), V2(1, 8), V2(-1, 3)},
         35 * kPi / 180, 40.5774},
        {"octagon at 45", {V2(0, 0), V2(6, -1), V2(7, 2), V2(10, 3), V2(8, 6), V2(4, 5), V2(1, 8), V2(-1, 3)},
         kPi / 4, 40.5774 / std::tan(35 * kPi / 180)},
        {"U", {V2(5, 0), V2(10, 0), V2(10, 5), V2(8, 5), V2(6, 3), V2(4, 3), V2(2, 5), V2(0, 5), V2(0, 0)},
         kPi / 4, 0},
        {"L from its inner corner", {V2(2, 2), V2(2, 6), V2(0, 6), V2(0, 0), V2(6, 0), V2(6, 2)}, kPi / 4,
         28.0 / 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Roof r(c.outline);
        r.Build(c.slope);
        EXPECT_TRUE(r.IsClosed());
        EXPECT_EQ(r.Euler(), 2);
        int down = 0;
        for (int p = 0; p < r.Mesh().m_pols.Count(); p++) {
            const double z = AreaVector(r.Mesh().m_pols.Get(p)).z;
            EXPECT_NE(z, 0);
            down += z < 0 ? 1 : 0;
        }
        EXPECT_EQ(down, 1);
        if (c.volume != 0)
            EXPECT_NEAR(SignedVolume(r.Mesh()), c.volume, 1e-5 * c.volume);
        else
            EXPECT_GT(SignedVolume(r.Mesh()), 0);
    }
}

// Corners cut by less than the tolerance merge with their neighbours into
// the outline: the roof moves by what the merge moves, and is still there.
TEST(AutoRoofObj, CornersCutBelowTheToleranceMoveTheRoofButKeepIt)
{
    const double c = 0.0007;
    const struct {
        const char* name;
        Outline outline;
    } cases[] = {
        {"three corners", {V2(0, 0), V2(20 - c, 0), V2(20, c), V2(20, 12 - c), V2(20 - c, 12), V2(c, 12), V2(0, 12 - c)}},
        {"four corners",
         {V2(c, 0), V2(20 - c, 0), V2(20, c), V2(20, 12 - c), V2(20 - c, 12), V2(c, 12), V2(0, 12 - c), V2(0, c)}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Roof r(k.outline);
        r.tol = 2.35e-3;
        r.Build();
        EXPECT_TRUE(r.IsClosed());
        EXPECT_EQ(r.Euler(), 2);
        EXPECT_EQ(static_cast<int>(r.UsedPnts().size()), 6);
        // b^2 (3a - b) / 12 of the 20 x 12 hip roof.
        EXPECT_NEAR(SignedVolume(r.Mesh()), 576, r.tol * 64);
    }
}

// The rectangle's ridge roof: two trapezoids and two triangles over the
// base quad.
TEST(AutoRoofObj, TheRectangleHasARidgeBetweenTwoHips)
{
    Roof r(kRect);
    r.Build();
    std::multiset<int> sizes;
    for (int p = 0; p < r.Mesh().m_pols.Count(); p++)
        sizes.insert(r.Mesh().m_pols.Get(p).Count());
    EXPECT_EQ(sizes, (std::multiset<int>{3, 3, 4, 4, 4}));
}

// What a user can type or a file can hold: no stop, no point that is not
// finite; a roof, or the base faces only with the reason noted.
TEST(AutoRoofObj, TypedAndStoredValuesNeverStopOrWriteInfinity)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        Outline outline;
        double slope;
        int maxIter;
        bool roofed;
        bool noted;
    } cases[] = {
        {"slope -1", kSquare, -1, 10000, false, true},
        {"slope 0", kSquare, 0, 10000, false, true},
        {"slope pi/2", kSquare, kPi / 2, 10000, false, true},
        {"slope NaN", kSquare, nan, 10000, false, true},
        {"MaxIter 0", kL, kPi / 4, 0, false, false},
        {"MaxIter -5", kL, kPi / 4, -5, false, false},
        {"MaxIter 2147483647", kL, kPi / 4, INT_MAX, true, false},
        {"steep", kL, kPi / 2 - 1e-5, 10000, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Roof r(c.outline);
        ClearRoofNotes();
        r.Build(c.slope, c.maxIter);
        EXPECT_TRUE(MeshPntsFinite(r.Mesh()));
        EXPECT_EQ(RoofNotes().empty(), !c.noted);
        // The base face, facing down, is always there.
        ASSERT_GE(r.Mesh().m_pols.Count(), 1);
        if (c.roofed) {
            EXPECT_TRUE(r.IsClosed());
            EXPECT_GT(SignedVolume(r.Mesh()), 0);
        } else {
            EXPECT_EQ(r.Mesh().m_pols.Count(), 1);
            EXPECT_LT(r.AreaZ(), 0);
        }
    }
}

// One solver step closes no face of the L: only the base face is left.
// Faces that did not close are missing, those that did are kept, and the
// note names the limit that stopped the roof.
TEST(AutoRoofObj, UnfinishedFacesAreLeftOut)
{
    for (int steps : {1, 2, 3}) {
        SCOPED_TRACE(steps);
        Roof r(kL);
        ClearRoofNotes();
        r.Build(kPi / 4, steps);
        ASSERT_EQ(RoofNotes().size(), 1u);
        EXPECT_NE(RoofNotes()[0].find("\"Max. Cycles\" limit of " + std::to_string(steps) + " steps"), std::string::npos)
            << RoofNotes()[0];
        EXPECT_NE(RoofNotes()[0].find("the roof is open"), std::string::npos) << RoofNotes()[0];
        Roof full(kL);
        full.Build();
        EXPECT_LT(r.Mesh().m_pols.Count(), full.Mesh().m_pols.Count());
        EXPECT_TRUE(MeshPntsFinite(r.Mesh()));
        EXPECT_FALSE(r.IsClosed());
    }
}

// A square ring's top: the roof covers the outer loop, the base keeps the
// hole (area along z: roof 9 up, base 8 down).
TEST(AutoRoofObj, AHoleStaysInTheBaseAndIsRoofedOver)
{
    Roof r;
    r.Add({V2(0, 0), V2(3, 0), V2(3, 1), V2(0, 1)});
    r.Add({V2(0, 2), V2(3, 2), V2(3, 3), V2(0, 3)});
    r.Add({V2(0, 1), V2(1, 1), V2(1, 2), V2(0, 2)});
    r.Add({V2(2, 1), V2(3, 1), V2(3, 2), V2(2, 2)});
    r.Build();
    EXPECT_NEAR(r.AreaZ(), 9 - 8, 1e-9);
    EXPECT_TRUE(r.HasPnt(V(1.5, 1.5, 2.5)));
}

// Rings of unit cells with one and two courtyards: one piece over the outer
// loop, its base keeping the holes (area down: the cells only), nothing
// raised over a courtyard on a base of its own.
TEST(AutoRoofObj, CourtyardsStayHolesUnderOneRoof)
{
    const struct {
        const char* name;
        int nx;
        int ny;
        std::vector<std::pair<int, int>> courtyards;
    } cases[] = {
        {"one hole", 3, 3, {{1, 1}}},
        {"two holes", 5, 3, {{1, 1}, {3, 1}}},
        {"two holes, one of two cells", 6, 3, {{1, 1}, {3, 1}, {4, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Roof r;
        for (int x = 0; x < c.nx; x++)
            for (int y = 0; y < c.ny; y++)
                if (std::find(c.courtyards.begin(), c.courtyards.end(), std::make_pair(x, y)) == c.courtyards.end())
                    r.Add({V2(x, y), V2(x + 1, y), V2(x + 1, y + 1), V2(x, y + 1)});
        r.Build();
        const double cells = c.nx * c.ny - static_cast<double>(c.courtyards.size());
        double up = 0;
        double down = 0;
        // Pieces: polygons joined by the points they share.
        std::vector<int> piece(static_cast<std::size_t>(r.Mesh().m_pols.Count()));
        std::map<int, int> owner;
        const auto root = [&](int p) {
            while (piece[std::size_t(p)] != p)
                p = piece[std::size_t(p)];
            return p;
        };
        for (int p = 0; p < r.Mesh().m_pols.Count(); p++) {
            piece[std::size_t(p)] = p;
            const std::vector<int> loop = MeshLoop(r.Mesh(), p);
            double z = 0;
            for (std::size_t k = 0; k < loop.size(); k++) {
                const V a = MeshPnt(r.Mesh(), loop[k]);
                const V b = MeshPnt(r.Mesh(), loop[(k + 1) % loop.size()]);
                z += (a.x * b.y - b.x * a.y) / 2;
                const auto [at, fresh] = owner.emplace(loop[k], p);
                if (!fresh)
                    piece[std::size_t(root(p))] = root(at->second);
            }
            (z > 0 ? up : down) += z;
        }
        std::set<int> pieces;
        for (int p = 0; p < r.Mesh().m_pols.Count(); p++)
            pieces.insert(root(p));
        EXPECT_EQ(pieces.size(), 1u);
        EXPECT_NEAR(up, c.nx * c.ny, 1e-9);
        EXPECT_NEAR(down, -cells, 1e-9);
        // The hip's ridge over the outer rectangle, half its width above.
        EXPECT_TRUE(r.HasPnt(V(1.5, 1.5, 2.5)));
    }
}

// An outline that crosses itself bounds no region and has no straight
// skeleton: the roof is refused, nothing built, and the note names the
// crossing: a bow tie's centre, where an outline's foot runs back through
// its stem, where two overlapping squares' sides cross. A square's corner on
// another's, or a notch's tip within the tolerance of the far side, only
// touch: roofed, closed, without a note.
TEST(AutoRoofObj, OutlinesThatCrossThemselvesAreRefused)
{
    const struct {
        const char* name;
        std::vector<Outline> prisms;
        const char* at;  // the crossing named, or null where roofed
    } cases[] = {
        {"bow tie", {{V2(0, 0), V2(2, 2), V2(2, 0), V2(0, 2)}}, "(1, 1, 1)"},
        {"foot back through the stem",
         {{V2(0, 0), V2(2, 0), V2(2, 2), V2(-1, 2), V2(-1, 1), V2(3, 1), V2(3, 3), V2(0, 3)}},
         "(2, 1, 1)"},
        {"overlapping squares", {kSquare, {V2(0.5, 0.5), V2(1.5, 0.5), V2(1.5, 1.5), V2(0.5, 1.5)}}, "(1, 0.5, 1)"},
        {"corners touching", {kSquare, {V2(1, 1), V2(2, 1), V2(2, 2), V2(1, 2)}}, nullptr},
        {"notch touching within the tolerance",
         {{V2(0, 0), V2(4, 0), V2(4, 3), V2(2.5, 3), V2(2, 0.4 * kTol), V2(1.5, 3), V2(0, 3)}},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Roof r;
        for (const Outline& o : c.prisms)
            r.Add(o);
        ClearRoofNotes();
        r.Build();
        if (c.at == nullptr) {
            EXPECT_TRUE(RoofNotes().empty());
            EXPECT_TRUE(r.IsClosed());
            EXPECT_GT(SignedVolume(r.Mesh()), 0);
            continue;
        }
        EXPECT_EQ(r.Mesh().m_pols.Count(), 0);
        ASSERT_EQ(RoofNotes().size(), 1u);
        EXPECT_EQ(RoofNotes()[0], std::string("automatic roof: Refused: the outline of the parent's top crosses itself at ") +
                                      c.at + "; an outline that crosses itself bounds no region to roof over; nothing built");
    }
}

// Two separate prisms: each top gets its own roof.
TEST(AutoRoofObj, EachBaseFaceGetsItsOwnRoof)
{
    Roof r;
    r.Add(kSquare);
    r.Add({V2(3, 0), V2(4, 0), V2(4, 1), V2(3, 1)});
    r.Build();
    EXPECT_TRUE(r.IsClosed());
    EXPECT_NEAR(SignedVolume(r.Mesh()), 2.0 / 6, 1e-9);
    EXPECT_TRUE(r.HasPnt(V(0.5, 0.5, 1.5)));
    EXPECT_TRUE(r.HasPnt(V(3.5, 0.5, 1.5)));
}

// The direction codes: any stored int is a code modulo 8, 6 and 7 read as
// "Right"; a parent turned off every axis gets no roof.
TEST(AutoRoofObj, DirectionCodesAndATiltedParent)
{
    const struct {
        int stored;
        int code;
    } cases[] = {{1, 1}, {5, 5}, {6, 0}, {7, 0}, {-8, 0}, {-1, 0}, {-7, 1}, {INT_MIN, 0}, {INT_MAX, 0}, {13, 5}};
    Roof r(kSquare);
    for (const auto& k : cases) {
        r.roof.DataM().ObjPortAxisM().PortAxisM().m_value = k.stored;
        EXPECT_EQ(r.roof.PortAxisCode(), k.code) << k.stored;
    }
    // "Right" over the unit cube rises along +x.
    r.Build(kPi / 4, 10000, 0);
    EXPECT_TRUE(r.HasPnt(V(1.5, 0.5, 0.5)));
    EXPECT_TRUE(r.IsClosed());

    // Turned by 0.3 about z, then about the new x.
    const double c = std::cos(0.3);
    const double s = std::sin(0.3);
    const V i(c, s, 0);
    const V j(-s * c, c * c, s);
    const CSys<double> tilted(i, j, i.Cross(j), V());
    r.Build(kPi / 4, 10000, kUpZ, &tilted);
    EXPECT_EQ(r.Mesh().m_pols.Count(), 0);
}

// Without a parent the rebuild leaves the roof empty; so does a parent
// copy without polygons.
TEST(AutoRoofObj, NoParentNoMesh)
{
    {
        Roof empty;
        empty.Build();
        EXPECT_EQ(empty.Mesh().m_pols.Count(), 0);
        EXPECT_EQ(empty.Mesh().m_pnts.Count(), 0);
    }
    (void)Module();
    AutoRoofObj roof;
    roof.ConnectOpt();
    EXPECT_EQ(roof.PortAxisCode(), 1);
    roof.Refresh();
    EXPECT_EQ(roof.m_polys.m_pols.Count(), 0);
    EXPECT_EQ(roof.m_polys.m_pnts.Count(), 0);
}

TEST(AutoRoofObj, TagBlockNamesAndDefaults)
{
    (void)Module();
    AutoRoofObj roof;
    EXPECT_EQ(AutoRoofObj::CellSKeyStat(), 0xb161a9c9f02138b4u);
    EXPECT_EQ(roof.ParentSKey(), CellKey::GObj);
    EXPECT_EQ(roof.Tags().Count(), 5);
    const char* names[] = {"SetSuggest", "UV", "Data", "Roof", "Pan"};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(AutoRoofObj::TagIndexByName(names[i]), i);
    EXPECT_STREQ(roof.CursorCaption(), "Create Roof");
    EXPECT_EQ(roof.ObjCSysMode(), 1);
    EXPECT_TRUE(roof.NeedsParent());
    EXPECT_TRUE(roof.IsParentDependent());
    AutoRoofObjOpt opt;
    EXPECT_EQ(AutoRoofObjOpt::CellSKeyStat(), 0x90f3d3a0ff3a587bu);
    ASSERT_EQ(opt.Tags().Count(), 2);
    EXPECT_EQ(AutoRoofObjOpt::TagIndexByNameInBlock("ObjPortAxis"), 0);
    EXPECT_EQ(AutoRoofObjOpt::TagIndexByNameInBlock("MaxIter"), 1);
    EXPECT_EQ(opt.MaxIter().m_value, 10000);
    EXPECT_EQ(opt.ObjPortAxis().PortAxis().m_value, 1);
    opt.MaxIterM().m_value = 3;
    opt.ObjPortAxisM().PortAxisM().m_value = 4;
    opt.SetDefault();
    EXPECT_EQ(opt.MaxIter().m_value, 10000);
    EXPECT_EQ(opt.ObjPortAxis().PortAxis().m_value, 1);
}

// Records of 5.5103 and older on the roof itself land in Data and Roof, of
// 5.6 not; a "SideSlope" of another value class is not taken, an old panel
// is read and dropped.
TEST(AutoRoofObj, OlderRecordsLandInTheirGroups)
{
    (void)Module();
    const Bytes block = StreamBuilder()
                            .Count(3)
                            .Record("SideSlope", CellKey::DblCell, ValueBytes(0.5))
                            .Record("MaxIter", CellKey::IntCell, ValueBytes(std::int32_t{200}))
                            .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get())
                            .Get();
    for (double version : {5.5103, 5.5, 5.6}) {
        SCOPED_TRACE(version);
        AutoRoofObj roof;
        roof.ConnectOpt();
        const bool old = version <= 5.5103;
        ASSERT_TRUE(ImportFrom(roof, block, version));
        EXPECT_EQ(roof.Roof().SideSlope().m_value, old ? 0.5 : kPi / 4);
        EXPECT_EQ(roof.Data().MaxIter().m_value, old ? 200 : 10000);
    }
    AutoRoofObj roof;
    const double max = 1e308;
    EXPECT_EQ(roof.FindLegacyTagKey("SideSlope", CellKey::IntCell, 5.0, max), -1);
    EXPECT_EQ(roof.FindLegacyTagKey("SideSlope", CellKey::DblCell, 5.0, max), 3);
    EXPECT_EQ(roof.FindLegacyTag("MaxIter", 5.6, max), -1);
    EXPECT_EQ(roof.FindLegacyTag("ObjPortAxis", 5.5103, max), 2);
    EXPECT_EQ(roof.FindLegacyTag("Pan", 5.5103, max), 1);
    SObject<LegacyTag> holder;
    roof.AllocLegacyTag(2, holder);
    ASSERT_TRUE(holder.IsObj());
    EXPECT_EQ(holder->TargetVersion(), 2018.1);
    EXPECT_STREQ(holder->Name().String(), "ObjPortAxis");
}

// The panel's own rows in order, with their titles and ranges: "Slope" 0 to
// 90 degrees, "Max. Cycles" from 1. Two roofs share the template and each
// gets its own controls.
TEST(AutoRoofObj, PanelRowsAndRanges)
{
    (void)Module();
    AutoRoofObj roof;
    roof.ConnectOpt();
    AutoRoofObj other;
    other.ConnectOpt();
    std::vector<C4dControl*> controls;
    ControlsOfPaths(roof.PanM(), {"AutoRoofObj("}, controls);
    const struct {
        const char* text;
        const char* title;
    } want[] = {
        {"AutoRoofObj(b161a9c9f02138b4)->Data(90f3d3a0ff3a587b)->ObjPortAxis(c3880130367866e8)->PortAxis(df95f7aa8d070204)",
         "Ground Viewport"},
        {"AutoRoofObj(b161a9c9f02138b4)->Roof(a1f1e5ab22bc86d9)->SideSlope(8a5ac86916b5e1e4)", "Slope"},
        {"AutoRoofObj(b161a9c9f02138b4)->Data(90f3d3a0ff3a587b)->MaxIter(df95f7aa8d070204)", "Max. Cycles"},
    };
    ASSERT_EQ(controls.size(), std::size(want));
    for (std::size_t i = 0; i < controls.size(); i++) {
        SCOPED_TRACE(want[i].text);
        EXPECT_STREQ(controls[i]->m_path.Text().String(), want[i].text);
        EXPECT_EQ(controls[i]->m_name.Cmp(want[i].title), 0);
        EXPECT_GT(controls[i]->m_id, 0);
    }
    const auto& slope = static_cast<const PanDblControl&>(*controls[1]);
    EXPECT_EQ(slope.m_min, 0);
    EXPECT_EQ(slope.m_max, 1.5707963267948966);
    const auto& cycles = static_cast<const PanIntControl&>(*controls[2]);
    EXPECT_EQ(cycles.m_min, 1);
    EXPECT_EQ(cycles.m_max, 2147483647);
    std::vector<C4dControl*> others;
    ControlsOfPaths(other.PanM(), {"AutoRoofObj("}, others);
    ASSERT_EQ(others.size(), controls.size());
    EXPECT_NE(others[1], controls[1]);
}

// The host's container of a new roof is filled before its panel has rows:
// reading it into the connected roof keeps the direction, as it keeps the
// other rows' values; a container that has the row sets it.
TEST(AutoRoofObj, AContainerWithoutTheRowKeepsTheDirection)
{
    (void)Module();
    AutoRoofObj roof;
    BaseContainer bc;
    auto& pan = static_cast<C4dNumPanel&>(roof.PanM());
    pan.ExportToContainer(bc);
    roof.ConnectOpt();
    pan.ImportFromContainer(bc);
    EXPECT_EQ(roof.Data().ObjPortAxis().PortAxis().m_value, 1);
    roof.DataM().ObjPortAxisM().PortAxisM().m_value = 4;
    pan.ExportToContainer(bc);
    roof.DataM().ObjPortAxisM().PortAxisM().m_value = 2;
    pan.ImportFromContainer(bc);
    EXPECT_EQ(roof.Data().ObjPortAxis().PortAxis().m_value, 4);
}

// A degenerate outline (repeated corners, a needle) whose joined groups
// meet a face emitted already: the conversion gives no empty surface and
// does not stop.
TEST(AutoRoofObj, AGroupEmittedAlreadyGivesNothingMore)
{
    const Outline needle = {V2(0, 0),     V2(0, 0),  V2(1, -0.0625), V2(15.9375, 256), V2(256, -16), V2(-0.0625, 3.9375),
                            V2(0, 256),   V2(0, 0),  V2(0, 0),       V2(0, -15.0625), V2(-0.0625, 15.9375)};
    RoofGraph graph(needle, 3.099374975831288e-05, 1e-6);
    graph.Solve(1000);
    graph.StorePnts();
    graph.AllocFSurfs();
    for (int i = 0; i < graph.mesh.m_surfs.Count(); i++)
        EXPECT_GT(graph.mesh.m_surfs.Get(i).EdgCount(0), 0) << i;
}

// Deleting the polygons keeps the points and the surfaces.
TEST(AutoRoofObj, DeletePolsKeepsPointsAndSurfaces)
{
    Roof r(kSquare);
    Polys& mesh = r.parent.m_polys;
    mesh.AllocSurfEdges(nullptr);
    const int pnts = mesh.m_pnts.Count();
    const int surfs = mesh.m_surfs.Count();
    ASSERT_GT(surfs, 0);
    mesh.DeletePols();
    EXPECT_EQ(mesh.m_pols.Count(), 0);
    EXPECT_EQ(mesh.m_uvmaps.Count(), 0);
    EXPECT_EQ(mesh.m_pnts.Count(), pnts);
    EXPECT_EQ(mesh.m_surfs.Count(), surfs);
}

// The roof record target's seeds: a new automatic roof, one with its values
// set, and records of 5.5103 on the roof itself.
ORBAK_SEED_WRITER(AutoRoofObjRecordSeeds)
{
    (void)Module();
    AutoRoofObj plain;
    AutoRoofObj set;
    set.DataM().MaxIterM().m_value = 200;
    set.DataM().ObjPortAxisM().PortAxisM().m_value = 2;
    set.RoofM().SideSlopeM().m_value = 0.5;
    const Bytes old = StreamBuilder()
                          .Count(3)
                          .Record("SideSlope", CellKey::DblCell, ValueBytes(0.5))
                          .Record("MaxIter", CellKey::IntCell, ValueBytes(std::int32_t{200}))
                          .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get())
                          .Get();
    WriteSeeds(SeedFolder("RoofRecord").c_str(),
               {{"auto", ToolStreamSeed(3, kCellStreamVersion, Exported(plain))},
                {"auto-set", ToolStreamSeed(3, kCellStreamVersion, Exported(set))},
                {"auto-5.5103", ToolStreamSeed(3, 5.5103, old)}});
}

// The solver target's seeds: a slope, then the outline's points in
// sixteenths, for the outlines of these tests and a concave 12-gon.
ORBAK_SEED_WRITER(RoofSolverSeeds)
{
    const auto seed = [](double slope, const Outline& outline) {
        Bytes out(sizeof slope);
        std::memcpy(out.data(), &slope, sizeof slope);
        for (const V2& p : outline)
            for (double c : {p.x, p.y}) {
                const auto v = static_cast<std::int16_t>(std::lround(c * 16));
                out.push_back(static_cast<std::uint8_t>(v & 0xff));
                out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
            }
        return out;
    };
    const Outline twelve = {V2(0, 0), V2(8, 1), V2(10, 5), V2(7, 4),  V2(6, 8),   V2(9, 10),
                            V2(3, 11), V2(4, 7), V2(1, 9),  V2(-2, 6), V2(2, 4), V2(-1, 2)};
    WriteSeeds(SeedFolder("RoofSolver").c_str(), {{"square", seed(kPi / 4, kSquare)},
                                                   {"rect-30", seed(kPi / 6, kRect)},
                                                   {"l", seed(kPi / 4, kL)},
                                                   {"twelve", seed(kPi / 4, twelve)}});
}

} // namespace AutoRoofObj_test
