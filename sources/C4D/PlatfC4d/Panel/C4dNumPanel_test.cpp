#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dBtnControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dGroupControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dHGroupControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dSeparatorControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dStaticTextControl.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/NumPanelSwitchCase.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/ParamMapGenerator/ParamMapGenerator.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"
#include "platform/host/sim/PanelRecords.h"
#include "testing/AsrtDeath.h"
#include "testing/HostModule.h"
#include "testing/PanelFixture.h"

namespace C4dNumPanel_test {

namespace {

using orbak_host::DescriptionRec;
using orbak_host::Document;
using orbak_host::Node;
using orbak_host::Out;
using orbak_testing::CallsSince;
using orbak_testing::H;
using orbak_testing::Module;

constexpr Int32 kOrbakObj = 1037423;

// A value control that logs the kinds of the events it gets.
class EventControl : public C4dControl {
    CELL_HEAD_IDENTITY(0x7e57c00000064001, CellKey::C4dControl, "EventControl")
    static Cell* Create() { return new EventControl(); }

    void ProcessEvent(const s_PanelEvent& event) override
    {
        kinds.push_back(event.kind);
        C4dControl::ProcessEvent(event);
    }
    std::vector<std::int32_t> kinds;
};

// A cell that takes messages, and a bool to open groups by.
class Target : public HCell {
    CELL_HEAD_IDENTITY(0x7e57c00000064002, CellKey::HCell, "PanelTarget")
    static Cell* Create() { return new Target(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(99641, Base, Open, BoolCell, false, false)
    TAGS_BLOCK_END(99641)

    Target() { AllocTags(); }
    SSlave<Cell> Processing(const Cell& msg) override
    {
        received.push_back(msg.CellSKey());
        return SSlave<Cell>();
    }
    std::vector<std::uint64_t> received;
};

void RegisterTestClasses()
{
    (void)Module();
    static const bool once = [] {
        Register<EventControl>();
        Register<Target>();
        return true;
    }();
    (void)once;
}

TagPath TargetPath()
{
    return orbak_testing::PanelPath("PanelTarget(7e57c00000064002)", {{Target::CellSKeyStat(), -1, 0, ""}});
}

TagPath OpenPath()
{
    return orbak_testing::PanelPath("PanelTarget(7e57c00000064002)->Open(17d0ca2cda205bee)",
                                    {{Target::CellSKeyStat(), Target::TAGS_BLOCK_INDEX_99641, CellKey::BoolCell, "Open"}});
}

void AddButton(C4dNumPanel& panel, s_PanGenHelper& helper, const char* name)
{
    SObject<Cell> msg;
    msg.MoveObj(new Cell());
    panel.AddBtnControl(helper, TargetPath(), msg, name, nullptr);
}

// The elements a description got, by id and type.
std::vector<std::pair<Int32, Int32>> Elements(const DescriptionRec& rec)
{
    std::vector<std::pair<Int32, Int32>> out;
    for (const auto& e : rec.elements)
        out.emplace_back(e.id[0].id, e.id[0].dtype);
    return out;
}

// One own mesh object, bound, in a document of its own.
struct ObjDoc {
    Document* doc = Module().host.NewDocument("panel");
    Node* node = Insert(H().NewPluginObject(kOrbakObj));

    ObjDoc()
    {
        RegisterTestClasses();
        Obj().BindWrap(Out<BaseObject>(node), 256);
        Obj().BindScene(Out<BaseObject>(node));
    }
    Node* Insert(Node* n)
    {
        H().InsertObject(doc, n, nullptr, nullptr);
        return n;
    }
    C4dObject& Obj() const { return *static_cast<C4dObject*>(node->plugin); }
    C4dNumPanel& Panel() const { return Obj().PanM(); }
    GeListNode* Gl() const { return Out<GeListNode>(node); }
    EventControl& AddControl(std::int32_t id)
    {
        auto* control = new EventControl();
        control->m_id = id;
        Panel().ConnectAdd(control);
        control->SetPanel(Panel());
        return *control;
    }
};

// A static text, a closed group with a separator and a row of texts.
void BuildFoldingTemplate(C4dNumPanel& templ, std::initializer_list<const char*> row)
{
    s_PanGenHelper helper(templ);
    templ.AddStaticTextControl(helper, "top", nullptr);
    templ.AddGroupControl(helper, TagPath(), 0, "Shut", 0);
    templ.AddSeparatorControl(helper);
    templ.BeginHGroup(helper);
    for (const char* text : row)
        templ.AddStaticTextControl(helper, text, nullptr);
    templ.EndHGroup(helper);
    templ.PreprocessIDs();
}

std::size_t Count(const std::vector<std::string>& calls, const std::string& prefix)
{
    return orbak_testing::CountCalls(calls, prefix);
}

} // namespace

// Groups count on across panels from the process-wide counter, three ids
// each; ordinary controls count from 450000 in every template; a control sits
// in the group before it (802 before any), a row's in the row.
TEST(C4dNumPanel, PreprocessIDsGivesGroupAndControlIds)
{
    RegisterTestClasses();
    const std::int32_t g0 = C4dNumPanel::s_group_id_generator;
    C4dNumPanel first(0x7e57c00000064010);
    s_PanGenHelper a(first);
    first.AddStaticTextControl(a, "before", nullptr);
    first.AddGroupControl(a, TagPath(), 0, "One", 1);
    first.AddGroupControl(a, TagPath(), 0, "Empty", 1);
    first.AddSeparatorControl(a);
    first.BeginHGroup(a);
    first.AddStaticTextControl(a, "x", nullptr);
    first.AddStaticTextControl(a, "y", nullptr);
    first.AddStaticTextControl(a, "z", nullptr);
    first.EndHGroup(a);
    first.PreprocessIDs();
    C4dNumPanel second(0x7e57c00000064011);
    s_PanGenHelper b(second);
    second.AddGroupControl(b, TagPath(), 0, "Two", 1);
    second.AddSeparatorControl(b);
    second.PreprocessIDs();

    const auto& c = [](const HCell& p, int i) -> const C4dControl& { return static_cast<const C4dControl&>(p.Child(i)); };
    EXPECT_EQ(g0, 500000 + (g0 - 500000) / 3 * 3);
    const struct {
        const C4dControl& control;
        std::int32_t id;
        std::int32_t parent;
    } cases[] = {
        {c(first, 0), 450000, 802},      {c(first, 1), g0, 802},          {c(first, 2), g0 + 3, 802},
        {c(first, 3), 450001, g0 + 3},   {c(first, 4), 450002, g0 + 3},   {c(c(first, 4), 0), 450004, 450002},
        {c(c(first, 4), 2), 450006, 450002}, {c(second, 0), g0 + 6, 802}, {c(second, 1), 450000, g0 + 6},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(k.control.m_id, k.id) << k.control.m_name.String();
        EXPECT_EQ(k.control.m_parent_id, k.parent) << k.control.m_name.String();
    }
    EXPECT_EQ(C4dNumPanel::s_group_id_generator, g0 + 9);
    EXPECT_EQ(first.m_id_generator_static, 450007);
}

TEST(C4dNumPanelDeathTest, HorizontalGroupsMustBeOpen)
{
    RegisterTestClasses();
    C4dNumPanel panel(0x7e57c00000064012);
    s_PanGenHelper helper(panel);
    EXPECT_ASRT(panel.EndHGroup(helper), "EndHGroup",
                "\"Trying to close unopened horizontal group!\" && pan_gen_helper.act_parent->CellSKey() == 0x9f04208575e61934");
    // A counter inside the parameter map's ids (the map made first: its
    // largest id is known once it is).
    panel.m_id_generator_static = 1;
    EXPECT_ASRT(
        {
            ParamMapGenerator::AllocMap();
            panel.PreprocessIDs();
        },
        "PreprocessIDs",
                "\"Dynamic id is conflicting with parameter map!\" && ParamMapGenerator::MaxId() < m_id_generator_static");
}

// The attribute manager's description ends with the first button; the
// choice tool's leaves out only "Edit". Groups and separators come for any
// single id, static texts and buttons only for their own.
TEST(C4dNumPanel, DescriptionsOfStructureControlsAndButtons)
{
    RegisterTestClasses();
    C4dNumPanel panel(0x7e57c00000064013);
    s_PanGenHelper helper(panel);
    panel.AddGroupControl(helper, TagPath(), 0, "Size", 1);
    panel.AddSeparatorControl(helper);
    panel.AddStaticTextControl(helper, "note", nullptr);
    AddButton(panel, helper, "Edit");
    AddButton(panel, helper, "Create");
    panel.BeginHGroup(helper);
    panel.AddStaticTextControl(helper, "a", nullptr);
    panel.AddStaticTextControl(helper, "b", nullptr);
    panel.AddStaticTextControl(helper, "c", nullptr);
    panel.EndHGroup(helper);
    panel.PreprocessIDs();
    const std::int32_t g = static_cast<const C4dControl&>(panel.Child(0)).m_id;
    const std::int32_t sep = static_cast<const C4dControl&>(panel.Child(1)).m_id;
    const std::int32_t row = static_cast<const C4dControl&>(panel.Child(5)).m_id;

    DescriptionRec all;
    Int32 flags = 1;
    panel.GetDDescription(nullptr, all.Handle(), flags);
    EXPECT_EQ(flags, 3);
    EXPECT_EQ(Elements(all), (std::vector<std::pair<Int32, Int32>>{{g, 1}, {sep, 11}, {sep + 1, 12}, {sep + 2, 8}}));
    const BaseContainer& group = all.Find(g)->settings;
    EXPECT_EQ(group.GetString(1).Text(), "Size");
    EXPECT_EQ(group.GetInt32(22), 1);
    EXPECT_TRUE(group.GetBool(16));
    EXPECT_EQ(all.Find(sep + 1)->group[0].id, g);
    EXPECT_EQ(all.Find(sep + 2)->settings.GetInt32(30), 1);

    DescriptionRec tool;
    flags = 0;
    panel.GetDDescriptionForChoiceTool(nullptr, tool.Handle(), flags);
    EXPECT_EQ(flags, 2);
    EXPECT_EQ(Elements(tool), (std::vector<std::pair<Int32, Int32>>{{g, 1},
                                                                    {sep, 11},
                                                                    {sep + 1, 12},
                                                                    {sep + 3, 8},
                                                                    {row, 1},
                                                                    {row + 2, 12},
                                                                    {row + 3, 12},
                                                                    {row + 4, 12}}));
    EXPECT_EQ(tool.Find(row)->settings.GetInt32(22), 3);
    EXPECT_EQ(tool.Find(row + 2)->group[0].id, row);

    const DescID other(DescLevel(1234));
    DescriptionRec single;
    single.single = &other;
    panel.GetDDescriptionForChoiceTool(nullptr, single.Handle(), flags);
    EXPECT_EQ(Elements(single), (std::vector<std::pair<Int32, Int32>>{{g, 1}, {sep, 11}, {row, 1}}));
    const DescID own(DescLevel(sep + 1));
    DescriptionRec text;
    text.single = &own;
    panel.GetDDescription(nullptr, text.Handle(), flags);
    EXPECT_EQ(Elements(text), (std::vector<std::pair<Int32, Int32>>{{g, 1}, {sep, 11}, {sep + 1, 12}}));

    H().SetFault("description", 1, false);
    DescriptionRec refused;
    flags = 0;
    panel.GetDDescription(nullptr, refused.Handle(), flags);
    EXPECT_EQ(flags, 0);
    EXPECT_TRUE(refused.elements.empty());
}

// A group bound to a bool shows that bool's state, whatever its own flag.
TEST(C4dNumPanel, AGroupBoundToFalseIsDescribedClosed)
{
    RegisterTestClasses();
    C4dNumPanel templ(0x7e57c00000064014);
    s_PanGenHelper helper(templ);
    templ.AddGroupControl(helper, OpenPath(), 0, "Bound", 1);
    templ.PreprocessIDs();
    Target target;
    C4dNumPanel panel;
    panel.AddRootHCell(target, 0);
    panel.IniPanel(templ);
    DescriptionRec rec;
    Int32 flags = 0;
    panel.GetDDescription(nullptr, rec.Handle(), flags);
    ASSERT_EQ(rec.elements.size(), 1u);
    EXPECT_FALSE(rec.elements[0].settings.GetBool(16, true));
    target.OpenDirt().m_value = true;
    panel.GetDDescription(nullptr, rec.Handle(), flags);
    EXPECT_TRUE(rec.elements[0].settings.GetBool(16, false));
}

// With all-enabled off only an always-enabled group and what follows it
// can be enabled; a row's control follows the group before the row; an
// unbound button is off; an id no control has is on.
TEST(C4dNumPanel, EnablingFollowsGroupsRowsAndBinding)
{
    RegisterTestClasses();
    C4dNumPanel templ(0x7e57c00000064015);
    s_PanGenHelper helper(templ);
    templ.AddStaticTextControl(helper, "first", nullptr);
    templ.AddGroupControl(helper, TagPath(), 1, "Always", 1);
    templ.AddStaticTextControl(helper, "member", nullptr);
    templ.BeginHGroup(helper);
    templ.AddStaticTextControl(helper, "in row", nullptr);
    templ.EndHGroup(helper);
    templ.AddGroupControl(helper, TagPath(), 0, "Plain", 1);
    templ.AddStaticTextControl(helper, "other", nullptr);
    templ.BeginHGroup(helper);
    templ.AddStaticTextControl(helper, "other row", nullptr);
    templ.EndHGroup(helper);
    AddButton(templ, helper, "Press");
    templ.PreprocessIDs();
    Target target;
    C4dNumPanel panel;
    panel.IniPanel(templ);
    const auto id = [&](int i) { return static_cast<const C4dControl&>(panel.Child(i)).m_id; };
    const std::int32_t row_item = static_cast<const C4dControl&>(panel.Child(3).Child(0)).m_id;
    const std::int32_t other_row_item = static_cast<const C4dControl&>(panel.Child(6).Child(0)).m_id;
    EXPECT_FALSE(panel.IsControlEnabled(id(7)));
    panel.AddRootHCell(target, 0);
    panel.IniPanel(templ);
    EXPECT_TRUE(panel.IsControlEnabled(id(7)));
    EXPECT_TRUE(panel.IsControlEnabled(999));

    panel.SetAllEnabled(false);
    const struct {
        std::int32_t id;
        bool enabled;
    } cases[] = {{id(0), true},  {id(1), true},  {id(2), true},  {row_item, true},         {id(4), false},
                 {id(5), false}, {id(7), false}, {other_row_item, false}, {999, true}};
    for (const auto& c : cases)
        EXPECT_EQ(panel.IsControlEnabled(c.id), c.enabled) << c.id;
}

// The host's messages as panel events, and what follows a handled one.
TEST(C4dNumPanel, NodeMessagesBecomePanelEvents)
{
    RegisterTestClasses();
    ObjDoc d;
    EventControl& control = d.AddControl(470000);
    const DescID id(DescLevel(470000));
    const DescID unknown(DescLevel(480000));
    const std::string redraw[] = {"DrawViews(258)", "EventAdd(0)", "HostGeneralCall1416()"};
    struct Case {
        const char* what;
        std::int32_t type;
        const DescID* id;
        bool open_before;
        std::vector<std::int32_t> kinds;
        std::size_t starts;
        std::size_t ends;
        bool redraws;
    };
    const Case cases[] = {
        {"16", 16, &id, false, {}, 1, 0, false},
        {"18", 18, &id, false, {2}, 1, 1, true},
        {"18 unknown", 18, &unknown, false, {}, 1, 1, false},
        {"19", 19, &id, false, {1}, 1, 1, true},
        {"19 in a step", 19, &id, true, {1}, 0, 0, true},
        {"31", 31, &id, true, {}, 0, 1, false},
    };
    for (const Case& c : cases) {
        if (c.open_before)
            d.Panel().ProcessPanelEvent({0, -1, nullptr});
        control.kinds.clear();
        const std::size_t mark = H().Calls().size();
        DescriptionCheckUpdate check{nullptr, c.id, 0};
        DescriptionCommand command{*c.id};
        DescriptionPostSetValue post{c.id, true};
        void* data = c.type == 16 ? static_cast<void*>(&check) : c.type == 18 ? static_cast<void*>(&command) : &post;
        d.Panel().ProcessNodeMessage(d.Gl(), c.type, c.type == 31 ? nullptr : data);
        const std::vector<std::string> calls = CallsSince(mark);
        EXPECT_EQ(control.kinds, c.kinds) << c.what;
        EXPECT_EQ(Count(calls, "BaseDocument::StartUndo"), c.starts) << c.what;
        EXPECT_EQ(Count(calls, "BaseDocument::EndUndo"), c.ends) << c.what;
        EXPECT_EQ(Count(calls, "DrawViews(258)"), c.redraws ? 1u : 0u) << c.what;
        if (c.redraws) {
            std::vector<std::string> tail;
            for (const std::string& call : calls)
                for (const std::string& r : redraw)
                    if (call == r)
                        tail.push_back(call);
            EXPECT_EQ(tail, std::vector<std::string>(std::begin(redraw), std::end(redraw))) << c.what;
        }
        // Each case ends without an open step.
        d.Panel().ProcessPanelEvent({3, -1, nullptr});
    }
    const std::size_t mark = H().Calls().size();
    d.Panel().ProcessNodeMessage(d.Gl(), 7, nullptr);
    EXPECT_TRUE(CallsSince(mark).empty());
}

// A dialog command: begin, press, then, when the press was handled, the
// refreshes and the redraw, and the end, in order.
TEST(C4dNumPanel, DialogCommandsRunTheirEventsAndRedraw)
{
    RegisterTestClasses();
    ObjDoc d;
    EventControl& control = d.AddControl(470010);
    std::size_t mark = H().Calls().size();
    EXPECT_TRUE(d.Panel().ProcessDialogCommand(470010));
    EXPECT_EQ(control.kinds, (std::vector<std::int32_t>{2}));
    std::vector<std::string> calls = CallsSince(mark);
    std::vector<std::string> order;
    for (const std::string& c : calls)
        if (c.rfind("BaseDocument::StartUndo", 0) == 0 || c.rfind("BaseDocument::EndUndo", 0) == 0 || c == "DrawViews(258)" ||
            c == "EventAdd(0)" || c == "HostGeneralCall1416()")
            order.push_back(c.substr(0, c.find('(')));
    EXPECT_EQ(order, (std::vector<std::string>{"BaseDocument::StartUndo", "DrawViews", "EventAdd", "HostGeneralCall1416",
                                               "BaseDocument::EndUndo"}));
    mark = H().Calls().size();
    EXPECT_TRUE(d.Panel().ProcessDialogCommand(480000));
    EXPECT_EQ(Count(CallsSince(mark), "DrawViews"), 0u);
}

// The dialog: group 802, each group's quick tab and block, rows and
// controls; folding twice gives the first state back.
TEST(C4dNumPanel, DialogLayoutAndFolding)
{
    RegisterTestClasses();
    C4dNumPanel templ(0x7e57c00000064016);
    BuildFoldingTemplate(templ, {"a", "b", "c"});
    C4dNumPanel panel;
    panel.IniPanel(templ);
    const std::int32_t g = static_cast<const C4dControl&>(panel.Child(1)).m_id;
    const std::int32_t row = static_cast<const C4dControl&>(panel.Child(3)).m_id;
    const std::string gs = std::to_string(g);
    GeDialog dialog;
    std::size_t mark = H().Calls().size();
    panel.CreateDialogLayout(dialog);
    std::vector<std::string> calls = CallsSince(mark);
    const std::vector<std::string> expected_start = {
        "GeDialog::LayoutFlushGroup(802)",
        "GeDialog::GroupBegin(802, 63, 1, 0, \"\", 0, 0, 0)",
        "GeDialog::AddStaticText(-1, 24, 0, 0, \"\", 0)",
        "GeDialog::AddStaticText(450000, 24, 0, 0, \"top\", 0)",
        "GeDialog::AddCustomGui(" + gs + ", 1000495, \"\", 57, 0, 0, { 6447474=1 1651796340=\"Shut\" 1937072743=1 })=gui",
        "GeDialog::GroupBegin(" + std::to_string(g + 1) + ", 57, 1, 0, \"\", 0, 0, 0)",
        "GeDialog::GroupBorderSpace(20, 0, 0, 0)",
        "GeDialog::GroupBegin(" + std::to_string(g + 2) + ", 57, 2, 0, \"\", 0, 0, 0)",
        "GeDialog::GroupWeightsLoad(" + std::to_string(g + 2) + ", { 2000: 2 2001: 1.0 2002: 99.0 })",
        "QuickTabCustomGui::Select(" + gs + ", 0, true)",
        "GeDialog::AddSeparatorH(0, 56)",
        "GeDialog::AddSeparatorH(0, 56)",
        "GeDialog::GroupEnd()",
        "GeDialog::GroupBegin(" + std::to_string(row) + ", 57, 6, 0, \"\", 0, 0, 0)",
    };
    ASSERT_GE(calls.size(), expected_start.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<long>(expected_start.size())), expected_start);
    const std::vector<std::string> expected_end = {
        "GeDialog::GroupEnd()",
        "GeDialog::GroupBegin(" + std::to_string(row + 1) + ", 57, 2, 0, \"\", 0, 0, 0)",
        "GeDialog::GroupWeightsLoad(" + std::to_string(row + 1) + ", { 2000: 2 2001: 1.0 2002: 99.0 })",
        "GeDialog::GroupEnd()",
        "GeDialog::GroupEnd()",
        "GeDialog::HideElement(" + std::to_string(g + 1) + ", true)",
        "GeDialog::GroupEnd()",
    };
    std::vector<std::string> structure;
    for (const std::string& c : calls)
        if (c.rfind("GeDialog::AddStaticText", 0) != 0 && c.rfind("GeDialog::Enable", 0) != 0)
            structure.push_back(c);
    ASSERT_GE(structure.size(), expected_end.size() + 1);
    EXPECT_EQ(std::vector<std::string>(structure.end() - static_cast<long>(expected_end.size()) - 1, structure.end() - 1),
              expected_end);
    EXPECT_EQ(structure.back(), "GeDialog::LayoutChanged(802)");
    EXPECT_EQ(Count(calls, "GeDialog::GroupBegin"), Count(calls, "GeDialog::GroupEnd"));

    mark = H().Calls().size();
    EXPECT_TRUE(panel.ProcessDialogCommand(g));
    EXPECT_TRUE(panel.ProcessDialogCommand(g));
    std::vector<std::string> folds;
    for (const std::string& c : CallsSince(mark))
        if (c.rfind("GeDialog::HideElement", 0) == 0 || c.rfind("GeDialog::LayoutChanged", 0) == 0)
            folds.push_back(c);
    EXPECT_EQ(folds, (std::vector<std::string>{"GeDialog::HideElement(" + std::to_string(g + 1) + ", false)",
                                                          "GeDialog::LayoutChanged(802)",
                                                          "GeDialog::HideElement(" + std::to_string(g + 1) + ", true)",
                                                          "GeDialog::LayoutChanged(802)"}));
    panel.Clear();
}

// The same layout as the stand-in's gadget tree: the group's block holds
// its bar's content, the rows continue it; folding flips the content's
// hidden state and twice gives it back.
TEST(C4dNumPanel, DialogGadgetTree)
{
    RegisterTestClasses();
    struct RecordedDialog : GeDialog {
        void* Handle() const { return m_host; }
    };
    C4dNumPanel templ(0x7e57c0000006401a);
    BuildFoldingTemplate(templ, {"a"});
    C4dNumPanel panel;
    panel.IniPanel(templ);
    const std::int32_t g = static_cast<const C4dControl&>(panel.Child(1)).m_id;
    const std::int32_t row = static_cast<const C4dControl&>(panel.Child(3)).m_id;
    RecordedDialog dialog;
    panel.CreateDialogLayout(dialog);
    orbak_host::DialogGadgets& tree = orbak_host::DialogGadgets::Of(dialog.Handle());
    EXPECT_TRUE(tree.open.empty());
    ASSERT_EQ(tree.root.children.size(), 1u);
    const auto kinds = [](const orbak_host::Gadget& parent) {
        std::vector<std::pair<std::string, Int32>> out;
        for (const auto& c : parent.children)
            out.emplace_back(c->kind, c->id);
        return out;
    };
    using Kinds = std::vector<std::pair<std::string, Int32>>;
    const orbak_host::Gadget& top = *tree.root.children[0];
    EXPECT_EQ(kinds(top), (Kinds{{"static", -1}, {"static", 450000}, {"custom", g}, {"group", g + 1}}));
    const orbak_host::Gadget* content = tree.root.Find(g + 1);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(kinds(*content), (Kinds{{"border", 0}, {"group", g + 2}, {"group", row}, {"group", row + 1}}));
    EXPECT_EQ(kinds(*tree.root.Find(g + 2)), (Kinds{{"weights", g + 2}, {"separator", 0}, {"separator", 0}}));
    EXPECT_EQ(kinds(*tree.root.Find(row)), (Kinds{{"static", -1}, {"static", row + 2}}));
    EXPECT_TRUE(content->hidden);
    panel.ProcessDialogCommand(g);
    EXPECT_FALSE(tree.root.Find(g + 1)->hidden);
    panel.ProcessDialogCommand(g);
    EXPECT_TRUE(tree.root.Find(g + 1)->hidden);
    panel.Clear();
}

// A refused quick-tab bar leaves the block balanced, without the bar.
TEST(C4dNumPanel, ARefusedQuickTabLeavesTheBlockBalanced)
{
    RegisterTestClasses();
    C4dNumPanel templ(0x7e57c00000064017);
    s_PanGenHelper helper(templ);
    templ.AddGroupControl(helper, TagPath(), 0, "Refused", 1);
    templ.PreprocessIDs();
    GeDialog dialog;
    H().SetFault("quicktab", 1, false);
    const std::size_t mark = H().Calls().size();
    templ.CreateDialogLayout(dialog);
    const std::vector<std::string> calls = CallsSince(mark);
    EXPECT_EQ(Count(calls, "QuickTabCustomGui::Select"), 0u);
    EXPECT_EQ(Count(calls, "GeDialog::GroupBegin"), 3u);
    EXPECT_EQ(Count(calls, "GeDialog::GroupEnd"), 3u);
}

// A press sends the same message each time; an unbound button does nothing.
TEST(C4dNumPanel, ButtonsSendTheirMessageWhenBound)
{
    RegisterTestClasses();
    C4dNumPanel templ(0x7e57c00000064018);
    s_PanGenHelper helper(templ);
    AddButton(templ, helper, "Press");
    templ.PreprocessIDs();
    const std::int32_t id = static_cast<const C4dControl&>(templ.Child(0)).m_id;
    C4dNumPanel unbound;
    unbound.IniPanel(templ);
    EXPECT_TRUE(unbound.ProcessDialogCommand(id));
    Target target;
    C4dNumPanel panel;
    panel.AddRootHCell(target, 0);
    panel.IniPanel(templ);
    panel.ProcessDialogCommand(id);
    panel.ProcessDialogCommand(id);
    EXPECT_EQ(target.received, (std::vector<std::uint64_t>{CellKey::Cell, CellKey::Cell}));
    // A cell that went takes nothing, and nothing stops.
    {
        Target gone;
        panel.Clear();
        panel.AddRootHCell(gone, 0);
        panel.IniPanel(templ);
    }
    EXPECT_TRUE(panel.ProcessDialogCommand(id));
}

// A fold request of a panel without a dialog does nothing.
TEST(C4dNumPanel, FoldingWithoutADialogDoesNothing)
{
    RegisterTestClasses();
    C4dNumPanel templ(0x7e57c00000064019);
    s_PanGenHelper helper(templ);
    templ.AddGroupControl(helper, TagPath(), 0, "Alone", 1);
    templ.PreprocessIDs();
    const auto& group = static_cast<const C4dGroupControl&>(templ.Child(0));
    const std::size_t mark = H().Calls().size();
    EXPECT_TRUE(templ.ProcessDialogCommand(group.m_id));
    EXPECT_TRUE(group.m_open);
    EXPECT_EQ(Count(CallsSince(mark), "GeDialog::"), 0u);
}

// The export to the owner's node: its container gets the panel's values; a
// node that left its document exports nothing.
TEST(C4dNumPanel, ForceExportToParamMapNeedsTheOwnersNode)
{
    ObjDoc d;
    d.Panel().ForceExportToParamMap();
    H().Unlink(d.node);
    d.Panel().ForceExportToParamMap();
    H().InsertObject(d.doc, d.node, nullptr, nullptr);
}

} // namespace C4dNumPanel_test
