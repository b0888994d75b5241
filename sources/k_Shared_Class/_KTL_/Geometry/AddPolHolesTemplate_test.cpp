#include "_KTL_/Geometry/AddPolHolesTemplate.h"

#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace AddPolHolesTemplate_test {

namespace {

using Pol2 = Polygon2D<Points<double>, double>;

// The square (0, 0) .. (10, 10), points 0..3, and clockwise square holes of
// side 2 with their lower left corners at the given places.
struct Rings {
    Points<double> store;
    DynamicArray<int> outer_idx;
    Container<DynamicArray<int>> hole_idx;
    CSys<double> cs;
    std::unique_ptr<Pol2> outer;
    Container<Pol2> holes;

    explicit Rings(std::vector<Vec2<double>> corners)
    {
        cs.SetIdentity();
        for (const Vec2<double>& p : {Vec2<double>(0, 0), Vec2<double>(10, 0), Vec2<double>(10, 10),
                                      Vec2<double>(0, 10)})
            outer_idx.AddItemToArray(store.AddPnt(Vec3<double>(p.x, p.y, 0)), 4);
        outer = std::make_unique<Pol2>(store, outer_idx, true, true, false, &cs);
        for (const Vec2<double>& c : corners) {
            DynamicArray<int>& h = hole_idx.AddNew(4);
            for (const Vec2<double>& d : {Vec2<double>(0, 0), Vec2<double>(0, 2), Vec2<double>(2, 2),
                                          Vec2<double>(2, 0)})
                h.AddItemToArray(store.AddPnt(Vec3<double>(c.x + d.x, c.y + d.y, 0)), 4);
            Pol2* p = new Pol2(store, h, true, true, false, &cs);
            holes.m_array = MoveItemToCont(holes.m_array, holes.m_count, holes.m_count_mem, p, 4);
        }
    }
};

std::vector<int> Vals(const DynamicArray<int>& a)
{
    return std::vector<int>(a.m_array, a.m_array + a.Count());
}

TEST(AddPolHolesTemplate, NoHolesCopiesTheOutline)
{
    Rings r({});
    DynamicArray<int> out;
    AddPolHolesTemplate(out, *r.outer, r.holes, 1e-10);
    EXPECT_EQ(Vals(out), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_ASRT(AddPolHolesTemplate(out, *r.outer, r.holes, 1e-10), "AddPolHolesTemplate",
                "island_polpnt.Count()==0");
}

TEST(AddPolHolesTemplate, EachHoleBridgedFromItsNearestCorner)
{
    // Holes near corner 1 and near corner 3.
    Rings r({{7, 1}, {1, 7}});
    DynamicArray<int> out;
    AddPolHolesTemplate(out, *r.outer, r.holes, 1e-10);
    // Outer 1 to hole point (9, 1) = 7, outer 3 to (1, 9) = 9; each hole
    // walked in its own order between the two visits of its bridge point.
    EXPECT_EQ(Vals(out), (std::vector<int>{0, 1, 7, 4, 5, 6, 7, 1, 2, 3, 9, 10, 11, 8, 9, 3}));
}

TEST(AddPolHolesTemplate, AHoleTakesTheNextCornerWhenItsNearestIsTaken)
{
    // Both holes are nearest to corner 2, hole 0 lying between it and hole 1.
    Rings r({{7.5, 7.5}, {5, 5}});
    DynamicArray<int> outer_marks;
    for (int k = 0; k < 4; k++)
        outer_marks.AddItemToArray(-1, 4);
    DynamicArray2D<int, 1, 1> hole_marks;
    hole_marks.AllocRows(2);
    const int minus[] = {-1, -1, -1, -1};
    hole_marks.AddArray(0, minus, 4, 4);
    hole_marks.AddArray(1, minus, 4, 4);
    DynamicArray<Vec2<int>> conns;
    EXPECT_EQ(AllocHoleConnections(*r.outer, r.holes, outer_marks, hole_marks, conns, 1e-10), 2);
    EXPECT_EQ(conns.Get(0), Vec2<int>(-1, 0));
    EXPECT_EQ(conns.Get(1), Vec2<int>(-1, 1));
    EXPECT_EQ(std::vector<int>(outer_marks.m_array, outer_marks.m_array + 4), (std::vector<int>{-1, -1, 0, 1}));
    // Hole 0 from its corner (9.5, 9.5); hole 1 from (5, 7) to corner 3, the
    // network sort putting it before the equally far corner 1.
    EXPECT_EQ(hole_marks[0][2], 0);
    EXPECT_EQ(hole_marks[1][1], 1);
}

TEST(SortPntsByDist, NearestCornerFirst)
{
    Rings r({});
    DynamicArray<PntT<double>> out;
    SortPntsByDist(out, *r.outer, Vec2<double>(9, 8));
    ASSERT_EQ(out.Count(), 4);
    EXPECT_EQ(out.Get(0).m_index, 2);
    EXPECT_EQ(out.Get(1).m_index, 1);
    EXPECT_DOUBLE_EQ(out.Get(0).m_value, std::sqrt(5.0));
    EXPECT_EQ(out.Get(3).m_index, 0);
}

} // namespace

}  // namespace AddPolHolesTemplate_test
