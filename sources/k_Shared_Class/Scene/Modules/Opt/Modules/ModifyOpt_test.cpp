#include "Scene/Modules/Opt/Modules/ModifyOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace ModifyOpt_test {

namespace {

using namespace orbak_testing;

// Holds both groups as a tree's tags would: the tag's class check, the group
// test of a new tag and the stream's group test all walk their ancestry.
class ModifyVaultHolder : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestModifyVaultHolder"), HCell::CellSKeyStat(), "TestModifyVaultHolder")
    static Cell* Create() { return new ModifyVaultHolder(); }

    TAGS_BLOCK(HCell)
    TAG_GROUP(9951, Base, Modify, ModifyOpt)
    TAG_GROUP(9952, 9951, Vault, VaultOpt)
    TAGS_BLOCK_END(9952)

    ModifyVaultHolder() { AllocTags(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {CellClass<ModifyVaultHolder>()});

const std::vector<OptTagRow> kModifyRows = {
    EnumRow("DragMode", CellKey::ec_SelMode, 0),
    EnumRow("DragRefine", CellKey::ec_DragRefine, 1),
    EnumRow("DragCtrl", CellKey::ec_DragCtrl, 0),
    IntRow("DragShowDim", 0),
    IntRow("MoveShowDist", 1),
    IntRow("RotShowAng", 1),
    EnumRow("ScaleType", CellKey::ec_ScaleType, 0),
    IntRow("ScaleShowRatio", 0),
    IntRow("ScaleShowDist", 1),
    IntRow("MirrorClone", 1),
};

const std::vector<OptTagRow> kVaultRows = {
    NoDefault(TextRow("Path", "")),
    NoDefault(IntRow("SceneIn", 0)),
    NoDefault(IntRow("SceneOut", 0)),
    NoDefault(IntRow("TestObj", 0)),
};

} // namespace

TEST(ModifyOpt, ANewGroupHoldsItsTableMarked)
{
    ModifyOpt modify;
    EXPECT_EQ(modify.CellSKey(), 0xe9fa197451acbec1u);
    EXPECT_EQ(modify.ParentSKey(), CellKey::HCell);
    EXPECT_STREQ(modify.CellName(), "ModifyOpt");
    ExpectTable(modify, kModifyRows);
    ExpectEveryTagMarked(modify);
    ExpectAllocTagsKeepsTheBlock(modify, kModifyRows);
    for (int i = 0; i < modify.Tags().Count(); i++)
        EXPECT_FALSE(TagAt(modify, i).IsOpt());

    VaultOpt vault;
    EXPECT_EQ(vault.CellSKey(), 0xb82abe694c2edffdu);
    EXPECT_EQ(vault.ParentSKey(), CellKey::HCell);
    EXPECT_STREQ(vault.CellName(), "VaultOpt");
    ExpectTable(vault, kVaultRows);
    ExpectEveryTagMarked(vault);
    ExpectAllocTagsKeepsTheBlock(vault, kVaultRows);
}

// The vault's steps write nothing: a folder set there stays.
TEST(ModifyOpt, SetDefaultRestoresTheTable)
{
    ModifyOpt modify;
    ExpectSetDefaultRestoresTheTable(modify, kModifyRows);

    VaultOpt vault;
    ExpectSetDefaultRestoresTheTable(vault, kVaultRows);
    vault.PathM().m_value.SetString("/tmp/vault");
    vault.SetDefault();
    EXPECT_STREQ(vault.Path().m_value.String(), "/tmp/vault");
}

TEST(ModifyOpt, GroupsOfUnregisteredClassesBuildStreamAndReadBack)
{
    ModifyVaultHolder holder;
    EXPECT_EQ(&holder.Modify().Parent(), &holder.ModifyTag());
    ExpectTable(holder.Modify(), kModifyRows);
    EXPECT_TRUE(holder.ModifyTag().Get().IsInherited<HCell>());

    ModifyVaultHolder fresh;
    ExpectStreamRoundTrip(holder, fresh);
    EXPECT_EQ(fresh.Modify().DragCtrl().Get(), 1);
    EXPECT_STREQ(fresh.Vault().Path().m_value.String(), "/changed/folder");

    holder.SetDefault();
    ExpectTable(holder.Modify(), kModifyRows);
}

TEST(ModifyOptDeathTest, NeitherGroupIsMadeByKey)
{
    EXPECT_ASRT(Cell::Create(CellKey::ModifyOpt), "Create", "\"Cannot create not registered cell!\" && false");
    EXPECT_ASRT(Cell::Create(CellKey::VaultOpt), "Create", "\"Cannot create not registered cell!\" && false");
    EXPECT_EQ(Cell::CreateFromStream(CellKey::ModifyOpt), nullptr);
    EXPECT_EQ(Cell::CreateFromStream(CellKey::VaultOpt), nullptr);
}

}  // namespace ModifyOpt_test
