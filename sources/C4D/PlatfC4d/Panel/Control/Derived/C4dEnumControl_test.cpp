#include "C4D/PlatfC4d/Panel/Control/Derived/C4dEnumControl.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"
#include "platform/host/sim/PanelRecords.h"
#include "testing/AsrtDeath.h"
#include "testing/HostModule.h"
#include "testing/PanelFixture.h"
#include "testing/TestDialog.h"

namespace C4dEnumControl_test {

namespace {

using orbak_host::DescriptionRec;
using orbak_testing::CallsSince;
using orbak_testing::FixturePath;
using orbak_testing::H;
using orbak_testing::Module;
using orbak_testing::PanelFixture;
using orbak_testing::PanelFixtureObj;

constexpr std::uint64_t kOwner = 0x7e57c00000066101;
constexpr double kDeg = M_PI / 180;

// An angle of a class of its own: matched by equality, not by tolerance.
class NearAngle : public AngleCell {
    CELL_HEAD_IDENTITY(0x7e57c00000066102, CellKey::AngleCell, "EnumFixtureNearAngle")
    static Cell* Create() { return new NearAngle(); }
};

class NearAngleObj : public HCell {
    CELL_HEAD_IDENTITY(0x7e57c00000066103, CellKey::HCell, "EnumFixtureNearAngleObj")
    static Cell* Create() { return new NearAngleObj(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(96601, Base, Near, NearAngle, 0.0, 0.0)
    TAGS_BLOCK_END(96601)

    NearAngleObj() { AllocTags(); }
};

const PanStrValItems<double, AngleCell>& SnapAngles()
{
    static const PanStrValItems<double, AngleCell> items(8, "90", M_PI / 2, "45", M_PI / 4, "30", M_PI / 6, "10", M_PI / 18);
    return items;
}

// 0: an index enum of five labels over "Mode" (an enumeration of four
// values); 1: the snap angles over "Turn"; 2: an index enum over "Count";
// 3: two items a twentieth of a degree apart over "Turn".
struct Enums : PanelFixture {
    Enums()
        : PanelFixture(kOwner, [](C4dNumPanel& p, s_PanGenHelper& h) {
              (void)Module();
              const PanStrItems five(5, "None", "Curve", "Rect", "Circ", "Extra");
              p.AddEnumControl(h, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96503, CellKey::ec_RailProfile, "Mode"), 0, five,
                               "Profile", nullptr);
              const TagPath turn = FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96506, CellKey::AngleCell, "Turn");
              p.AddEnumControl(h, turn, 1, SnapAngles(), "Snap", nullptr);
              const PanStrItems three(3, "A", "B", "C");
              p.AddEnumControl(h, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96502, CellKey::IntCell, "Count"), 0, three,
                               "Count", nullptr);
              const PanStrValItems<double, AngleCell> close(4, "a", 0.5, "b", 0.5 + 0.05 * kDeg);
              p.AddEnumControl(h, turn, 1, close, "Close", nullptr);
          })
    {
    }
    C4dEnumControl& E(int i) { return static_cast<C4dEnumControl&>(Control(i)); }
};

using Dialog = orbak_testing::TestDialog;

std::string Text(const DynamicString<char>& s) { return s.String(); }

} // namespace

// Which item is current: angles within a tenth of a degree, the earlier of
// two; an index as stored; a binding whose tag went has none.
TEST(C4dEnumControl, ReadIdxValueMatchesAnglesByToleranceAndIndicesAsStored)
{
    Enums f;
    const struct {
        int control;
        double turn;
        std::int32_t current;
    } cases[] = {{1, 45.05 * kDeg, 1}, {1, 45.2 * kDeg, -1}, {1, 10 * kDeg, 3}, {3, 0.5 + 0.03 * kDeg, 0}, {3, 0.5 + 0.12 * kDeg, 1}};
    for (const auto& c : cases) {
        f.obj.TurnM().m_value = c.turn;
        EXPECT_EQ(f.E(c.control).ReadIdxValue(), c.current) << c.turn / kDeg;
    }
    f.obj.TurnM().m_value = 45.05 * kDeg;
    EXPECT_EQ(Text(f.E(1).CalcItemLabel(1, true, f.E(1).CalcUnitSuffix())), "-->  45  \xc2\xb0  <--");
    EXPECT_EQ(Text(f.E(1).CalcItemLabel(0, false, f.E(1).CalcUnitSuffix())), "90  \xc2\xb0");
    EXPECT_EQ(Text(f.E(0).CalcItemLabel(4, false, f.E(0).CalcUnitSuffix())), "Extra");
    f.obj.ModeM().m_value = 2;
    EXPECT_EQ(f.E(0).ReadIdxValue(), 2);

    // A class derived from AngleCell compares by equality.
    static const bool registered = [] {
        Register<NearAngle>();
        Register<NearAngleObj>();
        return true;
    }();
    (void)registered;
    NearAngleObj near;
    C4dEnumControl by_equality(-1, TagPath(), 1, SnapAngles(), "Near", nullptr);
    by_equality.IniExTag(near, near.TagsM().GetM(0));
    near.NearM().m_value = M_PI / 4 + 0.0001;
    EXPECT_EQ(by_equality.ReadIdxValue(), -1);

    C4dEnumControl gone(-1, TagPath(), 0, PanStrItems(2, "x", "y"), "Gone", nullptr);
    gone.IniExTag(f.obj, f.obj.TagsM().GetM(PanelFixtureObj::TAGS_BLOCK_INDEX_96516));
    EXPECT_EQ(gone.ReadIdxValue(), -1);
    BaseContainer bc;
    gone.ExportTagsToPanelAndParamMap(&bc);
    EXPECT_EQ(bc.GetInt32(gone.m_id, -7), 2);
    bc.SetInt32(gone.m_id, 1);
    gone.Refresh();
    gone.ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_FALSE(gone.IsDirt());
}

// Through the container: none current exports the item count; values
// outside the items import as -1, which an index writes and a value enum
// only marks; an enumeration refuses an index it has no value for.
TEST(C4dEnumControl, ContainerTransfersWriteIndicesAndValues)
{
    Enums f;
    const struct {
        int control;
        std::int32_t stored;
        std::int32_t exported;
        std::int32_t imported;
        std::int32_t written;
    } cases[] = {
        {0, -1, 5, 2, 2}, {0, 3, 3, 5, -1}, {0, 1, 1, -3, -1}, {0, 2, 2, 4, 2}, {2, 9, 9, 2, 2}, {2, 1, 1, 3, -1},
    };
    for (const auto& c : cases) {
        C4dEnumControl& e = f.E(c.control);
        if (c.control == 0)
            f.obj.ModeM().m_value = c.stored;
        else
            f.obj.CountM().m_value = c.stored;
        BaseContainer bc;
        e.ExportTagsToPanelAndParamMap(&bc);
        EXPECT_EQ(bc.GetInt32(e.m_id), c.exported) << c.control << " " << c.stored;
        bc.SetInt32(e.m_id, c.imported);
        e.ImportTagsFromPanelAndParamMap(&bc, -1);
        EXPECT_EQ(c.control == 0 ? f.obj.Mode().m_value : f.obj.Count().m_value, c.written) << c.control << " " << c.imported;
    }
    f.obj.TurnM().m_value = 1.0;
    f.obj.Refresh();
    BaseContainer bc;
    bc.SetInt32(f.E(1).m_id, 4);
    f.E(1).ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_EQ(f.obj.Turn().m_value, 1.0);
    EXPECT_TRUE(f.E(1).IsDirt());
    bc.SetInt32(f.E(1).m_id, 2);
    f.E(1).ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_DOUBLE_EQ(f.obj.Turn().m_value, M_PI / 6);
    // A press without a dialog: the item of the button's id, also into the
    // container.
    BaseContainer pressed;
    f.E(1).ProcessButtonPressed(&pressed, f.E(1).m_id + 1 + 3);
    EXPECT_DOUBLE_EQ(f.obj.Turn().m_value, M_PI / 18);
    EXPECT_EQ(pressed.GetInt32(f.E(1).m_id, -1), 3);
    // A container without the control's entry (a new node's) changes no
    // value: the connected value is kept, not read as item 0.
    f.obj.ModeM().m_value = 2;
    BaseContainer empty;
    f.E(0).ImportTagsFromPanelAndParamMap(&empty, -1);
    EXPECT_EQ(f.obj.Mode().m_value, 2);
}

// The description: the index kind a cycle of the labels, the value kind a
// group (always) and its buttons (each when asked), the current one marked;
// every call ends with message 7 to the node.
TEST(C4dEnumControl, DescribesACycleOrAGroupOfButtonsThenMessage7)
{
    Enums f;
    orbak_host::Node* node = H().NewObject(5159, "Described");
    GeListNode* as_node = orbak_host::Out<GeListNode>(node);
    DescriptionRec rec;
    std::size_t mark = H().Calls().size();
    f.E(0).CreateC4DWindowControl(as_node, nullptr, rec.Handle());
    EXPECT_EQ(CallsSince(mark).back(), "C4DAtom::Message(\"Described\", 7)");
    ASSERT_EQ(rec.elements.size(), 1u);
    const auto& cycle = rec.elements[0];
    EXPECT_EQ(cycle.id[0].dtype, 15);
    EXPECT_EQ(cycle.settings.GetInt32(21), 200000281);
    EXPECT_EQ(cycle.settings.GetString(1).Text(), "Profile");
    EXPECT_EQ(cycle.settings.GetInt32(30, -1), 1);
    EXPECT_EQ(cycle.settings.GetInt32(10, -1), 0);
    const BaseContainer labels = cycle.settings.GetContainer(14);
    ASSERT_EQ(labels.GetCount(), 5);
    EXPECT_EQ(labels.GetString(0).Text(), "None");
    EXPECT_EQ(labels.GetString(4).Text(), "Extra");

    f.obj.TurnM().m_value = M_PI / 6;
    C4dEnumControl& snap = f.E(1);
    DescriptionRec all;
    snap.CreateC4DWindowControl(nullptr, nullptr, all.Handle());
    ASSERT_EQ(all.elements.size(), 5u);
    EXPECT_EQ(all.elements[0].id[0].dtype, 1);
    EXPECT_EQ(all.elements[0].settings.GetInt32(22), 4);
    EXPECT_EQ(all.elements[3].settings.GetString(1).Text(), "-->  30  \xc2\xb0  <--");
    EXPECT_EQ(all.elements[3].group[0].id, snap.m_id);
    const DescID one(DescLevel(snap.m_id + 1 + 2));
    DescriptionRec single;
    single.single = &one;
    mark = H().Calls().size();
    snap.CreateC4DWindowControl(as_node, &one, single.Handle());
    ASSERT_EQ(single.elements.size(), 2u);
    EXPECT_EQ(single.elements[0].id[0].id, snap.m_id);
    EXPECT_EQ(single.elements[1].id[0].id, snap.m_id + 3);
    EXPECT_EQ(CallsSince(mark).back(), "C4DAtom::Message(\"Described\", 7)");
}

// In a dialog: pressing item 2 relabels every button around item 2 before
// the value is written; the quick tabs show and take the index.
TEST(C4dEnumControl, DialogButtonsAndQuickTabs)
{
    Enums f;
    f.obj.TurnM().m_value = M_PI / 2;
    Dialog dlg;
    C4dEnumControl& snap = f.E(1);
    snap.SetDlg(&dlg);
    snap.CreateDialogControl();
    const std::size_t mark = H().Calls().size();
    snap.ProcessButtonPressed(nullptr, snap.m_id + 3);
    const std::string id = std::to_string(snap.m_id);
    const std::vector<std::string> relabelled = {
        "GeDialog::SetString(" + std::to_string(snap.m_id + 1) + ", \"90  \xc2\xb0\")",
        "GeDialog::SetString(" + std::to_string(snap.m_id + 2) + ", \"45  \xc2\xb0\")",
        "GeDialog::SetString(" + std::to_string(snap.m_id + 3) + ", \"-->  30  \xc2\xb0  <--\")",
        "GeDialog::SetString(" + std::to_string(snap.m_id + 4) + ", \"10  \xc2\xb0\")"};
    EXPECT_EQ(CallsSince(mark), relabelled);
    EXPECT_DOUBLE_EQ(f.obj.Turn().m_value, M_PI / 6);

    f.obj.ModeM().m_value = 1;
    C4dEnumControl& tabs = f.E(0);
    tabs.SetDlg(&dlg);
    std::size_t at = H().Calls().size();
    tabs.CreateDialogControl();
    std::vector<std::string> calls = CallsSince(at);
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[1].rfind("GeDialog::AddCustomGui(" + std::to_string(tabs.m_id) + ", 1000495, \"\", 57, 0, 0, { 6447474=0 })", 0), 0u)
        << calls[1];
    EXPECT_EQ(calls[3], "QuickTabCustomGui::AppendString(" + std::to_string(tabs.m_id) + ", 1, \"Curve\", true)");
    tabs.m_quick_tab->Select(1, false);
    tabs.m_quick_tab->Select(3, true);
    tabs.ImportTagsFromPanelAndParamMap(nullptr, tabs.m_id);
    EXPECT_EQ(f.obj.Mode().m_value, 3);
    f.obj.ModeM().m_value = -1;
    at = H().Calls().size();
    tabs.ExportTagsToPanelAndParamMap(nullptr);
    const std::string bar = std::to_string(tabs.m_id);
    EXPECT_EQ(CallsSince(at), (std::vector<std::string>{"QuickTabCustomGui::Select(" + bar + ", 0, true)",
                                                        "QuickTabCustomGui::Select(" + bar + ", 0, false)",
                                                        "GeDialog::Enable(" + bar + ", true)"}));
    tabs.ImportTagsFromPanelAndParamMap(nullptr, tabs.m_id);
    EXPECT_EQ(f.obj.Mode().m_value, -1);
}

// A host that refuses the quick tabs leaves the control without a gadget:
// its transfers do nothing.
TEST(C4dEnumControl, ARefusedQuickTabLeavesTheTransfersIdle)
{
    Enums f;
    f.obj.ModeM().m_value = 2;
    Dialog dlg;
    C4dEnumControl& tabs = f.E(0);
    tabs.SetDlg(&dlg);
    H().SetFault("quicktab", 1, false);
    tabs.CreateDialogControl();
    EXPECT_EQ(tabs.m_quick_tab, nullptr);
    const std::size_t mark = H().Calls().size();
    tabs.ExportTagsToPanelAndParamMap(nullptr);
    tabs.ImportTagsFromPanelAndParamMap(nullptr, tabs.m_id);
    tabs.RefreshEnabled();
    EXPECT_TRUE(CallsSince(mark).empty());
    EXPECT_EQ(f.obj.Mode().m_value, 2);
}

TEST(C4dEnumControlDeathTest, AValueEnumNeedsValues)
{
    (void)Module();
    const PanStrItems plain(2, "a", "b");
    EXPECT_ASRT(C4dEnumControl(-1, TagPath(), 1, plain, "V", nullptr), "PanEnumControl",
                "\"Value enums must have values attached to all items!\" && (type != e_EnumControlType::value || items.ValueShortKey() != 0)");
}

} // namespace C4dEnumControl_test
