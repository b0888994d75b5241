#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ELEM.h"

#include <memory>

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

} // namespace ELEM_test
