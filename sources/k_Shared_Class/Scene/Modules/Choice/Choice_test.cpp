#include "Scene/Modules/Choice/Choice.h"

#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/CloneObj.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Choice/Modules/Tool/BTool.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/SceneTesting.h"
#include "testing/StreamBuilder.h"

namespace Choice_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

// A tool that logs its steps: the kind each step stands for, the event and
// the scene it was given, and its resets.
class StepTool : public BTool {
public:
    struct Call {
        int kind;
        const BEvent* event;
        const Scene* scene;
    };

    void Reset() override { resets++; }
    void Draw(Viewport&, bool draw_handles) override { draws.push_back(draw_handles); }
    int ProcessHover(BEvent& event) override { return Log(3, event, nullptr); }
    int ProcessDown(BEvent& event, Scene& scene) override { return Log(0, event, &scene); }
    int ProcessUp(BEvent& event, Scene& scene) override { return Log(1, event, &scene); }
    int ProcessDrag(BEvent& event, Scene& scene) override { return Log(2, event, &scene); }

    int Log(int kind, const BEvent& event, const Scene* scene)
    {
        calls.push_back({kind, &event, scene});
        return 10 + kind;
    }

    std::vector<Call> calls;
    std::vector<bool> draws;
    int resets = 0;
};

// A choice as a derived class makes one: its own tag after "SetSuggest",
// optionally a tool.
class ToolChoice : public Choice {
    CELL_HEAD_IDENTITY(0x7e57c0000000a001, Choice::CellSKeyStat(), "ToolChoice")

    TAGS_BLOCK(Choice)
    TAG_VALUE(900001, Base, Width, IntCell, 3, 3)
    TAGS_BLOCK_END(900001)

    explicit ToolChoice(bool with_tool = false) : m_with_tool(with_tool) { AllocTags(); }

    bool IsTool() const override { return m_with_tool; }
    BTool& ToolM() override { return m_tool; }

    bool m_with_tool;
    StepTool m_tool;
};

// The base's own class: nothing added.
class BareChoice : public Choice {
    CELL_HEAD_IDENTITY(0x7e57c0000000a002, Choice::CellSKeyStat(), "BareChoice")
};

} // namespace

TEST(Choice, SetSuggestIsTagZeroOfADerivedClass)
{
    ToolChoice c;
    ASSERT_EQ(c.Tags().Count(), 2);
    EXPECT_EQ(c.FindTagI("SetSuggest"), 0);
    EXPECT_EQ(c.FindTagI("Width"), 1);
    EXPECT_EQ(c.SetSuggestTag().Get().CellSKey(), CellKey::ec_SetSuggest);
    EXPECT_EQ(c.SetSuggest().m_value, 0);

    c.SetSuggestM() = 3;
    c.Refresh();
    c.SetDefault();
    EXPECT_EQ(c.SetSuggest().m_value, 0);
    EXPECT_TRUE(c.SetSuggestTag().IsDirt());

    // Allocating again adds nothing; a block made before Choice's is refused.
    c.AllocTags();
    EXPECT_EQ(c.Tags().Count(), 2);
    EXPECT_ASRT(c.MoveToDataItems767(), "MoveToDataItems767",
                "\"Invalid data index, is parent class correct?\" && HCell::Tags().Count()==TAGS_BLOCK_INDEX_767");
}

TEST(Choice, SetSuggestMessageRequestsAPickUnmarked)
{
    struct Case {
        std::uint64_t key;
        int after;
    } const cases[] = {
        {CellKey::Choice_SetSuggest, 1},
        {CellKey::Opt_SetDefault, 2},
        {CellKey::IntCell, 2},
    };
    for (const Case& k : cases) {
        ToolChoice c;
        c.SetSuggestM() = 2;
        c.Refresh();
        Cell* msg = Cell::Create(k.key);
        const SSlave<Cell> reply = c.Processing(*msg);
        EXPECT_TRUE(reply.IsEmpty()) << std::hex << k.key;
        EXPECT_EQ(c.SetSuggest().m_value, k.after) << std::hex << k.key;
        EXPECT_FALSE(c.SetSuggestTag().IsDirt()) << std::hex << k.key;
        EXPECT_FALSE(c.IsDirt()) << std::hex << k.key;
        delete msg;
    }
}

TEST(Choice, FindsParentNameInDataUpTo55)
{
    const double any = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        double version, bound;
        int found;
    } const cases[] = {
        {"ParentName", 5.5, any, 0},   {"ParentName", 5.5, 1e-300, 0}, {"ParentName", 5.6, any, -1},
        {"ParentName", 2.0, 3.0, -1},  {"ParentName", 2.0, 4.0, 0},    {"ParentName", 2018.31, any, -1},
        {"SetSuggest", 5.0, any, -1},  {"parentname", 5.0, any, -1},
    };
    BareChoice c;
    for (const Case& k : cases) {
        EXPECT_EQ(c.FindLegacyTag(k.name, k.version, k.bound), k.found) << k.name << " " << k.version;
        EXPECT_EQ(c.FindLegacyTagKey(k.name, CellKey::StringCell, k.version, k.bound), k.found)
            << k.name << " " << k.version;
        EXPECT_EQ(c.FindLegacyTagKey(k.name, CellKey::IntCell, k.version, k.bound), -1) << k.name;
    }

    SObject<LegacyTag> holder;
    c.AllocLegacyTag(1, holder);
    EXPECT_FALSE(holder.IsObj());
    c.AllocLegacyTag(0, holder);
    ASSERT_TRUE(holder.IsObj());
    EXPECT_STREQ(holder->Name().String(), "ParentName");
    EXPECT_EQ(holder->Get().CellSKey(), CellKey::StringCell);
    EXPECT_EQ(holder->LastVersion(), 5.5);
    EXPECT_EQ(holder->TargetVersion(), 0);
}

// Old data: "ParentName" is read and dropped, the records around it still
// reach their tags; in newer data the record belongs to no tag and is skipped.
TEST(Choice, OldStreamDropsParentName)
{
    StringCell name;
    name.m_value.SetString("Wall 1");
    const struct {
        const char* text;
        double version;
    } cases[] = {{"5.500000", 5.5}, {"5.200000", 5.2}, {"5.600000", 5.6}};
    for (const auto& k : cases) {
        const Bytes stream = StreamBuilder()
                                 .Count(3)
                                 .Record("SetSuggest", CellKey::ec_SetSuggest, ValueBytes(std::int32_t{2}), k.text)
                                 .Record("ParentName", CellKey::StringCell, Exported(name), k.text)
                                 .Record("Width", CellKey::IntCell, ValueBytes(std::int32_t{9}), k.text)
                                 .Get();
        ToolChoice c;
        std::uint64_t left = 1;
        ASSERT_TRUE(ImportFromBlocks(c, stream, kOneBlock, k.version, &left)) << k.text;
        EXPECT_EQ(left, 0u) << k.text;
        EXPECT_EQ(c.Tags().Count(), 2) << k.text;
        EXPECT_EQ(c.SetSuggest().m_value, 2) << k.text;
        EXPECT_EQ(c.Width().m_value, 9) << k.text;
    }
}

TEST(Choice, ToolStepsNeedATool)
{
    ToolChoice with(true);
    EXPECT_TRUE(with.ResetTool());
    EXPECT_EQ(with.m_tool.resets, 1);
    ToolChoice without;
    EXPECT_FALSE(without.ResetTool());
    EXPECT_EQ(without.m_tool.resets, 0);

    BareChoice c;
    EXPECT_ASRT(c.Tool(), "Tool", "\"Invalid reference!\" && false");
    EXPECT_ASRT(c.ToolM(), "ToolM", "\"Invalid reference!\" && false");
    EXPECT_ASRT(c.PanM(), "PanM", "\"Invalid reference!\" && false");
}

TEST(Choice, MouseCallsTheToolStepOfTheEventKind)
{
    FakeDoc doc;
    TestScene scene(doc);
    BEvent& event = scene.EventM();
    struct Case {
        int kind, answer;
        bool called, with_scene;
    } const cases[] = {
        {0, 10, true, true}, {1, 11, true, true}, {2, 12, true, true},
        {3, 13, true, false}, {7, 0, false, false}, {-1, 0, false, false},
    };
    for (const Case& k : cases) {
        event.SetKind(k.kind);
        ToolChoice with(true);
        EXPECT_EQ(with.Mouse(scene), k.answer) << k.kind;
        ASSERT_EQ(with.m_tool.calls.size(), k.called ? 1u : 0u) << k.kind;
        if (k.called) {
            EXPECT_EQ(with.m_tool.calls[0].kind, k.kind);
            EXPECT_EQ(with.m_tool.calls[0].event, &event);
            EXPECT_EQ(with.m_tool.calls[0].scene, k.with_scene ? &scene : nullptr) << k.kind;
        }
        ToolChoice without;
        EXPECT_EQ(without.Mouse(scene), 0) << k.kind;
        EXPECT_TRUE(without.m_tool.calls.empty()) << k.kind;
    }

    // Drawing goes to the tool with its handles.
    ToolChoice with(true);
    ToolChoice without;
    with.Draw(scene.ViewportM(), scene);
    without.Draw(scene.ViewportM(), scene);
    EXPECT_EQ(with.m_tool.draws, std::vector<bool>{true});
    EXPECT_TRUE(without.m_tool.draws.empty());
}

TEST(Choice, BaseAnswers)
{
    FakeDoc doc;
    TestScene scene(doc);
    doc.Add("node", 0);
    scene.SyncAll();
    BareChoice c;
    EXPECT_TRUE(c.IsValidParent(SSlave<Wrap>()));
    SSlave<Wrap> gone = scene.WrapOf(0);
    ASSERT_TRUE(gone.IsObj());
    EXPECT_FALSE(c.IsValidParent(gone));
    scene.SyncAll();
    EXPECT_TRUE(gone.IsEmpty());
    EXPECT_TRUE(c.IsValidParent(gone));

    EXPECT_FALSE(c.IsTool());
    EXPECT_FALSE(c.NeedsParent());
    EXPECT_EQ(c.AutoParentMode(), 0);
    EXPECT_EQ(c.CursorCaption(), nullptr);
    EXPECT_STREQ(c.ParentMissingMsg(), "Parent Object must be linked!");
    EXPECT_EQ(c.ParentMissingHint(), nullptr);
    BBox2D<double> box;
    box.min = Vec2<double>(1, 2);
    RecordingViewport vp;
    EXPECT_FALSE(c.CalcViewBox(box, vp));
    EXPECT_FALSE(box.active);
    EXPECT_EQ(box.min.x, 1);
}

// Choice and the abstract bases built on it are never made by key.
TEST(Choice, AbstractClassesAreNotCreatedByKey)
{
    EXPECT_ASRT(Cell::Create(CellKey::Choice), "Create", "\"Wrong cell created! Missing Create function?\" && false");
    const std::uint64_t none[] = {CellKey::GObj,          CellKey::Util,           CellKey::CloneObj,
                                  CellKey::ArrayCloneObj, CellKey::LineCloneObj,   CellKey::PointCloneObj,
                                  CellKey::RadialCloneObj, CellKey::SurfaceCloneObj};
    for (std::uint64_t key : none)
        EXPECT_EQ(Cell::Create(key), nullptr) << std::hex << key;
    EXPECT_TRUE(Cell::IsInherited(CellKey::SurfaceCloneObj, CellKey::Choice));
    EXPECT_TRUE(Cell::IsInherited(CellKey::Util, CellKey::Choice));
    EXPECT_FALSE(Cell::IsInherited(CellKey::Util, CellKey::GObj));

    Cell* msg = Cell::Create(CellKey::Choice_SetSuggest);
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->CellSKey(), CellKey::Choice_SetSuggest);
    delete msg;
}

} // namespace Choice_test
