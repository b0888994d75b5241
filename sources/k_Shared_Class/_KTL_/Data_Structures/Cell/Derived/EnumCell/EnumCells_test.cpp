#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace EnumCells_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells});

// One row per enumeration: what the class declares beside the key, the
// number of values and the base the system states for it.
struct Row {
    const char* name;
    std::uint64_t class_key;
    std::int32_t class_count;
    std::uint64_t stated_key;
    std::int32_t stated_count;
    bool enum_i;
    // Import refuses values outside -1 to count - 1.
    bool checked;
};

#define ROW_(Cls, key, n, enum_i, checked) {#Cls, Cls::CellSKeyStat(), Cls::count, key, n, enum_i, checked}
#define ENUM_I_ROW_(Cls, key, n) ROW_(Cls, key, n, true, true)

const Row kRows[] = {
    ENUM_I_ROW_(ec_RailProfile, 0xbaa8b325d76c4501, 4),
    ENUM_I_ROW_(ec_RailPostPlace, 0x81805f14d29c8179, 3),
    ENUM_I_ROW_(ec_RailSubPostPlace, 0x056a8528b42e2caf, 6),
    ENUM_I_ROW_(ec_RailSubPostDiv, 0x9878dddc94491676, 2),
    ENUM_I_ROW_(ec_RailFillingH, 0xf55f5cc5be619cbd, 5),
    ENUM_I_ROW_(ec_RailFillingV, 0xcdd64d226f934115, 2),
    ENUM_I_ROW_(ec_StepsType, 0xe2ef67ad6af52557, 3),
    ENUM_I_ROW_(ec_StairPlatf, 0xaa1df377ad97175f, 4),
    ENUM_I_ROW_(ec_StairRail, 0x1ee355dd41a8b101, 5),
    ENUM_I_ROW_(ec_StairBeam, 0xa7321836b78ae87d, 3),
    ENUM_I_ROW_(ec_PolysType, 0x2c4d7f3bc72119b2, 2),
    ENUM_I_ROW_(ec_BoxPrim, 0xd9861f4b628dd5af, 4),
    ENUM_I_ROW_(ec_HV, 0x87c5e7ba895239c8, 2),
    ENUM_I_ROW_(ec_LRC, 0x8c996939f313b6db, 3),
    ENUM_I_ROW_(ec_DUC, 0x5b14c107ccd700fa, 3),
    ENUM_I_ROW_(ec_Corn4, 0x990aa619f33ee71f, 4),
    ENUM_I_ROW_(ec_LineType, 0x3a51e0a58369215a, 3),
    ENUM_I_ROW_(ec_CutMode, 0x0b7d03d64e6a2ac0, 3),
    ENUM_I_ROW_(ec_UtilMode, 0x2f54a66b45b1e9a0, 2),
    ENUM_I_ROW_(ec_ScaleType, 0xb007f63a23505662, 3),
    ENUM_I_ROW_(ec_TVecMode, 0xc06c27e67b491e2b, 5),
    ENUM_I_ROW_(ec_Suggest, 0xbddab4ec934467d9, 3),
    ENUM_I_ROW_(ec_SetSuggest, 0xff2d53f85c342a6e, 4),
    ENUM_I_ROW_(ec_NetMode, 0xbae4230e56504e44, 2),
    ENUM_I_ROW_(ec_ValAdjust, 0xa6c23a2d6d185abb, 2),
    ENUM_I_ROW_(ec_ValType, 0x945cb686d01c1b26, 3),
    ENUM_I_ROW_(ec_ValRange, 0xe56a9b61c2c4c220, 4),
    ENUM_I_ROW_(ec_RadAngMode, 0x0ee7feaf224ddaba, 2),
    ENUM_I_ROW_(ec_UVStretchMode, 0x7f8256ccd17e9c23, 6),
    ENUM_I_ROW_(ec_UVRectMode, 0xa95fe6d90ea33d87, 3),
    ENUM_I_ROW_(ec_RandUvMode, 0x6964e3e4d5b8ee64, 2),
    ENUM_I_ROW_(ec_LibType, 0x2df078207447b6d9, 11),
    ENUM_I_ROW_(ec_SceneLib, 0x3d93f78b248d1e20, 2),
    ENUM_I_ROW_(ec_CollType, 0x71d8aa87846d7fb4, 4),
    ENUM_I_ROW_(ec_CloneColl, 0x6a5c9d39b3477917, 2),
    ENUM_I_ROW_(ec_CloneAlign, 0x61523e60651311be, 2),
    ENUM_I_ROW_(ec_CloneSpacing, 0x4d917fc7c17c06d9, 2),
    ENUM_I_ROW_(ec_ClonePriority, 0x2ef4502981e62697, 2),
    ENUM_I_ROW_(ec_CloneSurCount, 0x5591bdafec441354, 2),
    ENUM_I_ROW_(ec_UcsMode, 0x5f7c59f8495a8726, 3),
    ENUM_I_ROW_(ec_SnapAngle, 0x75faff620b96928c, 4),
    ENUM_I_ROW_(ec_PresetPath, 0x05eb6fba8c3aab33, 2),
    ENUM_I_ROW_(ec_SegFull, 0x5b07c216ca2fd949, 2),
    ENUM_I_ROW_(ec_TRectMode, 0x64f16b900d28cd3c, 3),
    ENUM_I_ROW_(ec_TArcMode, 0xa06e509ce2742276, 3),
    ENUM_I_ROW_(ec_TCirMode, 0xc8c194bbfbf7aeb6, 4),
    ENUM_I_ROW_(ec_PolInst, 0xc45e9e80be14e8bc, 2),
    ENUM_I_ROW_(ec_2D3D, 0x9296da6965713ad5, 2),
    ENUM_I_ROW_(ec_RoofType, 0xf82a4af6b365889f, 3),
    ENUM_I_ROW_(ec_RoofTipEdge, 0x11ae455377274ba0, 2),
    ENUM_I_ROW_(ec_Attach, 0xbd15267380231db9, 2),
    ENUM_I_ROW_(ec_CloneLibType, 0x6ef1af6e41b7f388, 3),
    ENUM_I_ROW_(ec_Edg4, 0x7939d652fd983e99, 4),
    ENUM_I_ROW_(ec_LineCurSpl, 0x3f84509134770db7, 3),
    ENUM_I_ROW_(ec_Slope, 0x0efea9802dc92fa1, 2),
    ENUM_I_ROW_(ec_SurfGroup, 0x99238ed8a56b8356, 2),
    ENUM_I_ROW_(ec_Top, 0x88d2aa057d696426, 3),
    ROW_(ec_LayHV, 0x999968b1dd92d6b2, 2, false, true),
    ROW_(ec_UiBoxVisibility, 0x61d3c58e265a0577, 2, false, false),
    ROW_(ec_Cage9, 0xad897f28eb431982, 9, false, false),
};

// Built by their owners only: the table knows them for ancestry walks.
const Row kUnregisteredRows[] = {
    ENUM_I_ROW_(ec_SelMode, 0x71e7fb38dd9da6aa, 3),
    ENUM_I_ROW_(ec_DragRefine, 0xfa09e55203c0a468, 2),
    ENUM_I_ROW_(ec_DragCtrl, 0x5ef031da3abc744c, 5),
};

template <class T>
std::unique_ptr<Cell> Made()
{
    return std::unique_ptr<Cell>(T::Create());
}

std::vector<std::uint8_t> Exported(const Cell& cell)
{
    MemBlock block(64);
    MemBlockWriter writer(block);
    EXPECT_TRUE(cell.Export(writer));
    std::vector<std::uint8_t> out;
    MemBlockReader reader(block);
    std::uint8_t byte = 0;
    while (reader.ReadNext(byte))
        out.push_back(byte);
    return out;
}

std::vector<std::uint8_t> Le(std::int32_t v)
{
    const std::uint32_t u = static_cast<std::uint32_t>(v);
    return {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
}

bool Import(Cell& cell, std::int32_t v)
{
    MemBlock block(64);
    MemBlockWriter writer(block);
    EXPECT_TRUE(writer.WriteNextRaw(&v, sizeof(v)));
    MemBlockReader reader(block);
    return cell.Import(reader, 2018.31);
}

} // namespace

TEST(EnumCells, ClassesDeclareTheStatedKeysAndCounts)
{
    EXPECT_EQ(std::size(kRows), 60u);
    for (const Row& row : kRows) {
        EXPECT_EQ(row.class_key, row.stated_key) << row.name;
        EXPECT_EQ(row.stated_key, Crc64WE(row.name)) << row.name;
        EXPECT_EQ(row.class_count, row.stated_count) << row.name;
    }
}

TEST(EnumCells, CreateByKeyGivesAnUnsetCellOfTheClass)
{
    const std::vector<std::uint8_t> unset{0xFF, 0xFF, 0xFF, 0xFF};
    for (const Row& row : kRows) {
        std::unique_ptr<Cell> cell(Cell::Create(row.stated_key));
        ASSERT_NE(cell, nullptr) << row.name;
        EXPECT_EQ(cell->CellSKey(), row.stated_key) << row.name;
        EXPECT_STREQ(cell->CellName(), row.name);
        EXPECT_EQ(cell->ParentSKey(), row.enum_i ? 0x4dbae6439c1e6cabull : 0x002531b29ce02fc7ull) << row.name;
        EXPECT_EQ(cell->IsInherited(CellKey::EnumICell), row.enum_i) << row.name;
        EXPECT_EQ(Exported(*cell), unset) << row.name;
        if (row.enum_i) {
            const EnumICell& enum_cell = static_cast<const EnumICell&>(*cell);
            EXPECT_EQ(enum_cell.Get(), -1) << row.name;
            EXPECT_EQ(enum_cell.ValueCount(), row.stated_count) << row.name;
        }
    }
}

// Every value of the enumeration and the unset one come back from the
// stream; past either end the checked classes refuse and keep their value.
TEST(EnumCells, ImportTakesTheValuesOfTheEnumeration)
{
    for (const Row& row : kRows) {
        std::unique_ptr<Cell> cell(Cell::Create(row.stated_key));
        ASSERT_NE(cell, nullptr) << row.name;
        for (std::int32_t v = row.stated_count - 1; v >= -1; v--) {
            EXPECT_TRUE(Import(*cell, v)) << row.name << " " << v;
            EXPECT_EQ(Exported(*cell), Le(v)) << row.name << " " << v;
        }
        for (std::int32_t v : {row.stated_count, std::int32_t{-2}}) {
            EXPECT_EQ(Import(*cell, v), !row.checked) << row.name << " " << v;
            EXPECT_EQ(Exported(*cell), Le(row.checked ? -1 : v)) << row.name << " " << v;
        }
    }
}

TEST(EnumCells, Edg4StreamsItsValueAsFourBytes)
{
    ec_Edg4 cell(3);
    EXPECT_EQ(Exported(cell), (std::vector<std::uint8_t>{0x03, 0x00, 0x00, 0x00}));
    ec_Edg4 back;
    EXPECT_TRUE(Import(back, 3));
    EXPECT_EQ(back.Get(), 3);
}

// The construction modes: each set value streams as its 4 bytes and comes
// back; a stream cut to 3 bytes is refused and leaves the value.
TEST(EnumCells, ConstructionModesRefuseAShortStream)
{
    const std::unique_ptr<Cell> cells[] = {Made<ec_2D3D>(), Made<ec_TRectMode>(), Made<ec_HV>(), Made<ec_TArcMode>(),
                                           Made<ec_TCirMode>()};
    const std::int32_t counts[] = {2, 3, 2, 3, 4};
    for (int i = 0; i < 5; i++) {
        EnumICell& cell = static_cast<EnumICell&>(*cells[i]);
        SCOPED_TRACE(cell.CellName());
        EXPECT_EQ(cell.ValueCount(), counts[i]);
        cell.GetM() = counts[i] - 1;
        EXPECT_EQ(Exported(cell), Le(counts[i] - 1));
        const std::unique_ptr<Cell> back(Cell::Create(cell.CellSKey()));
        EXPECT_TRUE(Import(*back, counts[i] - 1));
        EXPECT_EQ(static_cast<const EnumICell&>(*back).Get(), counts[i] - 1);

        MemBlock block(64);
        MemBlockWriter writer(block);
        const std::uint8_t three[3] = {1, 0, 0};
        ASSERT_TRUE(writer.WriteNextRaw(three, 3));
        MemBlockReader reader(block);
        EXPECT_FALSE(cell.Import(reader, 2018.31));
        EXPECT_EQ(cell.Get(), counts[i] - 1);
    }
    EXPECT_EQ(ec_TCirMode::diameter, 1);
    EXPECT_EQ(ec_TCirMode::point3, 2);
}

TEST(EnumCells, UnregisteredClassesAreMadeDirectlyAndWalkedThroughTheTable)
{
    const std::unique_ptr<Cell> made[] = {Made<ec_SelMode>(), Made<ec_DragRefine>(), Made<ec_DragCtrl>()};
    for (int i = 0; i < 3; i++) {
        const Row& row = kUnregisteredRows[i];
        EXPECT_EQ(row.class_key, row.stated_key) << row.name;
        EXPECT_EQ(row.stated_key, Crc64WE(row.name)) << row.name;
        EXPECT_EQ(row.class_count, row.stated_count) << row.name;
        const EnumICell& cell = static_cast<const EnumICell&>(*made[i]);
        EXPECT_EQ(cell.CellSKey(), row.stated_key) << row.name;
        EXPECT_STREQ(cell.CellName(), row.name);
        EXPECT_EQ(cell.Get(), -1) << row.name;
        EXPECT_EQ(cell.ValueCount(), row.stated_count) << row.name;
        EXPECT_TRUE(cell.IsInherited(CellKey::EnumICell)) << row.name;
        EXPECT_FALSE(cell.IsInherited(CellKey::HCell)) << row.name;
        EXPECT_EQ(Cell::CreateFromStream(row.stated_key), nullptr) << row.name;
    }
}

TEST(EnumCellsDeathTest, UnregisteredClassesAreRefusedByKey)
{
    for (const Row& row : kUnregisteredRows)
        EXPECT_ASRT(Cell::Create(row.stated_key), "Create", "\"Cannot create not registered cell!\" && false")
            << row.name;
}

}  // namespace EnumCells_test
