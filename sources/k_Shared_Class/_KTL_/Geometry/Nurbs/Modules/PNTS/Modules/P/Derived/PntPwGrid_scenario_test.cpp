// A boundary curve's weighted control points written onto an edge of a
// control net.
#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"
#include "testing/AsrtDeath.h"

namespace PntPwGrid_scenario_test {

namespace {

void FillEdge(ObjectArray<PntPw<double>>& edge, int n)
{
    for (int k = 0; k < n; k++) {
        PntPw<double> q;
        q.m_posw = Vec4<double>(k, 2 * k, 3 * k, 0.5 + k);
        q.m_pnt = 100 + k;
        q.m_remap = 2;
        q.m_duv = Interval1D(k, 1);
        edge.EnlargeSet(k, q, 4);
    }
}

TEST(PntPwGridEdge, SetEdgCopiesReferencesAndWeightsEitherWay)
{
    DynamicGrid<PntPw<double>> g;
    g.Alloc(3, 4);
    ObjectArray<PntPw<double>> row;
    FillEdge(row, 4);
    g.SetEdg(row, 1, 0);  // row R - 1, columns 0 .. C - 1
    for (int k = 0; k < 4; k++) {
        const PntPw<double>& q = g.Get(2, k);
        EXPECT_EQ(q.m_posw, Vec4<double>(k, 2 * k, 3 * k, 0.5 + k));
        EXPECT_EQ(q.m_pnt, 100 + k);
        EXPECT_EQ(q.m_remap, 2);
        EXPECT_EQ(q.m_duv.m_startI, k);
    }
    ObjectArray<PntPw<double>> col;
    FillEdge(col, 3);
    g.SetEdg(col, 2, 1);  // column C - 1, reversed: rows 0 .. R - 1
    for (int k = 0; k < 3; k++)
        EXPECT_EQ(g.Get(k, 3).m_pnt, 100 + k);
    EXPECT_EQ(g.Get(0, 0).m_pnt, -1);
    EXPECT_ASRT(g.SetEdg(col, 1, 0), "SetEdg", "edgpnt.Count() == CountV()");
    EXPECT_ASRT(g.SetEdg(row, 0, 1), "SetEdg", "edgpnt.Count() == CountU()");
}

} // namespace

}  // namespace PntPwGrid_scenario_test
