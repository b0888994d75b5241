#include "_KTL_/Geometry/Nurbs/Modules/Vault/VaultObj.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace VaultObj_test {

using orbak_testing::Bytes;
using orbak_testing::EveryCut;
using orbak_testing::Exported;
using orbak_testing::ImportFrom;

[[maybe_unused]] const auto* const g_cells =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells});

// Notes its own deletion, in the order the cells go.
class NotedCell : public Cell {
public:
    NotedCell(std::vector<int>& gone, int id) : m_gone(gone), m_id(id) {}
    ~NotedCell() override { m_gone.push_back(m_id); }

    std::vector<int>& m_gone;
    int m_id;
};

TEST(VaultObj, MadeByItsKeyEmpty)
{
    Cell* cell = Cell::Create(0x7b8cb35be497cedc);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->CellSKey(), 0x7b8cb35be497cedcu);
    EXPECT_EQ(cell->ParentSKey(), 0x002531b29ce02fc7u);
    EXPECT_EQ(std::string(cell->CellName()), "VaultObj");
    EXPECT_EQ(Exported(*cell), Bytes(36, 0));
    delete cell;
}

TEST(VaultObj, OwnsWhatItIsGivenAndDeletesIt)
{
    std::vector<int> gone;
    {
        VaultObj vault(0x1122334455667788, new IntCell(), new EtpsCell(), new NotedCell(gone, 3),
                       new NotedCell(gone, 4), 0.25);
        EXPECT_EQ(vault.m_opt_skey, CellKey::IntCell);
        EXPECT_EQ(vault.m_sel_skey, CellKey::EtpsCell);
        EXPECT_EQ(vault.m_thresh, 0.25);
        EXPECT_EQ(vault.m_edit_skey, 0x1122334455667788u);
        EXPECT_EQ(vault.m_reserved, 0);
        EXPECT_TRUE(vault.m_path.IsEmpty());
        EXPECT_TRUE(vault.m_extra.IsEmpty());
        vault.m_opt.ResetObj();
        vault.m_opt.MoveObj(new NotedCell(gone, 1));
        vault.m_sel.ResetObj();
        vault.m_sel.MoveObj(new NotedCell(gone, 2));
        vault.m_extra.MoveObj(new NotedCell(gone, 5));
        EXPECT_TRUE(gone.empty());
    }
    EXPECT_EQ(gone, (std::vector<int>{5, 4, 3, 2, 1}));
}

// The owned cells are not streamed: 36 bytes of keys and tolerance.
TEST(VaultObj, StreamsItsKeysAndToleranceIn36Bytes)
{
    VaultObj vault(0x0102030405060708, new IntCell(), new EtpsCell(), new IntCell(), new IntCell(), 1.5);
    const Bytes bytes = Exported(vault);
    ASSERT_EQ(bytes.size(), 36u);
    const Bytes expected = {0, 0, 0, 0,                                // reserved
                            0, 0, 0, 0, 0, 0, 0xf8, 0x3f,              // 1.5
                            8, 7, 6, 5, 4, 3, 2, 1,                    // editor key
                            0x04, 0x02, 0x07, 0x8d, 0xaa, 0xf7, 0x95, 0xdf,  // IntCell
                            0xd2, 0x38, 0xfb, 0xa5, 0x61, 0x8e, 0x35, 0xbc}; // EtpsCell
    EXPECT_EQ(bytes, expected);

    Bytes other = bytes;
    other[0] = 7;
    VaultObj back;
    std::uint64_t left = 1;
    ASSERT_TRUE(ImportFrom(back, other, &left));
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(back.m_reserved, 7);
    EXPECT_EQ(back.m_thresh, 1.5);
    EXPECT_EQ(back.m_edit_skey, 0x0102030405060708u);
    EXPECT_EQ(back.m_opt_skey, CellKey::IntCell);
    EXPECT_EQ(back.m_sel_skey, CellKey::EtpsCell);
    EXPECT_TRUE(back.m_opt.IsEmpty() && back.m_sel.IsEmpty() && back.m_src.IsEmpty() && back.m_res.IsEmpty());

    for (const Bytes& cut : EveryCut(bytes)) {
        EXPECT_FALSE(ImportFrom(back, cut)) << cut.size();
        EXPECT_EQ(Exported(back), other) << cut.size();
    }
}

TEST(VaultObjDeathTest, NeedsOneOptionAndOneSelection)
{
    EXPECT_ASRT(VaultObj(1, nullptr, new EtpsCell(), new IntCell(), new IntCell(), 0), "MoveOpt",
                "opt && m_opt.IsEmpty() && m_opt_skey==0");
    EXPECT_ASRT(VaultObj(1, new IntCell(), nullptr, new IntCell(), new IntCell(), 0), "MoveSel",
                "sel && m_sel.IsEmpty() && m_sel_skey==0");
    VaultObj vault(1, new IntCell(), new EtpsCell(), new IntCell(), new IntCell(), 0);
    EXPECT_ASRT(vault.MoveOpt(new IntCell()), "MoveOpt", "opt && m_opt.IsEmpty() && m_opt_skey==0");
    EXPECT_ASRT(vault.MoveSel(new EtpsCell()), "MoveSel", "sel && m_sel.IsEmpty() && m_sel_skey==0");
}

} // namespace VaultObj_test
