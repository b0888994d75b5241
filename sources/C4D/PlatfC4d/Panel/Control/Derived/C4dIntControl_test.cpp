#include "C4D/PlatfC4d/Panel/Control/Derived/C4dIntControl.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sim/PanelRecords.h"
#include "testing/AsrtDeath.h"
#include "testing/HostModule.h"
#include "testing/TestDialog.h"
#include "testing/ValuePanelFixture.h"

namespace C4dIntControl_test {

namespace {

using orbak_host::DescriptionRec;
using orbak_testing::CallsSince;
using orbak_testing::FixturePath;
using orbak_testing::H;
using orbak_testing::Module;
using orbak_testing::PanelFixture;
using orbak_testing::PanelFixtureObj;

constexpr std::uint64_t kOwner = 0x7e57c00000065201;

TagPath CountPath()
{
    return FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96502, CellKey::IntCell, "Count");
}

// "Count" in [0, 100] with step 5, and the same control on the bool "On".
struct Counts : PanelFixture {
    Counts()
        : PanelFixture(kOwner, [](C4dNumPanel& p, s_PanGenHelper& h) {
              (void)Module();
              const ParamCell<int> range(5, 0, 100);
              p.AddIntControl(h, CountPath(), range, "Count", nullptr);
              p.AddIntControl(h, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96501, CellKey::BoolCell, "On"), range, "On", nullptr);
          })
    {
    }
    C4dIntControl& Count() { return static_cast<C4dIntControl&>(Control(0)); }
    C4dIntControl& OnBool() { return static_cast<C4dIntControl&>(Control(1)); }
};

using Dialog = orbak_testing::TestDialog;

} // namespace

// The range's value is the step when above 0; the interval gives the limits.
TEST(C4dIntControl, StepAndLimitsComeFromTheRange)
{
    (void)Module();
    const struct {
        int value;
        std::int32_t step;
    } cases[] = {{0, 1}, {-3, 1}, {5, 5}};
    for (const auto& c : cases) {
        ParamCell<int> range(0, -4, 9);
        range.m_value = c.value;
        const C4dIntControl control(-1, CountPath(), range, "n", nullptr);
        EXPECT_EQ(control.m_step, c.step) << c.value;
        EXPECT_EQ(control.m_min, -4);
        EXPECT_EQ(control.m_max, 9);
    }
}

// Showing repairs the stored value into the limits and writes it back; what
// the host sends is stored as it came.
TEST(C4dIntControl, ExportClampsAndRepairsImportStoresAsItCame)
{
    Counts f;
    const std::int32_t id = f.Count().m_id;
    const struct {
        std::int32_t stored;
        std::int32_t shown;
    } cases[] = {{250, 100}, {-7, 0}, {42, 42}};
    for (const auto& c : cases) {
        f.obj.CountDirt().m_value = c.stored;
        BaseContainer bc;
        f.Count().ExportTagsToPanelAndParamMap(&bc);
        EXPECT_EQ(bc.GetInt32(id), c.shown) << c.stored;
        EXPECT_EQ(f.obj.Count().m_value, c.shown) << c.stored;
    }
    BaseContainer in;
    in.SetInt32(id, 250);
    f.Count().ImportTagsFromPanelAndParamMap(&in, -1);
    EXPECT_EQ(f.obj.Count().m_value, 250);
    // No entry (a new node's empty container) leaves the value.
    BaseContainer none;
    f.Count().ImportTagsFromPanelAndParamMap(&none, -1);
    EXPECT_EQ(f.obj.Count().m_value, 250);
}

// An integer element with name, scale, limits, step, default, the integer
// unit 'flng' and no animation, in that order.
TEST(C4dIntControl, DescribesALongElement)
{
    Counts f;
    DescriptionRec rec;
    f.Count().CreateC4DWindowControl(nullptr, nullptr, rec.Handle());
    ASSERT_EQ(rec.elements.size(), 1u);
    const BaseContainer& s = rec.elements[0].settings;
    EXPECT_EQ(rec.elements[0].id[0].dtype, 15);
    const std::vector<std::pair<Int32, Int32>> ints = {{30, 1}, {5, 0}, {6, 100}, {9, 5}, {16, 0}, {12, 0x666C6E67}, {10, 0}};
    ASSERT_EQ(s.GetCount(), 8);
    EXPECT_EQ(s.GetIndex(0).first, 1);
    EXPECT_EQ(s.GetString(1).Text(), "Count");
    for (std::size_t i = 0; i < ints.size(); i++) {
        EXPECT_EQ(s.GetIndex(static_cast<Int32>(i) + 1).first, ints[i].first);
        EXPECT_EQ(s.GetInt32(ints[i].first), ints[i].second) << ints[i].first;
    }
}

// Bound to a bool, the control does not stop: it shows m_min and drops
// what the host sends.
TEST(C4dIntControl, BoundToABoolShowsTheMinimumAndDropsImports)
{
    Counts f;
    f.obj.OnDirt().m_value = true;
    BaseContainer bc;
    f.OnBool().ExportTagsToPanelAndParamMap(&bc);
    EXPECT_EQ(bc.GetInt32(f.OnBool().m_id, -1), 0);
    f.OnBool().Refresh();
    bc.SetInt32(f.OnBool().m_id, 0);
    f.OnBool().ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_TRUE(f.obj.On().m_value);
    EXPECT_FALSE(f.OnBool().IsDirt());
}

// The dialog shows the value as stored (the export repairs it); with a
// dialog the container is never touched.
TEST(C4dIntControl, DialogShowsTheStoredValueAndLeavesTheContainer)
{
    Counts f;
    f.obj.CountDirt().m_value = 250;
    Dialog dlg;
    C4dIntControl& count = f.Count();
    count.SetDlg(&dlg);
    const std::size_t mark = H().Calls().size();
    count.CreateDialogControl();
    const std::string id = std::to_string(count.m_id);
    EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{"GeDialog::AddStaticText(-1, 8, 0, 0, \"Count\", 0)",
                                                          "GeDialog::AddEditNumberArrows(" + id + ", 57, 70, 0)",
                                                          "GeDialog::SetInt32(" + id + ", 250, 0, 100, 5, false, -2147483648, 2147483647)"}));
    BaseContainer bc;
    count.ExportTagsToPanelAndParamMap(&bc);
    EXPECT_EQ(bc.GetCount(), 0);
    orbak_host::SetGadgetValue(dlg.Handle(), count.m_id, GeData(static_cast<Int32>(17)));
    bc.SetInt32(count.m_id, 3);
    count.ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_EQ(f.obj.Count().m_value, 17);
    H().SetFault("gadget value", 1, false);
    count.ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_EQ(f.obj.Count().m_value, 0);
}

TEST(C4dIntControlDeathTest, AnEmptyRangeStops)
{
    (void)Module();
    const ParamCell<int> empty;
    EXPECT_ASRT(C4dIntControl(-1, CountPath(), empty, "n", nullptr), "Get", "index>=0 && index<Count()");
}

} // namespace C4dIntControl_test
