// Offset directions at picks and the angle between polygons.
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "testing/IndexListTesting.h"
#include "testing/PolysTesting.h"

namespace PolysOffset_test {

namespace {

using orbak_testing::AddPnts;
using orbak_testing::AddPol;
using V = Vec3<double>;

void ExpectNear(const V& got, const V& want, double tol = 1e-12)
{
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

bool IsFinite(const V& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The unit cube, outward: 0 bottom, 1 top, 2 front (y = 0), 3 right
// (x = 1), 4 back, 5 left; point 5 is (1, 0, 1).
void Cube(Polys& mesh)
{
    AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0), V(0, 0, 1), V(1, 0, 1), V(1, 1, 1), V(0, 1, 1)});
    AddPol(mesh, {0, 3, 2, 1});
    AddPol(mesh, {4, 5, 6, 7});
    AddPol(mesh, {0, 1, 5, 4});
    AddPol(mesh, {1, 2, 6, 5});
    AddPol(mesh, {2, 3, 7, 6});
    AddPol(mesh, {3, 0, 4, 7});
    mesh.poltop.AllocPntPolI();
}

// A pick at corner c of polygon polI.
PolPick<double> CornerPick(int polI, int c) { return PolPick<double>(polI, 0, c, 0, GeomPick<double>::NoT); }

TEST(PolysOffset, CalcBisectorIsTheMiterOfTwoNormals)
{
    const double a = 0.0005;
    const V x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), tilted(std::cos(a), std::sin(a), 0);
    const V xy = x + y;
    struct Case {
        V a, b;
        const V* n;
        V want;
    } cases[] = {
        {x, y, nullptr, V(1, 1, 0)},
        {x, y, &z, V(1, 1, 0)},
        {x, tilted, nullptr, x},
        {V(), y, nullptr, V()},
        // n in the plane of a and b: no single point; the plane rule of a and b.
        {x, y, &xy, V(1, 1, 0)},
        {x, y, &x, V(1, 1, 0)},
    };
    for (const Case& c : cases) {
        V out(9, 9, 9);
        CalcBisector(out, c.a, c.b, c.n);
        ExpectNear(out, c.want);
    }
    V out;
    CalcBisector(out, x, y, nullptr);
    EXPECT_DOUBLE_EQ(out.Length(), std::sqrt(2.0));
    // Nearly opposite normals miter far out but finitely; opposite ones not at all.
    CalcBisector(out, V(1, -1, 0), y, nullptr);
    EXPECT_TRUE(IsFinite(out));
    CalcBisector(out, x, V(-1, 0, 0), nullptr);
    EXPECT_TRUE(IsFinite(out));
}

TEST(PolysOffset, SelectDistinctNormsKeepsUpToThreeDirections)
{
    const double a = 0.0005;
    struct Case {
        std::vector<V> normals;
        std::vector<int> want;
    } cases[] = {
        {{V(0, 0, 1)}, {0}},
        {{V(0, 0, 1), V(0, std::sin(a), std::cos(a)), V(0, 0, 2)}, {0}},
        {{V(0, 0, 1), V(0, 0, 1), V(1, 0, 0)}, {0, 2}},
        {{V(0, 0, 1), V(1, 0, 0), V(0, 0, 1), V(1, 0, 0)}, {0, 1}},
        {{V(0, 0, 1), V(1, 0, 0), V(1, 0, 0), V(0, 1, 0)}, {0, 1, 3}},
        {{V(0, 0, 1), V(), V(1, 0, 0)}, {0, 2}},
    };
    for (const Case& c : cases) {
        DynamicArray<V> normals;
        for (const V& n : c.normals)
            normals.AddItemToArray(n, 4);
        DynamicArray<int> out;
        EXPECT_EQ(SelectDistinctNorms(normals, out), static_cast<int>(c.want.size()));
        EXPECT_EQ(orbak_testing::IndexVals(out), c.want);
    }
}

TEST(PolysOffset, PickOffsetsOnACube)
{
    Polys mesh(nullptr);
    Cube(mesh);
    struct Case {
        PolPick<double> pick;
        V want;
    } cases[] = {
        // Corner (1, 0, 1) from the top face, at the front face's edge end by
        // parameter, and from the right face's corner.
        {CornerPick(1, 1), V(1, -1, 1)},
        {PolPick<double>(2, 0, 1, -1, 1.0), V(1, -1, 1)},
        {CornerPick(3, 3), V(1, -1, 1)},
        // Inside the top face, and halfway along its edge to the right face.
        {PolPick<double>(1, -1, -1, -1, GeomPick<double>::NoT), V(0, 0, 1)},
        {PolPick<double>(1, 0, 1, -1, 0.5), V(1, 0, 1)},
    };
    for (const Case& c : cases) {
        V out(9, 9, 9);
        EXPECT_TRUE(mesh.CalcPickOffset(c.pick, out));
        ExpectNear(out, c.want);
    }
    const PntCurPick<double> point(3);
    V out(9, 9, 9);
    EXPECT_FALSE(mesh.CalcPickOffset(point, out));
    EXPECT_EQ(out, V(9, 9, 9));
}

TEST(PolysOffset, PickOffsetAmongCoplanarOrDegenerateFaces)
{
    // Four triangles around the centre of a square: their common normal.
    {
        Polys mesh(nullptr);
        AddPnts(mesh, {V(0, 0, 0), V(2, 0, 0), V(2, 2, 0), V(0, 2, 0), V(1, 1, 0)});
        for (int k = 0; k < 4; k++)
            AddPol(mesh, {k, (k + 1) % 4, 4});
        mesh.poltop.AllocPntPolI();
        V out;
        EXPECT_TRUE(mesh.CalcPickOffset(CornerPick(0, 2), out));
        ExpectNear(out, V(0, 0, 1));
    }
    // Three fins on one edge: pairwise distinct normals in one plane, so the
    // three planes share a line; and a border point of two opposite faces.
    {
        Polys mesh(nullptr);
        AddPnts(mesh, {V(0, 0, 0), V(0, 0, 1)});
        for (int k = 0; k < 3; k++) {
            const double a = 2 * std::numbers::pi * k / 3;
            AddPnts(mesh, {V(std::cos(a), std::sin(a), 0), V(std::cos(a), std::sin(a), 1)});
            AddPol(mesh, {0, 2 + 2 * k, 3 + 2 * k, 1});
        }
        AddPnts(mesh, {V(5, 0, 0), V(6, 0, 0), V(5, 1, 0)});
        AddPol(mesh, {8, 9, 10});
        AddPol(mesh, {8, 10, 9});
        // A degenerate sliver at the same point contributes nothing.
        AddPnts(mesh, {V(7, 0, 0)});
        AddPol(mesh, {8, 9, 11});
        mesh.poltop.AllocPntPolI();
        for (const PolPick<double>& pick : {CornerPick(0, 0), CornerPick(3, 0)}) {
            V out(9, 9, 9);
            EXPECT_TRUE(mesh.CalcPickOffset(pick, out));
            EXPECT_TRUE(IsFinite(out)) << out.x << " " << out.y << " " << out.z;
        }
    }
}

TEST(PolysOffset, EdgOffsetTowardsTheNeighbourOrAnother)
{
    Polys mesh(nullptr);
    Cube(mesh);
    // An open sheet: a lone quad.
    AddPnts(mesh, {V(5, 0, 0), V(6, 0, 0), V(6, 1, 0), V(5, 1, 0)});
    AddPol(mesh, {8, 9, 10, 11});
    mesh.poltop.FreePntPolI();
    mesh.poltop.AllocPntPolI();
    struct Case {
        int polI, edgI, other;
        V want;
    } cases[] = {
        // Top face's edge to the right face: up the right face.
        {1, 1, 3, V(0, 0, 1)},
        // Towards a polygon that is not the neighbour: the miter.
        {1, 1, 0, V(1, 0, 1)},
        {6, 0, 3, V(0, 0, 1)},
    };
    for (const Case& c : cases) {
        V out;
        EXPECT_TRUE(mesh.CalcEdgOffset(out, c.polI, c.edgI, c.other));
        ExpectNear(out, c.want);
    }
}

TEST(PolysOffset, PolAngleAtIsMeasuredOnTheSideTheNormalsFace)
{
    Polys mesh(nullptr);
    // 0: z = 1 over x 0..1; 1: its coplanar neighbour over x 1..2; 2: the
    // cube's right face below (a convex fold); 3: a wall rising from the
    // edge, facing back over 0 (a concave one).
    AddPnts(mesh, {V(0, 0, 1), V(1, 0, 1), V(1, 1, 1), V(0, 1, 1), V(2, 0, 1), V(2, 1, 1), V(1, 0, 0), V(1, 1, 0),
                   V(1, 0, 2), V(1, 1, 2)});
    AddPol(mesh, {0, 1, 2, 3});
    AddPol(mesh, {1, 4, 5, 2});
    AddPol(mesh, {6, 7, 2, 1});
    AddPol(mesh, {1, 8, 9, 2});
    const double pi = std::numbers::pi;
    struct Case {
        int b, edgB;
        double want;
    } cases[] = {{1, 3, pi}, {2, 2, 1.5 * pi}, {3, 3, 0.5 * pi}};
    for (const Case& c : cases)
        EXPECT_NEAR(mesh.PolAngleAt(0, c.b, 1, c.edgB), c.want, 1e-12) << c.b;
    // 4: an L over 0, its loop started at its reflex corner (0.5, 1, 1), its
    // edge 4 the same edge: the same angles.
    AddPnts(mesh, {V(0.5, 1, 1), V(0.5, 2, 1), V(0, 2, 1)});
    AddPol(mesh, {10, 11, 12, 0, 1, 2});
    for (const Case& c : cases)
        EXPECT_NEAR(mesh.PolAngleAt(4, c.b, 4, c.edgB), c.want, 1e-12) << c.b;
}

// Offsets follow the side a loop faces, not its first corners: a lone L
// facing +z, its loop started at its reflex corner (1, 1).
TEST(PolysOffset, OffsetsOfALoopStartingAtAReflexCorner)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(1, 1, 0), V(1, 2, 0), V(0, 2, 0), V(0, 0, 0), V(2, 0, 0), V(2, 1, 0)});
    AddPol(mesh, {0, 1, 2, 3, 4, 5});
    mesh.poltop.AllocPntPolI();
    const V up(0, 0, 1);
    for (const PolPick<double>& pick : {CornerPick(0, 0), CornerPick(0, 3), PolPick<double>(0, 0, 1, -1, 0.5),
                                        PolPick<double>(0, -1, -1, -1, GeomPick<double>::NoT)}) {
        V out(9, 9, 9);
        EXPECT_TRUE(mesh.CalcPickOffset(pick, out));
        ExpectNear(out, up);
    }
    V out;
    EXPECT_TRUE(mesh.CalcEdgOffset(out, 0, 2, -1));
    ExpectNear(out, up);
}

}  // namespace

}  // namespace PolysOffset_test
