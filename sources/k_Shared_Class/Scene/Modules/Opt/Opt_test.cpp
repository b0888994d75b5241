#include "Scene/Modules/Opt/Opt.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/Lib.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "platform/system/RecordingSysIO.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/OptTesting.h"

namespace Opt_test {

namespace {

using namespace orbak_testing;
using orbak_platform::RecordingSysIO;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

constexpr double kGroup = std::numeric_limits<double>::quiet_NaN();

// The root's block: name, value class, initial value (groups: none) and
// whether the tag is an option tag.
struct RootRow {
    const char* name;
    std::uint64_t key;
    double initial;
    bool flagged;
};

const RootRow kRootRows[] = {
    {"Global", 0x43b8e31dca93b818, kGroup, false},
    {"SnapData", 0x42620945e1f9e88c, kGroup, false},
    {"BoolAutoParent", 0x60d3f20fce943fab, kGroup, false},
    {"PickAutoParent", 0x60d3f20fce943fab, kGroup, false},
    {"WindowAutoParent", 0x60d3f20fce943fab, kGroup, false},
    {"PolygonsNurbs", 0x2c4d7f3bc72119b2, 0, true},
    {"FreezeErr", 0xc192119123276a27, 0.05, true},
    {"SketchColor", 0xdf95f7aa8d070204, 12, false},
    {"AutoLock", 0xdf95f7aa8d070204, 1, false},
    {"Fix", 0xdf95f7aa8d070204, 0, true},
    {"RectSize", 0x61300ef98eeb8bca, kGroup, true},
    {"ArcSize", 0xe03705ad3574711c, kGroup, true},
    {"CircSize", 0x0349eed6e7eb7f77, kGroup, true},
    {"Doctor", 0xf317f3c3446bf42b, kGroup, true},
    {"Prim", 0x435952fdb3646fb2, kGroup, true},
    {"BoolOpt", 0xb132622c912f5f54, kGroup, true},
    {"PrimUV", 0x9024a2d9309f72af, kGroup, true},
    {"Line", 0x09f96118ef04a579, kGroup, true},
    {"Rect", 0x72a13d273d19eae2, kGroup, true},
    {"Arc", 0xfa59efb17119e4a0, kGroup, true},
    {"Circ", 0x7bce0da062753580, kGroup, true},
    {"Pol", 0x8830b7515282ac5a, kGroup, true},
    {"Box", 0xa338cffb59cca072, kGroup, true},
    {"Cyl", 0xd62deb5bc77c303a, kGroup, true},
    {"Sph", 0x8a6759c239640da2, kGroup, true},
    {"Arcsec", 0x7fd2a213f4cd14db, kGroup, true},
    {"Pipe", 0x0eae7c006f5427cd, kGroup, true},
    {"PipeRadius", 0x8a5ac86916b5e1e4, 0.2, true},
    {"UtilUV", 0x0d3614514e036ba7, kGroup, false},
    {"RectUV", 0xe34b58dc6d50e3ed, kGroup, false},
    {"QuadUV", 0x54fd6d362d46dc51, kGroup, true},
    {"RandUV", 0xa916608b09070bda, kGroup, true},
    {"UtilMode", 0x2f54a66b45b1e9a0, 0, false},
    {"Modify", 0xe9fa197451acbec1, kGroup, false},
    {"Cut", 0x2f9714cf7a2b60d5, kGroup, true},
    {"ModifySegFull", 0x5b07c216ca2fd949, 0, false},
    {"ArrayCloneCountX", 0xdf95f7aa8d070204, 2, false},
    {"ArrayCloneCountY", 0xdf95f7aa8d070204, 2, false},
    {"ArrayCloneCountZ", 0xdf95f7aa8d070204, 0, false},
    {"ArrayCloneShowDist", 0xdf95f7aa8d070204, 0, false},
    {"CloneBoolean", 0xdf95f7aa8d070204, 0, true},
    {"CloneSrc", 0x9445acce31183191, kGroup, true},
    {"CloneLibOpt", 0xb07c44433debcfd1, kGroup, true},
    {"CloneRail", 0x09cb6638677dccd3, kGroup, true},
    {"CloneRand", 0xacccbfd892ab7a22, kGroup, true},
    {"CloneColl", 0x13f854cbbfc70689, kGroup, true},
    {"VectorCloneCount", 0xdf95f7aa8d070204, 2, true},
    {"PointClone", 0xea21618e1445bfab, kGroup, true},
    {"LineClone", 0x866bc0f1706e5697, kGroup, true},
    {"ArrayClone", 0xdc8e0ed270ef0fe2, kGroup, true},
    {"RadialClone", 0x1c015595d368da2f, kGroup, true},
    {"SurfaceClone", 0x929712394df3bfec, kGroup, true},
    {"Join", 0x26d6d6ae934f4360, kGroup, false},
    {"Explode", 0x0a95ab2d4ae683cd, kGroup, false},
    {"Refine", 0xafd8ee6fdc876394, kGroup, true},
    {"Patch", 0xe7299507bb405800, kGroup, true},
    {"FlatPatch", 0xfd385fbb4cb781bc, kGroup, true},
    {"TerPatch", 0x629571ca0957060d, kGroup, true},
    {"SoftEdg", 0xe0cda554430a3c22, kGroup, true},
    {"Offset", 0xa32f909ff60d6dae, kGroup, true},
    {"Round", 0x7105840fd6497248, kGroup, true},
    {"Profile", 0xce0a54621a4f1eb0, kGroup, true},
    {"Extrude", 0x69717645f7c58f6d, kGroup, true},
    {"ProfileAlign", 0xdf95f7aa8d070204, 0, true},
    {"Info", 0x456211a81dc8d50e, kGroup, false},
    {"Vault", 0xb82abe694c2edffd, kGroup, false},
    {"Wall", 0x0d2759aa880e8a15, kGroup, true},
    {"WallUV", 0x9024a2d9309f72af, kGroup, true},
    {"Floor", 0x2d367f4d828be8c3, kGroup, true},
    {"FloorUV", 0x9024a2d9309f72af, kGroup, true},
    {"Window", 0x8a6bab3b7ce0ea7d, kGroup, true},
    {"WinDoor", 0xf8c02e4255c43df4, kGroup, true},
    {"ElemPolInst", 0xc45e9e80be14e8bc, 0, true},
    {"ElementLOpt", 0xb07c44433debcfd1, kGroup, true},
    {"Roof", 0xa1f1e5ab22bc86d9, kGroup, true},
    {"RoofUV", 0x9024a2d9309f72af, kGroup, true},
    {"AutoRoof", 0x90f3d3a0ff3a587b, kGroup, true},
    {"ExtendRoof", 0x6ce824d4a40b89da, kGroup, true},
    {"LineRoof", 0x8c3567ab7b2cc916, kGroup, true},
    {"NGonRoof", 0x2c1a278892183ba6, kGroup, true},
    {"RectRoof", 0x483311a0fc63a732, kGroup, true},
    {"ShinglesLibOpt", 0xb07c44433debcfd1, kGroup, true},
    {"Railing", 0xc086d3a9425170c7, kGroup, true},
    {"LineRailing", 0x54d09fd69f8882b3, kGroup, true},
    {"StairRailing", 0x97457fc608cb996a, kGroup, true},
    {"Fence", 0x9345e1f531eca9d6, kGroup, true},
    {"Stairs", 0xfe2045fafc926176, kGroup, true},
    {"Steps", 0xeb3bf67742e92741, kGroup, true},
    {"FurnitureMode", 0x64f16b900d28cd3c, 1, true},
    {"AddLib", 0x6ecb2a1fbfbee7da, kGroup, true},
};
static_assert(std::size(kRootRows) == 90);

double ValueOf(const Tag& tag)
{
    const Cell& v = tag.Get();
    if (Cell::IsInherited(v.CellSKey(), CellKey::IntCell))
        return static_cast<const IntCell&>(v).m_value;
    if (Cell::IsInherited(v.CellSKey(), CellKey::DblCell))
        return static_cast<const DblCell&>(v).m_value;
    if (Cell::IsInherited(v.CellSKey(), CellKey::EnumICell))
        return static_cast<const EnumICell&>(v).m_value;
    return kGroup;
}

bool IsGroup(const Tag& tag)
{
    return Cell::IsInherited(tag.Get().CellSKey(), CellKey::HCell);
}

// The path text of every option tag below cell, and whether all of them are;
// links to tags elsewhere (a library view's "Pointer") are no option tags.
void CollectOptionTags(const HCell& cell, const std::string& path, std::set<std::string>& flagged, bool& all)
{
    for (int i = 0; i < cell.Tags().Count(); i++) {
        if (!cell.Tags().Get(i).IsTag())
            continue;
        const Tag& tag = TagAt(cell, i);
        const std::string name = path + "/" + tag.Name().String();
        if (tag.IsOpt())
            flagged.insert(name);
        else
            all = false;
        if (IsGroup(tag))
            CollectOptionTags(static_cast<const HCell&>(tag.Get()), name, flagged, all);
    }
}

int AutoParentMode(const Opt& root, int index)
{
    return TagAt(root, index).CellT<AutoParentOpt>().Mode().m_value;
}

int LibType(const Opt& root, int index)
{
    return TagAt(root, index).CellT<LibOpt>().LType().m_value;
}

// The five root values and the library type of "CloneLibOpt".
struct RootValues {
    int bool_mode, pick_mode, window_mode;
    int element_type, shingles_type, clone_type;
};

RootValues RootValuesOf(const Opt& root)
{
    return {AutoParentMode(root, 2), AutoParentMode(root, 3), AutoParentMode(root, 4),
            LibType(root, 73),       LibType(root, 81),       LibType(root, 42)};
}

// Moves every root value away from its built one.
void ChangeRootValues(Opt& root)
{
    root.BoolAutoParentM().ModeM() = 1;
    root.PickAutoParentM().ModeM() = 0;
    root.WindowAutoParentM().ModeM() = 1;
    root.ElementLOptM().LTypeM() = 3;
    root.ShinglesLibOptM().LTypeM() = 4;
    root.CloneLibOptM().LTypeM() = 5;
}

// An object with one tag that follows the root's "Fix".
class FixObj : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestFixObj"), HCell::CellSKeyStat(), "TestFixObj")
    TAGS_BLOCK(HCell)
    TAG_VALUE(9801, Base, Fix, IntCell, 0, 0)
    TAGS_BLOCK_END(9801)
    FixObj() { AllocTags(); }
};

// A live tree whose block is not the built one: a tree cannot take a fresh
// tree's values by position.
class OptWithExtraTag : public Opt {
public:
    OptWithExtraTag() { AddTag("Extra", new IntCell()); }
};

// Everything below the temporary HOME.
std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files.push_back(entry.path().string());
    return files;
}

class OptTest : public ::testing::Test {
protected:
    void SetUp() override { Sysio().Reset(); }
    void TearDown() override
    {
        s_lib_root.ResetObj();
        Sysio().Reset();
    }
    static RecordingSysIO& Sysio() { return RecordingSysIO::Installed(); }
    static int MessagesA(const char* text)
    {
        int n = 0;
        for (const RecordingSysIO::Call& c : Sysio().Calls())
            n += c.op == "MessageA" && c.text == text ? 1 : 0;
        return n;
    }

    LiveOpt m_live;
};

} // namespace

TEST(Opt, TheClassIsAGCellNeverMadeByKey)
{
    const TempHome home;
    EXPECT_EQ(Opt::CellSKeyStat(), 0xb6b7589b51233f08u);
    EXPECT_EQ(Opt::ParentSKeyStat(), 0x441ec00aae3b4de5u);
    EXPECT_STREQ(Opt::CellNameStat(), "Opt");
    EXPECT_EQ(Cell::CreateFromStream(CellKey::Opt), nullptr);
    EXPECT_ASRT(Cell::Create(CellKey::Opt), "Create", "\"Wrong cell created! Missing Create function?\" && false");
    const struct {
        std::uint64_t key;
        const char* name;
    } messages[] = {{0xe8324d1c8fc3090b, "Opt_SetDefault"}, {0x884d1d9b2d03a4b7, "Opt_SetPresetPathUser"}};
    for (const auto& m : messages) {
        std::unique_ptr<Cell> msg(Cell::Create(m.key));
        ASSERT_NE(msg, nullptr);
        EXPECT_STREQ(msg->CellName(), m.name);
        EXPECT_EQ(msg->ParentSKey(), CellKey::Cell);
    }
}

TEST(Opt, AFreshRootHoldsTheNinetyTagsOfTheTable)
{
    const TempHome home;
    Opt root;
    ASSERT_EQ(root.Tags().Count(), 90);
    EXPECT_TRUE(root.IsDirt());
    EXPECT_EQ(root.Gate(), nullptr);
    std::set<std::string> inside_unflagged;
    for (int i = 0; i < 90; i++) {
        const RootRow& row = kRootRows[i];
        SCOPED_TRACE(row.name);
        const Tag& tag = TagAt(root, i);
        EXPECT_STREQ(tag.Name().String(), row.name);
        EXPECT_EQ(tag.Get().CellSKey(), row.key);
        EXPECT_EQ(tag.IsOpt(), row.flagged);
        EXPECT_TRUE(tag.IsDirt());
        if (std::isnan(row.initial))
            EXPECT_TRUE(IsGroup(tag));
        else
            EXPECT_DOUBLE_EQ(ValueOf(tag), row.initial);
        if (!IsGroup(tag))
            continue;
        EXPECT_EQ(&static_cast<const HCell&>(tag.Get()).Parent(), &tag);
        bool all = true;
        std::set<std::string> flagged;
        CollectOptionTags(static_cast<const HCell&>(tag.Get()), row.name, flagged, all);
        if (row.flagged)
            EXPECT_TRUE(all);
        else
            inside_unflagged.insert(flagged.begin(), flagged.end());
    }
    // Option tags inside unflagged groups: those that tools and utilities
    // follow.
    EXPECT_EQ(inside_unflagged,
              (std::set<std::string>{"Global/PickPortAxis", "Global/PickPortAxis/PortAxis", "SnapData/Corner",
                                     "RectUV/Align", "RectUV/Angle", "RectUV/Back", "RectUV/DistPerc", "RectUV/Fix",
                                     "RectUV/Linked", "RectUV/OrientHV", "RectUV/RectMode", "RectUV/ShowDim",
                                     "RectUV/Size", "RectUV/Size/SignX", "RectUV/Size/SignY", "RectUV/Size/X",
                                     "RectUV/Size/Y", "RectUV/UvMode", "UtilUV/Apply", "UtilUV/ApplyMat",
                                     "UtilUV/Only", "UtilUV/OnlyMat", "UtilUV/ShowDim", "UtilUV/UvMapPointer",
                                     "UtilUV/UvSize", "UtilUV/UvSize/SignX", "UtilUV/UvSize/SignY",
                                     "UtilUV/UvSize/X", "UtilUV/UvSize/Y"}));

    const RootValues values = RootValuesOf(root);
    EXPECT_EQ(values.bool_mode, 0);
    EXPECT_EQ(values.pick_mode, 2);
    EXPECT_EQ(values.window_mode, 2);
    EXPECT_EQ(values.element_type, 8);
    EXPECT_EQ(values.shingles_type, 10);
    EXPECT_EQ(values.clone_type, -1);
    // Four groups of one class, four cells.
    EXPECT_NE(&root.PrimUV(), &root.WallUV());
    EXPECT_NE(&root.FloorUV(), &root.RoofUV());
}

// Each accessor reaches the tag of its data item: item 796 + i is tag i.
TEST(Opt, TheAccessorsReachTheirTagsByIndex)
{
    static_assert(Opt::TAGS_BLOCK_INDEX_796 == 0 && Opt::TAGS_BLOCK_INDEX_885 == 89);
    const TempHome home;
    Opt root;
#define OPT_TEST_REFERENCE_(kind, n, prev, Item, ...)                          \
    EXPECT_EQ(&root.Item##Tag(), &root.Tags().Get(n - 796)) << #Item;          \
    EXPECT_EQ(&root.Item##TagM().Get(), &root.Item()) << #Item;                \
    EXPECT_STREQ(root.Item##Tag().Name().String(), kRootRows[n - 796].name) << #Item;
    OPT_ROOT_TAGS(OPT_TEST_REFERENCE_)
#undef OPT_TEST_REFERENCE_
    root.AllocTags();
    EXPECT_EQ(root.Tags().Count(), 90);
    EXPECT_EQ(&root.AddLibTag(), &root.Tags().Get(89));
}

TEST(OptDeathTest, TheFirstInitialiserStopsOnABuiltBlock)
{
    const TempHome home;
    Opt root;
    EXPECT_ASRT(root.MoveToDataItems796(), "MoveToDataItems796",
                "\"Invalid data index, is parent class correct?\" && HCell::Tags().Count()==TAGS_BLOCK_INDEX_796");
}

// The distance goes in through the distance cell's Set, in the units of the
// document in force.
TEST(Opt, FreezeErrIsFiveHundredthsOfAMetreInDocumentUnits)
{
    const TempHome home;
    RecordingSysIO::SetMasterScale(0.01);
    Opt root;
    RecordingSysIO::SetMasterScale(1.0);
    EXPECT_DOUBLE_EQ(root.FreezeErr().m_value, 5.0);
}

TEST(Opt, TagIndexByNameAnswersTheExactNamesOnly)
{
    const TempHome home;
    const struct {
        const char* name;
        int index;
    } cases[] = {
        {"Global", 0},   {"AutoLock", 8},   {"Modify", 33},  {"ModifySegFull", 35}, {"Vault", 65},
        {"AddLib", 89},  {"global", -1},    {"AddLib ", -1}, {"", -1},              {"AddLi", -1},
        {"GlobalX", -1}, {"PortAxis", -1},  {"Opt", -1},     {"SNAPDATA", -1},      {"FixTag", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Opt::TagIndexByName(c.name), c.index) << c.name;
    for (int i = 0; i < 90; i++)
        EXPECT_EQ(Opt::TagIndexByName(kRootRows[i].name), i) << kRootRows[i].name;
}

TEST_F(OptTest, SetDefaultKeepsCloneBooleanAndRewritesTheRootValues)
{
    Opt& root = m_live.Tree();
    root.Refresh();
    ASSERT_FALSE(root.IsDirt());
    root.CloneBooleanDirt().m_value = 1;
    ChangeRootValues(root);
    root.SetDefault();

    EXPECT_EQ(root.CloneBoolean().m_value, 1);
    EXPECT_TRUE(root.CloneBooleanTag().IsDirt());
    const RootValues values = RootValuesOf(root);
    EXPECT_EQ(values.bool_mode, 0);
    EXPECT_EQ(values.pick_mode, 2);
    EXPECT_EQ(values.window_mode, 2);
    EXPECT_EQ(values.element_type, 8);
    EXPECT_EQ(values.shingles_type, 10);
    // LibOpt's own steps keep the type.
    EXPECT_EQ(values.clone_type, 5);
}

// On a clean tree: every value tag but "CloneBoolean" marked, a group's tag
// only where the root writes a value into it.
TEST_F(OptTest, SetDefaultMarksTheValueTagsAndTheRootValueGroups)
{
    Opt& root = m_live.Tree();
    root.Refresh();
    ASSERT_FALSE(root.IsDirt());
    root.SetDefault();
    const std::set<std::string> root_value_groups = {"BoolAutoParent", "PickAutoParent", "WindowAutoParent",
                                                     "ElementLOpt", "ShinglesLibOpt"};
    for (int i = 0; i < 90; i++) {
        const Tag& tag = TagAt(root, i);
        const std::string name = tag.Name().String();
        if (name == "CloneBoolean" || name == "Vault" || name == "CloneLibOpt") {
            EXPECT_FALSE(tag.IsDirt()) << name;
        } else if (!IsGroup(tag) || root_value_groups.count(name) != 0) {
            EXPECT_TRUE(tag.IsDirt()) << name;
        }
    }
}

TEST_F(OptTest, TheResetGivesTheBuiltValuesToTheLiveTree)
{
    Opt& root = m_live.Tree();
    FixObj obj;
    obj.FixTagM().ConnectOptRecur(root.FixTagM());
    root.CloneBooleanM().m_value = 1;
    root.FixM().m_value = 1;
    root.SnapDataM().SnapPixM().m_value = 99;
    ChangeRootValues(root);
    root.Refresh();
    obj.Refresh();

    EXPECT_FALSE(root.Processing(Opt_SetDefault()).IsObj());

    EXPECT_EQ(&g_opt.Obj(), &root);
    EXPECT_EQ(root.CloneBoolean().m_value, 0);
    EXPECT_EQ(root.Fix().m_value, 0);
    const Opt fresh;
    ExpectSameValues(root, fresh);
    const RootValues values = RootValuesOf(root);
    EXPECT_EQ(values.bool_mode, 0);
    EXPECT_EQ(values.pick_mode, 2);
    EXPECT_EQ(values.window_mode, 2);
    EXPECT_EQ(values.element_type, 8);
    EXPECT_EQ(values.shingles_type, 10);
    EXPECT_EQ(values.clone_type, -1);
    EXPECT_TRUE(root.IsDirt());
    EXPECT_TRUE(root.CloneBooleanTag().IsDirt());
    EXPECT_EQ(MessagesA("Default options loaded!"), 1);
    EXPECT_TRUE(FilesBelow(m_live.Home()).empty());

    // The object's tag is still connected: its change reaches the option.
    root.Refresh();
    obj.FixDirt().m_value = 1;
    EXPECT_TRUE(root.FixTag().IsDirt());
}

// The preset path comes back to the default folder after the reset.
TEST_F(OptTest, TheResetRefreshesThePresetPath)
{
    const TempDir plugin;
    Sysio().SetPluginPath(plugin.Path().c_str());
    Opt& root = m_live.Tree();
    root.GlobalM().PresetPathTypeM() = 1;
    root.GlobalM().PresetPathM().m_value.SetString("/elsewhere");
    ASSERT_TRUE(root.ResetToDefaults());
    EXPECT_EQ(std::string(GetPresetPath(root)), plugin.Path() + "/Presets");
    EXPECT_TRUE(s_lib_root.IsObj());
}

// A tree that cannot take the built values keeps its own, unmarked, and the
// user is told nothing.
TEST_F(OptTest, AFailedResetChangesNothingAndAnswersFalse)
{
    OptWithExtraTag root;
    root.CloneBooleanM().m_value = 1;
    root.SnapDataM().SnapPixM().m_value = 99;
    root.Refresh();
    const Bytes before = Exported(root);

    EXPECT_FALSE(root.ResetToDefaults());
    EXPECT_EQ(Exported(root), before);
    EXPECT_FALSE(root.IsDirt());
    EXPECT_EQ(root.CloneBoolean().m_value, 1);
    EXPECT_TRUE(Sysio().Calls().empty());
    EXPECT_FALSE(s_lib_root.IsObj());
}

TEST_F(OptTest, ACancelledPresetFolderChangesNothing)
{
    Opt& root = m_live.Tree();
    root.Refresh();
    const Bytes before = Exported(root);
    Sysio().CancelSelection();

    EXPECT_FALSE(root.Processing(Opt_SetPresetPathUser()).IsObj());
    EXPECT_EQ(Exported(root), before);
    EXPECT_FALSE(root.IsDirt());
    ASSERT_EQ(Sysio().Calls().size(), 1u);
    EXPECT_EQ(Sysio().Calls()[0].op, "SelectDir");
    EXPECT_FALSE(s_lib_root.IsObj());

    // Another message is nothing to the root.
    EXPECT_FALSE(root.Processing(IntCell()).IsObj());
    EXPECT_FALSE(root.IsDirt());
}

TEST_F(OptTest, GetPresetPathIsNeverNull)
{
    Opt& root = m_live.Tree();
    ASSERT_NE(GetPresetPath(root), nullptr);
    EXPECT_STREQ(GetPresetPath(root), "");
    root.GlobalM().PresetPathM().m_value.SetString("/lib");
    EXPECT_STREQ(GetPresetPath(root), "/lib");
}

}  // namespace Opt_test
