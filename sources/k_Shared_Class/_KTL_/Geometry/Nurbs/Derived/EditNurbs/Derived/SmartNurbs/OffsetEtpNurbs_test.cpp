#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/SmartNurbs/OffsetEtpNurbs.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/CurveTesting.h"
#include "testing/SurfaceTesting.h"

namespace OffsetEtpNurbs_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells});

// Element 0: a curve of three lines on points 0..3; element 1: a quad on
// points 4..7.
template <class T>
void BuildSource(Nurbs<T>& src)
{
    for (int i = 0; i < 8; i++)
        src.PntsM().AddPnt(Vec3<T>(T(i % 4), T(i / 4), T(0)));
    Points<T>& p = src.PntsM();
    using orbak_testing::NewLine;
    src.MoveElem(orbak_testing::NewCurve(p, {NewLine(p, 0, 1), NewLine(p, 1, 2), NewLine(p, 2, 3)}), 4);
    src.MoveElem(orbak_testing::NewQuad(p, 4, 5, 6, 7), 4);
    src.AllocPntTopo();
}

template <class T>
class OffsetEdit : public ::testing::Test {
protected:
    OffsetEdit()
    {
        BuildSource(m_src);
        m_sel.m_etps.AddItemToArray(EdgTopo(0, 0, 1), 4);
    }

    Nurbs<T> m_src;
    EtpsCell m_sel;
    OffsetEtpNurbs<T> m_edit;
};

using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(OffsetEdit, RealTypes);

} // namespace

TEST(OffsetEtpNurbs, RegisteredUnderItsKeysBelowTheEdgeEditor)
{
    const std::unique_ptr<Cell> d =
        orbak_testing::ExpectRegisteredClass(0x29443614d78490bcull, "OFFSETNURBD", 0xe1809068f90edce3ull);
    const std::unique_ptr<Cell> f =
        orbak_testing::ExpectRegisteredClass(0xaca5f5c38450fd9aull, "OFFSETNURBF", 0x646153bfaadab1c5ull);
    ASSERT_TRUE(d && f);
    EXPECT_TRUE(d->IsInherited(CellKey::EDITNURBD));
    EXPECT_TRUE(f->IsInherited(CellKey::EDITNURBF));
    const auto& fresh = static_cast<const OffsetEtpNurbs<double>&>(*d);
    EXPECT_FALSE(fresh.m_opt.IsObj());
    EXPECT_EQ(fresh.m_nurbs, nullptr);
    EXPECT_EQ(fresh.m_intr_etpI.Count(), 0);
    EXPECT_EQ(fresh.m_vals.Count(), 0);
}

// The edit gathers the selected curve with its segment marked and makes
// nothing: the result has neither elements nor points. The option cell,
// sent after the source, is neither a second source nor kept.
TYPED_TEST(OffsetEdit, AllocGathersTheSelectionAndLeavesTheResultEmpty)
{
    OffsetOpt opt;
    EXPECT_FALSE(this->m_edit.Processing(this->m_src).IsObj());
    EXPECT_FALSE(this->m_edit.Processing(this->m_sel).IsObj());
    EXPECT_FALSE(this->m_edit.Processing(opt).IsObj());
    this->m_edit.Alloc();

    const DynamicArray<int>& elems = this->m_edit.m_edit_elemI;
    ASSERT_EQ(elems.Count(), 1);
    EXPECT_EQ(elems.Get(0), 0);
    const DynamicArray<EtpI>& table = this->m_edit.ElemEdgEtpI().Get(0);
    ASSERT_EQ(table.Count(), 3);
    EXPECT_FALSE(table.Get(0).Is());
    EXPECT_EQ(std::make_pair(table.Get(1).m_etpI, table.Get(1).m_mark), std::make_pair(0, 1));
    EXPECT_FALSE(table.Get(2).Is());
    EXPECT_EQ(this->m_edit.ElemEdgEtpI().GetP(1), nullptr);

    Nurbs<TypeParam>& out = this->m_edit.OutNurbs();
    EXPECT_EQ(out.ElemCount(), 0);
    EXPECT_EQ(out.Pnts().PntsArray().Count(), 0);
    EXPECT_FALSE(this->m_edit.m_opt.IsObj());
    EXPECT_EQ(this->m_edit.m_intr_etpI.Count(), 0);
    EXPECT_EQ(this->m_edit.m_vals.Count(), 0);
}

TEST(OffsetEtpNurbsDeathTest, AllocNeedsItsInputsAndVaultIsNotOffered)
{
    Nurbs<double> src;
    BuildSource(src);
    EtpsCell sel;
    sel.m_etps.AddItemToArray(EdgTopo(0, 0, 1), 4);

    OffsetEtpNurbs<double> no_sel;
    no_sel.Processing(src);
    EXPECT_ASRT(no_sel.Alloc(), "Alloc", "m_sel_etp.IsCount()");

    OffsetEtpNurbs<double> no_src;
    no_src.Processing(sel);
    EXPECT_ASRT(no_src.Alloc(), "SrcNurbs", "m_nurbs");

    OffsetEtpNurbs<double> done;
    done.Processing(src);
    done.Processing(sel);
    done.Alloc();
    EXPECT_ASRT(done.Vault(), "Vault", "\"Missing derived function: Vault()\" && false");
}

}  // namespace OffsetEtpNurbs_test
