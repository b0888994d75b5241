#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/SmartNurbs/OffsetSel.h"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace OffsetSel_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells});

template <class T>
struct Expected;
template <>
struct Expected<double> {
    static constexpr std::uint64_t key = 0xdb861a15512ddbfb;
    static constexpr const char* name = "OSELD";
};
template <>
struct Expected<float> {
    static constexpr std::uint64_t key = 0x5e67d9c202f9b6dd;
    static constexpr const char* name = "OSELF";
};

template <class T>
void Fill(OffsetSel<T>& sel)
{
    sel.m_sel_etp.AddItemToArray(EdgTopo(2, 0, 1), 4);
    sel.m_sel_etp.AddItemToArray(EdgTopo(0, 1, 3), 4);
    sel.m_intr_etpI.AddItemToArray(IntrEtpI{0, 1, 0.25}, 4);
    sel.m_vals.AddItemToArray(T(1.5), 4);
}

template <class T>
void ExpectEmpty(const OffsetSel<T>& sel)
{
    EXPECT_EQ(sel.m_sel_etp.Count(), 0);
    EXPECT_EQ(sel.m_intr_etpI.Count(), 0);
    EXPECT_EQ(sel.m_vals.Count(), 0);
}

template <class T>
class OffsetSelT : public ::testing::Test {};

using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(OffsetSelT, RealTypes);

} // namespace

TYPED_TEST(OffsetSelT, MadeByKeyIsAnEmptyCellBelowCell)
{
    using T = TypeParam;
    const std::unique_ptr<Cell> cell = ExpectRegisteredClass(Expected<T>::key, Expected<T>::name, 0x002531b29ce02fc7u);
    ASSERT_NE(cell, nullptr);
    ExpectEmpty(static_cast<const OffsetSel<T>&>(*cell));
}

// Filled arrays write no byte and read none: the selection arrives empty,
// and bytes after it stay for the next reader.
TYPED_TEST(OffsetSelT, CrossesAStreamAsAnEmptyPayload)
{
    using T = TypeParam;
    OffsetSel<T> filled;
    Fill(filled);
    EXPECT_EQ(Exported(filled), Bytes{});

    OffsetSel<T> fresh;
    std::uint64_t left = 0;
    EXPECT_TRUE(ImportFrom(fresh, Bytes{1, 2, 3, 4}, &left));
    EXPECT_EQ(left, 4u);
    ExpectEmpty(fresh);

    // Reading into a filled one changes none of its arrays either.
    EXPECT_TRUE(ImportFrom(filled, Bytes{}));
    EXPECT_EQ(filled.m_sel_etp.Count(), 2);
}

TYPED_TEST(OffsetSelT, CopyAndProcessingTakeNothing)
{
    using T = TypeParam;
    OffsetSel<T> filled;
    Fill(filled);
    OffsetSel<T> copy;
    copy.Copy(filled);
    ExpectEmpty(copy);
    EXPECT_FALSE(copy.Processing(filled).IsObj());
    ExpectEmpty(copy);
}

TEST(OffsetSelDeathTest, CopyFromAnotherClassStops)
{
    OffsetSel<double> sel;
    const OffsetSel<float> other;
    EXPECT_ASRT(sel.Copy(other), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
    EXPECT_ASRT(sel.Copy(IntCell()), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
}

}  // namespace OffsetSel_test
