#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/NumPanelSwitchCase.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/PanelFixture.h"
#include "testing/SceneTesting.h"
#include "testing/TestNumPanel.h"

namespace NumPanel_test {

namespace {

using namespace orbak_testing;

// An object and a utility whose panels are their "Panel" tags (a tag "Pan"
// would make an accessor PanM beside the choice's virtual one).
class PanObj : public TestObj {
    CELL_HEAD_IDENTITY(0x7e57c00000046001, TestObj::CellSKeyStat(), "PanObj")
    static Cell* Create() { return new PanObj(); }

    TAGS_BLOCK(TestObj)
    TAG_GROUP(99461, Base, Panel, NumPanel)
    TAGS_BLOCK_END(99461)

    PanObj() { AllocTags(); }
};

class PanUtil : public TestUtil {
    CELL_HEAD_IDENTITY(0x7e57c00000046002, TestUtil::CellSKeyStat(), "PanUtil")
    static Cell* Create() { return new PanUtil(); }

    TAGS_BLOCK(TestUtil)
    TAG_GROUP(99462, Base, Panel, NumPanel)
    TAGS_BLOCK_END(99462)

    PanUtil() { AllocTags(); }
};

// A control that shows one tag: bound on a root, it follows the tag and
// remembers the root; events are logged.
class ProbeControl : public NumPanelControl {
    CELL_HEAD_IDENTITY(0x7e57c00000046003, CellKey::NumPanelControl, "ProbeControl")
    static Cell* Create() { return new ProbeControl(); }

    ProbeControl() = default;
    explicit ProbeControl(const char* path_text) : NumPanelControl(TagPath(path_text), nullptr) {}
    ~ProbeControl() override { ReleaseTags(); }

    void Copy(const Cell& src) override
    {
        NumPanelControl::Copy(src);
        m_ids = static_cast<const ProbeControl&>(src).m_ids;
        m_id = static_cast<const ProbeControl&>(src).m_id;
    }
    void IniTags(HCell& root) override
    {
        SSlave<HCell> cell;
        Index index;
        if (!HCell::TagPathToTag(root, cell, index, m_path, -1.0) || !index.Is())
            return;
        ReleaseTags();
        m_tag = &cell.ObjM().TagsM().GetM(index.Int());
        m_tag->SynapserM().AddAndShrink(ThisSMM());
        m_root = &root;
    }
    void ReleaseTags() override
    {
        if (m_tag.IsObj())
            m_tag->SynapserM().Disconnect(ThisSMM());
        m_tag.Release();
    }
    void ProcessEvent(const s_PanelEvent& event) override { events.push_back(event.kind); }
    std::int32_t IdCount() const override { return m_ids; }

    std::int32_t m_ids = 1;
    SSlave<BTag> m_tag;
    SSlave<HCell> m_root;
    std::vector<std::int32_t> events;
};

using ProbeOwner = PanelFixtureOwner;
using ProbeOpt = PanelFixtureOpt;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells},
                       {CellClass<PanObj>(), CellClass<PanUtil>(), CellClass<ProbeControl>(), PanelFixtureClasses()[0],
                        PanelFixtureClasses()[1], PanelFixtureClasses()[2]},
                       {RegisterSceneTestCells});

#define OWNER "PanelFixtureOwner(7e57c00000046005)->"
constexpr const char* kSizePath = OWNER "Size(c192119123276a27)";
constexpr const char* kOnPath = OWNER "On(17d0ca2cda205bee)";
constexpr const char* kTurnPath = OWNER "Turn(9af290b1c96b460c)";
constexpr const char* kLabelPath = OWNER "Label(4040a6c228bddfb5)";
constexpr const char* kFolderPath = OWNER "Folder(b62694384b3a8912)";
constexpr const char* kModePath = OWNER "Mode(87c5e7ba895239c8)";
constexpr const char* kDepthPath = OWNER "Opt(7e57c00000046004)->Depth(8a5ac86916b5e1e4)";
constexpr const char* kCountPath = OWNER "Opt(7e57c00000046004)->Count(df95f7aa8d070204)";
constexpr const char* kFlagPath = OWNER "Opt(7e57c00000046004)->Inner(7e57c00000046006)->Flag(17d0ca2cda205bee)";
#undef OWNER

// A path from the owner to one of its tags, or through its group.
TagPath OwnerPath(const char* text, int index, std::uint64_t value_key, const char* name, int opt_index = -1)
{
    if (opt_index < 0)
        return PanelPath(text, {{ProbeOwner::CellSKeyStat(), index, value_key, name}});
    return PanelPath(text, {{ProbeOwner::CellSKeyStat(), ProbeOwner::TAGS_BLOCK_INDEX_99467, ProbeOpt::CellSKeyStat(), "Opt"},
                            {ProbeOpt::CellSKeyStat(), opt_index, value_key, name}});
}

ProbeControl* AddProbe(HCell& parent, const TagPath& path, std::int32_t id, std::int32_t ids = 1)
{
    auto* control = new ProbeControl();
    control->m_path = path;
    control->m_id = id;
    control->m_ids = ids;
    parent.ConnectAdd(control);
    return control;
}

// An object with its wrap in a scene, its panel the "Panel" tag's.
struct WrappedObj {
    FakeDoc doc;
    TestScene scene{doc};
    const int node = doc.Add("obj", 3);
    PanObj& obj = Make();
    PanObj& Make()
    {
        doc.Node(node).obj = std::make_unique<PanObj>();
        scene.SyncAll();
        return static_cast<PanObj&>(doc.Obj(node));
    }
};

std::vector<std::string> HiddenPaths(const TestNumPanel& panel)
{
    std::vector<std::string> paths;
    for (const PanelFactoryCall& call : panel.calls)
        if (call.factory == "AddHiddenDataControl")
            paths.push_back(call.path);
    return paths;
}

std::unique_ptr<NumPanel> NewPanel()
{
    return std::unique_ptr<NumPanel>(static_cast<NumPanel*>(Cell::Create(CellKey::NumPanel)));
}

} // namespace

// A cell is a root once, with the level it came with first; the roots keep
// the order they were added in.
TEST(NumPanel, RootListKeepsEachCellOnceWithItsFirstLevel)
{
    std::unique_ptr<NumPanel> panel = NewPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->OwnerKey(), 0u);
    HCell own, options;
    panel->AddRootHCell(own, 0);
    panel->AddRootHCell(options, 1);
    panel->AddRootHCell(own, 1);
    panel->AddRootHCell(options, 0);
    ASSERT_EQ(panel->Roots().Count(), 2);
    EXPECT_EQ(panel->Roots()[0].m_cell.ObjP(), &own);
    EXPECT_EQ(panel->Roots()[0].m_level, 0);
    EXPECT_EQ(panel->Roots()[1].m_cell.ObjP(), &options);
    EXPECT_EQ(panel->Roots()[1].m_level, 1);
}

// The working panel takes the template's owner and keeps its own roots; the
// template stays as it was.
TEST(NumPanel, IniPanelTakesTheTemplatesOwnerAndKeepsTheRoots)
{
    TestNumPanel templ(CellKey::OrbakObj);
    std::unique_ptr<NumPanel> panel = NewPanel();
    HCell own;
    panel->AddRootHCell(own, 0);
    panel->IniPanel(templ);
    EXPECT_EQ(panel->OwnerKey(), CellKey::OrbakObj);
    ASSERT_EQ(panel->Roots().Count(), 1);
    EXPECT_EQ(panel->Roots()[0].m_cell.ObjP(), &own);
    EXPECT_EQ(panel->ChildCount(), 0);
    EXPECT_EQ(templ.Roots().Count(), 0);
    EXPECT_EQ(templ.OwnerKey(), CellKey::OrbakObj);
}

// Neither the panel's owner key nor its roots travel in a stream: it writes
// nothing and reads nothing, whatever follows.
TEST(NumPanel, AddsNothingToAStream)
{
    TestNumPanel panel(CellKey::OrbakObj);
    HCell own;
    panel.AddRootHCell(own, 0);
    EXPECT_TRUE(Exported(panel).empty());
    MemBlock block(kOneBlock);
    MemBlockWriter writer(block);
    const std::int32_t junk = -1;
    writer.WriteNextRaw(&junk, sizeof(junk));
    MemBlockReader reader(block);
    EXPECT_TRUE(panel.Import(reader, kCellStreamVersion));
    EXPECT_EQ(reader.Position(), 0u);
    EXPECT_EQ(panel.OwnerKey(), CellKey::OrbakObj);
    EXPECT_EQ(panel.Roots().Count(), 1);
}

// The owner's scene: an object's through its wrap, a utility's own; none for
// a panel outside a tag, an object without a wrap or a utility without a
// scene.
TEST(NumPanel, PanelParentSceneIsTheOwnersScene)
{
    FakeDoc doc;
    TestScene scene(doc);
    const int node = doc.Add("obj", 3);
    doc.Node(node).obj = std::make_unique<PanObj>();
    PanObj& obj = static_cast<PanObj&>(doc.Obj(node));
    EXPECT_TRUE(obj.Panel().PanelParentScene().IsEmpty());
    scene.SyncAll();
    ASSERT_TRUE(obj.WrapSL().IsObj());
    EXPECT_EQ(obj.Panel().PanelParentScene().ObjP(), &scene);

    PanUtil util;
    EXPECT_TRUE(util.Panel().PanelParentScene().IsEmpty());
    util.IniScene(SSlave<Scene>(&scene));
    EXPECT_EQ(util.Panel().PanelParentScene().ObjP(), &scene);

    EXPECT_TRUE(NewPanel()->PanelParentScene().IsEmpty());
}

// The copy has the template's controls by class in its order, each with the
// panel; a control binds on every root its path resolves on, so the last
// such root is the one it keeps.
TEST(NumPanel, IniPanelCopiesTheTemplateAndTheLastResolvingRootBinds)
{
    TestNumPanel templ(CellKey::OrbakObj);
    AddProbe(templ, OwnerPath(kSizePath, ProbeOwner::TAGS_BLOCK_INDEX_99465, CellKey::DistCell, "Size"), 450000);
    AddProbe(templ, OwnerPath(kOnPath, ProbeOwner::TAGS_BLOCK_INDEX_99466, CellKey::BoolCell, "On"), 450001);
    ProbeOwner first, second;
    HCell unrelated;
    TestNumPanel panel;
    panel.AddRootHCell(first, 0);
    panel.AddRootHCell(unrelated, 1);
    panel.AddRootHCell(second, 0);
    panel.IniPanel(templ);
    ASSERT_EQ(panel.ChildCount(), 2);
    for (int i = 0; i < 2; i++) {
        const auto& copy = static_cast<const ProbeControl&>(panel.Child(i));
        EXPECT_EQ(copy.CellSKey(), templ.Child(i).CellSKey());
        EXPECT_STREQ(copy.m_path.Text().String(), static_cast<const ProbeControl&>(templ.Child(i)).m_path.Text().String());
        EXPECT_EQ(copy.m_panel.ObjP(), &panel);
        EXPECT_EQ(copy.m_root.ObjP(), &second);
    }
    EXPECT_EQ(templ.ChildCount(), 2);
}

// The hidden pass: level-1 roots, links, the panel tag and the tags a control
// shows get nothing; a group is entered; a tag that two paths reach once.
TEST(NumPanel, HiddenPassCollectsEveryUnshownValueTagOnce)
{
    TestNumPanel templ(CellKey::OrbakObj);
    AddProbe(templ, OwnerPath(kOnPath, ProbeOwner::TAGS_BLOCK_INDEX_99466, CellKey::BoolCell, "On"), 450000);
    ProbeOwner owner, options;
    TestNumPanel panel;
    panel.AddRootHCell(options, 1);
    panel.AddRootHCell(owner, 0);
    panel.AddRootHCell(owner.OptM(), 0);
    panel.IniPanel(templ);
    EXPECT_EQ(HiddenPaths(panel), (std::vector<std::string>{kSizePath, kTurnPath, kLabelPath, kFolderPath, kModePath,
                                                            kDepthPath, kCountPath, kFlagPath}));
    // The factory added nothing, so the copied control is the only child.
    EXPECT_EQ(panel.ChildCount(), 1);
}

// A path of any length keeps its whole text.
TEST(NumPanel, HiddenPathTextsAreKeptWhole)
{
    static const std::string name(300, 'n');
    class LongNamed : public HCell {
    public:
        LongNamed() { AddTag(name.c_str(), new IntCell()); }
    };
    LongNamed owner;
    TestNumPanel panel;
    panel.AddRootHCell(owner, 0);
    panel.IniPanel(TestNumPanel());
    EXPECT_EQ(HiddenPaths(panel), (std::vector<std::string>{"HCell(3c9b5c209794d713)->" + name + "(df95f7aa8d070204)"}));
}

TEST(NumPanel, TagPathToCellAnswersTheTagsValueOrTheCell)
{
    TestNumPanel panel;
    HCell other;
    ProbeOwner owner;
    panel.AddRootHCell(other, 1);
    panel.AddRootHCell(owner, 0);
    static const auto size = [](TagPath& path) {
        path = OwnerPath(kSizePath, ProbeOwner::TAGS_BLOCK_INDEX_99465, CellKey::DistCell, "Size");
    };
    EXPECT_EQ(&panel.TagPathToCell(size), &owner.SizeM());
    static const auto cell = [](TagPath& path) {
        path.AddItem(ProbeOwner::CellSKeyStat(), -1, 0, "", 1);
    };
    EXPECT_EQ(&panel.TagPathToCell(cell), &owner);
}

TEST(NumPanelDeathTest, TagPathToCellStopsWithoutARootThatResolves)
{
    static const auto size = [](TagPath& path) {
        path = OwnerPath(kSizePath, ProbeOwner::TAGS_BLOCK_INDEX_99465, CellKey::DistCell, "Size");
    };
    const char* expr = "\"Tag path is invalid or panel was not initialized with all required hcells!\" && false";
    EXPECT_ASRT(TestNumPanel().TagPathToCell(size), "TagPathToCell", expr);
    EXPECT_ASRT(
        {
            TestNumPanel panel;
            HCell other;
            panel.AddRootHCell(other, 0);
            panel.TagPathToCell(size);
        },
        "TagPathToCell", expr);
}

// Ids: a control's range finds it, a group's three ids find the group,
// children are searched, a switch is never entered.
TEST(NumPanel, FindControlByIdSearchesRangesAndSkipsSwitches)
{
    TestNumPanel panel;
    ProbeControl* group = AddProbe(panel, TagPath(), 500000, 3);
    ProbeControl* row = AddProbe(panel, TagPath(), 450000, 2);
    ProbeControl* inner = AddProbe(*row, TagPath(), 450002);
    auto* sw = new NumPanelSwitch();
    panel.ConnectAdd(sw);
    auto* cs = new NumPanelCase();
    sw->ConnectAdd(cs);
    AddProbe(*cs, TagPath(), 460000);
    const struct {
        std::int32_t id;
        const NumPanelControl* found;
    } cases[] = {{500000, group}, {500002, group}, {500003, nullptr}, {450001, row},
                 {450002, inner}, {460000, nullptr}, {-1, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(panel.FindControlById(c.id).ObjP(), c.found) << c.id;
}

// Clear leaves neither controls nor roots.
TEST(NumPanel, ClearDeletesControlsAndRoots)
{
    TestNumPanel panel;
    HCell root;
    panel.AddRootHCell(root, 0);
    AddProbe(panel, TagPath(), 450000);
    panel.Clear();
    EXPECT_EQ(panel.ChildCount(), 0);
    EXPECT_EQ(panel.Roots().Count(), 0);
}

// Events of an object's panel: 0 opens a step only when none is open, 3
// closes one only when one is; 1 and 2 reach the control by id, an unknown id
// answers false; each records the object first.
TEST(NumPanel, PanelEventsOpenAndCloseUndoAndReachControls)
{
    WrappedObj w;
    TestScene& scene = w.scene;
    PanObj& obj = w.obj;
    NumPanel& panel = obj.PanelM();
    ProbeControl* control = AddProbe(panel, TagPath(), 450000);
    scene.log.clear();
    EXPECT_TRUE(panel.ProcessPanelEvent({3, -1, nullptr}));
    EXPECT_TRUE(scene.log.empty());
    EXPECT_TRUE(panel.ProcessPanelEvent({0, 450000, nullptr}));
    EXPECT_TRUE(panel.ProcessPanelEvent({0, 450000, nullptr}));
    EXPECT_TRUE(panel.ProcessPanelEvent({1, 450000, nullptr}));
    EXPECT_TRUE(panel.ProcessPanelEvent({2, 450000, nullptr}));
    EXPECT_FALSE(panel.ProcessPanelEvent({2, 451000, nullptr}));
    EXPECT_TRUE(panel.ProcessPanelEvent({3, -1, nullptr}));
    EXPECT_EQ(control->events, (std::vector<std::int32_t>{1, 2}));
    const std::string step = " FEATURE DISABLED IN RELEASE! NumPanel::ProcessPanelEvent()";
    EXPECT_EQ(scene.log,
              (std::vector<std::string>{"UndoStarted" + step, "WrapNodeWillBeModified", "WrapNodeWillBeModified",
                                        "UndoEnded" + step}));
}

TEST(NumPanelDeathTest, ValueEventsNeedAnOpenStepAndKindsStopAtThree)
{
    WrappedObj w;
    PanObj& obj = w.obj;
    AddProbe(obj.PanelM(), TagPath(), 450000);
    EXPECT_ASRT(obj.PanelM().ProcessPanelEvent({1, 450000, nullptr}), "ProcessPanelEvent", "scene->UndoC().IsActive()");
    EXPECT_ASRT(obj.PanelM().ProcessPanelEvent({4, 450000, nullptr}), "ProcessPanelEvent", "\"Unhandled case!\" && false");
    EXPECT_ASRT(NewPanel()->PanelParentWrapM(), "PanelParentWrapM", "IsPanelParentWrap()");
}

// Refresh announces the object's node to its own scene's open step.
TEST(NumPanel, RefreshAnnouncesTheNodeToTheOwnersOpenStep)
{
    WrappedObj w;
    TestScene& scene = w.scene;
    PanObj& obj = w.obj;
    obj.PanelM().Refresh();
    scene.log.clear();
    obj.PanelM().ProcessPanelEvent({0, -1, nullptr});
    obj.PanelM().Refresh();
    EXPECT_EQ(scene.log.back(), "WrapNodeWillBeModified");
}

// Enabling with all-enabled on: no condition, enabled; a condition decides.
TEST(NumPanel, ConditionsDecideAndAreCopied)
{
    struct Never : ConditionBase {
        ConditionBase* Clone() const override { return new Never(); }
        bool IsTrue(NumPanel&) const override { return false; }
    };
    TestNumPanel templ;
    AddProbe(templ, TagPath(), 450000);
    auto* gated = new ProbeControl();
    Never never;
    gated->m_condition.MoveObj(never.Clone());
    templ.ConnectAdd(gated);
    TestNumPanel panel;
    panel.IniPanel(templ);
    EXPECT_TRUE(static_cast<const NumPanelControl&>(panel.Child(0)).IsEnabled());
    EXPECT_FALSE(static_cast<const NumPanelControl&>(panel.Child(1)).IsEnabled());
}

TEST(PanStrItems, LabelsAndValueCells)
{
    const PanStrItems none(0);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.ValueShortKey(), 0u);
    EXPECT_EQ(none.NewValueCell(3), nullptr);
    const PanStrItems two(2, "a", "b");
    ASSERT_EQ(two.Count(), 2);
    EXPECT_STREQ(two.Item(1), "b");

    const double pi = 3.14159265358979323846;
    auto* angles = new PanStrValItems<double, AngleCell>(8, "90", pi / 2, "45", pi / 4, "30", pi / 6, "10", pi / 18);
    const char* label = angles->Item(0);
    ASSERT_EQ(angles->Count(), 4);
    EXPECT_EQ(angles->ValueShortKey(), 0x9af290b1c96b460cu);
    std::unique_ptr<Cell> a(angles->NewValueCell(2));
    std::unique_ptr<Cell> b(angles->NewValueCell(2));
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->CellSKey(), CellKey::AngleCell);
    EXPECT_DOUBLE_EQ(static_cast<const AngleCell&>(*a).m_value, pi / 6);
    delete angles;
    EXPECT_STREQ(label, "90");
}

TEST(PanStrItemsDeathTest, AValueListNeedsAPair)
{
    using AngleItems = PanStrValItems<double, AngleCell>;
    EXPECT_ASRT(AngleItems(1, "x"), "AllocContNull", "new_count>0 && m_count==0 && m_count_mem==0");
    const AngleItems one(2, "x", 1.0);
    EXPECT_ASRT(one.NewValueCell(1), "Get", "index>=0 && index<Count() && m_array[index]!=nullptr");
}

} // namespace NumPanel_test
