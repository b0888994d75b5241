#include "C4D/PlatfC4d/Panel/Control/Derived/C4dIntVec2Control.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sim/PanelRecords.h"
#include "testing/AsrtDeath.h"
#include "testing/HostModule.h"
#include "testing/TestDialog.h"
#include "testing/ValuePanelFixture.h"

namespace C4dIntVec2Control_test {

namespace {

using orbak_host::DescriptionRec;
using orbak_testing::CallsSince;
using orbak_testing::FixturePath;
using orbak_testing::H;
using orbak_testing::PanelFixture;
using orbak_testing::PanelFixtureObj;

constexpr std::uint64_t kOwner = 0x7e57c00000065301;

// Pairs on "Pair" (a Vec2ICell) and on "Derived" (a class derived from it),
// copied into the working panel by key.
struct Pairs : PanelFixture {
    Pairs()
        : PanelFixture(kOwner, [](C4dNumPanel&, s_PanGenHelper& h) {
              h.act_parent->ConnectAdd(new C4dIntVec2Control(
                  -1, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96512, CellKey::Vec2ICell, "Pair"), -5, 5, CellKey::Cell, "Size", nullptr));
              h.act_parent->ConnectAdd(new C4dIntVec2Control(
                  -1, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96513, 0x7e57c00000065003, "Derived"), -5, 5, CellKey::Cell, "Other",
                  nullptr));
          })
    {
    }
    C4dIntVec2Control& Pair() { return static_cast<C4dIntVec2Control&>(Control(0)); }
    C4dIntVec2Control& Derived() { return static_cast<C4dIntVec2Control&>(Control(1)); }
};

using Dialog = orbak_testing::TestDialog;

} // namespace

// The copy keeps limits and exchange key; three ids, the pair at the first
// two, unclamped both ways.
TEST(C4dIntVec2Control, CarriesAPairAtTwoOfItsThreeIds)
{
    Pairs f;
    C4dIntVec2Control& pair = f.Pair();
    EXPECT_EQ(pair.IdCount(), 3);
    EXPECT_EQ(pair.m_min, -5);
    EXPECT_EQ(pair.m_io_key, CellKey::Cell);
    EXPECT_EQ(f.Derived().m_id, pair.m_id + 3);
    f.obj.PairM().m_value = Vec2<int>(9, -2);
    BaseContainer bc;
    pair.ExportTagsToPanelAndParamMap(&bc);
    EXPECT_EQ(bc.GetInt32(pair.m_id), 9);
    EXPECT_EQ(bc.GetInt32(pair.m_id + 1), -2);
    EXPECT_EQ(bc.GetCount(), 2);
    bc.SetInt32(pair.m_id, -40);
    pair.ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_EQ(f.obj.Pair().m_value.x, -40);
    EXPECT_EQ(f.obj.Pair().m_value.y, -2);
    EXPECT_TRUE(f.obj.PairTag().IsDirt());
}

// Direct access wants Vec2ICell exactly: a derived class reads (0, 0) and
// takes nothing in.
TEST(C4dIntVec2Control, ADerivedPairClassReadsZeroAndIgnoresWrites)
{
    Pairs f;
    f.obj.DerivedM().m_value = Vec2<int>(3, 4);
    BaseContainer bc;
    f.Derived().ExportTagsToPanelAndParamMap(&bc);
    EXPECT_EQ(bc.GetInt32(f.Derived().m_id, -1), 0);
    EXPECT_EQ(bc.GetInt32(f.Derived().m_id + 1, -1), 0);
    bc.SetInt32(f.Derived().m_id, 8);
    f.Derived().ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_EQ(f.obj.Derived().m_value.x, 3);
}

// Two elements named " X" and " Y", each asked for on its own.
TEST(C4dIntVec2Control, DescribesTwoElementsOneAtATime)
{
    Pairs f;
    const std::int32_t id = f.Pair().m_id;
    DescriptionRec all;
    f.Pair().CreateC4DWindowControl(nullptr, nullptr, all.Handle());
    ASSERT_EQ(all.elements.size(), 2u);
    EXPECT_EQ(all.elements[0].settings.GetString(1).Text(), "Size X");
    EXPECT_EQ(all.elements[1].settings.GetString(1).Text(), "Size Y");
    EXPECT_EQ(all.elements[1].id[0].id, id + 1);
    EXPECT_EQ(all.elements[0].settings.GetInt32(6), 5);
    EXPECT_EQ(all.elements[0].settings.GetInt32(12), 0x666C6E67);
    EXPECT_EQ(all.elements[0].settings.GetDataPointer(9), nullptr);
    const DescID second(DescLevel(id + 1));
    DescriptionRec one;
    one.single = &second;
    f.Pair().CreateC4DWindowControl(nullptr, &second, one.Handle());
    ASSERT_EQ(one.elements.size(), 1u);
    EXPECT_EQ(one.elements[0].id[0].id, id + 1);
}

// In a dialog two labels and two fields of the full integer range; both
// fields follow the enabling.
TEST(C4dIntVec2Control, DialogHasTwoFieldsAndEnablesBoth)
{
    Pairs f;
    f.obj.PairM().m_value = Vec2<int>(1, 2);
    Dialog dlg;
    f.Pair().SetDlg(&dlg);
    const std::size_t mark = H().Calls().size();
    f.Pair().CreateDialogControl();
    f.Pair().RefreshEnabled();
    const std::string x = std::to_string(f.Pair().m_id), y = std::to_string(f.Pair().m_id + 1);
    EXPECT_EQ(CallsSince(mark),
              (std::vector<std::string>{"GeDialog::AddStaticText(-1, 24, 0, 0, \"Size X\", 0)", "GeDialog::AddEditNumberArrows(" + x + ", 57, 70, 0)",
                                        "GeDialog::SetInt32(" + x + ", 1, -2147483648, 2147483647, 1, false, -2147483648, 2147483647)",
                                        "GeDialog::AddStaticText(-1, 24, 0, 0, \"Size Y\", 0)", "GeDialog::AddEditNumberArrows(" + y + ", 57, 70, 0)",
                                        "GeDialog::SetInt32(" + y + ", 2, -2147483648, 2147483647, 1, false, -2147483648, 2147483647)",
                                        "GeDialog::Enable(" + x + ", true)", "GeDialog::Enable(" + y + ", true)"}));
    orbak_host::SetGadgetValue(dlg.Handle(), f.Pair().m_id + 1, GeData(static_cast<Int32>(6)));
    f.Pair().ImportTagsFromPanelAndParamMap(nullptr, -1);
    EXPECT_EQ(f.obj.Pair().m_value.x, 1);
    EXPECT_EQ(f.obj.Pair().m_value.y, 6);
}

TEST(C4dIntVec2ControlDeathTest, BindsOnlyPlainTags)
{
    orbak_testing::RegisterPanelFixture();
    PanelFixtureObj obj;
    C4dIntVec2Control pair(-1, TagPath(), 0, 1, CellKey::Cell, "p", nullptr);
    EXPECT_ASRT(pair.IniExTag(obj, obj.TagsM().GetM(PanelFixtureObj::TAGS_BLOCK_INDEX_96516)), "IniExTag", "btag.IsTag()");
}

} // namespace C4dIntVec2Control_test
