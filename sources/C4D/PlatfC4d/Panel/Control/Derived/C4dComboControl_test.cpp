#include "C4D/PlatfC4d/Panel/Control/Derived/C4dComboControl.h"

#include <sys/stat.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/PopupDistSize1D.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ClassContCell.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sim/PanelRecords.h"
#include "testing/AsrtDeath.h"
#include "testing/HostModule.h"
#include "testing/PanelFixture.h"
#include "testing/TempDir.h"
#include "testing/TestDialog.h"
#include "testing/TestOpener.h"

namespace C4dComboControl_test {

namespace {

using orbak_host::DescriptionRec;
using orbak_testing::CallsSince;
using orbak_testing::FixturePath;
using orbak_testing::H;
using orbak_testing::Module;
using orbak_testing::PanelFixture;
using orbak_testing::PanelFixtureObj;

constexpr std::uint64_t kOwner = 0x7e57c00000066201;
constexpr std::uint64_t kComboObj = 0x7e57c00000066202;

// A text chosen from a list cell, and a preset pop-up.
class ComboObj : public HCell {
    CELL_HEAD_IDENTITY(kComboObj, CellKey::HCell, "ComboFixtureObj")
    static Cell* Create() { return new ComboObj(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(96621, Base, Pick, StringCell, "", "")
    PANEL_FIXTURE_TAG_(96622, 96621, Items, StringContCell)
    TAG_GROUP(96623, 96622, Preset, PopupDistSize1D)
    TAGS_BLOCK_END(96623)

    ComboObj() { AllocTags(); }
};

TagPath ComboPath(int index, std::uint64_t value_key, const char* name)
{
    TagPath path;
    path.SetText("ComboFixtureObj", kComboObj, name, value_key);
    path.AddItem(kComboObj, index, value_key, name, 1);
    path.SetLastName(name);
    return path;
}

const PanStrItems& Abc()
{
    static const PanStrItems items(3, "A", "B", "C");
    return items;
}

// 0: A, B, C over "Count"; 1: the same over "Label"; 2: six labels over
// "Mode" (an enumeration of four values); 3: over the link whose tag went.
struct Labels : PanelFixture {
    Labels()
        : PanelFixture(kOwner, [](C4dNumPanel& p, s_PanGenHelper& h) {
              (void)Module();
              p.AddComboControl(h, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96502, CellKey::IntCell, "Count"), Abc(), "Count", nullptr);
              p.AddComboControl(h, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96507, CellKey::StringCell, "Label"), Abc(), "Label",
                                nullptr);
              const PanStrItems six(6, "a", "b", "c", "d", "e", "f");
              p.AddComboControl(h, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96503, CellKey::ec_RailProfile, "Mode"), six, "Mode",
                                nullptr);
          })
    {
    }
    C4dComboControl& C(int i) { return static_cast<C4dComboControl&>(Control(i)); }
};

// The module started and the fixture's class known, before any member.
struct Started {
    Started()
    {
        (void)Module();
        static const bool registered = [] {
            Register<ComboObj>();
            return true;
        }();
        (void)registered;
    }
};

// A list-tag combo and a preset combo bound to a ComboObj.
struct Sources : Started {
    Sources() : templ(kOwner + 1)
    {
        s_PanGenHelper h(templ);
        templ.AddComboControl(h, ComboPath(ComboObj::TAGS_BLOCK_INDEX_96621, CellKey::StringCell, "Pick"),
                              ComboPath(ComboObj::TAGS_BLOCK_INDEX_96622, CellKey::StringContCell, "Items"), "Pick", nullptr);
        templ.AddComboControl(h, ComboPath(ComboObj::TAGS_BLOCK_INDEX_96623, CellKey::PopupDistSize1D, "Preset"), "", nullptr);
        templ.PreprocessIDs();
        panel.AddRootHCell(obj, 0);
        panel.IniPanel(templ);
    }
    C4dComboControl& C(int i) { return static_cast<C4dComboControl&>(panel.ChildM(i)); }
    void SetItems(std::initializer_list<const char*> texts)
    {
        Container<DynamicString<char>> list;
        for (const char* t : texts)
            list.AddNew(4).SetString(t);
        obj.ItemsM().Set(list);
        obj.ItemsTagM().SetDirt();
    }

    ComboObj obj;
    C4dNumPanel templ;
    C4dNumPanel panel;
};

using Dialog = orbak_testing::TestDialog;

std::vector<std::string> EntryCalls(Int32 id, std::initializer_list<const char*> entries)
{
    std::vector<std::string> calls = {"GeDialog::FreeChildren(" + std::to_string(id) + ")"};
    int i = 0;
    for (const char* e : entries)
        calls.push_back("GeDialog::AddChild(" + std::to_string(id) + ", " + std::to_string(i++) + ", \"" + e + "\")");
    return calls;
}

} // namespace

// Labels over an integer, a text and an enumeration: showing repairs the
// value, a choice stores the index or the text; the enumeration keeps a
// value it does not have.
TEST(C4dComboControl, LabelsShowAndTakeIndicesAndTexts)
{
    Labels f;
    const struct {
        int control;
        int count;
        const char* label;
        std::int32_t shown;
        std::int32_t count_after;
        const char* label_after;
    } cases[] = {
        {0, 7, "", 2, 2, ""}, {0, -5, "", -1, -1, ""}, {0, 1, "", 1, 1, ""}, {1, 0, "B", 1, 0, "B"}, {1, 0, "Z", -1, 0, ""}, {1, 0, "", -1, 0, ""},
    };
    for (const auto& c : cases) {
        f.obj.CountM().m_value = c.count;
        f.obj.LabelM().m_value.SetString(c.label);
        BaseContainer bc;
        f.C(c.control).ExportTagsToPanelAndParamMap(&bc);
        EXPECT_EQ(bc.GetInt32(f.C(c.control).m_id, -9), c.shown) << c.control << " " << c.count << " " << c.label;
        EXPECT_EQ(f.obj.Count().m_value, c.count_after);
        EXPECT_STREQ(f.obj.Label().m_value.String(), c.label_after);
    }
    // A dialog shows C for 7 and the cell holds 2.
    f.obj.CountM().m_value = 7;
    Dialog dlg;
    f.C(0).SetDlg(&dlg);
    const std::size_t mark = H().Calls().size();
    f.C(0).CreateDialogControl();
    const Int32 id = f.C(0).m_id;
    std::vector<std::string> expected = {"GeDialog::AddStaticText(-1, 24, 0, 0, \"Count\", 0)",
                                         "GeDialog::AddComboBox(" + std::to_string(id) + ", 56, 0, 0, false, false)"};
    for (const std::string& call : EntryCalls(id, {"A", "B", "C"}))
        expected.push_back(call);
    expected.push_back("GeDialog::SetInt32(" + std::to_string(id) + ", 2, -2147483648, 2147483647, 1, false, -2147483648, 2147483647)");
    EXPECT_EQ(CallsSince(mark), expected);
    EXPECT_EQ(f.obj.Count().m_value, 2);
    orbak_host::SetGadgetValue(dlg.Handle(), id, GeData(static_cast<Int32>(1)));
    f.C(0).ImportTagsFromPanelAndParamMap(nullptr, id);
    EXPECT_EQ(f.obj.Count().m_value, 1);

    // Without dialog or container the choice is 0; a text takes its label,
    // none outside them.
    f.C(1).ImportTagsFromPanelAndParamMap(nullptr, -1);
    EXPECT_STREQ(f.obj.Label().m_value.String(), "A");
    BaseContainer bc;
    bc.SetInt32(f.C(1).m_id, 3);
    f.C(1).ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_STREQ(f.obj.Label().m_value.String(), "");
    f.obj.ModeM().m_value = 1;
    bc.SetInt32(f.C(2).m_id, 5);
    f.C(2).ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_EQ(f.obj.Mode().m_value, 1);
    bc.SetInt32(f.C(2).m_id, 3);
    f.C(2).ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_EQ(f.obj.Mode().m_value, 3);

    // Nothing bound: index 0, disabled, imports dropped.
    C4dComboControl gone(-1, TagPath(), Abc(), "Gone", nullptr);
    gone.SetPanel(f.panel);
    gone.IniExTag(f.obj, f.obj.TagsM().GetM(PanelFixtureObj::TAGS_BLOCK_INDEX_96516));
    EXPECT_EQ(gone.CalcPopupI(), 0);
    EXPECT_FALSE(gone.IsEnabled());
    gone.ImportTagsFromPanelAndParamMap(&bc, -1);
}

// The element: a drop-down long with the entries in its cycle settings,
// then message 7 to the node, also when another id is asked for.
TEST(C4dComboControl, DescribesADropDownThenMessage7)
{
    Labels f;
    orbak_host::Node* node = H().NewObject(5159, "Combo");
    DescriptionRec rec;
    std::size_t mark = H().Calls().size();
    f.C(0).CreateC4DWindowControl(orbak_host::Out<GeListNode>(node), nullptr, rec.Handle());
    EXPECT_EQ(CallsSince(mark).back(), "C4DAtom::Message(\"Combo\", 7)");
    ASSERT_EQ(rec.elements.size(), 1u);
    const BaseContainer& s = rec.elements[0].settings;
    EXPECT_EQ(rec.elements[0].id[0].dtype, 15);
    EXPECT_EQ(s.GetInt32(21), 200000180);
    EXPECT_EQ(s.GetString(1).Text(), "Count");
    const BaseContainer entries = s.GetContainer(14);
    ASSERT_EQ(entries.GetCount(), 3);
    EXPECT_EQ(entries.GetString(2).Text(), "C");
    const DescID other(DescLevel(f.C(1).m_id));
    DescriptionRec single;
    single.single = &other;
    mark = H().Calls().size();
    f.C(0).CreateC4DWindowControl(orbak_host::Out<GeListNode>(node), &other, single.Handle());
    EXPECT_TRUE(single.elements.empty());
    EXPECT_EQ(CallsSince(mark).back(), "C4DAtom::Message(\"Combo\", 7)");
}

// A list-tag combo rebuilds its entries at every export and stores texts.
TEST(C4dComboControl, AListTagsEntriesAreRebuiltAtEveryExport)
{
    Sources f;
    f.SetItems({"x", "y"});
    Dialog dlg;
    C4dComboControl& pick = f.C(0);
    pick.SetDlg(&dlg);
    f.obj.PickM().m_value.SetString("y");
    std::size_t mark = H().Calls().size();
    pick.ExportTagsToPanelAndParamMap(nullptr);
    std::vector<std::string> calls = CallsSince(mark);
    calls.pop_back();
    EXPECT_EQ(calls, EntryCalls(pick.m_id, {"x", "y"}));
    f.SetItems({"x", "y", "z"});
    EXPECT_TRUE(pick.IsDirt());
    mark = H().Calls().size();
    pick.ExportTagsToPanelAndParamMap(nullptr);
    calls = CallsSince(mark);
    EXPECT_EQ(calls.back(), "GeDialog::SetInt32(" + std::to_string(pick.m_id) + ", 1, -2147483648, 2147483647, 1, false, -2147483648, 2147483647)");
    calls.pop_back();
    EXPECT_EQ(calls, EntryCalls(pick.m_id, {"x", "y", "z"}));
    orbak_host::SetGadgetValue(dlg.Handle(), pick.m_id, GeData(static_cast<Int32>(2)));
    pick.ImportTagsFromPanelAndParamMap(nullptr, pick.m_id);
    EXPECT_STREQ(f.obj.Pick().m_value.String(), "z");
    pick.SetPopupI(7);
    EXPECT_STREQ(f.obj.Pick().m_value.String(), "");
}

// A preset combo under a temporary HOME: no entry is current; a whole
// import runs none; its own id runs the chosen one: the last opens the
// folder, the one before saves under the dialog's name, an earlier loads.
TEST(C4dComboControl, APresetComboSavesLoadsAndOpensOnlyForItsOwnId)
{
    Sources f;
    orbak_testing::TempHome home;
    GlobalOpt& global = g_opt.ObjM().GlobalM();
    const std::int32_t old_type = global.PresetPathType().m_value;
    const DynamicString<char> old_path(global.PresetPath().m_value);
    const std::string presets = home.Path() + "/Presets";
    global.PresetPathTypeM().m_value = 1;
    global.PresetPathM().Set(DynamicString<char>(presets.c_str()));
    const std::string log = home.Path() + "/opened.log";
    // The system's "open" command: the tests' opener, which logs.
    orbak_testing::UseTestOpener(log);

    C4dComboControl& preset = f.C(1);
    DescriptionRec rec;
    preset.CreateC4DWindowControl(nullptr, nullptr, rec.Handle());
    ASSERT_EQ(rec.elements.size(), 1u);
    const BaseContainer entries = rec.elements[0].settings.GetContainer(14);
    ASSERT_EQ(entries.GetCount(), 2);
    EXPECT_EQ(entries.GetString(0).Text(), "<Save Preset>");
    EXPECT_EQ(entries.GetString(1).Text(), "<Open Folder>");
    BaseContainer bc;
    preset.ExportTagsToPanelAndParamMap(&bc);
    EXPECT_EQ(bc.GetInt32(preset.m_id, 9), -1);

    // A whole import (binding, loading, cloning) asks for no name.
    bc.SetInt32(preset.m_id, 0);
    std::size_t mark = H().Calls().size();
    f.panel.ImportFromContainer(bc);
    EXPECT_FALSE(orbak_testing::CountCalls(CallsSince(mark), "GeModalDialog::Open"));

    f.obj.PresetM().DistM().m_value = 3.0;
    H().Answer("dialog", "ok Tall");
    preset.ImportTagsFromPanelAndParamMap(&bc, preset.m_id);
    EXPECT_TRUE(std::filesystem::exists(presets + "/Size1D/Tall.orbak"));
    Container<DynamicString<char>> names;
    preset.CalcPopupNames(names);
    ASSERT_EQ(names.Count(), 3);
    EXPECT_STREQ(names[0].String(), "Tall.orbak");

    bc.SetInt32(preset.m_id, 2);
    preset.ImportTagsFromPanelAndParamMap(&bc, preset.m_id);
    std::stringstream opened;
    opened << std::ifstream(log).rdbuf();
    EXPECT_EQ(opened.str(), presets + "/Size1D\n");

    f.obj.PresetM().DistM().m_value = 1.0;
    bc.SetInt32(preset.m_id, 0);
    preset.ImportTagsFromPanelAndParamMap(&bc, preset.m_id);
    EXPECT_DOUBLE_EQ(f.obj.Preset().Dist().m_value, 3.0);

    orbak_testing::ResetTestOpener();
    global.PresetPathTypeM().m_value = old_type;
    global.PresetPathM().Set(old_path);
}

TEST(C4dComboControlDeathTest, AListPathMustReachAListCell)
{
    Sources f;
    C4dComboControl wrong(-1, ComboPath(ComboObj::TAGS_BLOCK_INDEX_96621, CellKey::StringCell, "Pick"),
                          ComboPath(ComboObj::TAGS_BLOCK_INDEX_96621, CellKey::StringCell, "Pick"), "Wrong", nullptr);
    EXPECT_ASRT(wrong.IniTags(f.obj), "IniTags", "\"Source of items for combobox must be ContCell Tag!\" && list");
}

} // namespace C4dComboControl_test
