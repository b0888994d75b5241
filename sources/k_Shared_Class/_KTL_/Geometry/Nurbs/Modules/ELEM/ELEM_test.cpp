#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ELEM.h"

#include <memory>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace ELEM_test {

using orbak_testing::NewCurve;
using orbak_testing::NewLine;

TEST(ElementEdges, NumberedOverTheLoopsWithTheirFirstPoint)
{
    Points<double> store;
    for (int i = 0; i < 4; i++)
        store.AddPnt(Vec3<double>(i, 0, 0));
    std::unique_ptr<NurbsCurve<double>> cur(
        NewCurve(store, {NewLine(store, 0, 1), NewLine(store, 1, 2), NewLine(store, 2, 3)}));
    EXPECT_EQ(cur->CalcElemEdgCount(), 3);

    PntTopo pt;
    pt.ElemI = 7;
    cur->CalcElemEdgPT(pt, 2);
    EXPECT_EQ(pt.ElemI, 7);
    EXPECT_EQ(pt.Ih, 0);
    EXPECT_EQ(pt.EdgI, 2);
    EXPECT_EQ(pt.EdgPntI, 0);
    EXPECT_EQ(cur->Pnt(pt), 2);

    PntTopo beyond;
    beyond.ElemI = 0;
    EXPECT_ASRT(cur->CalcElemEdgPT(beyond, 3), "CalcElemEdgPT", "false");
    PntTopo no_elem;
    EXPECT_ASRT(cur->CalcElemEdgPT(no_elem, 0), "CalcElemEdgPT", "pt.ElemI>=0 && pt.EdgPntI==0");
}

TEST(ElementEdges, EdgeIndicesWalkTheEdgeIntoAnEmptiedList)
{
    Points<double> store;
    for (int k = 0; k < 5; k++)
        store.AddPnt(Vec3<double>(k, k * k, 0));
    std::unique_ptr<NurbsCurve<double>> cur(orbak_testing::NewCurve(
        store, {orbak_testing::NewLine(store, 0, 1),
                orbak_testing::NewNurbs(store, {1, 2, 3, 4}, 3, {0, 0, 0, 0, 1, 1, 1, 1})}));
    DynamicArray<int> indices;
    for (int k = 0; k < 9; k++)
        indices.AddItemToArray(-7, 9);
    CurIterToIndices<double>(*cur, indices, EdgTopo(0, 0, 1));
    ASSERT_EQ(indices.Count(), 4);
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(indices.Get(k), k + 1);
    CurIterToIndices<double>(*cur, indices, EdgTopo(0, 0, 0));
    ASSERT_EQ(indices.Count(), 2);
    EXPECT_EQ(indices.Get(1), 1);
}

} // namespace ELEM_test
