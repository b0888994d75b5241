#include "C4D/PlatfC4d/Panel/Control/Derived/C4dBoolControl.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sim/PanelRecords.h"
#include "testing/AsrtDeath.h"
#include "testing/HostModule.h"
#include "testing/TestDialog.h"
#include "testing/ValuePanelFixture.h"

namespace C4dBoolControl_test {

namespace {

using orbak_host::DescriptionRec;
using orbak_testing::CallsSince;
using orbak_testing::FixturePath;
using orbak_testing::H;
using orbak_testing::Module;
using orbak_testing::PanelFixture;
using orbak_testing::PanelFixtureObj;

constexpr std::uint64_t kOwner = 0x7e57c00000065101;

// A check box on "Count" (an integer) and one on "On" (a bool).
struct Boxes : PanelFixture {
    Boxes()
        : PanelFixture(kOwner, [](C4dNumPanel& p, s_PanGenHelper& h) {
              (void)Module();
              p.AddBoolControl(h, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96502, CellKey::IntCell, "Count"), "Counted", nullptr);
              p.AddBoolControl(h, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96501, CellKey::BoolCell, "On"), "On", nullptr);
          })
    {
    }
    C4dBoolControl& Counted() { return static_cast<C4dBoolControl&>(Control(0)); }
    C4dBoolControl& On() { return static_cast<C4dBoolControl&>(Control(1)); }
};

using Dialog = orbak_testing::TestDialog;

} // namespace

// Over an integer: ticking writes 1, clearing 0; any value but 0 shows
// ticked. Over a bool the value passes as it is.
TEST(C4dBoolControl, CarriesIntegersAndBoolsThroughTheContainer)
{
    Boxes f;
    const std::int32_t id = f.Counted().m_id;
    const struct {
        std::int32_t stored;
        bool shown;
        bool ticked;
        std::int32_t written;
    } cases[] = {{7, true, false, 0}, {0, false, true, 1}, {-1, true, true, 1}};
    for (const auto& c : cases) {
        f.obj.CountDirt().m_value = c.stored;
        BaseContainer bc;
        f.Counted().ExportTagsToPanelAndParamMap(&bc);
        EXPECT_EQ(bc.GetBool(id, !c.shown), c.shown) << c.stored;
        bc.SetBool(id, c.ticked);
        f.Counted().ImportTagsFromPanelAndParamMap(&bc, -1);
        EXPECT_EQ(f.obj.Count().m_value, c.written) << c.stored;
    }
    BaseContainer bc;
    bc.SetBool(f.On().m_id, true);
    f.On().ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_TRUE(f.obj.On().m_value);
    EXPECT_TRUE(f.On().IsDirt());
    BaseContainer out;
    f.On().ExportTagsToPanelAndParamMap(&out);
    EXPECT_TRUE(out.GetBool(f.On().m_id));
}

// A bool element with the name and "never animated", nothing else; a
// request for another id adds nothing.
TEST(C4dBoolControl, DescribesABoolElementWithNameOnly)
{
    Boxes f;
    DescriptionRec rec;
    f.Counted().CreateC4DWindowControl(nullptr, nullptr, rec.Handle());
    ASSERT_EQ(rec.elements.size(), 1u);
    const auto& e = rec.elements[0];
    EXPECT_EQ(e.id[0].id, f.Counted().m_id);
    EXPECT_EQ(e.id[0].dtype, 400006001);
    EXPECT_EQ(e.group[0].id, f.Counted().m_parent_id);
    EXPECT_EQ(e.settings.GetCount(), 2);
    EXPECT_EQ(e.settings.GetString(1).Text(), "Counted");
    EXPECT_EQ(e.settings.GetInt32(10, -1), 0);
    const DescID other(DescLevel(f.On().m_id));
    DescriptionRec single;
    single.single = &other;
    f.Counted().CreateC4DWindowControl(nullptr, &other, single.Handle());
    EXPECT_TRUE(single.elements.empty());
}

// The dialog form: a right-aligned label and the box, which shows the value
// at once; with a dialog the container is never touched, and a gadget that
// cannot answer reads as cleared.
TEST(C4dBoolControl, DialogGadgetsCarryTheValueAndNeverTheContainer)
{
    Boxes f;
    f.obj.CountDirt().m_value = 3;
    Dialog dlg;
    C4dBoolControl& box = f.Counted();
    box.SetDlg(&dlg);
    const std::size_t mark = H().Calls().size();
    box.CreateDialogControl();
    const std::string id = std::to_string(box.m_id);
    EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{"GeDialog::AddStaticText(-1, 16, 0, 0, \"Counted\", 0)",
                                                          "GeDialog::AddCheckbox(" + id + ", 9, 40, 0, \"\")",
                                                          "GeDialog::SetBool(" + id + ", true, false)"}));
    BaseContainer bc;
    bc.SetBool(box.m_id, true);
    orbak_host::SetGadgetValue(dlg.Handle(), box.m_id, GeData(static_cast<Int32>(0)));
    box.ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_EQ(f.obj.Count().m_value, 0);
    box.ExportTagsToPanelAndParamMap(&bc);
    EXPECT_TRUE(bc.GetBool(box.m_id));
    EXPECT_EQ(bc.GetCount(), 1);
    f.obj.CountDirt().m_value = 1;
    H().SetFault("gadget value", 1, false);
    box.ImportTagsFromPanelAndParamMap(nullptr, -1);
    EXPECT_EQ(f.obj.Count().m_value, 0);
    const std::size_t enable = H().Calls().size();
    box.RefreshEnabled();
    EXPECT_EQ(CallsSince(enable), (std::vector<std::string>{"GeDialog::Enable(" + id + ", true)"}));
}

// A link whose tag is gone binds, shows cleared and takes nothing in, and
// the control stays unmarked.
TEST(C4dBoolControl, ALinkWithoutTagShowsClearedAndDropsImports)
{
    (void)Module();
    orbak_testing::RegisterPanelFixture();
    PanelFixtureObj obj;
    C4dBoolControl box(-1, TagPath(), "Link", nullptr);
    box.IniExTag(obj, obj.TagsM().GetM(PanelFixtureObj::TAGS_BLOCK_INDEX_96516));
    box.Refresh();
    BaseContainer bc;
    bc.SetBool(box.m_id, true);
    box.ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_FALSE(box.IsDirt());
    box.ExportTagsToPanelAndParamMap(&bc);
    EXPECT_FALSE(bc.GetBool(box.m_id, true));
}

TEST(C4dBoolControlDeathTest, BindsOnlyBoolsAndIntegers)
{
    (void)Module();
    orbak_testing::RegisterPanelFixture();
    PanelFixtureObj obj;
    C4dBoolControl box(-1, TagPath(), "Ratio", nullptr);
    EXPECT_ASRT(box.IniExTag(obj, obj.TagsM().GetM(PanelFixtureObj::TAGS_BLOCK_INDEX_96504)), "IniExTag",
                "m_value.IsInherited<BoolCell>() || m_value.IsInherited<IntCell>() || m_value.IsEmpty()");
}

} // namespace C4dBoolControl_test
