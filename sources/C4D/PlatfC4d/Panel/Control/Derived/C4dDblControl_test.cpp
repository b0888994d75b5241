#include "C4D/PlatfC4d/Panel/Control/Derived/C4dDblControl.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sim/PanelRecords.h"
#include "testing/AsrtDeath.h"
#include "testing/HostModule.h"
#include "testing/TestDialog.h"
#include "testing/ValuePanelFixture.h"

namespace C4dDblControl_test {

namespace {

using orbak_host::DescriptionRec;
using orbak_testing::CallsSince;
using orbak_testing::FixturePath;
using orbak_testing::H;
using orbak_testing::Module;
using orbak_testing::PanelFixture;
using orbak_testing::PanelFixtureObj;

constexpr std::uint64_t kOwner = 0x7e57c00000065401;
constexpr double kMax = 1.7976931348623157e308;

TagPath WidthPath()
{
    return FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96505, CellKey::DistCell, "Width");
}

// A range of the limits whose value (the step) is step, unclamped.
ParamCell<double> Range(double step, double min, double max)
{
    ParamCell<double> range(min, min, max);
    range.m_value = step;
    return range;
}

// The dialog calls since mark.
std::vector<std::string> DialogCalls(std::size_t mark)
{
    std::vector<std::string> out;
    for (const std::string& call : CallsSince(mark))
        if (call.rfind("GeDialog::", 0) == 0)
            out.push_back(call);
    return out;
}

// The active document in centimetres (unit scale 0.01) while it lives.
struct Centimetres {
    Centimetres()
    {
        if (H().Active() == nullptr)
            H().SetActive(H().NewDocument("units"));
        H().Active()->unit_code = 3;
    }
    ~Centimetres() { H().Active()->unit_code = 2; }
};

// "Width", a distance in [0.5, 10] with step 0.25.
struct Widths : PanelFixture {
    Widths()
        : PanelFixture(kOwner, [](C4dNumPanel& p, s_PanGenHelper& h) {
              p.AddDblControl(h, WidthPath(), 1, Range(0.25, 0.5, 10.0), "Width", nullptr);
          })
    {
    }
    C4dDblControl& Width() { return static_cast<C4dDblControl&>(Control(0)); }
};

using Dialog = orbak_testing::TestDialog;

} // namespace

// Distances take the document's unit: limits and step divided by its scale,
// the open bound kept as scale times the largest double; a default step is
// never scaled; other units keep their numbers.
TEST(C4dDblControl, LimitsAndStepInHostUnits)
{
    (void)Module();
    const Centimetres cm;
    const struct {
        std::int32_t unit;
        double value, min, max;
        double step, lo, hi;
    } cases[] = {
        {1, 0.5, 0.0, 10.0, 50.0, 0.0, 1000.0},
        {1, 0.0, -kMax, kMax, 1.0, -0.01 * kMax, 0.01 * kMax},
        {0, 0.0, 0.0, 10.0, 1.0, 0.0, 10.0},
        {2, 0.0, 0.0, 10.0, 0.017453292519943295, 0.0, 10.0},
        {3, 0.0, 0.0, 10.0, 0.01, 0.0, 10.0},
        {2, 0.5, 0.0, 10.0, 0.5, 0.0, 10.0},
    };
    for (const auto& c : cases) {
        const C4dDblControl control(-1, WidthPath(), c.unit, Range(c.value, c.min, c.max), "w", nullptr);
        EXPECT_DOUBLE_EQ(control.m_step, c.step) << c.unit;
        EXPECT_DOUBLE_EQ(control.m_min, c.lo) << c.unit;
        EXPECT_DOUBLE_EQ(control.m_max, c.hi) << c.unit;
    }
    EXPECT_EQ(LimitToHost(1, kMax), 0.01 * kMax);
    EXPECT_EQ(0.01 * kMax, 1.7976931348623157e306);
}

// The unit kind decides the unit code and the parameter-map item type; an
// unknown kind (keyed creation's -1) is a plain number.
TEST(C4dDblControl, UnitCodesAndItemTypes)
{
    (void)Module();
    const struct {
        std::int32_t unit, code, type;
    } cases[] = {{1, 0x666D6574, 5}, {2, 0x66646772, 6}, {3, 0x66706374, 7}, {0, 0x66726561, 4}, {-1, 0x66726561, 4}, {9, 0x66726561, 4}};
    for (const auto& c : cases) {
        C4dDblControl control;
        control.m_unit = c.unit;
        EXPECT_EQ(control.UnitCode(), c.code) << c.unit;
        EXPECT_EQ(control.ItemType(), c.type) << c.unit;
    }
}

// Showing raises a value below m_min and lowers one above m_max, the upper
// test last; imports are stored as they came (a distance in document units,
// whatever the unit), but never a non-finite one.
TEST(C4dDblControl, ExportRepairsImportStoresAsItCame)
{
    Widths f;
    const Centimetres cm;
    C4dDblControl& width = f.Width();
    const std::int32_t id = width.m_id;
    const struct {
        double min, max, stored, shown;
    } cases[] = {{0.5, 10.0, 0.1, 0.5}, {0.5, 10.0, 12.0, 10.0}, {0.5, 10.0, 3.0, 3.0}, {5.0, 2.0, 1.0, 2.0}};
    for (const auto& c : cases) {
        width.m_min = c.min;
        width.m_max = c.max;
        f.obj.WidthDirt().m_value = c.stored;
        BaseContainer bc;
        width.ExportTagsToPanelAndParamMap(&bc);
        EXPECT_EQ(bc.GetFloat(id), c.shown) << c.stored;
        EXPECT_EQ(f.obj.Width().m_value, c.shown) << c.stored;
    }
    width.m_min = 0.5;
    width.m_max = 10.0;
    BaseContainer in;
    in.SetFloat(id, 0.1);
    width.ImportTagsFromPanelAndParamMap(&in, -1);
    EXPECT_EQ(f.obj.Width().m_value, 0.1);
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        in.SetFloat(id, bad);
        width.ImportTagsFromPanelAndParamMap(&in, -1);
        EXPECT_EQ(f.obj.Width().m_value, 0.1);
    }
}

// A real element: name, scale, limits, step and default as reals, no
// animation, the unit's code.
TEST(C4dDblControl, DescribesARealElement)
{
    Widths f;
    DescriptionRec rec;
    f.Width().CreateC4DWindowControl(nullptr, nullptr, rec.Handle());
    ASSERT_EQ(rec.elements.size(), 1u);
    const BaseContainer& s = rec.elements[0].settings;
    EXPECT_EQ(rec.elements[0].id[0].dtype, 19);
    const std::vector<Int32> order = {1, 30, 5, 6, 9, 16, 10, 12};
    ASSERT_EQ(s.GetCount(), static_cast<Int32>(order.size()));
    for (std::size_t i = 0; i < order.size(); i++)
        EXPECT_EQ(s.GetIndex(static_cast<Int32>(i)).first, order[i]);
    EXPECT_EQ(s.GetDataPointer(5)->GetType(), DA_REAL);
    EXPECT_EQ(s.GetFloat(6), 10.0);
    EXPECT_EQ(s.GetFloat(9), 0.25);
    EXPECT_EQ(s.GetDataPointer(16)->GetType(), DA_REAL);
    EXPECT_EQ(s.GetInt32(12), 0x666D6574);
}

// A label without alignment and a number field showing the repaired value;
// with a dialog only the gadget is read and written; a refused or
// non-finite gadget value never reaches the cell as such.
TEST(C4dDblControl, DialogCarriesTheValueAndLeavesTheContainer)
{
    Widths f;
    f.obj.WidthDirt().m_value = 20.0;
    Dialog dlg;
    C4dDblControl& width = f.Width();
    width.SetDlg(&dlg);
    const std::size_t mark = H().Calls().size();
    width.CreateDialogControl();
    const std::string id = std::to_string(width.m_id);
    EXPECT_EQ(DialogCalls(mark),
              (std::vector<std::string>{"GeDialog::AddStaticText(-1, 0, 0, 0, \"Width\", 0)", "GeDialog::AddEditNumberArrows(" + id + ", 57, 70, 0)",
                                        "GeDialog::SetFloat(" + id + ", 10, 0.5, 10, 0.25, 1718445428, 0, 0, false, false)"}));
    BaseContainer bc;
    width.ExportTagsToPanelAndParamMap(&bc);
    EXPECT_EQ(bc.GetCount(), 0);
    orbak_host::SetGadgetValue(dlg.Handle(), width.m_id, GeData(4.5));
    bc.SetFloat(width.m_id, 7.0);
    width.ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_EQ(f.obj.Width().m_value, 4.5);
    orbak_host::SetGadgetValue(dlg.Handle(), width.m_id, GeData(std::numeric_limits<double>::infinity()));
    width.ImportTagsFromPanelAndParamMap(nullptr, -1);
    EXPECT_EQ(f.obj.Width().m_value, 4.5);
    H().SetFault("gadget value", 1, false);
    width.ImportTagsFromPanelAndParamMap(nullptr, -1);
    EXPECT_EQ(f.obj.Width().m_value, 0.5);
}

// A link without its tag shows m_min, in the description's export and in
// the dialog, and drops what comes in.
TEST(C4dDblControl, ALinkWithoutTagShowsTheMinimum)
{
    orbak_testing::RegisterPanelFixture();
    PanelFixtureObj obj;
    C4dDblControl width(-1, TagPath(), 0, Range(0.0, 2.0, 4.0), "Link", nullptr);
    width.IniExTag(obj, obj.TagsM().GetM(PanelFixtureObj::TAGS_BLOCK_INDEX_96516));
    BaseContainer bc;
    width.ExportTagsToPanelAndParamMap(&bc);
    EXPECT_EQ(bc.GetFloat(width.m_id), 2.0);
    bc.SetFloat(width.m_id, 3.0);
    width.ImportTagsFromPanelAndParamMap(&bc, -1);
    Dialog dlg;
    width.SetDlg(&dlg);
    const std::size_t mark = H().Calls().size();
    width.CreateDialogControl();
    EXPECT_EQ(DialogCalls(mark).back(), "GeDialog::SetFloat(" + std::to_string(width.m_id) + ", 2, 2, 4, 1, 1718773089, 0, 0, false, false)");
}

} // namespace C4dDblControl_test
