// The mesh comparison an edit's write-back rests on: the import renumbers
// points and polygons and turns corners, so equal meshes must compare the
// same whatever their numbering, and any change of shape, turn or UVs not.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dWrap.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/BaseTag.h"
#include "testing/HostModule.h"

namespace SameC4dMesh_test {

namespace {

// A mesh as the host holds it; uvs, when given, one UVW tag's entries.
struct Mesh {
    std::vector<Vector> pnts;
    std::vector<CPolygon> polys;
    std::vector<UVWStruct> uvs;
};

PolygonObject* Make(const Mesh& m)
{
    orbak_testing::Module();
    PolygonObject* op = PolygonObject::Alloc(static_cast<Int32>(m.pnts.size()), static_cast<Int32>(m.polys.size()));
    for (std::size_t i = 0; i < m.pnts.size(); i++)
        op->GetPointW()[i] = m.pnts[i];
    for (std::size_t i = 0; i < m.polys.size(); i++)
        op->GetPolygonW()[i] = m.polys[i];
    if (!m.uvs.empty()) {
        auto* tag = static_cast<UVWTag*>(op->MakeTag(Tuvw, static_cast<Int32>(m.uvs.size())));
        for (std::size_t i = 0; i < m.uvs.size(); i++)
            tag->SetSlow(static_cast<Int32>(i), m.uvs[i]);
    }
    return op;
}

bool Same(const Mesh& a, const Mesh& b)
{
    PolygonObject* x = Make(a);
    PolygonObject* y = Make(b);
    const bool same = SameC4dMesh(x, y);
    EXPECT_EQ(SameC4dMesh(y, x), same) << "not symmetric";
    PolygonObject::Free(x);
    PolygonObject::Free(y);
    return same;
}

const Vector P0(0, 0, 0), P1(1, 0, 0), P2(1, 1, 0), P3(0, 1, 0), P4(2, 0, 0);
const Vector U0(0, 0, 0), U1(1, 0, 0), U2(1, 1, 0), U3(0, 1, 0), U4(0.5, 0.5, 0), U9(9, 9, 0);

// A quad and a triangle sharing the side 1-2, each corner with its own UV.
Mesh Base()
{
    return {{P0, P1, P2, P3, P4}, {CPolygon(0, 1, 2, 3), CPolygon(1, 4, 2)}, {{U0, U1, U2, U3}, {U1, U4, U2, U2}}};
}

// Base with its points numbered 4 3 2 1 0 (P0 at 4 ...).
Mesh Reversed()
{
    return {{P4, P3, P2, P1, P0}, {CPolygon(4, 3, 2, 1), CPolygon(3, 0, 2)}, Base().uvs};
}

TEST(SameC4dMesh, EqualMeshesWhateverTheirNumberingAndOnlyThem)
{
    struct Case {
        const char* name;
        Mesh other;
        bool same;
    };
    const Mesh base = Base();
    const Mesh rev = Reversed();
    const Case cases[] = {
        {"itself", base, true},
        {"points renumbered", rev, true},
        {"polygons renumbered", {base.pnts, {base.polys[1], base.polys[0]}, {base.uvs[1], base.uvs[0]}}, true},
        // The quad from its third corner, the triangle from its second, the
        // UVs turned with them.
        {"corners turned",
         {base.pnts, {CPolygon(2, 3, 0, 1), CPolygon(4, 2, 1)}, {{U2, U3, U0, U1}, {U4, U2, U1, U1}}},
         true},
        {"all three", {rev.pnts, {CPolygon(0, 2, 3, 3), CPolygon(2, 1, 4, 3)}, {{U4, U2, U1, U1}, {U2, U3, U0, U1}}}, true},
        // Equal third and fourth corners are the host's triangle: its fourth
        // UV is no corner's.
        {"a triangle's fourth UV", {base.pnts, base.polys, {base.uvs[0], {U1, U4, U2, U9}}}, true},
        {"a point moved", {{P0, P1, P2, Vector(0, 1, 0.001), P4}, base.polys, base.uvs}, false},
        {"the quad flipped", {base.pnts, {CPolygon(3, 2, 1, 0), base.polys[1]}, {{U3, U2, U1, U0}, base.uvs[1]}}, false},
        {"the triangle flipped", {base.pnts, {base.polys[0], CPolygon(2, 4, 1)}, {base.uvs[0], {U2, U4, U1, U1}}}, false},
        {"a polygon more",
         {base.pnts, {base.polys[0], base.polys[1], CPolygon(0, 1, 3)}, {base.uvs[0], base.uvs[1], base.uvs[1]}},
         false},
        {"a polygon less", {base.pnts, {base.polys[0]}, {base.uvs[0]}}, false},
        {"a polygon in place of another", {base.pnts, {base.polys[0], base.polys[0]}, {base.uvs[0], base.uvs[0]}}, false},
        // A quad with another corner repeated keeps a side of no length: not
        // the triangle.
        {"the triangle as a quad with a repeated corner",
         {base.pnts, {base.polys[0], CPolygon(1, 4, 4, 2)}, {base.uvs[0], {U1, U4, U4, U2}}},
         false},
        {"a UV moved", {base.pnts, base.polys, {{U0, U1, U9, U3}, base.uvs[1]}}, false},
        {"the corners turned without their UVs", {base.pnts, {CPolygon(2, 3, 0, 1), base.polys[1]}, base.uvs}, false},
        {"without UVs", {base.pnts, base.polys, {}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Same(base, c.other), c.same) << c.name;
}

// Points at one place numbered apart are not the same mesh as the point they
// would weld to: a write-back that welds or splits them changes the mesh.
TEST(SameC4dMesh, PointsAtOnePlaceAreToldApartByWhatUsesThem)
{
    // Two triangles on a shared side, then with their own points on it.
    const Mesh shared = {{P0, P1, P2, P3}, {CPolygon(0, 1, 2), CPolygon(0, 2, 3)}, {}};
    const Mesh split = {{P0, P1, P2, P3, P0, P2}, {CPolygon(0, 1, 2), CPolygon(4, 5, 3)}, {}};
    const Mesh split_unused = {{P0, P1, P2, P3, P0, P2}, {CPolygon(0, 1, 2), CPolygon(0, 2, 3)}, {}};
    EXPECT_FALSE(Same(split, split_unused));
    // The same split mesh, renumbered, still is.
    const Mesh split_renumbered = {{P2, P0, P3, P0, P1, P2}, {CPolygon(3, 5, 2), CPolygon(1, 4, 0)}, {}};
    EXPECT_TRUE(Same(split, split_renumbered));
    EXPECT_TRUE(Same(shared, shared));
}

} // namespace

} // namespace SameC4dMesh_test
