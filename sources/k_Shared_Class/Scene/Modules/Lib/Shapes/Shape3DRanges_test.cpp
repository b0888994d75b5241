#include "Scene/Modules/Lib/Shapes/Shape3D.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/e_LibType.h"
#include "testing/AsrtDeath.h"
#include "testing/Shape3DTesting.h"

namespace Shape3DRanges_test {

namespace {

using orbak_testing::AddBox;
using orbak_testing::AddFixRanges;
using orbak_testing::TestShape;

struct R {
    double a, b;
};

void ExpectRanges(const DynamicArray<Range<double>>& got, const std::vector<R>& want, const char* what)
{
    ASSERT_EQ(got.Count(), int(want.size())) << what;
    for (int i = 0; i < got.Count(); i++) {
        EXPECT_NEAR(got.Get(i).m_start, want[i].a, 1e-12) << what << " " << i;
        EXPECT_NEAR(got.Get(i).m_end, want[i].b, 1e-12) << what << " " << i;
    }
}

// Per case: a shape whose x extent is lo .. hi, its fixed ranges on x, the
// dims x and the target x; the partition with its flags and the target
// partition.
TEST(Shape3DRanges, PartitionAndTargetOfTheXAxis)
{
    struct Case {
        const char* what;
        int lib_type;
        double lo, hi;
        std::vector<R> fix;
        double dims, target;
        std::vector<R> partition;
        std::vector<bool> fixed;
        std::vector<R> mapped;
    } const cases[] = {
        // 0 lies in no range: nothing is shifted, every point moves by -0.2.
        {"plain", e_LibType::shape3d, 0.2, 1.3, {}, 1, 5, {{0.2, 1.3}}, {false}, {{0, 1.1}}},
        // The anchor 0 maps to 0.5 and is shifted back: points stay.
        {"centred", e_LibType::shape3d, -0.5, 0.5, {}, 1, 5, {{-0.5, 0.5}}, {false}, {{-0.5, 0.5}}},
        // The frame pieces keep 0.1 of 2 after scaling.
        {"window frame", e_LibType::window, 0, 1, {{0, 0.1}, {0.9, 1}}, 1, 2,
         {{0, 0.1}, {0.1, 0.9}, {0.9, 1}}, {true, false, true}, {{0, 0.05}, {0.05, 0.95}, {0.95, 1}}},
        // Smaller than the fixed part: the fixed ranges take all, the gap none.
        {"window squeezed", e_LibType::window, 0, 1, {{0, 0.1}, {0.9, 1}}, 1, 0.1,
         {{0, 0.1}, {0.1, 0.9}, {0.9, 1}}, {true, false, true}, {{0, 0.5}, {0.5, 0.5}, {0.5, 1}}},
        // Target 0: the fixed ranges collapse, the gap fills the window.
        {"target 0", e_LibType::window, 0, 1, {{0, 0.1}, {0.9, 1}}, 1, 0,
         {{0, 0.1}, {0.1, 0.9}, {0.9, 1}}, {true, false, true}, {{0, 0}, {0, 1}, {1, 1}}},
        // A fence shape is widened to the unit box; a fixed range outside the
        // extent and one touching it at a single value are ignored.
        {"widened", e_LibType::fence, 0.3, 0.6, {{-2, -1}, {1, 3}, {0.4, 0.5}}, 2, 2,
         {{0, 0.4}, {0.4, 0.5}, {0.5, 1}}, {false, true, false}, {{0, 0.4}, {0.4, 0.5}, {0.5, 1}}},
        // Fixed ranges filling the window: the gap beyond it collapses.
        {"full window", e_LibType::shape3d, 0, 1.5, {{0, 1}}, 1, 1, {{0, 1}, {1, 1.5}}, {true, false},
         {{0, 1}, {1, 1}}},
        // Overlapping input gets no gap and is appended unchanged.
        {"overlap", e_LibType::shape3d, 0, 1, {{0, 0.6}, {0.4, 0.8}}, 1, 1, {{0, 0.6}, {0.4, 0.8}, {0.8, 1}},
         {true, true, false}, {{0, 0.6}, {0.6, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        TestShape s(c.lib_type, Vec3<double>(c.dims, 1, 1));
        AddBox(s->m_polys, Vec3<double>(c.lo, 0, 0), Vec3<double>(c.hi, 1, 1));
        for (const R& r : c.fix)
            s->m_fix_ranges[0].AddItemToArray({r.a, r.b}, 4);
        s->AllocRanges();
        ExpectRanges(s->m_axis_ranges[0], c.partition, c.what);
        ASSERT_EQ(s->m_axis_fixed[0].Count(), int(c.fixed.size())) << c.what;
        for (int i = 0; i < int(c.fixed.size()); i++)
            EXPECT_EQ(s->m_axis_fixed[0].Get(i), c.fixed[i]) << c.what << " " << i;
        Shape3D::AxisRanges dst;
        s->RemapByRanges(dst, Vec3<double>(c.target, 1, 1), nullptr);
        ExpectRanges(dst[0], c.mapped, c.what);
    }
}

// Openings are stretched in depth from the front face z = 0 backwards: the
// default z window is -1 .. 0 with the anchor 0, so the front stays.
TEST(Shape3DRanges, OpeningDepthKeepsItsFrontFace)
{
    TestShape s(e_LibType::door, Vec3<double>(1, 1, 0.1));
    AddBox(s->m_polys, Vec3<double>(0, 0, -1), Vec3<double>(1, 1, 0));
    s->AllocRanges();
    Shape3D::AxisRanges dst;
    s->RemapByRanges(dst, Vec3<double>(1, 1, 0.3), nullptr);
    DynamicArray<Vec3<double>> pnts;
    pnts.AddItemToArray(Vec3<double>(0.5, 0.5, 0), 2);
    pnts.AddItemToArray(Vec3<double>(0.5, 0.5, -1), 2);
    Shape3D::RemapPointsByRanges(s->m_axis_ranges, dst, pnts);
    EXPECT_DOUBLE_EQ(pnts.Get(0).z, 0);
    EXPECT_DOUBLE_EQ(pnts.Get(1).z, -1);
}

// A window list gives the window and anchors it at its first value: the
// part from 0.2 to 0.8 of the unit box becomes 0 .. 1 of its own target.
TEST(Shape3DRanges, WindowListMapsItsPartOntoTheTarget)
{
    TestShape s(e_LibType::fence);
    AddBox(s->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    AddFixRanges(*s, 0, {{0.3, 0.4}});
    s->AllocRanges();
    DynamicArray<Range<double>> windows;
    windows.AddItemToArray({0.2, 0.8}, 3);
    windows.AddItemToArray({0, 1}, 3);
    windows.AddItemToArray({0, 1}, 3);
    Shape3D::AxisRanges dst;
    s->RemapByRanges(dst, Vec3<double>(1, 1, 1), &windows);
    DynamicArray<Vec3<double>> pnts;
    for (double x : {0.2, 0.3, 0.4, 0.8})
        pnts.AddItemToArray(Vec3<double>(x, 0, 0), 4);
    Shape3D::RemapPointsByRanges(s->m_axis_ranges, dst, pnts);
    // The fixed 0.1 keeps its natural length 0.1 of the target 1; the
    // stretch gaps share the other 0.9 in proportion (0.1 : 0.4).
    EXPECT_NEAR(pnts.Get(0).x, 0, 1e-12);
    EXPECT_NEAR(pnts.Get(1).x, 0.18, 1e-12);
    EXPECT_NEAR(pnts.Get(2).x, 0.28, 1e-12);
    EXPECT_NEAR(pnts.Get(3).x, 1, 1e-12);
}

TEST(Shape3DRanges, SinglePointRemapSkipsAxesOfOneRange)
{
    TestShape s(e_LibType::shape3d);
    AddBox(s->m_polys, Vec3<double>(0.2, 0, 0), Vec3<double>(1.3, 1, 1));
    AddFixRanges(*s, 1, {{0, 0.5}});
    s->AllocRanges();
    Shape3D::AxisRanges dst;
    s->RemapByRanges(dst, Vec3<double>(1, 2, 1), nullptr);
    Vec3<double> p(0.7, 0.75, 0.5);
    Shape3D::RemapPointByRanges(s->m_axis_ranges, dst, p);
    EXPECT_DOUBLE_EQ(p.x, 0.7);
    EXPECT_DOUBLE_EQ(p.z, 0.5);
    // y: fixed 0 .. 0.5 keeps 0.5 of 2 (0.25 normalised), the gap the rest.
    EXPECT_DOUBLE_EQ(p.y, 0.25 + 0.75 * 0.5);
    DynamicArray<Vec3<double>> many;
    many.AddItemToArray(Vec3<double>(0.7, 0.75, 0.5), 1);
    Shape3D::RemapPointsByRanges(s->m_axis_ranges, dst, many);
    EXPECT_NEAR(many.Get(0).x, 0.5, 1e-12);
}

TEST(Shape3DRanges, PartitionIsComputedOnceAndTargetsMustBeEmpty)
{
    TestShape s(e_LibType::shape3d);
    AddBox(s->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    s->AllocRanges();
    AddFixRanges(*s, 0, {{0.2, 0.4}});
    s->AllocRanges();
    EXPECT_EQ(s->m_axis_ranges[0].Count(), 1);
    Shape3D::AxisRanges dst;
    s->RemapByRanges(dst, Vec3<double>(1, 1, 1), nullptr);
    EXPECT_ASRT(s->RemapByRanges(dst, Vec3<double>(1, 1, 1), nullptr), "AllocArray", "m_count==0 && m_count_mem==0");
    DynamicArray<Range<double>> two;
    two.AddItemToArray({0, 1}, 2);
    two.AddItemToArray({0, 1}, 2);
    Shape3D::AxisRanges other;
    EXPECT_ASRT(s->RemapByRanges(other, Vec3<double>(1, 1, 1), &two), "Get", "index>=0 && index<Count()");
}

} // namespace

} // namespace Shape3DRanges_test
