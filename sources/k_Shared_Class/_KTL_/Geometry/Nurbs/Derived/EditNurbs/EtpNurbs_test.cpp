#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EtpNurbs.h"

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace EtpNurbs_test {

template <class T>
class EtpNurbsSel : public ::testing::Test {};

using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(EtpNurbsSel, RealTypes);

// Source element 1 has four edges over two loops; the table names selection
// records 2 and 0 for edges 0 and 3, record 1 for edge 2 with the merge's
// dropped mark, and nothing for edge 1.
template <class T>
void FillSel(EtpNurbs<T>& e)
{
    e.m_sel_etp.AddItemToArray(EdgTopo(1, 1, 1), 4);
    e.m_sel_etp.AddItemToArray(EdgTopo(1, 1, 0), 4);
    e.m_sel_etp.AddItemToArray(EdgTopo(1, 0, 0), 4);
    e.ElemEdgEtpIM().m_array = MoveItemToCont(e.ElemEdgEtpIM().m_array, e.ElemEdgEtpIM().m_count,
                                              e.ElemEdgEtpIM().m_count_mem, nullptr, 2);
    DynamicArray<EtpI>& table = e.ElemEdgEtpIM().AddNew(2);
    table.AddItemToArray(EtpI(2, 1), 4);
    table.AddItemToArray(EtpI(), 4);
    table.AddItemToArray(EtpI(1, 2), 4);
    table.AddItemToArray(EtpI(0, 1), 4);
}

TYPED_TEST(EtpNurbsSel, CarriesSelectedEdgesToTheCopyInEdgeOrder)
{
    EtpNurbs<TypeParam> e;
    FillSel(e);
    e.AddElemEdgTopos(1, 5, 3);
    e.AddElemEdgTopos(1, 6, 3);
    const DynamicArray<EdgTopo>& out = e.OutEtp();
    const int expected[][3] = {{5, 0, 0}, {5, 1, 1}, {6, 0, 0}, {6, 1, 1}};
    ASSERT_EQ(out.Count(), 4);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(out.Get(i).ElemI, expected[i][0]) << i;
        EXPECT_EQ(out.Get(i).Ih, expected[i][1]) << i;
        EXPECT_EQ(out.Get(i).EdgI, expected[i][2]) << i;
        EXPECT_TRUE(out.Get(i).Orient().IsErr()) << i;
    }
}

TYPED_TEST(EtpNurbsSel, SelectedEntryMustNameARecord)
{
    EtpNurbs<TypeParam> e;
    FillSel(e);
    e.ElemEdgEtpIM().GetM(1).GetM(1).m_mark = 1;
    EXPECT_ASRT(e.AddElemEdgTopos(1, 0, 4), "Index", "Is()");
    EXPECT_ASRT(e.AddElemEdgTopos(0, 0, 4), "Get", "index>=0 && index<Count() && m_array[index]!=nullptr");
}

} // namespace EtpNurbs_test
