#include "Scene/Modules/Choice/Derived/GObj/Derived/Debug/DocObjData.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/StreamBuilder.h"

namespace DocObjData_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kDoctorRows = {
    EnumRow("ElemPntIPos", CellKey::ec_OffIdPos, 0),
    EnumRow("CursPntIPos", CellKey::ec_OffIdPos, 0),
    EnumRow("SurfPntIPos", CellKey::ec_OffIdPos, 0),
    IntRow("ElemPol", 0),
    IntRow("Curs", 0),
    IntRow("Polys", 0),
    IntRow("CurSegI", 0),
    EnumRow("SurfEdgI", CellKey::ec_OffIdNormTan, 0),
    IntRow("Knots", 0),
    EnumRow("Iso", CellKey::ec_OffPntDerAcc, 0),
    IntRow("DivCount", 1),
};

} // namespace

TEST(DocObjData, ANewBlockHoldsTheElevenTagsMarked)
{
    EXPECT_EQ(DocObjData::CellSKeyStat(), 0xf317f3c3446bf42bu);
    ExpectNewGroupByKey(CellKey::DocObjData, "DocObjData", kDoctorRows);
}

TEST(DocObjData, SetDefaultRestoresTheTable)
{
    DocObjData doc;
    ExpectSetDefaultRestoresTheTable(doc, kDoctorRows);
}

// Eleven records of four bytes each: the enum cells stream as their value
// alone, like the numbers.
TEST(DocObjData, TheStreamIsTheElevenValuesAndReadsBack)
{
    DocObjData doc;
    doc.SurfPntIPosM() = 2;
    doc.SurfEdgIM() = 3;
    doc.IsoM() = 1;
    doc.KnotsM().m_value = 5;
    doc.DivCountM().m_value = 12;
    const auto i32 = [](std::int32_t v) { return ValueBytes(v); };
    const Bytes expected = StreamBuilder()
                               .Count(11)
                               .Record("ElemPntIPos", 0x2f7b17d298708d68, i32(0))
                               .Record("CursPntIPos", 0x2f7b17d298708d68, i32(0))
                               .Record("SurfPntIPos", 0x2f7b17d298708d68, i32(2))
                               .Record("ElemPol", CellKey::IntCell, i32(0))
                               .Record("Curs", CellKey::IntCell, i32(0))
                               .Record("Polys", CellKey::IntCell, i32(0))
                               .Record("CurSegI", CellKey::IntCell, i32(0))
                               .Record("SurfEdgI", 0xfb25743e5e943b31, i32(3))
                               .Record("Knots", CellKey::IntCell, i32(5))
                               .Record("Iso", 0x488094edd0f2b598, i32(1))
                               .Record("DivCount", CellKey::IntCell, i32(12))
                               .Get();
    EXPECT_EQ(Exported(doc), expected);

    DocObjData back;
    ASSERT_TRUE(ImportFrom(back, expected));
    ExpectSameValues(doc, back);

    DocObjData changed;
    DocObjData fresh;
    ExpectStreamRoundTrip(changed, fresh);
}

TEST(DocObjData, TheThreeEnumsAreUnsetWhenMadeByKey)
{
    const struct {
        std::uint64_t key;
        const char* name;
        int count;
    } cases[] = {
        {0x2f7b17d298708d68, "ec_OffIdPos", 3},
        {0xfb25743e5e943b31, "ec_OffIdNormTan", 4},
        {0x488094edd0f2b598, "ec_OffPntDerAcc", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Cell> cell(Cell::Create(c.key));
        ASSERT_NE(cell, nullptr);
        EXPECT_STREQ(cell->CellName(), c.name);
        EXPECT_EQ(cell->ParentSKey(), CellKey::EnumICell);
        const EnumICell& e = static_cast<const EnumICell&>(*cell);
        EXPECT_EQ(e.Get(), -1);
        EXPECT_EQ(e.ValueCount(), c.count);
        // The last value reads back; one beyond it is refused.
        EnumICell& m = static_cast<EnumICell&>(*cell);
        EXPECT_TRUE(ImportFrom(m, ValueBytes(std::int32_t{c.count - 1})));
        EXPECT_EQ(m.Get(), c.count - 1);
        EXPECT_FALSE(ImportFrom(m, ValueBytes(std::int32_t{c.count})));
        EXPECT_EQ(m.Get(), c.count - 1);
    }
}

} // namespace DocObjData_test
