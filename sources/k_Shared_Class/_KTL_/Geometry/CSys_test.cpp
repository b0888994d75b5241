#include "_KTL_/Geometry/CSys.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace CSys_test {

namespace {

using V3 = Vec3<double>;
using V2 = Vec2<double>;
using CS = CSys<double>;

void ExpectNear(const V3& a, const V3& b, double tol = 1e-12)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

void ExpectNear(const CS& a, const CS& b, double tol = 1e-12)
{
    ExpectNear(a.m_i, b.m_i, tol);
    ExpectNear(a.m_j, b.m_j, tol);
    ExpectNear(a.m_k, b.m_k, tol);
    ExpectNear(a.m_o, b.m_o, tol);
}

// Unit axes, pairwise perpendicular and right-handed (i x j = k).
void ExpectOrthonormal(const CS& cs)
{
    EXPECT_NEAR(cs.m_i.Length(), 1, 1e-12);
    EXPECT_NEAR(cs.m_j.Length(), 1, 1e-12);
    EXPECT_NEAR(cs.m_k.Length(), 1, 1e-12);
    EXPECT_NEAR(cs.m_i.Dot(cs.m_j), 0, 1e-12);
    ExpectNear(cs.m_i.Cross(cs.m_j), cs.m_k);
}

V3 Unit(V3 v)
{
    return v / v.Length();
}

CS Identity(const V3& o = V3())
{
    return CS(V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), o);
}

// The world point of the local point p.
V3 ToWorld(const CS& cs, const V3& p)
{
    return cs.m_o + cs.m_i * p.x + cs.m_j * p.y + cs.m_k * p.z;
}

// A rotated, shifted orthonormal frame for the changes of frame.
CS Tilted()
{
    CS cs;
    cs.AllocI(V3(1, -2, 3), V3(1, 2, 2), V3(0, 0, 1));
    return cs;
}

const char* const kAngleI = "i_vec.Angle(up_vec)>0.0000000001";
const char* const kOppositeI = "i_vec.Angle(up_vec)<3.141592653489793";
const char* const kAngleJ = "j_vec.Angle(up_vec)>0.0000000001";
const char* const kOppositeJ = "j_vec.Angle(up_vec)<3.141592653489793";

} // namespace

TEST(CSys, MemoryImageIsAxesThenOrigin)
{
    const CS cs(V3(1, 2, 3), V3(4, 5, 6), V3(7, 8, 9), V3(10, 11, 12));
    const double expected[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(std::memcmp(&cs, expected, sizeof expected), 0);
    EXPECT_EQ(std::memcmp(&cs, expected, sizeof cs), 0);
}

TEST(CSys, AllocIPutsIAlongTheAxisAndKOnTheSideOfUp)
{
    CS cs;
    cs.AllocI(V3(4, 5, 6), V3(1, 0, 0), V3(0, 0, 1));
    ExpectNear(cs, Identity(V3(4, 5, 6)));

    struct Case
    {
        V3 i_vec;
        V3 up_vec;
    };
    const Case cases[] = {
        {V3(3, 0, 0), V3(0, 0, 7)},
        {V3(1, 2, 2), V3(0, 0, 1)},
        {V3(0, 0, 2), V3(1, 1, 0)},
        {V3(1, 1, 1), V3(1, 1, -3)},
    };
    for (const Case& c : cases)
    {
        cs.AllocI(V3(), c.i_vec, c.up_vec);
        ExpectOrthonormal(cs);
        const V3 i = Unit(c.i_vec);
        ExpectNear(cs.m_i, i);
        // k is the part of up perpendicular to i.
        ExpectNear(cs.m_k, Unit(c.up_vec - i * c.up_vec.Dot(i)));
    }
}

TEST(CSys, AllocJPutsJAlongTheAxisAndKOnTheSideOfUp)
{
    CS cs;
    cs.AllocJ(V3(-1, 0, 2), V3(0, 1, 0), V3(0, 0, 1));
    ExpectNear(cs, Identity(V3(-1, 0, 2)));

    const V3 j_vec(2, -1, 3);
    const V3 up_vec(0, 1, 1);
    cs.AllocJ(V3(), j_vec, up_vec);
    ExpectOrthonormal(cs);
    const V3 j = Unit(j_vec);
    ExpectNear(cs.m_j, j);
    ExpectNear(cs.m_k, Unit(up_vec - j * up_vec.Dot(j)));
}

TEST(CSys, AllocStopsForAnUpVectorAlongTheAxis)
{
    CS cs;
    EXPECT_ASRT(cs.AllocI(V3(), V3(1, 0, 0), V3(2, 0, 0)), "AllocI", kAngleI);
    EXPECT_ASRT(cs.AllocI(V3(), V3(1, 0, 0), V3()), "AllocI", kAngleI);
    EXPECT_ASRT(cs.AllocJ(V3(), V3(0, 1, 0), V3(0, 3, 0)), "AllocJ", kAngleJ);
    EXPECT_ASRT(cs.AllocJ(V3(), V3(), V3(0, 0, 1)), "AllocJ", kAngleJ);
}

// Exactly opposite, up x axis is zero and no frame follows: this stops like
// the parallel case instead of leaving zero axes.
TEST(CSys, AllocStopsForAnUpVectorOppositeTheAxis)
{
    CS cs;
    EXPECT_ASRT(cs.AllocI(V3(), V3(1, 0, 0), V3(-1, 0, 0)), "AllocI", kOppositeI);
    EXPECT_ASRT(cs.AllocI(V3(), V3(1, 2, 3), V3(-2, -4, -6)), "AllocI", kOppositeI);
    EXPECT_ASRT(cs.AllocJ(V3(), V3(0, 0, 1), V3(0, 0, -5)), "AllocJ", kOppositeJ);

    // Short of opposite, the frame is still sound.
    const double a = std::numbers::pi - 1e-6;
    cs.AllocI(V3(), V3(1, 0, 0), V3(std::cos(a), 0, std::sin(a)));
    ExpectOrthonormal(cs);
    ExpectNear(cs.m_k, V3(0, 0, 1), 1e-9);
    cs.AllocJ(V3(), V3(0, 1, 0), V3(0, std::cos(a), std::sin(a)));
    ExpectOrthonormal(cs);
    ExpectNear(cs.m_k, V3(0, 0, 1), 1e-9);
}

TEST(CSys, AllocOrient3PntBuildsTheFrameOfThreePoints)
{
    CS cs;
    EXPECT_TRUE(cs.AllocOrient3Pnt(V3(0, 0, 0), V3(1, 0, 0), V3(0, 1, 0)));
    ExpectNear(cs, Identity());

    EXPECT_TRUE(cs.AllocOrient3Pnt(V3(0, 0, 0), V3(1, 0, 0), V3(0, -1, 0)));
    ExpectNear(cs, CS(V3(1, 0, 0), V3(0, -1, 0), V3(0, 0, -1), V3()));

    // The plane point lands in the i-j plane on the side of +j.
    const V3 o(1, 1, 1);
    const V3 x_pnt(3, 2, 1);
    const V3 plane_pnt(0, 4, 6);
    EXPECT_TRUE(cs.AllocOrient3Pnt(o, x_pnt, plane_pnt));
    ExpectOrthonormal(cs);
    ExpectNear(cs.m_o, o);
    ExpectNear(cs.m_i, Unit(x_pnt - o));
    EXPECT_NEAR(cs.m_k.Dot(plane_pnt - o), 0, 1e-12);
    EXPECT_GT(cs.m_j.Dot(plane_pnt - o), 0);
}

TEST(CSys, AllocOrient3PntFallsBackToTheWorldFrame)
{
    CS cs(V3(9, 9, 9), V3(9, 9, 9), V3(9, 9, 9), V3(9, 9, 9));
    EXPECT_FALSE(cs.AllocOrient3Pnt(V3(5, 5, 5), V3(5, 5, 5), V3(0, 1, 0)));
    ExpectNear(cs, Identity(), 0);
    cs.m_o = V3(9, 9, 9);
    EXPECT_FALSE(cs.AllocOrient3Pnt(V3(5, 5, 5), V3(6, 6, 6), V3(8, 8, 8)));
    ExpectNear(cs, Identity(), 0);

    CSys<float> f;
    EXPECT_FALSE(f.AllocOrient3Pnt(Vec3<float>(1, 2, 3), Vec3<float>(1, 2, 3), Vec3<float>(0, 1, 0)));
    EXPECT_EQ(f.m_o, Vec3<float>());
    EXPECT_EQ(f.m_k, Vec3<float>(0, 0, 1));
    EXPECT_TRUE(f.AllocOrient3Pnt(Vec3<float>(1, 2, 3), Vec3<float>(2, 2, 3), Vec3<float>(1, 3, 3)));
    EXPECT_EQ(f.m_i, Vec3<float>(1, 0, 0));
    EXPECT_EQ(f.m_j, Vec3<float>(0, 1, 0));
    EXPECT_EQ(f.m_k, Vec3<float>(0, 0, 1));
    EXPECT_EQ(f.m_o, Vec3<float>(1, 2, 3));
}

TEST(CSys, SetFromPntNormalTakesJFromTheReferenceDirection)
{
    CS cs;
    EXPECT_TRUE(cs.SetFromPntNormal(V3(1, 2, 3), V3(0, 0, 1), V3(0, 1, 0)));
    ExpectNear(cs, Identity(V3(1, 2, 3)), 0);

    // j is ref_dir's part perpendicular to the normal, whatever their lengths.
    const V3 normal(0, 0, 3);
    const V3 ref_dir(1, 1, 5);
    EXPECT_TRUE(cs.SetFromPntNormal(V3(), normal, ref_dir));
    ExpectOrthonormal(cs);
    ExpectNear(cs.m_k, V3(0, 0, 1));
    ExpectNear(cs.m_j, Unit(V3(1, 1, 0)));
}

TEST(CSys, SetFromPntNormalZeroesTheFrameForAParallelReference)
{
    const CS zero;
    CS cs = Identity(V3(1, 2, 3));
    EXPECT_FALSE(cs.SetFromPntNormal(V3(1, 2, 3), V3(0, 0, 1), V3(0, 0, 2)));
    ExpectNear(cs, zero, 0);
    cs = Identity(V3(1, 2, 3));
    EXPECT_FALSE(cs.SetFromPntNormal(V3(1, 2, 3), V3(0, 0, 1), V3(0, 0, -1)));
    ExpectNear(cs, zero, 0);
    cs = Identity(V3(1, 2, 3));
    EXPECT_FALSE(cs.SetFromPntNormal(V3(1, 2, 3), V3(), V3(0, 1, 0)));
    ExpectNear(cs, zero, 0);
}

TEST(CSys, FromThreePointsTakesUnitAxesTowardsThePointsWithoutSquaringThem)
{
    const double h = std::sqrt(0.5);
    const struct {
        V3 p1, p2;
        CS expect;
    } cases[] = {
        {V3(3, 1, 1), V3(2, 2, 1), CS(V3(1, 0, 0), V3(h, h, 0), V3(0, 0, 1), V3(1, 1, 1))},
        // A point on the origin gives a zero axis, and so a zero third one.
        {V3(1, 1, 1), V3(1, 1, 4), CS(V3(), V3(0, 0, 1), V3(), V3(1, 1, 1))},
        {V3(1, 1, -1), V3(1, 1, 1), CS(V3(0, 0, -1), V3(), V3(), V3(1, 1, 1))},
        {V3(5, 1, 1), V3(-1, 1, 1), CS(V3(1, 0, 0), V3(-1, 0, 0), V3(), V3(1, 1, 1))},
    };
    for (const auto& c : cases) {
        CS cs;
        cs.FromThreePoints(V3(1, 1, 1), c.p1, c.p2);
        ExpectNear(cs, c.expect);
    }
}

TEST(CSys, ComposeMapsLocalFramesToTheWorld)
{
    // Quarter turn about z, shifted: local x is world y.
    const CS a(V3(0, 1, 0), V3(-1, 0, 0), V3(0, 0, 1), V3(1, 2, 3));
    const CS b(V3(1, 0, 0), V3(0, 0, 1), V3(0, -1, 0), V3(1, 0, 2));
    const CS out = a.Compose(b);
    ExpectNear(out, CS(V3(0, 1, 0), V3(0, 0, 1), V3(1, 0, 0), V3(1, 3, 5)));

    // Independently: a local point of b, taken through b and then a.
    const CS t = Tilted();
    const CS c = t.Compose(b);
    for (const V3& p : {V3(0, 0, 0), V3(1, 2, 3), V3(-4, 0.5, 2)})
    {
        ExpectNear(ToWorld(c, p), ToWorld(t, ToWorld(b, p)));
    }
}

TEST(CSys, CalcCSysWorldToCsUndoesCompose)
{
    const CS a = Tilted();
    const CS b(V3(0, 0, 1), V3(1, 0, 0), V3(0, 1, 0), V3(5, -1, 2));
    ExpectNear(a.CalcCSysWorldToCs(a.Compose(b)), b);
    ExpectNear(a.Compose(a.CalcCSysWorldToCs(b)), b);

    // A frame in its own coordinates is the identity.
    ExpectNear(a.CalcCSysWorldToCs(a), Identity());
}

TEST(CSys, CalcVectorWorldToCsGivesTheInPlaneComponents)
{
    const CS a = Tilted();
    const V3 d(3, -1, 4);
    const V2 uv = a.CalcVectorWorldToCs(d);
    EXPECT_DOUBLE_EQ(uv.x, d.Dot(a.m_i));
    EXPECT_DOUBLE_EQ(uv.y, d.Dot(a.m_j));
    const V2 quarter = CS(V3(0, 1, 0), V3(-1, 0, 0), V3(0, 0, 1), V3(7, 7, 7)).CalcVectorWorldToCs(V3(2, 3, 4));
    EXPECT_EQ(quarter, V2(3, -2));

    const CSys<float> f(Vec3<float>(1, 0, 0), Vec3<float>(0, 0, 1), Vec3<float>(0, -1, 0), Vec3<float>());
    EXPECT_EQ(f.CalcVectorWorldToCs(Vec3<float>(2, 3, 4)), Vec2<float>(2, 4));
}

TEST(CSys, CalcVectorWorldToCsStopsOnAxesThatAreNotUnit)
{
    CS a = Identity();
    a.m_k = V3(0, 0, 1 + 1e-9);
    EXPECT_ASRT(a.CalcVectorWorldToCs(V3(1, 0, 0)), "CalcVectorWorldToCs", "IsNormalized(0.0000000001)");
    a.m_k = V3(0, 0, 1 + 1e-11);
    EXPECT_EQ(a.CalcVectorWorldToCs(V3(1, 2, 3)), V2(1, 2));

    CSys<float> f(Vec3<float>(1, 0, 0), Vec3<float>(0, 1.001f, 0), Vec3<float>(0, 0, 1), Vec3<float>());
    EXPECT_ASRT(f.CalcVectorWorldToCs(Vec3<float>(1, 0, 0)), "CalcVectorWorldToCs", "IsNormalized(0.00001f)");
    // A float frame normalised in single precision passes.
    Vec3<float> j(1, 2, 3);
    j.Normalize();
    f.m_j = j;
    f.CalcVectorWorldToCs(Vec3<float>(1, 0, 0));
}

namespace {

// Screen x and screen y of each orthographic view as signed world axes.
struct ViewCase
{
    int code;
    V3 screen_x;
    V3 screen_y;
};
const ViewCase kViews[] = {
    {0, V3(0, 0, 1), V3(0, 1, 0)},  // right
    {1, V3(1, 0, 0), V3(0, 0, 1)},  // top
    {2, V3(-1, 0, 0), V3(0, 1, 0)}, // back
    {3, V3(0, 0, -1), V3(0, 1, 0)}, // left
    {4, V3(1, 0, 0), V3(0, 0, -1)}, // bottom
    {5, V3(1, 0, 0), V3(0, 1, 0)},  // front
};

} // namespace

TEST(CSys, OrthoEventIntersectionReadsTheScreenAxesOfTheView)
{
    // The back view negates the X offset.
    const BRay<double> ray(V3(3, 4, 9), V3(0, 0, -1));
    EXPECT_EQ(Identity().IntersectOrthoEventCSysCsFast(ray, 2), V2(-3, 4));

    // Against the plane coordinates of the view-aligned frame of each view.
    const V3 o(1, -2, 5);
    for (const ViewCase& v : kViews)
    {
        SCOPED_TRACE(v.code);
        const CS view(v.screen_x, v.screen_y, v.screen_x.Cross(v.screen_y), o);
        const V3 p(3, 4, 9);
        const V2 uv = view.IntersectOrthoEventCSysCsFast(BRay<double>(p, view.m_k * -1), v.code);
        EXPECT_EQ(uv, V2(view.m_i.Dot(p - o), view.m_j.Dot(p - o)));
    }
}

TEST(CSys, PerspectiveEventIntersectionHitsThePlaneOfTheFrame)
{
    const CS plane = Tilted();
    const BRay<double> ray(V3(10, 3, 20), V3(-1, 0.5, -2));
    for (int code : {6, 7})
    {
        SCOPED_TRACE(code);
        const V2 uv = plane.IntersectOrthoEventCSysCsFast(ray, code);
        // The plane point of (u, v) lies on the ray's line.
        const V3 hit = plane.m_o + plane.m_i * uv.x + plane.m_j * uv.y;
        ExpectNear(Unit(hit - ray.m_pnt).Cross(Unit(ray.m_norm)), V3(), 1e-12);
    }
}

TEST(CSys, EventIntersectionStopsWithoutAValidViewCode)
{
    const BRay<double> ray(V3(0, 0, 1), V3(0, 0, -1));
    const CS cs = Identity();
    EXPECT_ASRT(cs.IntersectOrthoEventCSysCsFast(ray, e_PAxis()), "IsPerspIso", "e!=err");
    e_PAxis wrong;
    wrong.e = 8;
    EXPECT_ASRT(cs.IntersectOrthoEventCSysCsFast(ray, wrong), "IntersectOrthoEventCSysCsFast", "paxis.IsOrtho()");
}

TEST(CSys, RayPlaneOrProjectIntersectsTheLine)
{
    const CS plane = Tilted();
    const BRay<double> ray(V3(10, 3, 20), V3(-1, 0.5, -2));
    V3 out;
    EXPECT_TRUE(plane.IntersectRayPlaneOrProject(ray, out));
    EXPECT_NEAR(plane.m_k.Dot(out - plane.m_o), 0, 1e-12);
    ExpectNear(Unit(out - ray.m_pnt).Cross(Unit(ray.m_norm)), V3(), 1e-12);
}

TEST(CSys, RayPlaneOrProjectGivesTheFootOfAParallelRay)
{
    // k of length 2: the foot divides by |k|^2.
    const CS plane(V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 2), V3(0, 0, 1));
    V3 out(9, 9, 9);
    EXPECT_FALSE(plane.IntersectRayPlaneOrProject(BRay<double>(V3(3, 4, 6), V3(1, 1, 0)), out));
    EXPECT_EQ(out, V3(3, 4, 1));

    // A direction without length cannot be measured: the line test refuses it.
    out = V3(9, 9, 9);
    EXPECT_FALSE(plane.IntersectRayPlaneOrProject(BRay<double>(V3(3, 4, 6), V3()), out));
    EXPECT_EQ(out, V3(9, 9, 9));

    // In single precision too the angle is measured in double, where the
    // window about a right angle exists: the foot, as on double.
    const CSys<float> f(Vec3<float>(1, 0, 0), Vec3<float>(0, 1, 0), Vec3<float>(0, 0, 2), Vec3<float>(0, 0, 1));
    Vec3<float> fout(9, 9, 9);
    EXPECT_FALSE(f.IntersectRayPlaneOrProject(BRay<float>(Vec3<float>(3, 4, 6), Vec3<float>(1, 1, 0)), fout));
    EXPECT_EQ(fout, Vec3<float>(3, 4, 1));
    EXPECT_TRUE(f.IntersectRayPlaneOrProject(BRay<float>(Vec3<float>(3, 4, 6), Vec3<float>(1, 0, -1)), fout));
    EXPECT_EQ(fout, Vec3<float>(8, 4, 1));
}

// The ray's own form of the same on both instances; a float direction whose
// angle with the normal is a float away from 90 degrees is no longer parallel.
TEST(CSys, RayPlanePointIsTheRayPlaneOrProjectOfTheRay)
{
    const CS plane = Tilted();
    const BRay<double> ray(V3(10, 3, 20), V3(-1, 0.5, -2));
    V3 a, b;
    EXPECT_EQ(ray.CalcPlanePnt(plane, a), plane.IntersectRayPlaneOrProject(ray, b));
    EXPECT_EQ(a, b);

    const CSys<float> f(Vec3<float>(1, 0, 0), Vec3<float>(0, 1, 0), Vec3<float>(0, 0, 1), Vec3<float>(0, 0, -3));
    Vec3<float> out;
    EXPECT_FALSE(BRay<float>(Vec3<float>(1, 2, 5), Vec3<float>(0, 1, 0)).CalcPlanePnt(f, out));
    EXPECT_EQ(out, Vec3<float>(1, 2, -3));
    // 90 degrees less 1.2e-7 rad, beyond the window: the line's point.
    EXPECT_TRUE(BRay<float>(Vec3<float>(0, 0, 0), Vec3<float>(1, 0, 1.2e-7f)).CalcPlanePnt(f, out));
    EXPECT_FLOAT_EQ(out.x, -3 / 1.2e-7f);
    EXPECT_FLOAT_EQ(out.z, -3.0f);
}

}  // namespace CSys_test
