#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVProject.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace RectUVProject_test {

namespace {

using V = Vec3<double>;
constexpr double kLimit = 0.017453292519943295;

// One polygon, its first corner at p0, its second and last corners along
// the sides a and b; its points stored in another order than its corners.
struct Polygon {
    Polygon(const V& p0, const V& a, const V& b)
    {
        for (const V& p : {p0 + b, p0 + a + b, p0, p0 + a})
            pnts.AddPnt(p);
        for (int i : {2, 3, 1, 0})
            polpnt.AddItemToArray(i, 4);
    }
    Points<double> pnts;
    DynamicArray<int> polpnt;
};

// A square tilted by t about the X axis: its normal meets +Z at t.
Polygon Tilted(double t)
{
    return Polygon(V(0.3, -0.2, 0.7), V(1, 0, 0), V(0, std::cos(t), std::sin(t)));
}

const V kAxes[3] = {V(1, 0, 0), V(0, 1, 0), V(0, 0, 1)};

} // namespace

// Tilts on both sides of the limit and of pi minus it: the quick answer
// where the cosine lies clear of a limit, none within 1e-7 of it, and the
// choice the exact one either way.
TEST(RectUVProject, TheQuickAnswerIsTheExactOneAndStaysOutOfTheMargin)
{
    const struct {
        double tilt;
        bool back;
        int quick;
        bool chosen;
    } cases[] = {
        {0, false, 1, true},
        {kLimit - 1e-4, false, 1, true},
        {kLimit + 1e-4, false, 0, false},
        {kLimit - 1e-12, false, -1, true},
        {kLimit + 1e-12, false, -1, false},
        {3.141592653589793, false, 0, false},
        {3.141592653589793, true, 1, true},
        {3.141592653589793 - kLimit + 1e-4, true, 1, true},
        {3.141592653589793 - kLimit - 1e-4, true, 0, false},
        {3.141592653589793 - kLimit + 1e-12, true, -1, true},
        {1.5, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tilt);
        const Polygon pol = Tilted(c.tilt);
        const RectUVProject project(kAxes, V(0, 0, 1), kLimit, c.back);
        EXPECT_EQ(project.IsChosenQuick(pol.pnts, pol.polpnt), c.quick);
        EXPECT_EQ(project.IsChosenExact(pol.pnts, pol.polpnt), c.chosen);
        EXPECT_EQ(project.IsChosen(pol.pnts, pol.polpnt), c.chosen);
    }
}

// Slivers, polygons too small or too large for the quick bounds, a frame
// that flattens the normal, a limit outside [0, pi] and an axis of length
// 0 all go the exact way; a sliver narrower than the plane's angle limit
// has no plane, theta = pi, and is chosen with "Back" only.
TEST(RectUVProject, WhatTheQuickAnswerLeavesGoesTheExactWay)
{
    const V flat[3] = {V(1, 0, 0), V(0, 1, 0), V(0, 0, 1e-5)};
    const struct {
        Polygon pol;
        const V (&cols)[3];
        V z;
        double limit;
        bool back;
        bool chosen;
    } cases[] = {
        {Polygon(V(), V(1, 0, 0), V(std::cos(3e-4), std::sin(3e-4), 0)), kAxes, V(0, 0, 1), kLimit, false, false},
        {Polygon(V(), V(1, 0, 0), V(std::cos(3e-4), std::sin(3e-4), 0)), kAxes, V(0, 0, 1), kLimit, true, true},
        {Polygon(V(), V(1, 0, 0), V(std::cos(6e-3), std::sin(6e-3), 0)), kAxes, V(0, 0, 1), kLimit, false, true},
        {Polygon(V(), V(1e-31, 0, 0), V(0, 1e-31, 0)), kAxes, V(0, 0, 1), kLimit, false, true},
        {Polygon(V(), V(1e31, 0, 0), V(0, 1e31, 0)), kAxes, V(0, 0, 1), kLimit, false, true},
        {Polygon(V(), V(1, 0, 0), V(0, 1, 0)), flat, V(0, 0, 1), kLimit, false, true},
        {Polygon(V(), V(1, 0, 0), V(0, 1, 0)), kAxes, V(0, 0, 1), 4, false, true},
        {Polygon(V(), V(1, 0, 0), V(0, 1, 0)), kAxes, V(0, 0, 0), kLimit, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        const RectUVProject project(c.cols, c.z, c.limit, c.back);
        EXPECT_EQ(project.IsChosenQuick(c.pol.pnts, c.pol.polpnt), -1);
        EXPECT_EQ(project.IsChosen(c.pol.pnts, c.pol.polpnt), c.chosen);
        EXPECT_EQ(project.IsChosenExact(c.pol.pnts, c.pol.polpnt), c.chosen);
    }
}

// Random polygons, frames, axes and limits, their normals spread within a
// few tenths of a milliradian of the limits: wherever the quick answer
// comes, it is the exact one.
TEST(RectUVProject, RandomPolygonsNearTheLimitsAgreeWithTheExactChoice)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    const auto vec = [&] { return V(unit(rng), unit(rng), unit(rng)); };
    int quick = 0;
    int total = 0;
    for (int r = 0; r < 20000; r++) {
        const V cols[3] = {vec() * 3.0, vec() * 3.0, vec() * 3.0};
        const V z = vec() * 5.0;
        const double limit = std::abs(unit(rng)) * 3.14159;
        const bool back = r % 2 == 1;
        const RectUVProject project(cols, z, limit, back);
        // A normal meeting z at the limit (or pi minus it) within 1e-4,
        // taken back into the object's frame by the frame's transpose.
        const V side = z.Cross(vec());
        V axis = side.Cross(z);
        axis.Normalize();
        V zn = z;
        zn.Normalize();
        const double t = (r % 4 < 2 ? limit : 3.141592653589793 - limit) + unit(rng) * 1e-4;
        const V nw = zn * std::cos(t) + axis * std::sin(t);
        const V n_obj(cols[0].Dot(nw), cols[1].Dot(nw), cols[2].Dot(nw));
        V a = n_obj.Cross(vec());
        V b = n_obj.Cross(a) * unit(rng) + a * (unit(rng) * 0.2);
        a = a * (1 + 9 * std::abs(unit(rng)));
        const Polygon pol(vec() * 10.0, a, b);
        const int answer = project.IsChosenQuick(pol.pnts, pol.polpnt);
        total++;
        if (answer == -1)
            continue;
        quick++;
        ASSERT_EQ(answer == 1, project.IsChosenExact(pol.pnts, pol.polpnt)) << r;
    }
    // Most come quickly, or the test shows nothing.
    EXPECT_GT(quick, total / 2);
}

} // namespace RectUVProject_test
