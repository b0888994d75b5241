#include "Scene/Modules/Lib/Shapes/Shape3D.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/e_LibType.h"
#include "testing/IndexListTesting.h"
#include "testing/Shape3DTesting.h"

namespace Shape3DBands_test {

namespace {

using orbak_testing::AddBox;
using orbak_testing::TestShape;

constexpr double c_tol = double(0.00001f);

// The list's indices in ascending order (a group lists its polygons in the
// order it reached them).
std::vector<int> List(const DynamicArray<std::int32_t>& a)
{
    std::vector<int> out(a.m_array, a.m_array + a.Count());
    std::sort(out.begin(), out.end());
    return out;
}

void AddRecord(Shape3D& s, std::vector<Vec3<double>> pnts, const Vec3<double>& o, double sx)
{
    DynamicArray<Vec3<double>> list;
    for (const Vec3<double>& p : pnts)
        list.AddItemToArray(p, 4);
    CSys<double> cs;
    cs.SetIdentity();
    cs.m_o = o;
    ShpInst* rec = new ShpInst(cs, Vec3<double>(sx, 1, 1), &list, nullptr, e_LibType::element, "", "");
    Container<ShpInst>& c = s.m_polys.m_shpinsts;
    c.m_array = MoveItemToCont(c.m_array, c.m_count, c.m_count_mem, rec, 4);
}

// Span 0.2 .. 0.8: a box ending exactly at lo, one starting exactly at hi,
// one reaching lo - t/2 from inside, one lying over hi; a box sharing a
// corner with the one over hi joins its group though it lies within.
TEST(Shape3DBands, GroupsGoWholeToTheirBand)
{
    TestShape s(e_LibType::fence);
    s->m_repeat_lo = 0.2;
    s->m_repeat_hi = 0.8;
    AddBox(s->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(0.2, 1, 1));
    AddBox(s->m_polys, Vec3<double>(0.8, 0, 0), Vec3<double>(1, 1, 1));
    AddBox(s->m_polys, Vec3<double>(0.2 - c_tol / 2, 0, 2), Vec3<double>(0.5, 1, 3));
    AddBox(s->m_polys, Vec3<double>(0.7, 0, 4), Vec3<double>(0.9, 1, 5));
    // Its first face starts at the last corner of the box over hi.
    AddBox(s->m_polys, Vec3<double>(0.3, 0, 5), Vec3<double>(0.4, 1, 6));
    s->m_polys.PolMP(24)->m_polpnt.GetM(0) = 31;
    AddRecord(*s, {{0.5, 0, 0}}, {}, 0);
    AddRecord(*s, {{0.1, 0, 0}, {0.7, 0, 0}}, {}, 0);
    AddRecord(*s, {}, {0.8, 0, 0}, 0.1);
    // Three points span their smallest to largest x: 0.3 .. 0.6, within.
    AddRecord(*s, {{0.6, 0, 0}, {0.3, 0, 0}, {0.5, 0, 0}}, {}, 0);
    s->AllocBands(c_tol);
    EXPECT_TRUE(s->m_fence_parts_done);
    EXPECT_EQ(List(s->m_start_pols), std::vector<int>({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(List(s->m_end_pols), std::vector<int>({6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(List(s->m_mid_pols), std::vector<int>({12, 13, 14, 15, 16, 17}));
    ASSERT_EQ(s->m_whole_pols.Count(), 12);
    // The group is listed from its lowest polygon on.
    EXPECT_EQ(s->m_whole_pols.Get(0), 18);
    EXPECT_EQ(List(s->m_whole_pols).back(), 29);
    EXPECT_EQ(List(s->m_mid_insts), std::vector<int>({0, 3}));
    EXPECT_EQ(List(s->m_whole_insts), std::vector<int>({1}));
    EXPECT_EQ(List(s->m_end_insts), std::vector<int>({2}));
    EXPECT_EQ(s->m_start_insts.Count(), 0);
}

TEST(Shape3DBands, SecondCallKeepsTheFirstResult)
{
    TestShape s(e_LibType::fence);
    s->m_repeat_lo = 0.2;
    s->m_repeat_hi = 0.8;
    AddBox(s->m_polys, Vec3<double>(0.3, 0, 0), Vec3<double>(0.4, 1, 1));
    s->AllocBands(c_tol);
    AddBox(s->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(0.1, 1, 1));
    s->m_repeat_lo = 0;
    s->AllocBands(c_tol);
    EXPECT_EQ(s->m_mid_pols.Count(), 6);
    EXPECT_EQ(s->m_start_pols.Count(), 0);
}

} // namespace

} // namespace Shape3DBands_test
